// The built program run as a user starts it, on a key script: Ctrl-End in
// the main menu ends it at once with exit code 0.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Exit code of the program on a headless key script, -1 when it did not
// exit normally.
int RunProgramOnScript(const std::string& name, const std::string& script) {
    const std::filesystem::path keys = std::filesystem::temp_directory_path() / name;
    std::ofstream(keys) << script << '\n';
    const std::string command = std::string("'") + VERALI_PROGRAM + "' --headless --keys '" +
                                keys.string() + "' > /dev/null 2>&1 < /dev/null";
    const int status = std::system(command.c_str());
    std::filesystem::remove(keys);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramExitTest, CtrlEndEndsAtOnceWithCodeZero) {
    // Keys after Ctrl-End are never read: had the program asked anything, a
    // Ctrl-E or a Home would answer it.
    EXPECT_EQ(RunProgramOnScript("verali_ctrl_end.keys", "Ctrl-End Ctrl-E Home"), 0);
    EXPECT_EQ(RunProgramOnScript("verali_alt_0.keys", "Alt-0"), 0); // Alt-0 is Ctrl-End
}

} // namespace
