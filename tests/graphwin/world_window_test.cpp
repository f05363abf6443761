// The world-to-pixel mapping, the window derived from its parameters and
// from a rectangle, the inside test and the cursor-key step.
#include <cfloat>
#include <cmath>
#include <limits>

#include "tests/graphwin/window_fixture.h"
#include "ui/keys.h"

namespace {

// Checks how world coordinates turn into panel pixels and cursor moves. A test writes the current
// window's record or Graph.WindowBounds, has RecomputeWindow or SetWindowFromBounds refresh the
// derived values, and then reads the results of ScreenX, ScreenY or the cursor functions. The
// later tests draw as well and read the pixels back, so they also rely on the current panel,
// colour and write mode. Expected numbers follow from the fixture's 400 x 300 panel and change
// with it.
constexpr Real Inf = std::numeric_limits<Real>::infinity();
constexpr Real NaN = std::numeric_limits<Real>::quiet_NaN();

TEST_F(WindowTest, StartUpShowsWindowTwoAtItsDefaults) {
    EXPECT_EQ(Panels.CurrentWindow, 2);
    EXPECT_EQ(Graph.WindowBounds.XMin, -5.0L);
    EXPECT_EQ(Graph.WindowBounds.XMax, 5.0L);
    EXPECT_EQ(Window().TickUnits[0], 1.0L);
    EXPECT_EQ(Window().TickUnits[1], 1.0L);
    EXPECT_EQ(Window().Marks, Ticks);
    EXPECT_EQ(Window().AxisNames, "XYZ");
    EXPECT_EQ(Window().CursorStep, 20.0L);
    EXPECT_EQ(Graph.LabelsOn, 0);
    EXPECT_EQ(Graph.PlotDensity, 1.0L);
    EXPECT_NEAR(static_cast<double>(Graphics.DefaultStretch), 0.96, 1e-15);
    // Half height is half width times the panel's height over its width times the stretch: 5 * 300
    // / 400 * 0.96 = 3.6.
    EXPECT_NEAR(static_cast<double>(Window().HalfHeight), 3.6, 1e-15);
    EXPECT_NEAR(static_cast<double>(Graph.WindowBounds.YMin), -3.6, 1e-15);
    // One plot step is one pixel column at density 1: the width of 10 units over 400 columns, or
    // 0.025.
    EXPECT_EQ(Graph.PlotStep, 10.0L / 400.0L);
    // Every window, 3 and 4 included, carries the defaults.
    for (int w = FirstWindow; w <= LastWindow; ++w) {
        EXPECT_EQ(Graph.GraphWindow[w].HalfWidth, 5.0L) << w;
        EXPECT_EQ(Graph.GraphWindow[w].Stretch, Graphics.DefaultStretch) << w;
    }
}

TEST_F(WindowTest, DoublingTheDensityHalvesThePlotStep) {
    Graph.PlotDensity = 2.0L;
    RecomputeWindow();
    EXPECT_EQ(Graph.PlotStep, 10.0L / 800.0L);
}

// Both edges map onto the frame, so columns run from 0 to 400 and rows from 0 to 300. Rows count
// downwards, which puts YMax at row 0.
TEST_F(WindowTest, MapsColumnsAndRows) {
    EXPECT_EQ(ScreenX(-5.0L), 0);
    EXPECT_EQ(ScreenX(5.0L), 400);
    EXPECT_EQ(ScreenX(0.0L), 200);
    EXPECT_EQ(ScreenY(Graph.WindowBounds.YMax), 0);
    // 3.6 is the top row's edge: the nearest 80-bit 3.6 maps into row 0, the
    // nearest binary128 one (the browser build) just above it.
    EXPECT_EQ(ScreenY(3.6L), LDBL_MANT_DIG == 64 ? 0 : -1);
    EXPECT_EQ(ScreenY(0.0L), 150);
}

// Any point past an edge gets the pixel one beyond it, however small the excess: 5 + 1e-12 gives
// 401 and is not rounded back to the border at 400. Huge and infinite values end at the same
// pixels.
TEST_F(WindowTest, ClampsFarPointsJustBeyondThePanel) {
    struct Case {
        Real value;
        int column;
        int row;
    };
    const Case cases[] =
        {
            {5.0L + 1e-12L, 401, -1},
            {-5.0L - 1e-12L, -1, 301},
            {1e30L, 401, -1},
            {-1e30L, -1, 301},
            {Inf, 401, -1},
            {-Inf, -1, 301},
            {NaN, -1, -1}, // a NaN lands off the panel instead of converting undefined
        };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenX(c.value), c.column) << static_cast<double>(c.value);
        // The factor 3.6 / 5 carries the x edge to the y edge, so one value tests both axes. A
        // large positive value leaves at the right in x but at the top in y, hence 401 beside -1.
        EXPECT_EQ(ScreenY(c.value * 3.6L / 5.0L), c.row) << static_cast<double>(c.value);
    }
}

TEST_F(WindowTest, RoundsHalfPixelsToEven) {
    // Default window: 40 pixels per unit, so -4.9375 maps to exactly 2.5.
    EXPECT_EQ(ScreenX(-4.9375L), 2);
    // Half width 6.25 from 0: 32 pixels per unit, every half pixel exact.
    Window().ViewCentre = WorldPoint{6.25L, 0.0L};
    // With the centre at 6.25 the left edge is world 0, and 400 / 12.5 gives 32 pixels per unit.
    // Dividing by a power of two is exact, so the ties below are true ties: 2.5 goes to 2 and 3.5
    // to 4.
    Window().HalfWidth = 6.25L;
    RecomputeWindow();
    const struct {
        Real pixels;
        int column;
    } cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {3.5L, 4}, {3.25L, 3}, {3.75L, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(ScreenX(c.pixels / 32.0L), c.column) << static_cast<double>(c.pixels);
    }
}

// The test is strict on all four sides, although ScreenX still gives the edges the valid columns 0
// and 400.
TEST_F(WindowTest, TheBorderIsOutside) {
    const Real top = Window().HalfHeight;
    EXPECT_TRUE(IsInsideWindow(WorldPoint{4.999L, top * 0.999L}));
    EXPECT_TRUE(IsInsideWindow(Origin));
    EXPECT_FALSE(IsInsideWindow(WorldPoint{5.0L, 0.0L}));
    EXPECT_FALSE(IsInsideWindow(WorldPoint{-5.0L, 0.0L}));
    EXPECT_FALSE(IsInsideWindow(WorldPoint{0.0L, top}));
    EXPECT_FALSE(IsInsideWindow(WorldPoint{0.0L, -top}));
    EXPECT_FALSE(IsInsideWindow(WorldPoint{NaN, 0.0L}));
}

// The stretch gives way so that the rectangle fills the panel: half height 0.5 over 2 * 300 / 400
// is 1/3 instead of the default 0.96.
TEST_F(WindowTest, ShowsARectangleExactly) {
    Graph.WindowBounds = WindowBoundsRec{0.0L, 4.0L, 0.0L, 1.0L};
    SetWindowFromBounds();
    EXPECT_EQ(Window().ViewCentre.x, 2.0L);
    EXPECT_EQ(Window().ViewCentre.y, 0.5L);
    EXPECT_EQ(Window().HalfWidth, 2.0L);
    EXPECT_NEAR(static_cast<double>(Window().Stretch), 1.0 / 3.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(Graph.WindowBounds.YMin), 0.0, 1e-17);
    EXPECT_NEAR(static_cast<double>(Graph.WindowBounds.YMax), 1.0, 1e-17);
    EXPECT_EQ(Graph.WindowBounds.XMin, 0.0L);
    EXPECT_EQ(Graph.WindowBounds.XMax, 4.0L);
}

TEST_F(WindowTest, CursorKeysStepByTwentyPixels) {
    // At half width 5 on 400 pixels a 20-pixel step is 0.5 across and up.
    const struct {
        KeyCode key;
        Real dx;
        Real dy;
    } cases[] = {{KeyHome, -0.5L, 0.5L}, {KeyUp, 0.0L, 0.5L},    {KeyPgUp, 0.5L, 0.5L},
                 {KeyLeft, -0.5L, 0.0L}, {KeyRight, 0.5L, 0.0L}, {KeyEnd, -0.5L, -0.5L},
                 {KeyDown, 0.0L, -0.5L}, {KeyPgDn, 0.5L, -0.5L}, {'X', 0.0L, 0.0L}};
    for (const auto& c : cases) {
        WorldPoint p = Origin;
        MoveByCursorKey(c.key, p);
        // The tolerance is far below the spacing of doubles near 0.5, so a nonzero step must match
        // to the last bit of a double. The 'X' row shows that other keys leave the point alone.
        EXPECT_NEAR(static_cast<double>(p.x), static_cast<double>(c.dx), 1e-18) << int(c.key);
        EXPECT_NEAR(static_cast<double>(p.y), static_cast<double>(c.dy), 1e-18) << int(c.key);
    }
}

// The vertical step is the horizontal one times stretch over default stretch: 0.5 * 2 = 1.0.
TEST_F(WindowTest, VerticalStepFollowsTheStretch) {
    Window().Stretch = 2.0L * Graphics.DefaultStretch;
    RecomputeWindow();
    WorldPoint p = Origin;
    MoveByCursorKey(KeyUp, p);
    EXPECT_NEAR(static_cast<double>(p.y), 1.0, 1e-18);
}

TEST_F(WindowTest, InsTogglesTheStepAndDelGoesToTheCentre) {
    WorldPoint p{1.0L, 1.0L};
    MoveByCursorKey(KeyIns, p);
    EXPECT_EQ(Window().CursorStep, 1.0L);
    MoveByCursorKey(KeyRight, p);
    // With the step at 1 pixel, Right adds 10 / 400 = 0.025. The Ins presses change only the step,
    // not the point.
    EXPECT_NEAR(static_cast<double>(p.x), 1.025, 1e-18);
    MoveByCursorKey(KeyIns, p);
    EXPECT_EQ(Window().CursorStep, 20.0L);
    EXPECT_NEAR(static_cast<double>(p.x), 1.025, 1e-18);

    Window().ViewCentre = WorldPoint{3.0L, -2.0L};
    RecomputeWindow();
    MoveByCursorKey(KeyDel, p);
    EXPECT_EQ(p.x, 3.0L);
    EXPECT_EQ(p.y, -2.0L);
}

TEST_F(WindowTest, RectangleUnderXorErasesItself) {
    SelectPanel(2);
    SetColor(ColourRoles.TextColour);
    SetWriteMode(XorPut);
    const WorldPoint a{-2.0L, 1.0L};
    const WorldPoint b{3.0L, -1.5L};
    DrawWorldRectangle(a, b);
    // XOR yields the text colour only over pixels of colour 0. The four samples lie along the top,
    // left, right and bottom edges, away from the corners.
    EXPECT_EQ(PanelPixel(ScreenX(0.0L), ScreenY(1.0L)), ColourRoles.TextColour);
    EXPECT_EQ(PanelPixel(ScreenX(-2.0L), ScreenY(0.0L)), ColourRoles.TextColour);
    EXPECT_EQ(PanelPixel(ScreenX(3.0L), ScreenY(0.0L)), ColourRoles.TextColour);
    EXPECT_EQ(PanelPixel(ScreenX(0.0L), ScreenY(-1.5L)), ColourRoles.TextColour);
    DrawWorldRectangle(a, b);
    SetWriteMode(CopyPut);
    EXPECT_EQ(CountColour(ColourRoles.TextColour), 0);
}

TEST_F(WindowTest, WorldPointIsInTheCurveColourAndXYLabelsAreTwoLines) {
    SelectPanel(2);
    ClearViewPort();
    // The current colour is deliberately a different one, so the pixel shows that DrawWorldPoint
    // picks the curve colour itself.
    SetColor(ColourRoles.TitleColour);
    DrawWorldPoint(WorldPoint{1.0L, -1.0L});
    EXPECT_EQ(PanelPixel(240, 192), ColourRoles.CurveColour); // row 191.67 rounded
    EXPECT_EQ(CountColour(ColourRoles.CurveColour), 1);

    OpenPanel(3);
    MoveToCell(1, 5);
    ShowXYLabels();
    EXPECT_EQ(PanelRowText(3, 5), "X =");
    EXPECT_EQ(PanelRowText(3, 6), "Y =");
    EXPECT_EQ(PanelRowText(3, 7), "");
}

TEST_F(WindowTest, CursorSpritesAreNineBySeventeenAndXorAway) {
    CreateCursorSprites();
    EXPECT_EQ(Graph.CursorHalfWidth, 4);
    EXPECT_EQ(Graph.CursorHalfHeight, 8);
    RecomputeWindow();
    XorSpriteAt(Origin, Graph.FilledBoxImage);
    // The filled box covers columns 196..204 and rows 142..158 of the panel.
    EXPECT_EQ(CountColour(ColourRoles.TextColour), 9 * 17);
    EXPECT_EQ(PanelPixel(196, 142), ColourRoles.TextColour);
    EXPECT_EQ(PanelPixel(204, 158), ColourRoles.TextColour);
    XorSpriteAt(Origin, Graph.FilledBoxImage);
    EXPECT_EQ(CountColour(ColourRoles.TextColour), 0);
    XorSpriteAt(Origin, Graph.HollowBoxImage);
    // The outline is two full rows of 9 and two sides of 15, the corners counted once: 48 pixels.
    EXPECT_EQ(CountColour(ColourRoles.TextColour), 2 * 9 + 2 * 15);
}

} // namespace
