// The focus-directrix menu driven from the main menu (N F): the equation of
// its start values, the kinds e gives, the validation messages, the
// eccentricity entry and the fields filled from a kept curve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/colour_roles.h"
#include "constructions/focus_directrix_menu.h"
#include "curves/curve_list.h"
#include "tests/support/program_run.h"

namespace {

// The working curve's coefficients are k times those given, for one k.
void ExpectProportional(const Real (&expected)[7]) {
    // The search starts at 1 because slot 0 is filler, and it relies on expected having a nonzero
    // coefficient to stop at.
    int pivot = 1;
    while (expected[pivot] == 0) ++pivot;
    // k may have either sign. The tolerance below grows with its size, so the check is equally
    // strict for an equation and for a multiple of it.
    const Real k = WorkingCurve.Coef[pivot] / expected[pivot];
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(static_cast<double>(WorkingCurve.Coef[i]), static_cast<double>(k * expected[i]),
                    1e-12 * std::fabs(static_cast<double>(k)))
            << "coefficient " << i;
}

TEST(FocusDirectrixTest, StartValuesGiveTheirEllipse) {
    RunProgramOn("N F G");
    EXPECT_EQ(Trimmed(MenuRow(1)), "Focus-Directrix");
    EXPECT_EQ(MenuRow(3), "The focal point is");
    EXPECT_EQ(MenuRow(4), "X = " + Shown(0, 15, 13));
    EXPECT_EQ(MenuRow(7), "Eccentr = " + Shown(0.5L, 9, 7));
    EXPECT_EQ(MenuRow(11).substr(0, 6), "  A = ");
    // Columns 7 to 17 are 11 cells, the width given to Shown; columns 5 to 19 further down match
    // its width of 15 in the same way.
    EXPECT_EQ(MenuCells(7, 17, 11), Shown(1, 11, 8));
    EXPECT_EQ(MenuCells(7, 17, 13), Shown(3, 11, 8));
    EXPECT_EQ(MenuRow(15), " Graph Keep Rubout");
    // With focus (0, 0), e = 0.5 and directrix x + 2y + 3 = 0, squaring the distances gives 5(x^2
    // + y^2) = 0.25(x + 2y + 3)^2. The x^2 coefficient is 5 - 0.25 = 4.75 and the constant is
    // -0.25 * 9 = -2.25. These are exact in binary, so EXPECT_EQ can be used.
    const Real expected[7] = {0, 4.75L, -1, 4, -1.5L, -3, -2.25L};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(WorkingCurve.Coef[i], expected[i]) << i;
    EXPECT_EQ(WorkingCurve.Kind, KindEllipse);
    EXPECT_GT(CountInGraphPanel(ColourRoles.CurveColour), 100);
}

TEST(FocusDirectrixTest, EccentricityDecidesTheKind) {
    const struct {
        const char* e;
        CurveKind kind;
    } cases[] = {{"0.5", KindEllipse}, {"1", KindParabola}, {"2", KindHyperbola}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e);
        RunProgramOn(std::string("N F E \"") + c.e + "\" Enter G");
        EXPECT_EQ(WorkingCurve.Kind, c.kind);
        EXPECT_EQ(MessageLine(), "");
    }
}

TEST(FocusDirectrixTest, InvalidDataKeepTheirMessageAndGraphDoesNothing) {
    // X = -3 puts the focus on the start directrix, since -3 + 2 * 0 + 3 = 0. A = B = 0 leaves no
    // line at all. The third script shows that the message outlasts further keys.
    const struct {
        const char* keys;
        const char* message;
    } cases[] = {
        {"X \"-3\" Enter", "Focus on directrix."},
        {"X \"-3\" Enter G", "Focus on directrix."},
        {"X \"-3\" Enter G K Ctrl-E", "Focus on directrix."},
        {"A \"0\" Enter B \"0\" Enter G", "inconsistent data"},
        {"E \"0\" Enter G", "positive value?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunProgramOn(std::string("N F ") + c.keys);
        EXPECT_EQ(MessageLine(), c.message);
        EXPECT_EQ(Curves.CurveCount, 0);
        EXPECT_EQ(WorkingCurve.Coef[6], -8.41L); // the start circle, untouched
        EXPECT_EQ(CountInGraphPanel(ColourRoles.CurveColour), 0);
    }
    // Mended, the message goes and Graph draws.
    RunProgramOn("N F X \"-3\" Enter X \"0\" Enter G");
    // With X back at 0 the focus is off the directrix again.
    EXPECT_EQ(MessageLine(), "");
    EXPECT_EQ(WorkingCurve.Kind, KindEllipse);
}

TEST(FocusDirectrixTest, KeptEllipseFillsTheFieldsOfItsNegativeFocus) {
    // x^2/16 + y^2/12 = 1: focus (-2, 0), directrix x + 8 = 0.
    RunProgramOn("N F", [] { KeepEquation(12, 0, 16, 0, 0, -192); });
    // Here a = 4 and c = sqrt(16 - 12) = 2, so e = 2 / 4 = 0.5 and the directrix on the negative
    // side is x = -4 / 0.5 = -8, shown as A = 1, B = 0, C = 8.
    EXPECT_EQ(MenuCells(5, 19, 4), Shown(-2, 15, 13));
    EXPECT_EQ(MenuCells(5, 19, 5), Shown(0, 15, 13));
    EXPECT_EQ(MenuRow(7), "Eccentr = " + Shown(0.5L, 9, 7));
    EXPECT_EQ(MenuCells(7, 17, 11), Shown(1, 11, 8));
    EXPECT_EQ(MenuCells(7, 17, 12), Shown(0, 11, 8));
    EXPECT_EQ(MenuCells(7, 17, 13), Shown(8, 11, 8));
}

TEST(FocusDirectrixTest, KeptConicFillsFieldsThatBuildItAgain) {
    // An empty e or a unitRow of 0 skips that check, as for the turned conics. The directrix is
    // upright (A = 1) when the foci lie along x, and level (B = 1) for the upright ellipse and the
    // parabola y = x^2.
    const struct {
        const char* name;
        Real coef[7];
        const char* e;
        int unitRow; // the directrix coefficient that is 1: A (11) or B (12)
    } cases[] = {
        {"ellipse", {0, 12, 0, 16, 0, 0, -192}, "0.5", 11},
        {"upright ellipse", {0, 16, 0, 12, 0, 0, -192}, "0.5", 12},
        {"turned ellipse", {0, 5, 4, 5, -2, 3, -40}, "", 0},
        {"parabola", {0, 1, 0, 0, 0, -1, 0}, "1", 12},
        {"hyperbola", {0, 3, 0, -1, 0, 0, -3}, "2", 11},
        {"turned hyperbola", {0, 1, 6, -2, 4, 0, -7}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto keep = [&c] {
            KeepEquation(c.coef[1], c.coef[2], c.coef[3], c.coef[4], c.coef[5], c.coef[6]);
        };
        RunProgramOn("N F", keep);
        if (*c.e != 0) {
            EXPECT_EQ(MenuRow(7), "Eccentr = " + Shown(std::stold(c.e), 9, 7));
        }
        if (c.unitRow != 0) {
            EXPECT_EQ(MenuCells(7, 17, c.unitRow), Shown(1, 11, 8));
        }
        // Linked: Graph draws the kept curve in its own colour.
        RunProgramOn("N F G", keep);
        EXPECT_GT(CountInGraphPanel(Curves.CurveList[1].Colour), 100);
        // Exact equality, not proportion: the working curve has the kept coefficient itself and
        // not one rebuilt from the fields.
        EXPECT_EQ(WorkingCurve.Coef[1], c.coef[1]);
        // The fields, built into an equation, give the kept curve again.
        const FocusDirectrixState& f = FocusDirectrix;
        // ExpectProportional reads WorkingCurve, so this rebuild has to stand between the check of
        // the linked curve above and the comparison below.
        ASSERT_TRUE(BuildFocusDirectrixEquation(f.Focus, f.Eccentricity, f.DirA, f.DirB, f.DirC));
        ExpectProportional(c.coef);
    }
}

TEST(FocusDirectrixTest, CircleOrLineCurrentShowsTheStartValues) {
    // For f = -1 the kept curve is the circle x^2 + y^2 = 1; for f = 0 it is x^2 + x = 0, the
    // parallel lines x = 0 and x = -1. Neither has a directrix to fill in.
    for (const Real f : {-1.0L, 0.0L}) {
        RunProgramOn("N F G", [f] { KeepEquation(1, 0, f == 0 ? 0 : 1, f == 0 ? 1 : 0, 0, f); });
        EXPECT_EQ(MenuCells(7, 17, 12), Shown(2, 11, 8));
        // 4.75 belongs to the start ellipse, whereas both kept equations begin with 1, so Graph
        // has drawn from the fields.
        EXPECT_EQ(WorkingCurve.Coef[1], 4.75L);
        EXPECT_GT(CountInGraphPanel(ColourRoles.CurveColour), 100);
    }
}

} // namespace
