// The Printing Menu as the user works it: its lines, the model list in both
// directions, the colour planes of the colour printers, the inks and their
// association with the screen colours, region and port.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "commands/dispatcher.h"
#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "platform/graph.h"
#include "print_fixture.h"
#include "printing/printer_device.h"
#include "tests/support/adapter_modes.h"
#include "tests/support/strings.h"
#include "ui/panels.h"

namespace {

// Opens the printing menu with Ctrl-P on VGA and runs keys in it; the
// script must end the menu (Esc).
void RunMenu(const std::string& keys) {
    ASSERT_TRUE(RunKeys(keys, [] {
        StartGraphics(VGA, 2);
        DispatchControlKey(KeyCtrlP);
    }));
}

TEST(PrintingMenu, ItsLinesAndTheMonochromeDefaults) {
    RunMenu("Esc");
    EXPECT_NE(MenuRow(1).find("Printing Menu"), std::string::npos);
    const std::vector<std::pair<int, std::string>> rows = {
        {3, "       Print"},
        {4, "   Region: Graphs"},
        {5, "  \x18 printer/dpi \x19"},
        {6, "    IBM 72x120"},
        {7, "       LPT 1"},
        {8, ""},
        {9, "  Color planes: 1"},
        {11, "Ink color: no ink"},
        {12, "Assoc screen colors"},
        {13, "0"}, // only the background prints no ink
        {14, ""},
        {15, " One:     All"}, // no "None" while the ink is no ink
        {17, " Screen-color guide"},
        {18, "  1  2  3  4  5  6"},
        {19, "  7  8  9 10 11 12"},
        {20, " 13 14 15"},
        {21, ""},
    };
    for (const auto& [r, text] : rows) EXPECT_EQ(MenuRow(r), text) << "row " << r;
    // The model name is in the title colour, each guide number in its own.
    EXPECT_EQ(PanelCellInk(3, 5, 6), ColourRoles.TitleColour);
    EXPECT_EQ(PanelCellInk(3, 3, 18), 1);
    EXPECT_EQ(PanelCellInk(3, 12, 19), 10);
    EXPECT_EQ(PanelCellInk(3, 3, 20), 13);
    EXPECT_EQ(PanelCellInk(3, 9, 20), 15);
    // The hot keys, the two arrows among them, are highlighted.
    EXPECT_EQ(PanelCellInk(3, 3, 5), ColourRoles.HighlightColour);
    EXPECT_EQ(PanelCellInk(3, 17, 5), ColourRoles.HighlightColour);

    // Black, the last grey: every colour but the background prints black.
    RunMenu("I I I I I Esc");
    EXPECT_EQ(MenuRow(11), "Ink color: black");
    EXPECT_EQ(MenuRow(13), "  1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(MenuRow(14), "10 11 12 13 14 15");
    EXPECT_EQ(MenuRow(15), " One:     All  None");
}

TEST(PrintingMenu, TheModelListWrapsBothWays) {
    struct Case {
        std::string keys;
        int model;
    };
    const Case cases[] = {
        {"Down", 2},        {"Up", 14}, {Repeated("Down", 13), 14}, {Repeated("Down", 14), 1},
        {"Up Up Down", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        RunMenu(c.keys + " Esc");
        EXPECT_EQ(Printing.SelectedPrinter, c.model);
        EXPECT_EQ(MenuRow(6), TrimmedRight(PrinterModels[c.model].Name));
    }
}

TEST(PrintingMenu, ColourPlanesCycleOnTheColourPrintersOnly) {
    struct Case {
        const char* model; // keys that select it
        int presses, planes;
    };
    const Case cases[] = {
        {"Up Up Up", 1, 2},
        {"Up Up Up", 2, 3},
        {"Up Up Up", 3, 1}, // model 12
        {"Up Up Up Up", 3, 4},
        {"Up Up Up Up", 4, 1}, // model 11
        {"Down Down Down Down Down", 1, 1},
        {"", 2, 1}, // models 6, 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " C x" + std::to_string(c.presses));
        RunMenu(std::string(c.model) + " " + Repeated("C", c.presses) + "Esc");
        EXPECT_EQ(Printing.ColourPlanes, c.planes);
        EXPECT_EQ(MenuRow(9), "  Color planes: " + std::to_string(c.planes));
    }
    // Four planes: their default inks; a new model returns to one plane.
    RunMenu("Up Up Up Up C C C Esc");
    EXPECT_EQ(Printing.InkOfColour[0], 15);
    EXPECT_EQ(Printing.InkOfColour[15], 11);
    RunMenu("Up Up Up Up C C C Down Esc");
    EXPECT_EQ(Printing.SelectedPrinter, 12);
    EXPECT_EQ(Printing.ColourPlanes, 1);
    EXPECT_EQ(Printing.InkOfColour[0], 0);
    EXPECT_EQ(Printing.InkOfColour[15], 5);
    EXPECT_EQ(MenuRow(11), "Ink color: no ink");
}

TEST(PrintingMenu, WithThreePlanesTheInksCycleThroughNoInkBackToBlack) {
    const char* names[] = {"black",   "dk red", "dk green", "yellow", "dk blue",
                           "magenta", "cyan",   "no ink",   "black"};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        RunMenu("Up Up Up C C " + Repeated("I", i) + "Esc");
        EXPECT_EQ(MenuRow(11), std::string("Ink color: ") + names[i]);
    }
    // With three planes "no ink" is 7: the background's default.
    EXPECT_EQ(Printing.InkOfColour[0], 7);
    EXPECT_EQ(Printing.LastInk, 7);
}

TEST(PrintingMenu, OneAllAndNone) {
    // O with colour 4 while the ink is 2 (gray 25) gives it that ink; O with
    // 4 again gives it no ink.
    RunMenu("I I O 4 Enter Esc");
    EXPECT_EQ(Printing.InkOfColour[4], 2);
    EXPECT_EQ(MenuRow(13), "        4");
    EXPECT_EQ(MenuRow(15), " One:     All  None");
    RunMenu("I I O 4 Enter O 4 Enter Esc");
    EXPECT_EQ(Printing.InkOfColour[4], 0);
    EXPECT_EQ(MenuRow(13), "");

    // A number outside 0..15 changes nothing and says so.
    RunMenu("I O \"16\" Enter Esc");
    EXPECT_EQ(MenuRow(Panels.Panel[3].Rows), "out of bounds");
    for (int c = 1; c < 16; ++c) EXPECT_EQ(Printing.InkOfColour[c], 5) << c;

    // All: every colour gets the ink.
    RunMenu("I A Esc");
    for (int c = 0; c < 16; ++c) EXPECT_EQ(Printing.InkOfColour[c], 1) << c;

    // None while the ink is no ink does nothing; with black it moves every
    // black colour to no ink.
    RunMenu("N Esc");
    EXPECT_EQ(Printing.InkOfColour[0], 0);
    for (int c = 1; c < 16; ++c) EXPECT_EQ(Printing.InkOfColour[c], 5) << c;
    RunMenu("I I I I I N Esc");
    for (int c = 0; c < 16; ++c) EXPECT_EQ(Printing.InkOfColour[c], 0) << c;
    EXPECT_EQ(MenuRow(13), "");
    EXPECT_EQ(MenuRow(14), "");
}

TEST(PrintingMenu, RegionAndPort) {
    RunMenu("R L Esc");
    EXPECT_TRUE(Printing.PrintWholeScreen);
    EXPECT_EQ(MenuRow(4), "   Region: Whole");
    EXPECT_EQ(Printing.PrinterPort, 2);
    EXPECT_EQ(PrinterDevice.Port, 1);
    EXPECT_EQ(MenuRow(7), "       LPT 2");
    RunMenu("R R L L Esc");
    EXPECT_FALSE(Printing.PrintWholeScreen);
    EXPECT_EQ(Printing.PrinterPort, 1);
    EXPECT_EQ(PrinterDevice.Port, 0);
}

TEST(PrintingMenu, DisplaysOfOtherCards) {
    // Two colours: a guide of one number; 256 colours: the guide fills the
    // rows above the message line (below).
    struct Case {
        int driver, mode;
        std::string guide;
    };
    const Case cases[] = {{CGA, 4, "  1"},
                          {HercMono, 0, "  1"},
                          {CGA, 0, "  1  2  3"},
                          {EGA, 1, "  1  2  3  4  5  6"},
                          {IBM8514, 1, "  1  2  3  4  5  6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.driver) + ":" + std::to_string(c.mode));
        ASSERT_TRUE(RunKeys("Esc", [&] {
            StartGraphics(c.driver, c.mode);
            DispatchControlKey(KeyCtrlP);
        }));
        EXPECT_EQ(MenuRow(6), "    IBM 72x120");
        EXPECT_EQ(MenuRow(17), " Screen-color guide");
        EXPECT_EQ(MenuRow(18), c.guide);
    }
}

// In every mode the guide ends on the row above the message line: as many
// numbers as fit there (the IBM 8514's 255 colours give 66 on its 640x480
// mode), in their own colours, and the message line stays free for the
// message.
TEST(PrintingMenu, TheGuideFitsThePanelInEveryMode) {
    for (const ModeCase& m : AllModes) {
        SCOPED_TRACE(std::to_string(m.Driver) + ":" + std::to_string(m.Mode));
        ASSERT_TRUE(RunKeys("Esc", [&] {
            StartGraphics(m.Driver, m.Mode);
            DispatchControlKey(KeyCtrlP);
        }));
        const int rows = Panels.Panel[3].Rows;
        const int shown = std::min<int>(ColourRoles.MaxColour, 6 * (rows - 18));
        std::string guide, expected;
        for (int r = 18; r < rows; ++r) guide += MenuRow(r) + (MenuRow(r).empty() ? "" : "|");
        for (int c = 1; c <= shown; ++c) {
            char number[12];
            std::snprintf(number, sizeof number, "%3d", c);
            expected += number + std::string(c % 6 == 0 || c == shown ? "|" : "");
        }
        EXPECT_EQ(guide, expected);
        EXPECT_EQ(MenuRow(rows), "");
        const int lastRow = 18 + (shown - 1) / 6;
        const int lastColumn = 3 * ((shown - 1) % 6) + 3;
        EXPECT_EQ(PanelCellInk(3, lastColumn, lastRow), shown);
    }
    // On the 640x480 IBM 8514 that is 11 rows to 66.
    ASSERT_TRUE(RunKeys("Esc", [] {
        StartGraphics(IBM8514, 0);
        DispatchControlKey(KeyCtrlP);
    }));
    EXPECT_EQ(MenuRow(28), " 61 62 63 64 65 66");
}

} // namespace
