// Menu text, titles, boxes and fields in the menu panel, read back from the
// screen.
#include <gtest/gtest.h>

#include "common/colour_roles.h"
#include "platform/graph.h"
#include "tests/support/screen_reader.h"
#include "ui/graphics_startup.h"
#include "ui/panels.h"

namespace {

constexpr int Menu = 3;

TEST(MenuText, TitleAndHotKeysAsAMenuDrawsThem) {
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [] {
        OpenPanel(Menu);
        DrawTitle("Main Menu");
        WriteMenuText(" @New @Graph @Delete");
        WriteMenuText("      @Extras");
    }));
    // "Main Menu" is widened with blanks to 19 characters; row 2 is left free.
    EXPECT_EQ(PanelRowText(Menu, 1), "     Main Menu");
    EXPECT_EQ(PanelRowText(Menu, 2), "");
    EXPECT_EQ(PanelRowText(Menu, 3), " New Graph Delete");
    EXPECT_EQ(PanelRowText(Menu, 4), "      Extras");
    EXPECT_EQ(PanelCellInk(Menu, 6, 1), ColourRoles.TitleColour);
    EXPECT_EQ(PanelCellInk(Menu, 2, 3), ColourRoles.HighlightColour); // N
    EXPECT_EQ(PanelCellInk(Menu, 3, 3), ColourRoles.TextColour);      // e
    EXPECT_EQ(PanelCellInk(Menu, 6, 3), ColourRoles.HighlightColour); // G
    EXPECT_EQ(PanelCellInk(Menu, 7, 4), ColourRoles.HighlightColour); // E
    EXPECT_EQ(PanelCellPaper(Menu, 2, 3), 0);
}

TEST(MenuText, MarkingCases) {
    struct Case {
        const char* text;
        const char* shown;
        const char* marks; // 'x' where the cell is a hot key
    };
    const Case cases[] = {
        {"Ab@", "Ab", "  "}, // a trailing "@" is removed and marks nothing
        {"@@x", "@x", "x "}, // "@@" shows a marked "@"
        {"a@b@c", "abc", " xx"},
        {"@", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int yBefore = 0;
        int yAfter = 0;
        ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [&] {
            OpenPanel(Menu);
            MoveToCell(1, 5);
            yBefore = GetY();
            WriteMenuText(c.text);
            yAfter = GetY();
        }));
        EXPECT_EQ(PanelRowText(Menu, 5), c.shown);
        for (std::size_t i = 0; c.marks[i] != 0; ++i) {
            const int ink = PanelCellInk(Menu, static_cast<int>(i) + 1, 5);
            EXPECT_EQ(ink, c.marks[i] == 'x' ? ColourRoles.HighlightColour : ColourRoles.TextColour)
                << "cell " << i + 1;
        }
        // Each call ends at the start of the next line; an empty text does
        // not move.
        EXPECT_EQ(yAfter - yBefore, c.shown[0] != 0 ? Graphics.CellHeight : 0);
    }
}

TEST(MenuText, CutToThePanelAfterATitleAndToABox) {
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [] {
        OpenPanel(Menu);
        DrawTitle("Tiny");
        WriteMenuText("0123456789abcdefghijKLMNOP"); // 26 characters
        WriteMenuText("next");
        // A box two rows of five cells high holds ten characters.
        DrawBox(1, 10, 5, 11, 0, ColourRoles.HighlightColour);
        WriteMenuText("ab@cdefghijklm");
    }));
    EXPECT_EQ(PanelRowText(Menu, 3), "0123456789abcdefghi");
    EXPECT_EQ(PanelRowText(Menu, 4), "next");
    EXPECT_EQ(PanelCellsText(Menu, 1, 10, 5), "abcde");
    EXPECT_EQ(PanelCellsText(Menu, 1, 11, 5), "fghij");
    EXPECT_EQ(PanelRowText(Menu, 12), "");
    EXPECT_EQ(PanelCellInk(Menu, 3, 10), ColourRoles.HighlightColour);
}

TEST(MenuText, TwoColourHotKeysAreDarkLettersOnLightBars) {
    ASSERT_TRUE(RunKeysInMode(HercMono, 0, "", [] {
        OpenPanel(Menu);
        MoveToCell(1, 3);
        WriteMenuText("@Quit");
    }));
    EXPECT_EQ(PanelRowText(Menu, 3), "Quit");
    EXPECT_EQ(PanelCellPaper(Menu, 1, 3), 1);
    EXPECT_EQ(PanelCellInk(Menu, 1, 3), 0);
    EXPECT_EQ(PanelCellPaper(Menu, 2, 3), 0);
    EXPECT_EQ(PanelCellInk(Menu, 2, 3), 1);
}

TEST(Panels, OpenPanelWipesInsideAndFramesPullDowns) {
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [] {
        Panels.Panel[5].AxesDrawn = true;
        OpenPanel(2);
        MoveToCell(3, 4);
        WriteMenuText("old");
        OpenPanel(5);
    }));
    const PanelRec& p5 = Panels.Panel[5];
    EXPECT_EQ(Panels.Current, 5);
    EXPECT_FALSE(p5.AxesDrawn);
    EXPECT_EQ(PanelCellsText(2, 1, 4, 10), std::string(10, ' '));
    SelectPanel(1);
    EXPECT_EQ(GetPixel(p5.Outer.x1, p5.Outer.y1), ColourRoles.HighlightColour);
    EXPECT_EQ(GetPixel(p5.Outer.x2, p5.Outer.y2), ColourRoles.HighlightColour);
    EXPECT_EQ(GetPixel(Graphics.DividerX, 100), ColourRoles.HighlightColour); // divider kept
    EXPECT_EQ(GetColor(), ColourRoles.TextColour);
}

TEST(Panels, FieldsAndCells) {
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [] {
        OpenPanel(Menu);
        OpenField(5, 6, 12, 6);
    }));
    EXPECT_EQ(Panels.EditCapacity, 8);
    EXPECT_EQ(Panels.EditStart, 0);
    EXPECT_EQ(Panels.TextWindow.Top, 6);
    EXPECT_EQ(Panels.TextWindow.Left, 5);
    EXPECT_EQ(GetColor(), 0);
    // The field is highlighted and its first cell is left without the underline.
    EXPECT_EQ(PanelCellPaper(Menu, 5, 6), ColourRoles.HighlightColour);
    EXPECT_EQ(PanelCellInk(Menu, 5, 6), -1);
    EXPECT_EQ(GetX(), CellX(5));
    EXPECT_EQ(GetY(), CellY(6));

    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [] {
        OpenPanel(Menu);
        ShowCellChar(false, 2, 7, 'a');
        ShowCellChar(true, 3, 7, 'b');
        FillCells(5, 7, 6, 7, 4);
    }));
    EXPECT_EQ(PanelCellsText(Menu, 2, 7, 2), "ab");
    EXPECT_EQ(PanelCellInk(Menu, 2, 7), ColourRoles.TextColour);
    EXPECT_EQ(PanelCellInk(Menu, 3, 7), ColourRoles.HighlightColour);
    EXPECT_EQ(PanelCellPaper(Menu, 5, 7), 4);
    EXPECT_EQ(PanelCellPaper(Menu, 6, 7), 4);
}

} // namespace
