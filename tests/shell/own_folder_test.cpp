// The program as the desktop menu starts it (its entry's Exec line, with
// --own-folder): the settings Alt-H saves land in the user's Verali folder,
// made on first start; started from a terminal (no option) they land in the
// current directory.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class OwnFolderTest : public InTempDir {};

// The options of the desktop entry's Exec line after the command.
std::string DesktopOptions() {
    const char* root = std::getenv("VERALI_SOURCE_DIR");
    std::ifstream entry(std::string(root != nullptr ? root : ".") + "/docs/verali.desktop");
    for (std::string line; std::getline(entry, line);)
        if (line.rfind("Exec=verali", 0) == 0) return line.substr(11);
    return "<no Exec line>";
}

int RunSavingSettings(const std::string& options) {
    const std::string command = "echo Alt-H | HOME='" + fs::current_path().string() +
                                "/home' XDG_CONFIG_HOME= " + "XDG_DOCUMENTS_DIR= '" +
                                VERALI_PROGRAM + "'" + options +
                                " --headless --keys - >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(OwnFolderTest, FromTheMenuFilesGoToTheOwnFolderFromATerminalToTheCurrentDirectory) {
    fs::create_directories("home");
    EXPECT_EQ(DesktopOptions(), " --own-folder");
    EXPECT_EQ(RunSavingSettings(DesktopOptions()), 0);
    EXPECT_EQ(fs::file_size("home/Verali/VERALI.INI"), 44u);
    EXPECT_FALSE(fs::exists("VERALI.INI"));

    fs::remove_all("home/Verali");
    EXPECT_EQ(RunSavingSettings(""), 0);
    EXPECT_TRUE(fs::exists("VERALI.INI"));
    EXPECT_FALSE(fs::exists("home/Verali"));
}

} // namespace
