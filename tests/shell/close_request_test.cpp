// The window's close button (Alt-F4) on the whole program run in-process:
// with nothing kept since the last save or retrieve it ends at once; after a
// curve was kept it asks on the message line and ends only on Y; N goes back
// to the menu it came from, as it was, or to the number being typed.
// Ctrl-End still ends without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_reader.h"
#include "tests/support/strings.h"
#include "tests/support/temp_dir.h"
#include "ui/panels.h"

namespace {

const std::string Question = "not saved; end? Y/N";

struct Ended {
    int code;
};
[[noreturn]] void ThrowEnded(int code) {
    throw Ended{code};
}

struct Outcome {
    bool ended;          // the program ended (Halt) before the script ran out
    int code;            // its exit code
    std::string message; // the message line when it ended or the script ran out
    std::string menuTitle;
};

// The program on a VGA screen from its first main menu, on script, until it
// ends (Halt, caught here) or the script runs out.
Outcome RunToEnd(const std::string& script) {
    Outcome o{false, -1, "", ""};
    SetHaltHook(&ThrowEnded);
    try {
        RunProgramOn(script);
    } catch (const Ended& e) {
        o.ended = true;
        o.code = e.code;
    }
    SetHaltHook(nullptr);
    o.message = Trimmed(MessageLine());
    o.menuTitle = MenuTitle();
    return o;
}

class CloseRequestTest : public InTempDir {};

// The keys of the ellipse 3x^2 + 4y^2 - 48 = 0 typed, graphed and kept, back in
// the main menu.
const std::string KeepEllipse = R"(N S A 3 Enter C 4 Enter F "-48" Enter G K Esc )";

TEST_F(CloseRequestTest, AsksOnlyWhenCurvesChangedSinceTheLastSave) {
    const struct {
        const char* what;
        std::string keys;
        bool ended;
        const char* message; // the message line at the end; nullptr: not looked at
    } cases[] = {
        {"nothing kept", "Alt-F4", true, nullptr},
        {"a curve kept: asks", KeepEllipse + "Alt-F4", false, Question.c_str()},
        {"Y ends", KeepEllipse + "Alt-F4 Y", true, nullptr},
        {"N stays", KeepEllipse + "Alt-F4 N", false, ""},
        {"Esc is no", KeepEllipse + "Alt-F4 Esc", false, ""},
        {"other keys wait for the answer", KeepEllipse + "Alt-F4 Space Down", false,
         Question.c_str()},
        {"Ctrl-End ends", KeepEllipse + "Alt-F4 Ctrl-End", true, nullptr},
        {"Ctrl-End never asks", KeepEllipse + "Ctrl-End", true, nullptr},
        {"saved: ends at once", KeepEllipse + R"(Ctrl-S "lesson_week1" Enter Alt-F4)", true,
         nullptr},
        {"deleted after the save: asks", KeepEllipse + R"(Ctrl-S "lesson_week1" Enter D Alt-F4)",
         false, Question.c_str()},
        {"retrieved: ends at once",
         KeepEllipse + R"(Ctrl-S "lesson_week1" Enter D Ctrl-R Enter Alt-F4)", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("lesson_week1.SPX"); // saved afresh, with no question
        const Outcome o = RunToEnd(c.keys);
        EXPECT_EQ(o.ended, c.ended);
        if (o.ended) {
            EXPECT_EQ(o.code, 0);
        }
        if (c.message != nullptr) {
            EXPECT_EQ(o.message, c.message);
        }
        if (!o.ended) { // back in the menu it came from
            EXPECT_EQ(o.menuTitle, "Main Menu");
        }
    }
}

TEST_F(CloseRequestTest, TheQuestionIsAskedInsideAnyMenuAndNGoesBackToIt) {
    // In the Extras of the kept ellipse: N leaves the Extras menu where it was.
    const Outcome o = RunToEnd(KeepEllipse + "E Alt-F4 N");
    EXPECT_FALSE(o.ended);
    EXPECT_EQ(o.menuTitle, "Extras");
    EXPECT_EQ(RunToEnd(KeepEllipse + "E Alt-F4").message, Question);
}

TEST_F(CloseRequestTest, WhileANumberIsTypedTheQuestionIsAskedAndNGoesOnTyping) {
    const std::string typing = KeepEllipse + "N S A 5 Alt-F4";
    EXPECT_EQ(RunToEnd(typing).message, Question);
    EXPECT_TRUE(RunToEnd(typing + " Y").ended);
    const Outcome o = RunToEnd(typing + " N 7 Enter");
    EXPECT_FALSE(o.ended);
    bool found = false; // the coefficient takes the digits typed before and after
    for (int r = 1; r <= Panels.Panel[MenuPanelNumber].Rows; ++r)
        found = found || Trimmed(MenuRow(r)) == "A = 57.0000000000";
    EXPECT_TRUE(found);
}

} // namespace
