// The built program run as a user starts it, on a key script: Ctrl-End in
// the main menu ends it at once with exit code 0.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/build_limits.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode;     // -1 when the program did not exit normally
    bool polledAfter; // it waited for a key again after the script's keys
};

// Runs the program on keys followed by a snap token: the picture is written
// only if the program polls for a key once more after those keys. (A used-up
// script also ends the program with code 0, so the code alone shows nothing.)
Outcome RunProgramOnScript(const std::string& name, const std::string& keys) {
    const fs::path dir = fs::temp_directory_path();
    const fs::path script = dir / (name + ".keys");
    const fs::path snap = dir / (name + ".png");
    fs::remove(snap);
    std::ofstream(script) << keys << " snap:" << snap.string() << '\n';
    const std::string command = std::string("'") + VERALI_PROGRAM + "' --headless --keys '" +
                                script.string() + "' > /dev/null 2>&1 < /dev/null";
    const int status = std::system(command.c_str());
    const Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, fs::exists(snap)};
    fs::remove(script);
    fs::remove(snap);
    return outcome;
}

TEST(ProgramExitTest, CtrlEndEndsAtOnceWithCodeZero) {
    SKIP_UNDER_NODE("it runs the program as a second process");
    for (const char* keys : {"Ctrl-End", "Alt-0"}) { // Alt-0 arrives as Ctrl-End
        SCOPED_TRACE(keys);
        const Outcome o = RunProgramOnScript("verali_end_test", keys);
        EXPECT_EQ(o.exitCode, 0);
        EXPECT_FALSE(o.polledAfter);
    }
    // Any other key leaves the program waiting for the next one.
    const Outcome o = RunProgramOnScript("verali_end_test", "Esc");
    EXPECT_TRUE(o.polledAfter);
}

} // namespace
