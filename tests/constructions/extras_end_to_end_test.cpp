// The Extras reached as a user reaches them: an ellipse typed into the
// second-degree equation menu, kept, then its foci from the main menu's E.
#include <gtest/gtest.h>

#include "curves/curve_list.h"
#include "graphwin/world_window.h"
#include "tests/constructions/extras_screen.h"
#include "tests/support/program_run.h"
#include "ui/panels.h"

namespace {

TEST(ExtrasEndToEnd, TypedEllipseShowsItsFoci) {
    // x^2/16 + y^2/12 = 1 typed as 3x^2 + 4y^2 - 48 = 0.
    RunProgramOn("N S A \"3\" Enter C \"4\" Enter F \"-48\" Enter K Esc E F");
    ASSERT_EQ(Curves.CurveCount, 1);
    EXPECT_EQ(Trimmed(MenuRow(1)), "Extras");
    EXPECT_EQ(MenuRow(12), "Focus:");
    EXPECT_EQ(MenuRow(13), " x = " + Shown(2, 13, 11));
    EXPECT_EQ(MenuRow(15), "Focus:");
    EXPECT_EQ(MenuRow(16), " x = " + Shown(-2, 13, 11));

    RunProgramOn("N S A \"3\" Enter C \"4\" Enter F \"-48\" Enter K Esc E F Esc");
    EXPECT_EQ(Trimmed(MenuRow(1)), "Main Menu");
    EXPECT_EQ(Curves.CurveCount, 1);
}

// The manual's example, typed as it says: the foci, vertices and both
// directrices of xx/4 + yy/3 = 1 fall inside the default window, where the
// student sees them.
TEST(ExtrasEndToEnd, TheManualsExampleIsSeenInTheWindow) {
    extras_test::RunMainMenu("N S A \"3\" Enter B \"0\" Enter C \"4\" Enter D \"0\" Enter "
                             "E \"0\" Enter F \"-12\" Enter G K Esc Esc E F V S D",
                             [] {});
    ASSERT_EQ(Curves.CurveCount, 1);
    EXPECT_EQ(MenuRow(12), "Directrix:");
    EXPECT_EQ(MenuRow(13), " x = " + Shown(4, 13, 11));
    EXPECT_EQ(MenuRow(14), "Directrix:");
    EXPECT_EQ(MenuRow(15), " x = " + Shown(-4, 13, 11));
    const int colour = Curves.CurveList[1].Colour;
    SelectPanel(Panels.CurrentWindow);
    for (const Real x : {-4.0L, -2.0L, -1.0L, 1.0L, 2.0L, 4.0L}) {
        EXPECT_GT(ScreenX(x), 0) << x;
        EXPECT_LT(ScreenX(x), Panels.Width) << x;
    }
    for (const Real y : {-2.5L, 0.5L, 2.5L}) {
        EXPECT_TRUE(extras_test::ColourNear({4, y}, colour)) << y;
        EXPECT_TRUE(extras_test::ColourNear({-4, y}, colour)) << y;
    }
    for (const Real x : {-2.0L, -1.0L, 1.0L, 2.0L})
        EXPECT_TRUE(extras_test::ColourNear({x, 0}, colour)) << x;
}

} // namespace
