// A print to a printer that takes no byte (LPT1 sent to /dev/full), as the
// user meets it: Ctrl-P, P, and the screen read once the menu that called
// the printing menu has drawn itself again. The "i/o error" must be on the
// message line then, and stay there until the next key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/bios.h"
#include "platform/graph.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

class FailedPrintTest : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
        ClosePrinters();
        setenv("VERALI_LPT1", "/dev/full", 1);
    }
    void TearDown() override {
        ClosePrinters();
        unsetenv("VERALI_LPT1");
        InTempDir::TearDown();
    }
};

TEST_F(FailedPrintTest, TheMessageStaysUntilTheNextKey) {
    struct Case {
        int driver, mode;
        const char* keys;
        const char* title; // the menu that is back when the user looks
        const char* message;
        bool keepsACurve = false; // the rotation menu turns one
    };
    const Case cases[] = {
        {VGA, 2, "Ctrl-P P", "Main Menu", "i/o error"},
        {VGA, 2, "Ctrl-P P wait:3000", "Main Menu", "i/o error"},
        {VGA, 2, "N S Ctrl-P P", "2nd Degree Menu", "i/o error"},
        {VGA, 2, "N R Ctrl-P P", "Rotate Curve", "i/o error", true},
        {CGA, 0, "Ctrl-P P", "Main Menu", "i/o error"},
        {IBM8514, 1, "Ctrl-P R P", "Main Menu", "i/o error"}, // the whole screen
        // The next key takes it away (a key during the dump is the dump's).
        {VGA, 2, "Ctrl-P P wait:500 Ctrl-E", "Main Menu", ""},
        {VGA, 2, "N C Ctrl-P P wait:500 C", "Circle Menu", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        RunProgramInMode(c.driver, c.mode, c.keys, [&] {
            if (c.keepsACurve) KeepEquation(1, 0, 4, 0, 0, -16);
        });
        EXPECT_EQ(Trimmed(MenuRow(1)), c.title);
        EXPECT_EQ(MessageLine(), c.message);
    }
}

} // namespace
