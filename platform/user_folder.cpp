// The user's own Verali folder (user_folder.h).
#include "platform/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// An unset variable and one set to nothing both come back as "", so callers need only test
// empty().
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string Home() {
    std::string home = Environment("HOME");
    if (home.empty()) {
        // The entry belongs to the C library and a later lookup may overwrite it, so the directory
        // is copied into a string at once.
        const passwd* entry = getpwuid(getuid());
        if (entry != nullptr && entry->pw_dir != nullptr) home = entry->pw_dir;
    }
    return home;
}

// A value of user-dirs.dirs: "$HOME/Documents" or "/absolute/path".
std::string ExpandHome(const std::string& value, const std::string& home) {
    if (value == "$HOME") return home;
    // substr(5) drops "$HOME" but keeps the slash: "$HOME/Documents" with home "/home/u" gives
    // "/home/u/Documents".
    if (value.rfind("$HOME/", 0) == 0) return home + value.substr(5);
    return value;
}

std::string DocumentsDir(const std::string& home) {
    std::string documents = Environment("XDG_DOCUMENTS_DIR");
    if (documents.empty()) {
        std::string config = Environment("XDG_CONFIG_HOME");
        if (config.empty()) config = home + "/.config";
        std::ifstream dirs(config + "/user-dirs.dirs");
        const std::string key = "XDG_DOCUMENTS_DIR=\"";
        for (std::string line; std::getline(dirs, line);) {
            // Commented-out lines fail this prefix test too; of several matching lines the last
            // with a closing quote wins.
            if (line.rfind(key, 0) != 0) continue;
            const std::size_t end = line.find('"', key.size());
            if (end != std::string::npos) documents = line.substr(key.size(), end - key.size());
        }
    }
    documents = ExpandHome(documents, home);
    while (documents.size() > 1 && documents.back() == '/') documents.pop_back();
    // Both paths lose their trailing slashes before they are compared, so "$HOME/" still counts as
    // the home directory; a lone "/" stays.
    std::string bareHome = home;
    while (bareHome.size() > 1 && bareHome.back() == '/') bareHome.pop_back();
    // A relative path is refused, since it would depend on the directory the program was started
    // in.
    if (documents == bareHome || documents.empty() || documents[0] != '/') return "";
    return documents;
}

} // namespace

std::string UserFolder() {
    const std::string home = Home();
    if (home.empty()) return "";
    const std::string documents = DocumentsDir(home);
    return (documents.empty() ? home : documents) + "/Verali";
}

bool EnterUserFolder(std::string* why) {
    const std::string folder = UserFolder();
    if (folder.empty()) {
        *why = "no home directory (HOME is not set)";
        return false;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    // Runs only after a successful create, because this call resets error and would hide the
    // earlier failure.
    if (!error) fs::current_path(folder, error);
    if (error) {
        *why = folder + ": " + error.message();
        return false;
    }
    return true;
}
