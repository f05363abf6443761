// Menu text, titles, boxes and fields in the menu panel, read back from the
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

// Box and frame corners in pixels of the panel, with the text window and the
// CP they leave, on a mode with a margin (VGA: W 8, H 16, m 4) and one
// without (CGA: W 8, H 8, m 0).
TEST(Panels, BoxAndFrameGeometry) {
    struct Case {
        int driver, mode;
        bool frameOnly;
        int x1, y1, x2, y2; // the outline
        int cpX, cpY;
    };
    const Case cases[] = {
        {VGA, 2, false, 8, 32, 47, 63, 12, 36},
        {VGA, 2, true, 8, 31, 47, 63, 12, 35}, // a frame starts one pixel higher
        {CGA, 0, false, 8, 16, 39, 31, 8, 16},
        {CGA, 0, true, 8, 15, 39, 31, 8, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.driver) + (c.frameOnly ? " frame" : " box"));
        ASSERT_TRUE(RunKeysInMode(c.driver, c.mode, "", [&] {
            OpenPanel(Menu);
            if (c.frameOnly)
                DrawFrame(2, 3, 5, 4, 2);
            else
                DrawBox(2, 3, 5, 4, 1, 2);
        }));
        EXPECT_EQ(GetX(), c.cpX);
        EXPECT_EQ(GetY(), c.cpY);
        EXPECT_EQ(Panels.TextWindow.Top, 3);
        EXPECT_EQ(Panels.TextWindow.Left, 2);
        EXPECT_EQ(Panels.TextWindow.Width, 4);
        EXPECT_EQ(Panels.TextWindow.Height, 2);
        for (const auto& [x, y] : {std::pair{c.x1, c.y1}, {c.x2, c.y1}, {c.x1, c.y2}, {c.x2, c.y2}})
            EXPECT_EQ(GetPixel(x, y), 2) << x << "," << y;
        for (const auto& [x, y] :
             {std::pair{c.x1 - 1, c.y1}, {c.x2 + 1, c.y2}, {c.x1, c.y1 - 1}, {c.x2, c.y2 + 1}})
            EXPECT_EQ(GetPixel(x, y), 0) << x << "," << y;
        EXPECT_EQ(GetPixel(c.x1 + 1, c.y1 + 1), c.frameOnly ? 0 : 1); // filled inside
    }
}

// The cursor image OpenField keeps: the field's first cell with a colour-0
// underline, rows H - m - 4 and H - m - 3 of the cell with a margin, row
// H - 2 without; the image stops m rows short of the cell's foot. With a
// margin its last row is the field's colour-0 frame.
TEST(Panels, CursorImageIsTheCellWithAnUnderline) {
    struct Case {
        int driver, mode;
        std::vector<int> dark; // rows of the image in colour 0
        int rows;              // rows of the image
    };
    const Case cases[] = {{VGA, 2, {8, 9, 11}, 12}, {CGA, 0, {6}, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        ASSERT_TRUE(RunKeysInMode(c.driver, c.mode, "", [&] {
            OpenPanel(Menu);
            OpenField(3, 4, 9, 4);
            PutImage(40, 200 - 40, Graphics.CursorImage, CopyPut);
        }));
        const int hi = ColourRoles.HighlightColour;
        for (int row = 0; row < c.rows; ++row) {
            const bool dark = std::find(c.dark.begin(), c.dark.end(), row) != c.dark.end();
            for (int col = 0; col < Graphics.CellWidth; ++col)
                EXPECT_EQ(GetPixel(40 + col, 160 + row), dark ? 0 : hi) << row << "," << col;
        }
        EXPECT_EQ(GetPixel(40, 160 + c.rows), 0); // nothing below the image
    }
}

} // namespace
