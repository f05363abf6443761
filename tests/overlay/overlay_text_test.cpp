// The overlay text menu driven by key scripts: the current entry on entry,
// Next and Erase after Text, erasing from the middle, empty and long texts,
// texts outside the window, a full list, Zero, the size switch, and All
// after the window was cleared.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/colour_roles.h"
#include "graphwin/axes.h"
#include "graphwin/world_window.h"
#include "overlay/overlay_text.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_reader.h"
#include "ui/graphics_startup.h"
#include "ui/panels.h"

namespace {

const WorldPoint First{-2, 1}, Second{0, 0}, Third{2, -1};

// The menu on a VGA screen with the graph windows at their defaults; the
// entries given are stored and drawn first.
void RunMenu(const std::string& script, const std::vector<OverlayItem>& items = {}) {
    ASSERT_TRUE(RunKeysInMode(VGA, 2, script, [&] {
        SetWindowDefaults();
        CreateCursorSprites();
        RecomputeWindow();
        for (const OverlayItem& item : items) Overlay.OverlayItems[++Overlay.OverlayCount] = item;
        DrawAllOverlayTexts();
        OverlayTextMenu();
    }));
}

const std::vector<OverlayItem> Three = {{First, "first"}, {Second, "second"}, {Third, "third"}};

std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (int i = 1; i <= Overlay.OverlayCount; ++i) texts.push_back(Overlay.OverlayItems[i].Text);
    return texts;
}

bool Same(const WorldPoint& a, const WorldPoint& b) {
    return a.x == b.x && a.y == b.y;
}

// Lit pixels of panel 2 within (dx, dy) pixels of the world point p.
int LitAround(const WorldPoint& p, int dx, int dy) {
    SelectPanel(GraphPanelNumber);
    const PixelRect r = Panels.Panel[GraphPanelNumber].Outer;
    const int cx = r.x1 + ScreenX(p.x);
    const int cy = r.y1 + ScreenY(p.y);
    const FrameView f = CurrentFrame();
    int n = 0;
    for (int y = cy - dy; y <= cy + dy; ++y)
        for (int x = cx - dx; x <= cx + dx; ++x) n += f.pixels[y * f.width + x] != 0;
    return n;
}

int LitInGraphPanel() {
    const PixelRect r = Panels.Panel[GraphPanelNumber].Outer;
    const FrameView f = CurrentFrame();
    int n = 0;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) n += f.pixels[y * f.width + x] != 0;
    return n;
}

TEST(OverlayTextTest, EnteringWithThreeTextsMakesTheThirdCurrent) {
    // W writes the loaded text again at the loaded position.
    RunMenu("W Esc", Three);
    EXPECT_EQ(PanelRowText(MenuPanelNumber, 1).find("Add/Delete Text") != std::string::npos, true);
    EXPECT_EQ(PanelRowText(MenuPanelNumber, 3), "Text: third");
    ASSERT_EQ(Overlay.OverlayCount, 4);
    EXPECT_EQ(Overlay.OverlayItems[4].Text, "third");
    EXPECT_TRUE(Same(Overlay.OverlayItems[4].Position, Third));
    EXPECT_EQ(PanelRowText(MenuPanelNumber, 7), "Write  Erase  Next");
}

TEST(OverlayTextTest, NextAfterTextGoesToTheFirstAndEraseDoesNothing) {
    RunMenu("T \"new\" Enter N W Esc", Three);
    EXPECT_EQ(PanelRowText(MenuPanelNumber, 3), "Text: first");
    ASSERT_EQ(Overlay.OverlayCount, 4);
    EXPECT_EQ(Overlay.OverlayItems[4].Text, "first");
    EXPECT_TRUE(Same(Overlay.OverlayItems[4].Position, First));

    RunMenu("T \"new\" Enter E Esc", Three);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(PanelRowText(MenuPanelNumber, 3), "Text: new");
}

TEST(OverlayTextTest, ErasingTheMiddleEntryMovesTheLastDown) {
    RunMenu("Esc", Three);
    EXPECT_GT(LitAround(Second, 20, 3), 0);
    RunMenu("N N E Esc", Three);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(Same(Overlay.OverlayItems[2].Position, Third));
    EXPECT_EQ(PanelRowText(MenuPanelNumber, 3), "Text: third"); // now current
    EXPECT_EQ(LitAround(Second, 20, 3), 0);                     // wiped off the screen
    EXPECT_GT(LitAround(Third, 16, 3), 0);
}

TEST(OverlayTextTest, WriteStoresEmptyAndLongTextsAtTheCursor) {
    RunMenu("W Esc");
    ASSERT_EQ(Overlay.OverlayCount, 1);
    EXPECT_EQ(Overlay.OverlayItems[1].Text, "");
    EXPECT_TRUE(Same(Overlay.OverlayItems[1].Position, Graph.GraphWindow[2].ViewCentre));

    const std::string sixty = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWX";
    ASSERT_EQ(sixty.size(), 60u);
    RunMenu("T \"" + sixty + "\" Enter W Esc");
    ASSERT_EQ(Overlay.OverlayCount, 1);
    EXPECT_EQ(Overlay.OverlayItems[1].Text, sixty.substr(0, 50));
}

// Twelve steps of 20 pixels take the cursor past the right edge of the
// 456-pixel graph panel: the text is stored there and nothing is drawn.
TEST(OverlayTextTest, WriteOutsideTheWindowStoresTheTextWithoutShowingIt) {
    std::string script;
    for (int i = 0; i < 12; ++i) script += "Right ";
    RunMenu(script + "T \"far\" Enter W Esc");
    ASSERT_EQ(Overlay.OverlayCount, 1);
    EXPECT_EQ(Overlay.OverlayItems[1].Text, "far");
    SelectPanel(GraphPanelNumber);
    RecomputeWindow();
    EXPECT_GT(Overlay.OverlayItems[1].Position.x, Graph.WindowBounds.XMax);
    EXPECT_EQ(LitInGraphPanel(), 0);
}

TEST(OverlayTextTest, AFullListRefusesWriteAndZeroEmptiesIt) {
    std::vector<OverlayItem> twenty;
    for (int i = 0; i < 20; ++i) twenty.push_back({{0, 0}, "t" + std::to_string(i + 1)});
    RunMenu("W Esc", twenty);
    EXPECT_EQ(Overlay.OverlayCount, 20);
    EXPECT_EQ(PanelRowText(MenuPanelNumber, Panels.Panel[MenuPanelNumber].Rows), "no more room");

    // After Zero nothing is current, so E has nothing to erase.
    RunMenu("Z E N Esc", Three);
    EXPECT_EQ(Overlay.OverlayCount, 0);
    EXPECT_EQ(LitInGraphPanel(), 0);
    EXPECT_EQ(PanelRowText(MenuPanelNumber, 3), "Text:");
}

TEST(OverlayTextTest, AltBRedrawsTheTextsAtTheOtherSize) {
    RunMenu("Alt-B Esc", {{Second, "big"}});
    EXPECT_EQ(Axes.LabelSize, 2);
    const PixelRect r = Panels.Panel[GraphPanelNumber].Outer;
    SelectPanel(GraphPanelNumber);
    const int x = r.x1 + ScreenX(0) - 24; // three 16-pixel characters centred
    const int y = r.y1 + ScreenY(0) - 8;
    EXPECT_EQ(ScreenText(x, y, 3, 2), "big");
}

// The whole program: Ctrl-E clears the window and its texts; A in the
// overlay menu draws them again.
std::vector<std::uint8_t> GraphPanelAfter(const std::string& script) {
    ProgramRun run;
    run.loop = false;
    RunProgram(script, run);
    return GraphPanelPixels();
}

TEST(OverlayTextTest, AllRedrawsTheTextsAfterTheWindowWasCleared) {
    const std::string written = "Ctrl-E Ctrl-O T \"label\" Enter W Esc";
    const std::vector<std::uint8_t> withText = GraphPanelAfter(written);
    const std::vector<std::uint8_t> cleared = GraphPanelAfter(written + " Ctrl-E");
    EXPECT_NE(cleared, withText);
    EXPECT_EQ(Overlay.OverlayCount, 1);
    EXPECT_EQ(GraphPanelAfter(written + " Ctrl-E Ctrl-O A Esc"), withText);
}

} // namespace
