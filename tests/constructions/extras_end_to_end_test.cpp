// The Extras reached as a user reaches them: an ellipse typed into the
// second-degree equation menu, kept, then its foci from the main menu's E.
#include <gtest/gtest.h>

#include "curves/curve_list.h"
#include "tests/support/program_run.h"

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

} // namespace
