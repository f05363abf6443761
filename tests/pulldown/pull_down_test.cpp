// The pull-down windows: opening, selecting and closing the quarters of the
// graph area from the main menu's keys, the pictures swapped exactly, the
// keys of the configured windows only, and a heap too small for them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "graphwin/axes.h"
#include "graphwin/pull_down.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"
#include "tests/support/program_run.h"
#include "ui/graphics_startup.h"
#include "ui/keys.h"
#include "ui/panels.h"

namespace {

// Runs the program on a VGA screen with count pull-down windows (as the
// settings file or the card dialogue would give them) and a heap of the
// capacity given, until the script is used up.
void RunProgramWith(int count, const std::string& script, std::uint32_t heap = 4u * 1024u * 1024u) {
    ProgramRun run;
    run.heap = heap;
    run.beforeDisplay = [count] { Graphics.PullDownCount = static_cast<std::uint8_t>(count); };
    RunProgram(script, run);
}

// Whether the frame of panel w is drawn in the highlight colour at its four
// corners and the middle of its top edge.
bool Framed(int w) {
    const PixelRect r = Panels.Panel[w].Outer;
    const int h = ColourRoles.HighlightColour;
    return ScreenPixel(r.x1, r.y1) == h && ScreenPixel(r.x2, r.y1) == h &&
           ScreenPixel(r.x1, r.y2) == h && ScreenPixel(r.x2, r.y2) == h &&
           ScreenPixel((r.x1 + r.x2) / 2, r.y1) == h;
}

TEST(PullDownTest, FirstF1OpensWindowFiveAndTheSecondOnlySelectsIt) {
    RunProgramWith(2, "F1");
    EXPECT_EQ(Panels.CurrentWindow, 5);
    EXPECT_EQ(PullDown.WindowOpen[5], 1);
    EXPECT_TRUE(Framed(5));
    const std::vector<std::uint8_t> once = ScreenPixels();

    RunProgramWith(2, "F1 F1");
    EXPECT_EQ(Panels.CurrentWindow, 5);
    EXPECT_EQ(PullDown.WindowOpen[5], 1);
    EXPECT_EQ(ScreenPixels(), once); // nothing swapped the second time
}

TEST(PullDownTest, AltDigitsActAsTheFunctionKeys) {
    RunProgramWith(4, "Alt-1 Alt-3 Alt-7");
    EXPECT_EQ(PullDown.WindowOpen[5], 1);
    EXPECT_EQ(PullDown.WindowOpen[7], 0);
    EXPECT_EQ(Panels.CurrentWindow, 5);
}

// The windows' drawings and the pictures they cover are swapped exactly.
TEST(PullDownTest, ClosingAndReopeningRestoresBothPicturesExactly) {
    const struct {
        int driver;
        int mode;
    } modes[] = {{VGA, 2}, {CGA, 0}, {CGA, 4}, {EGA, 1}, {HercMono, 0}, {IBM8514, 0}};
    for (const auto& m : modes) {
        SCOPED_TRACE(std::to_string(m.driver) + ":" + std::to_string(m.mode));
        ASSERT_TRUE(RunKeysInMode(m.driver, m.mode, "", [] {
            SetWindowDefaults();
            Graphics.PullDownCount = 1;
            AllocatePullDownWindows();
            ClearAndRedrawAxes(); // window 2: axes and a line across
            SetColor(ColourRoles.CurveColour);
            DrawWorldSegment({-5, -3}, {5, 3});
            const std::vector<std::uint8_t> under = ScreenPixels();

            PullDownKey(KeyF1);
            ASSERT_EQ(Panels.CurrentWindow, 5);
            const PixelRect r = Panels.Panel[5].Outer;
            int lit = 0; // the new window is empty inside its frame
            for (int y = r.y1 + 1; y < r.y2; ++y)
                for (int x = r.x1 + 1; x < r.x2; ++x) lit += ScreenPixel(x, y) != 0;
            EXPECT_EQ(lit, 0);
            ClearAndRedrawAxes();
            SetColor(ColourRoles.CurveColour);
            DrawWorldSegment({-4, 2}, {4, -2}); // inside the frame
            const std::vector<std::uint8_t> drawing = ScreenPixels();
            ASSERT_NE(drawing, under);

            PullDownKey(KeyCtrlF1);
            EXPECT_EQ(Panels.CurrentWindow, 2);
            EXPECT_EQ(PullDown.WindowOpen[5], 0);
            EXPECT_EQ(ScreenPixels(), under);

            PullDownKey(KeyF1);
            EXPECT_EQ(Panels.CurrentWindow, 5);
            // The drawing comes back with its frame drawn again over the ends
            // of its axes.
            std::vector<std::uint8_t> framed = drawing;
            const int width = CurrentFrame().width;
            const auto frame = [&](int x, int y) {
                framed[static_cast<std::size_t>(y * width + x)] =
                    static_cast<std::uint8_t>(ColourRoles.HighlightColour);
            };
            for (int x = r.x1; x <= r.x2; ++x) frame(x, r.y1), frame(x, r.y2);
            for (int y = r.y1; y <= r.y2; ++y) frame(r.x1, y), frame(r.x2, y);
            EXPECT_EQ(ScreenPixels(), framed);
        }));
    }
}

TEST(PullDownTest, ClosingMakesTheHighestOpenWindowCurrent) {
    RunProgramWith(4, "F1 F3 Ctrl-F3");
    EXPECT_EQ(Panels.CurrentWindow, 5);
    EXPECT_EQ(PullDown.WindowOpen[7], 0);
    RunProgramWith(4, "F1 F3 Ctrl-F3 Ctrl-F1");
    EXPECT_EQ(Panels.CurrentWindow, 2);
    EXPECT_EQ(PullDown.WindowOpen[5], 0);
    // The current window's bounds follow the switch.
    EXPECT_EQ(Graph.WindowBounds.YMax, Graph.GraphWindow[2].HalfHeight);
    // Closing a window that is not open does nothing.
    RunProgramWith(4, "F3 Ctrl-F1");
    EXPECT_EQ(Panels.CurrentWindow, 7);
}

TEST(PullDownTest, TwoWindowsGiveExactlyTheirFourKeys) {
    RunProgramWith(2, "F3 Ctrl-F3 Alt-4");
    EXPECT_EQ(PullDown.PullDownKeys, MakeKeySet({159, 194, 160, 195}));
    const KeySet& menu = Keyboard.MenuControlKeys;
    EXPECT_EQ(menu.substr(menu.size() - 4), PullDown.PullDownKeys);
    EXPECT_EQ(Panels.CurrentWindow, 2); // F3 and F4 reach no window
    EXPECT_EQ(PullDown.WindowOpen[7], 0);
    EXPECT_EQ(PullDown.WindowOpen[8], 0);

    RunProgramWith(0, "F1");
    EXPECT_EQ(PullDown.PullDownKeys, "");
    EXPECT_EQ(Panels.CurrentWindow, 2);
}

// Too little heap for count + 1 quarter images: the program runs without
// pull-down windows and says nothing.
TEST(PullDownTest, TooLittleHeapRunsWithNone) {
    RunProgramWith(2, "");
    const std::uint32_t quarter = Graphics.QuarterImageSize;
    ASSERT_GT(quarter, 0u);
    const struct {
        std::uint32_t heap;
        int count;
    } cases[] = {{3 * quarter - 8, 0}, {3 * quarter + 4096, 2}};
    for (const auto& c : cases) {
        RunProgramWith(2, "", c.heap);
        EXPECT_EQ(PanelRowText(3, Panels.Panel[3].Rows), "Home to see credits") << c.heap;
        RunProgramWith(2, "F1", c.heap);
        EXPECT_EQ(Graphics.PullDownCount, c.count) << c.heap;
        EXPECT_EQ(PullDown.PullDownKeys.size(), 2u * c.count) << c.heap;
        EXPECT_EQ(Panels.CurrentWindow, c.count > 0 ? 5 : 2) << c.heap;
    }
}

// A new display starts with every window closed, whatever was open before.
TEST(PullDownTest, RestartClosesEveryWindow) {
    RunProgramWith(2, "F1 F2 Ctrl-G V 2 3");
    EXPECT_EQ(Graphics.PullDownCount, 3);
    EXPECT_EQ(PullDown.WindowOpen[5], 0);
    EXPECT_EQ(PullDown.WindowOpen[6], 0);
    EXPECT_EQ(Panels.CurrentWindow, 2);
    EXPECT_EQ(PullDown.PullDownKeys, MakeKeySet({159, 194, 160, 195, 161, 196}));
}

// Window Change copies its window's view into the pull-down window of an F
// key and opens it; its Ctrl-F key closes it again.
TEST(PullDownTest, WindowChangeCopiesTheViewAndOpensOrClosesTheWindow) {
    RunProgramWith(2, "Ctrl-W W 4 Enter F2");
    EXPECT_EQ(PullDown.WindowOpen[6], 1);
    EXPECT_EQ(Panels.CurrentWindow, 6);
    EXPECT_EQ(Graph.GraphWindow[6].HalfWidth, 2);
    EXPECT_EQ(Graph.GraphWindow[2].HalfWidth, 2); // the edits went to window 2
    EXPECT_TRUE(Framed(6));
    RunProgramWith(2, "Ctrl-W F2 Ctrl-F2 Esc");
    EXPECT_EQ(PullDown.WindowOpen[6], 0);
    EXPECT_EQ(Panels.CurrentWindow, 2);
}

} // namespace
