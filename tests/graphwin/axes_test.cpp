// Axes, ticks, dots, letters and texts at world points, read back from the
// framebuffer of a 400 x 300 graph panel.
#include <limits>

#include "common/colour_roles.h"
#include "graphwin/axes.h"
#include "tests/graphwin/window_fixture.h"
#include "ui/messages.h"

namespace {

class AxesTest : public WindowTest {
  protected:
    static void Redraw() {
        Pending.PendingMessage = 0;
        ClearAndRedrawAxes();
    }
    static int Title() { return ColourRoles.TitleColour; }
};

TEST_F(AxesTest, DrawsBothAxesAndMarksThePanel) {
    Panels.Panel[2].AxesDrawn = false;
    Redraw();
    EXPECT_TRUE(Panels.Panel[2].AxesDrawn);
    EXPECT_EQ(PanelPixel(10, 150), Title()); // x axis, row of y = 0
    EXPECT_EQ(PanelPixel(200, 10), Title()); // y axis, column of x = 0
    EXPECT_EQ(PanelPixel(220, 100), 0);      // between the marks
    EXPECT_EQ(Pending.PendingMessage, 0);
}

TEST_F(AxesTest, TicksSitAtNonZeroMultiplesOfTheUnit) {
    Redraw();
    EXPECT_EQ(Axes.TickRange.XFirst, -5);
    EXPECT_EQ(Axes.TickRange.XLast, 5);
    // A tick is 4 % of the other extent long: 0.072 above and below the axis,
    // rows 147..153 on the x axis.
    for (int n = -5; n <= 5; ++n) {
        if (n == 0) continue;
        const int column = ScreenX(n);
        EXPECT_EQ(PanelPixel(column, 148), Title()) << n;
        EXPECT_EQ(PanelPixel(column, 145), 0) << n;
        EXPECT_EQ(PanelPixel(column + (n < 0 ? 20 : -20), 148), 0) << n; // half a unit in
    }
}

TEST_F(AxesTest, TickIndicesTruncateTowardsZero) {
    const struct {
        Real centre;
        int first;
        int last;
    } cases[] = {{5.5L, 0, 10}, {0.0L, -5, 5}, {2.5L, -2, 7}, {-2.5L, -7, 2}};
    for (const auto& c : cases) {
        Window().ViewCentre = WorldPoint{c.centre, 0.0L};
        Redraw();
        EXPECT_EQ(Axes.TickRange.XFirst, c.first) << static_cast<double>(c.centre);
        EXPECT_EQ(Axes.TickRange.XLast, c.last) << static_cast<double>(c.centre);
    }
    // x from 0.5 to 10.5: ticks at 1..10; index 0 (outside anyway) is skipped.
    Window().ViewCentre = WorldPoint{5.5L, 0.0L};
    Redraw();
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(PanelPixel(ScreenX(n), 148), Title()) << n;
}

TEST_F(AxesTest, TooManyTicksEnlargeTheUnitsTenfoldEachTime) {
    Window().HalfWidth = 400.0L;
    Window().TickUnits[1] = 1000.0L; // keep the y axis within 60 spacings
    Redraw();
    // r = 800 -> units 10 (r 80) -> units 100 (r 8): two enlargements.
    EXPECT_EQ(Window().TickUnits[0], 100.0L);
    EXPECT_EQ(Window().TickUnits[1], 1000.0L);
    EXPECT_EQ(Pending.PendingMessage, MsgTicksChanged);
    EXPECT_EQ(Axes.TickRange.XFirst, -4);
    EXPECT_EQ(Axes.TickRange.XLast, 4);
    // The enlarged units stay: drawing again changes nothing more.
    Redraw();
    EXPECT_EQ(Window().TickUnits[0], 100.0L);
    EXPECT_EQ(Pending.PendingMessage, 0);
}

TEST_F(AxesTest, ATickIndexBeyondThirtyTwoBitsPostsOverflow) {
    Window().ViewCentre = WorldPoint{1e10L, 0.0L};
    Window().Marks = Both;
    Graph.LabelsOn = 1;
    Axes.TickRange = TickRangeRec{11, 12, 13, 14};
    Redraw();
    EXPECT_EQ(Pending.PendingMessage, MsgOverflow);
    EXPECT_EQ(Axes.TickRange.XFirst, 11); // left unchanged
    EXPECT_EQ(Axes.TickRange.XLast, 12);
    // The axis is drawn, ticks and dots are not, the letter is.
    EXPECT_EQ(PanelPixel(10, 150), Title());
    EXPECT_EQ(PanelPixel(10, 148), 0);
    EXPECT_EQ(CountColour(Title()), 399 - 11); // the axis minus the letter's box
    EXPECT_EQ(ScreenText(PanelLeft + 376, PanelTop + 146, 1), "X");
}

TEST_F(AxesTest, UnitsThatGiveNoRatioDoNotHang) {
    // Zero units and an infinite window give an infinite or undefined ratio:
    // no enlargement loop, the bounds overflow instead.
    Window().TickUnits[0] = 0.0L;
    Redraw();
    EXPECT_EQ(Pending.PendingMessage, MsgOverflow);
    Window().TickUnits[0] = 1.0L;
    Window().HalfWidth = std::numeric_limits<Real>::infinity();
    Redraw();
    EXPECT_EQ(Pending.PendingMessage, MsgOverflow);
}

TEST_F(AxesTest, MarksChooseTicksDotsBothOrNone) {
    // Dot at (1, 1): column 240, row 108; tick at x = 1: column 240, row 148.
    const struct {
        std::uint8_t marks;
        bool tick;
        bool dot;
    } cases[] = {
        {NoMarks, false, false}, {Ticks, true, false}, {Dots, false, true}, {Both, true, true}};
    for (const auto& c : cases) {
        Window().Marks = c.marks;
        Redraw();
        EXPECT_EQ(PanelPixel(240, 148) == Title(), c.tick) << int(c.marks);
        EXPECT_EQ(PanelPixel(240, 108) == Title(), c.dot) << int(c.marks);
        EXPECT_EQ(PanelPixel(200, 108), Title()) << int(c.marks); // y axis, no dot on it
    }
    Window().Marks = Dots;
    Redraw();
    // 10 x 6 dots off the axes (x -5..5 and y -3..3 without 0).
    EXPECT_EQ(CountColour(Title()), 399 + 299 - 1 + 10 * 6 - 4 * 3);
}

TEST_F(AxesTest, LettersEraseTheAxisBehindThem) {
    Graph.LabelsOn = 1;
    Redraw();
    // "X" centred at (4.5, 0): column 380, row 150; "Y" at (0, 3.24): row 15.
    EXPECT_EQ(ScreenText(PanelLeft + 376, PanelTop + 146, 1), "X");
    EXPECT_EQ(ScreenText(PanelLeft + 196, PanelTop + 11, 1), "Y");
    EXPECT_EQ(PanelPixel(375, 150), 0); // inside the box, left of the glyph
    EXPECT_EQ(PanelPixel(374, 150), Title());
}

TEST_F(AxesTest, ALetterCrossingThePanelEdgeIsLeftOut) {
    Graph.LabelsOn = 1;
    Window().ViewCentre = WorldPoint{0.0L, -3.55L}; // x axis at row 2
    Redraw();
    EXPECT_EQ(CountColourIn(360, 0, 399, 20, ColourRoles.TextColour), 0);
    EXPECT_EQ(PanelPixel(380, ScreenY(0.0L)), Title());            // no box erased the axis
    EXPECT_EQ(ScreenText(PanelLeft + 196, PanelTop + 11, 1), "Y"); // the other one fits
}

TEST_F(AxesTest, TextsAreJustifiedOnTheirPoint) {
    // "AB" at the origin (pixel 200, 150), 16 x 8 pixels, read back at the
    // top-left corner each justification puts it.
    const struct {
        int h;
        int v;
        int left;
        int top;
    } cases[] = {{0, 2, 200, 150}, {1, 1, 192, 146}, {2, 0, 184, 142}, {1, 2, 192, 150}};
    for (const auto& c : cases) {
        SelectPanel(2);
        ClearViewPort();
        DrawTextAtPoint("AB", Origin, ColourRoles.TextColour, c.h, c.v);
        EXPECT_EQ(ScreenText(PanelLeft + c.left, PanelTop + c.top, 2), "AB") << c.h << c.v;
    }
    // A text whose box reaches past the right edge is not drawn at all.
    ClearViewPort();
    DrawTextAtPoint("AB", WorldPoint{4.8L, 0.0L}, ColourRoles.TextColour, 0, 2);
    EXPECT_EQ(CountColour(ColourRoles.TextColour), 0);
}

TEST_F(AxesTest, BigLabelsDrawTextsAtDoubleSize) {
    SelectPanel(2);
    DrawTextAtPoint("A", Origin, ColourRoles.TextColour, 1, 1);
    const int small = CountColour(ColourRoles.TextColour);
    ASSERT_GT(small, 0);
    ToggleLabelSize();
    EXPECT_EQ(Axes.LabelSize, 2);
    ClearViewPort();
    DrawTextAtPoint("A", Origin, ColourRoles.TextColour, 1, 1);
    EXPECT_EQ(CountColour(ColourRoles.TextColour), 4 * small);
    EXPECT_EQ(TextWidth("W"), 8); // the font is back at size 1
    ToggleLabelSize();
    EXPECT_EQ(Axes.LabelSize, 1);
}

} // namespace
