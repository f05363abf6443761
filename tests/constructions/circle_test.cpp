// The circle construction: the circle record written without the analysis,
// its five points, and the menu driven by key scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/colour_roles.h"
#include "constructions/circle_menu.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "platform/graph.h"
#include "tests/constructions/graph_probe.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_reader.h"
#include "ui/number_entry.h"

namespace {

// Checks the circle construction at two levels. The CircleBuildTest cases call BuildCircle
// directly and compare its equation and five points with exact geometry, then with what
// AnalyseEquation makes of the same coefficients. The CircleMenuTest cases replay key scripts
// through the program and read back panel rows, pixels, WorkingCurve and the curve list. Those are
// globals the program run leaves behind, so the checks must follow the run they belong to. Scripts
// begin with N C, which opens the Circle Menu.
constexpr Real Pi = std::numbers::pi_v<Real>;
// Tighter than double precision, whose steps near 1 are about 2e-16, so a cosine or sine computed
// in double would generally miss it.
constexpr Real Close = 1e-17L;

TEST(CircleBuildTest, UnitCircleHasItsEquationAndAPentagonFromThePoint) {
    CurveSlot c{};
    // BuildCircle has to reset Angle and Kind itself, because the slot it is given may still
    // describe a turned or different curve.
    c.Angle = 1.0L; // left by an earlier curve
    c.Kind = KindParabola;
    BuildCircle(c, Origin, 1.0L, {1.0L, 0.0L});
    EXPECT_EQ(c.Kind, KindCircle);
    EXPECT_EQ(c.Angle, 0.0L);
    EXPECT_EQ(c.SemiA, 1.0L);
    EXPECT_EQ(c.SemiB, 1.0L);
    // Coef counts from 1, so element 0 is only padding. Entries 1 to 6 are A to F of x^2 + y^2 - 1
    // = 0.
    const Real coef[7] = {0, 1, 0, 1, 0, 0, -1};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(c.Coef[i], coef[i]) << i;
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        // The points lie 72 degrees apart, starting at the given point: i = 1 gives angle 0, hence
        // (1, 0), and i = 2 gives 2 * Pi / 5.
        const Real a = 2 * Pi * (i - 1) / 5;
        EXPECT_NEAR(c.FivePoints[i].x, std::cos(a), Close);
        EXPECT_NEAR(c.FivePoints[i].y, std::sin(a), Close);
    }
}

TEST(CircleBuildTest, OffCentreCircleAgreesWithTheAnalysisOfItsEquation) {
    const WorldPoint centre{3.0L, -2.0L};
    BuildCircle(WorkingCurve, centre, 2.5L, {3.0L, 0.5L});
    // A copy is needed because the analysis below works on WorkingCurve itself, while the checks
    // on the five points are about what BuildCircle wrote.
    const CurveSlot built = WorkingCurve;
    for (int i = 1; i <= 5; ++i) {
        const WorldPoint& p = built.FivePoints[i];
        EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), 2.5L, 1e-17L) << i;
    }
    // The given point (3, 0.5) lies 2.5 straight above the centre (3, -2), so it is already on the
    // circle and must come back as the first of the five.
    EXPECT_NEAR(built.FivePoints[1].x, 3.0L, Close);
    EXPECT_NEAR(built.FivePoints[1].y, 0.5L, Close);
    AnalyseEquation(WorkingCurve);
    EXPECT_EQ(WorkingCurve.Kind, KindCircle);
    // The analysis has to recover centre and radius from the coefficients, which costs some
    // rounding, so the tolerance here is ten times wider than Close.
    EXPECT_NEAR(WorkingCurve.Centre.x, centre.x, 1e-16L);
    EXPECT_NEAR(WorkingCurve.Centre.y, centre.y, 1e-16L);
    EXPECT_NEAR(WorkingCurve.SemiA, 2.5L, 1e-16L);
}

} // namespace

namespace {

std::string Row(const char* label, Real x, int w, int d) {
    std::string s = FormatReal(x, w, d);
    return std::string(label) + " " + s;
}

std::string CentreRow(char letter, Real v) {
    return Row(letter == 'x' ? "  x =" : "  y =", v, 11, 8);
}

TEST(CircleMenuTest, StartValuesGraphTheUnitCircle) {
    RunProgramOn("N C G");
    EXPECT_EQ(Trimmed(MenuRow(1)), "Circle Menu");
    const struct {
        int row;
        std::string text;
    } rows[] = {
        {3, "Center:"},          {4, CentreRow('x', 0)},
        {5, CentreRow('y', 0)},  {7, Row("  Diam =", 2, 8, 5)},
        {9, "Point on circle:"}, {10, CentreRow('x', 1)},
        {11, CentreRow('y', 0)}, {13, " Graph Keep Rubout"},
    };
    for (const auto& r : rows) EXPECT_EQ(MenuRow(r.row), r.text) << "row " << r.row;
    EXPECT_EQ(WorkingCurve.Kind, KindCircle);
    const Real coef[7] = {0, 1, 0, 1, 0, 0, -1};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(WorkingCurve.Coef[i], coef[i]) << i;
    for (int i = 1; i <= 5; ++i) {
        const Real a = 2 * Pi * (i - 1) / 5;
        EXPECT_NEAR(WorkingCurve.FivePoints[i].x, std::cos(a), Close) << i;
        EXPECT_NEAR(WorkingCurve.FivePoints[i].y, std::sin(a), Close) << i;
    }
    EXPECT_GT(CountInGraphPanel(ColourRoles.CurveColour), 100);
    // This point is at -45 degrees, between the five stored points at 0, 72, 144, 216 and 288
    // degrees, so it shows that the arc itself is drawn.
    EXPECT_TRUE(DrawnNear({std::sqrt(0.5L), -std::sqrt(0.5L)}, ColourRoles.CurveColour));
    // G draws the circle but does not add it to the list.
    EXPECT_EQ(Curves.CurveCount, 0);
}

// The point's letters are highlighted until C makes the centre active.
TEST(CircleMenuTest, ActiveGroupLettersAreHighlighted) {
    for (const char* keys : {"N C", "N C C", "N C C P"}) {
        SCOPED_TRACE(keys);
        RunProgramOn(keys);
        const bool centre = std::string(keys) == "N C C";
        const int highlight = ColourRoles.HighlightColour;
        // Column 3 holds the x or y of a coordinate row, as in "  x =". Rows 4 and 5 belong to the
        // centre, rows 10 and 11 to the point; exactly one pair may be highlighted.
        EXPECT_EQ(PanelCellInk(MenuPanelNumber, 3, 4) == highlight, centre);
        EXPECT_EQ(PanelCellInk(MenuPanelNumber, 3, 5) == highlight, centre);
        EXPECT_EQ(PanelCellInk(MenuPanelNumber, 3, 10) == highlight, !centre);
        EXPECT_EQ(PanelCellInk(MenuPanelNumber, 3, 11) == highlight, !centre);
    }
}

// A radius that is not positive refuses Graph and Keep; the working curve,
// the list and the graph stay as they were.
TEST(CircleMenuTest, RadiusNotPositiveRefusesGraphAndKeep) {
    // The scripts reach a bad radius in different ways: diameter -2 gives radius -1, X "0" moves
    // the point from (1, 0) onto the centre, C X "1" moves the centre onto the point, and diameter
    // 0 gives radius 0.
    for (const char* keys : {"N C D \"-2\" Enter G", "N C D \"-2\" Enter K", "N C X \"0\" Enter G",
                             "N C C X \"1\" Enter K", "N C D \"0\" Enter G"}) {
        SCOPED_TRACE(keys);
        RunProgramOn(keys);
        EXPECT_EQ(MessageLine(), "positive value?");
        EXPECT_EQ(Curves.CurveCount, 0);
        // A circle built from these values would have -1, 0 or 1 as its constant term, so finding
        // the earlier value shows that nothing was written.
        EXPECT_EQ(WorkingCurve.Coef[6], -8.41L);
        EXPECT_EQ(CountInGraphPanel(ColourRoles.CurveColour), 0);
    }
}

// Built on top of a turned ellipse: the kept circle is described with its
// centre as typed, drawn by G in the main menu and shown by Ctrl-A.
TEST(CircleMenuTest, KeptCircleIsDescribedDrawnAndShownAsAnEquation) {
    // The xy coefficient of 1 turns this ellipse, so an angle carried over into the circle would
    // show up in the Angle check below.
    const auto turnedEllipse = [] { KeepEquation(2, 1, 3, 0, 0, -20); };
    const std::string make =
        "N C C X \"2\" Enter Y \"1\" Enter P X \"5\" Enter Y \"1\" Enter K Esc";
    RunProgramOn(make, turnedEllipse);
    ASSERT_EQ(Curves.CurveCount, 2);
    EXPECT_EQ(Curves.CurrentEntry, 2);
    EXPECT_EQ(Curves.CurveList[2].Angle, 0.0L);
    EXPECT_EQ(MenuRow(3), "Circle center:");
    EXPECT_EQ(MenuRow(4), " x = " + Shown(2, 13, 11));
    EXPECT_EQ(MenuRow(5), " y = " + Shown(1, 13, 11));
    EXPECT_EQ(MenuRow(7), " r = " + Shown(3, 13, 11));
    const int colour = Curves.CurveList[2].Colour;
    // The centre is (2, 1) and the radius 5 - 2 = 3, so h is the x and y offset of the point at 45
    // degrees, about 2.12. K alone must not draw the circle, while G must.
    const Real h = 3 / std::sqrt(2.0L);
    const WorldPoint onCircle[] = {{2 + h, 1 + h}, {-1, 1}, {2, 4}, {2, -2}};
    for (const WorldPoint& p : onCircle) EXPECT_FALSE(DrawnNear(p, colour));

    RunProgramOn(make + " G", turnedEllipse);
    for (const WorldPoint& p : onCircle) EXPECT_TRUE(DrawnNear(p, colour)) << p.x << ", " << p.y;

    RunProgramOn(make + " Ctrl-A", turnedEllipse);
    // (x - 2)^2 + (y - 1)^2 = 9 multiplies out to x^2 + y^2 - 4x - 2y - 4 = 0.
    const Real coef[] = {1, 0, 1, -4, -2, -4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(MenuRow(9 + i), std::string(" ") + "ABCDEF"[i] + " = " + Shown(coef[i], 13, 11));
    EXPECT_EQ(MessageLine(), "press any key");
}

TEST(CircleMenuTest, EscWithoutGraphLeavesACircleInTheWorkingCurve) {
    RunProgramOn("N C D \"6\" Enter Esc", [] { KeepEquation(1, 0, 4, 0, 0, -4); });
    // Leaving the menu changes the working curve even though neither G nor K was pressed; the kept
    // list still holds just the ellipse.
    EXPECT_EQ(WorkingCurve.Kind, KindCircle);
    EXPECT_EQ(Curves.CurveCount, 1);
    EXPECT_EQ(Curves.CurveList[1].Kind, KindEllipse);
}

TEST(CircleMenuTest, PanelReadsTheSameInOtherAdapters) {
    const struct { int driver, mode; } modes[] = {{CGA, 4}, {EGA, 1}, {HercMono, 0}, {IBM8514, 1}};
    for (const auto& m : modes) {
        SCOPED_TRACE(testing::Message() << m.driver << "/" << m.mode);
        RunProgramInMode(m.driver, m.mode, "N C C D \"4\" Enter G");
        EXPECT_EQ(Trimmed(MenuRow(1)), "Circle Menu");
        EXPECT_EQ(MenuRow(7), Row("  Diam =", 4, 8, 5));
        EXPECT_EQ(MenuRow(10), CentreRow('x', 2));
        EXPECT_EQ(MenuRow(13), " Graph Keep Rubout");
        // Diameter 4 puts the point at (2, 0) and makes the radius 2, so the circle passes through
        // (h, h), as 2 + 2 = 4.
        const Real h = std::sqrt(2.0L);
        EXPECT_TRUE(DrawnNear({h, h}, ColourRoles.CurveColour));
        EXPECT_TRUE(DrawnNear({-h, -h}, ColourRoles.CurveColour));
    }
}

} // namespace
