// The user's own Verali folder for the desktop menu's start: where
// xdg-user-dirs puts the documents folder, the fallback to the home
// directory, the folder made on first start, and a home the user cannot
// write to (checked as an unprivileged user, also when the tests run as root).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/user_folder.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for the life of the object.
class Env {
  public:
    // A null value unsets the variable. The old value is copied, since the pointer from getenv may
    // not survive the setenv below, and had_ tells an unset variable from an empty one.
    Env(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Env() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Kept as a pointer, so the name must outlive the object; the tests pass literals.
    const char* name_;
    bool had_;
    std::string old_;
};

class UserFolderTest : public InTempDir {};

TEST_F(UserFolderTest, TheDocumentsFolderOfXdgUserDirsElseTheHomeDirectory) {
    const std::string home = Dir() + "/home";
    fs::create_directories(home + "/.config");
    fs::create_directories(Dir() + "/elsewhere");
    const struct {
        const char* what;
        const char* environment; // XDG_DOCUMENTS_DIR, nullptr: unset
        const char* configHome;  // XDG_CONFIG_HOME, nullptr: unset (~/.config)
        const char* dirsLine;    // user-dirs.dirs's line, nullptr: no file
        std::string want;
    } cases[] = {
        {"nothing configured", nullptr, nullptr, nullptr, home + "/Verali"},
        {"xdg-user-dirs' documents", nullptr, nullptr, "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"",
         home + "/Dokumente/Verali"},
        {"an absolute documents path", nullptr, nullptr, "XDG_DOCUMENTS_DIR=\"/srv/docs/\"",
         "/srv/docs/Verali"},
        {"documents switched off (the home itself)", nullptr, nullptr,
         "XDG_DOCUMENTS_DIR=\"$HOME/\"", home + "/Verali"},
        {"the environment first", "/srv/lessons", nullptr, "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"",
         "/srv/lessons/Verali"},
        {"another config home", nullptr, "elsewhere", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"",
         home + "/Docs/Verali"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string config =
            c.configHome != nullptr ? Dir() + "/" + c.configHome : home + "/.config";
        // Both places are cleared, so that no case finds the file of the one before; removing an
        // absent file is no error.
        fs::remove(home + "/.config/user-dirs.dirs");
        fs::remove(Dir() + "/elsewhere/user-dirs.dirs");
        // The comment and the desktop entry come first, so the documents line has to be picked out
        // from among others.
        if (c.dirsLine != nullptr)
            WriteFile(config + "/user-dirs.dirs",
                      std::string("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/"
                                  "Desktop\"\n") +
                          c.dirsLine + "\n");
        const Env h("HOME", home.c_str());
        const Env d("XDG_DOCUMENTS_DIR", c.environment);
        const std::string configHome = c.configHome != nullptr ? config : "";
        const Env x("XDG_CONFIG_HOME", c.configHome != nullptr ? configHome.c_str() : nullptr);
        // The line with "/srv/docs/" gives /srv/docs/Verali without a doubled slash, while
        // "$HOME/" gives Verali in the home, the same as no configuration at all.
        EXPECT_EQ(UserFolder(), c.want);
    }
}

TEST_F(UserFolderTest, TheFolderIsMadeOnFirstStartAndEntered) {
    const std::string home = Dir() + "/home";
    fs::create_directories(home + "/.config");
    WriteFile(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    const Env h("HOME", home.c_str());
    const Env d("XDG_DOCUMENTS_DIR", nullptr);
    const Env x("XDG_CONFIG_HOME", nullptr);
    // The first round starts with neither Documents nor Verali in the home, so both have to be
    // made; each round begins outside the folder, so having entered it earlier does not count.
    for (int start = 1; start <= 2; ++start) { // made, then found
        fs::current_path(Dir());
        std::string why;
        ASSERT_TRUE(EnterUserFolder(&why)) << why;
        EXPECT_EQ(fs::current_path(), fs::path(home + "/Documents/Verali"));
    }
    fs::current_path(Dir());
}

TEST_F(UserFolderTest, AHomeTheUserCannotWriteToIsReportedAndTheDirectoryKept) {
    const std::string home = Dir() + "/home";
    fs::create_directories(home);
    // mkdtemp makes the directory for its owner alone, so others need read and search access
    // before an unprivileged user can reach the home inside.
    fs::permissions(Dir(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // Not even the owner may write here, so the case also holds when an ordinary user runs the
    // tests.
    fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    // Giving up root cannot be undone, so it happens in a child process, which leaves by _exit so
    // that it does not run the fixture's TearDown and remove the directory.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The group changes before the user, while root's right to change it is still there.
    if (child == 0) {
        // As root, become nobody: root would write anywhere.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        unsetenv("XDG_CONFIG_HOME");
        std::string why;
        if (EnterUserFolder(&why)) _exit(1);
        // The reason has to begin with the path of the folder that failed, not just contain it.
        if (why.find(home + "/Verali: ") != 0) _exit(2);
        _exit(fs::current_path() == fs::path(Dir()) ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code to compare.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: entered, 2: no reason, 3: no unprivileged user, "
                                         "4: the directory changed";
    EXPECT_FALSE(fs::exists(home + "/Verali"));
}

} // namespace
