// The Color Menu as the user works it (Ctrl-H): its lines and values, the
// levels of palette entries, a level change recolouring the display at once,
// the roles cycling, the frames redrawn, and the displays it refuses.
#include <gtest/gtest.h>

#include <string>

#include "colours/colour_menu.h"
#include "commands/dispatcher.h"
#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "tests/support/screen_reader.h"
#include "tests/support/strings.h"
#include "ui/graphics_startup.h"
#include "ui/palette.h"
#include "ui/panels.h"

namespace {

// Opens the colour menu with Ctrl-H in driver/mode and runs keys in it; the
// script must end the menu (Esc) unless the menu refuses.
void RunMenu(const std::string& keys, int driver = VGA, int mode = 2) {
    ASSERT_TRUE(RunKeys(keys, [&] {
        StartGraphics(driver, mode);
        DispatchControlKey(KeyCtrlH);
    }));
}

TEST(ColourMenu, ItsLinesShowTheRolesAndEntry15) {
    RunMenu("Esc");
    const std::string hl = std::to_string(ColourRoles.HighlightColour);
    EXPECT_NE(MenuRow(1).find("Color Menu"), std::string::npos);
    EXPECT_EQ(MenuRow(3), "         Text: 15");
    EXPECT_EQ(MenuRow(4), " Message/axes: 14");
    EXPECT_EQ(MenuRow(5), " Frame/hilite: " + hl);
    EXPECT_EQ(MenuRow(6), "      Drawing: " + hl);
    EXPECT_EQ(MenuRow(7), "");
    EXPECT_EQ(MenuRow(8), "Palette entry: 15");
    EXPECT_EQ(MenuRow(9), "R: 3   G: 3   B: 3");
    EXPECT_EQ(PanelCellInk(3, 10, 3), ColourRoles.HighlightColour); // the hot key T
}

TEST(ColourMenu, LevelsOfTheEntries) {
    struct Case {
        int presses; // of P, from entry 15
        int entry;
        const char* levels;
    };
    const Case cases[] = {
        {0, 15, "R: 3   G: 3   B: 3"}, // 63
        {8, 8, "R: 3   G: 2   B: 1"},  // 46
        {9, 9, "R: 1   G: 2   B: 3"},  // 43
        {1, 1, "R: 0   G: 0   B: 2"},  // P from 15 gives 1
        {15, 15, "R: 3   G: 3   B: 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        RunMenu(Repeated("P", c.presses) + "Esc");
        EXPECT_EQ(ColourMenuData.Entry, c.entry);
        EXPECT_EQ(MenuRow(8), "Palette entry: " + std::to_string(c.entry));
        EXPECT_EQ(PanelCellInk(3, 16, 8), c.entry); // drawn in its own colour
        EXPECT_EQ(MenuRow(9), c.levels);
    }
}

TEST(ColourMenu, ALevelChangeRecoloursTheDisplayAtOnce) {
    std::uint32_t before = 0, after = 0;
    ASSERT_TRUE(RunKeys("R Esc", [&] {
        StartGraphics(VGA, 2);
        before = ColourRGB(15);
        DispatchControlKey(KeyCtrlH);
        after = ColourRGB(15);
    }));
    EXPECT_EQ(before, 0xFFFFFFu);
    EXPECT_EQ(Palette.Entry[15], 27); // green and blue at 3, red at 0
    EXPECT_EQ(after, 0x00FFFFu);
    EXPECT_EQ(GetPaletteRegister(15), 27);
    EXPECT_EQ(MenuRow(9), "R: 0   G: 3   B: 3");

    // Each channel comes round to where it started after four presses.
    RunMenu("P P P P P P P P R R R R G G G B Esc");
    EXPECT_EQ(MenuRow(9), "R: 3   G: 1   B: 2");
    EXPECT_EQ(Palette.Entry[8], PaletteValue({3, 1, 2}));
    EXPECT_EQ(ChannelLevel(Palette.Entry[8], 1), 1);
}

TEST(ColourMenu, RolesCycleThroughEveryColourButTheBackground) {
    int highlight = 0;
    ASSERT_TRUE(RunKeys("", [&] {
        StartGraphics(VGA, 2);
        highlight = ColourRoles.HighlightColour;
    }));
    struct Case {
        std::string keys;
        std::int16_t ColourRoleState::*role;
        int want;
    };
    const Case cases[] = {
        {"T", &ColourRoleState::TextColour, 1}, // from 15
        {"M", &ColourRoleState::TitleColour, 15},
        {"M M", &ColourRoleState::TitleColour, 1},
        {"D", &ColourRoleState::CurveColour, highlight + 1},
        {"F", &ColourRoleState::HighlightColour, highlight + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        RunMenu(c.keys + " Esc");
        EXPECT_EQ(ColourRoles.*c.role, c.want);
    }
    // F redraws the screen frame and the dividers in the new colour.
    RunMenu("F Esc");
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    EXPECT_EQ(GetPixel(0, 0), highlight + 1);
    EXPECT_EQ(GetPixel(Graphics.DividerX, 100), highlight + 1);
    EXPECT_EQ(MenuRow(5), " Frame/hilite: " + std::to_string(highlight + 1));
}

TEST(ColourMenu, DisplaysWithFewerThanSixteenColoursAreRefused) {
    struct Case {
        int driver, mode;
    };
    for (const Case c : {Case{CGA, 0}, Case{CGA, 4}, Case{HercMono, 0}, Case{EGA64, 1}}) {
        SCOPED_TRACE(std::to_string(c.driver) + ":" + std::to_string(c.mode));
        RunMenu("", c.driver, c.mode);
        EXPECT_EQ(Pending.PendingMessage, MsgNothingToShow);
        EXPECT_EQ(MenuRow(1), ""); // nothing drawn
    }
}

TEST(ColourMenu, OnTheIbm8514TheLevelsAreOnlyWhatTheKeysMadeThem) {
    RunMenu("Esc", IBM8514, 0);
    EXPECT_EQ(MenuRow(3), "         Text: 255");
    EXPECT_EQ(MenuRow(9), "R: 0   G: 0   B: 0");
    // Entries 1..15 only: the palette has no entry 16.
    RunMenu("P R R G Esc", IBM8514, 0);
    EXPECT_EQ(ColourMenuData.Entry, 1);
    EXPECT_EQ(MenuRow(9), "R: 2   G: 1   B: 0");
    EXPECT_EQ(Palette.Entry[1], PaletteValue({2, 1, 0}));
    // The roles cycle through all 255 colours.
    RunMenu("T Esc", IBM8514, 0);
    EXPECT_EQ(ColourRoles.TextColour, 1);
    RunMenu("M Esc", IBM8514, 0);
    EXPECT_EQ(ColourRoles.TitleColour, 15);
}

TEST(ColourGuide, SixNumbersALineEachInItsOwnColour) {
    ASSERT_TRUE(RunKeys("", [] {
        StartGraphics(EGA, 1);
        OpenPanel(3);
        MoveToCell(1, 2);
        ShowColourGuide(5);
    }));
    EXPECT_EQ(MenuRow(2), "  1  2  3  4  5  6");
    EXPECT_EQ(MenuRow(3), "  7  8  9 10 11 12");
    EXPECT_EQ(MenuRow(4), " 13 14 15");
    EXPECT_EQ(MenuRow(5), "");
    for (int c = 1; c <= 15; ++c)
        EXPECT_EQ(PanelCellInk(3, 3 * ((c - 1) % 6) + 3, 2 + (c - 1) / 6), c) << c;
}

// The lines given are the most the guide takes: 255 colours on two lines
// end at 12, and the row below stays empty.
TEST(ColourGuide, EndsAfterTheLinesItIsGiven) {
    ASSERT_TRUE(RunKeys("", [] {
        StartGraphics(IBM8514, 0);
        OpenPanel(3);
        MoveToCell(1, 27);
        ShowColourGuide(2);
    }));
    EXPECT_EQ(MenuRow(27), "  1  2  3  4  5  6");
    EXPECT_EQ(MenuRow(28), "  7  8  9 10 11 12");
    EXPECT_EQ(MenuRow(29), "");
}

} // namespace
