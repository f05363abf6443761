// The rotation: the turn of a curve's equation and five points, and the menu
// driven by key scripts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "common/colour_roles.h"
#include "constructions/rotation_menu.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "tests/constructions/graph_probe.h"
#include "tests/constructions/kept_curve_path.h"
#include "tests/support/program_run.h"

namespace {

// Tolerance for turned coefficients and points of small size. The sine and cosine of a quarter
// turn are rounded, so a term that is 0 on paper may come out as a tiny remainder and an exact
// comparison would fail.
constexpr Real Residue = 1e-17L;

// Builds a slot from its equation alone. Everything else stays zero and no analysis is run, so
// Kind and Centre mean nothing until AnalyseEquation has been called. The leading 0 in the array
// lines its indices up with Coef, which is used from 1 to 6.
CurveSlot WithCoef(Real a, Real b, Real c, Real d, Real e, Real f) {
    CurveSlot s{};
    const Real coef[7] = {0, a, b, c, d, e, f};
    for (int i = 1; i <= 6; ++i) s.Coef[i] = coef[i];
    return s;
}

// Element 0 of expected is a filler matching the unused Coef[0] and is not compared.
void ExpectCoef(const CurveSlot& s, const Real (&expected)[7]) {
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(s.Coef[i], expected[i], Residue) << i;
}

// A positive angle turns counter-clockwise, taking (x, y) to (-y, x). Putting x = y' and y = -x'
// into x^2 - y = 0 gives y'^2 + x' = 0, so C and D become 1 and the rest vanish.
TEST(TurnCurveTest, ParabolaTurnedAQuarterOpensTowardsNegativeX) {
    const CurveSlot p = WithCoef(1, 0, 0, 0, -1, 0);
    CurveSlot t{};
    TurnCurve(p, 90, t);
    ExpectCoef(t, {0, 0, 0, 1, 1, 0, 0});
}

TEST(TurnCurveTest, FullTurnAndZeroTurnReproduceTheEquation) {
    const CurveSlot q = WithCoef(3, -2, 5, 7, -11, 13);
    for (Real degrees : {0.0L, 360.0L, -720.0L}) {
        SCOPED_TRACE(degrees);
        CurveSlot t{};
        TurnCurve(q, degrees, t);
        // The coefficients reach 13 here, so the rounding allowance is wider than Residue.
        for (int i = 1; i <= 6; ++i) EXPECT_NEAR(t.Coef[i], q.Coef[i], 1e-16L) << i;
    }
}

// A point p lies on the turned curve when p turned back lies on the source;
// the five points turn with the curve.
TEST(TurnCurveTest, TurnedPointsLieOnTheTurnedCurve) {
    // B^2 - 4AC = 1 - 24 is negative, hence an ellipse. The points set below need not lie on it:
    // (1, 2) gives 2 + 2 + 12 - 1 + 8 - 20 = 3, and it must be turned all the same.
    CurveSlot s = WithCoef(2, 1, 3, -1, 4, -20); // an ellipse
    s.FivePoints[1] = {1, 2};
    s.FivePoints[5] = {-3, 0.5L};
    CurveSlot t{};
    TurnCurve(s, 30, t);
    const Real c = std::cos(std::acos(-1.0L) / 6), sn = std::sin(std::acos(-1.0L) / 6);
    EXPECT_NEAR(t.FivePoints[1].x, 1 * c - 2 * sn, Residue);
    EXPECT_NEAR(t.FivePoints[1].y, 1 * sn + 2 * c, Residue);
    EXPECT_NEAR(t.FivePoints[5].x, -3 * c - 0.5L * sn, Residue);
    auto value = [](const CurveSlot& k, Real x, Real y) {
        return k.Coef[1] * x * x + k.Coef[2] * x * y + k.Coef[3] * y * y + k.Coef[4] * x +
               k.Coef[5] * y + k.Coef[6];
    };
    // Comparing values, not just zeros, also shows that the turn does not rescale the equation. At
    // (0.5, 1.25) the source gives -9.6875, and the turned equation must give the same at the
    // turned point.
    for (Real x : {-2.0L, 0.5L, 3.0L}) {
        const Real y = 1.25L;
        EXPECT_NEAR(value(t, x * c - y * sn, x * sn + y * c), value(s, x, y), 1e-15L);
    }
}

// Source and destination are the same slot, so TurnCurve must not read a coefficient or point it
// has already overwritten. Two turns of 45 degrees take the centre (2, 0) to (0, 2) and the point
// (3, 0) to (0, 3).
TEST(TurnCurveTest, TurnInPlaceAddsUp) {
    CurveSlot s = WithCoef(1, 0, 1, -4, 0, 3); // circle about (2, 0)
    s.FivePoints[1] = {3, 0};
    TurnCurve(s, 45, s);
    TurnCurve(s, 45, s);
    ExpectCoef(s, {0, 1, 0, 1, 0, -4, 3});
    EXPECT_NEAR(s.FivePoints[1].x, 0, Residue);
    EXPECT_NEAR(s.FivePoints[1].y, 3, Residue);
}

TEST(TurnCurveTest, CircleAboutTwoZeroTurnsToZeroTwo) {
    CurveSlot s = WithCoef(1, 0, 1, -4, 0, 3);
    TurnCurve(s, 90, WorkingCurve);
    // Kind, Centre and SemiA are read from the analysis of the turned coefficients. The radius
    // stays 1, from 2^2 - 3 = 1.
    AnalyseEquation(WorkingCurve);
    EXPECT_EQ(WorkingCurve.Kind, KindCircle);
    EXPECT_NEAR(WorkingCurve.Centre.x, 0, 1e-16L);
    EXPECT_NEAR(WorkingCurve.Centre.y, 2, 1e-16L);
    EXPECT_NEAR(WorkingCurve.SemiA, 1, 1e-16L);
}

} // namespace

namespace {

// Here expected starts at 0 with A, unlike the seven-element form of ExpectCoef, hence the shift
// by one.
void ExpectCoefNear(const CurveSlot& s, const std::array<Real, 6>& expected, Real tolerance) {
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(s.Coef[i], expected[i - 1], tolerance) << "ABCDEF"[i - 1];
}

// The world position of a slot's Centre (kept in the curve's own frame).
WorldPoint WorldCentre(const CurveSlot& s) {
    // Angle is in radians, unlike the degrees that TurnCurve takes.
    const Real c = std::cos(s.Angle), sn = std::sin(s.Angle);
    return {s.Centre.x * c - s.Centre.y * sn, s.Centre.x * sn + s.Centre.y * c};
}

void KeepParabola() {
    KeepEquation(1, 0, 0, 0, -1, 0);
}

TEST(RotationMenuTest, PanelShowsTheCurrentEntryAndTheStartAngle) {
    RunProgramOn("N R", KeepParabola);
    EXPECT_EQ(Trimmed(MenuRow(1)), "Rotate Curve");
    EXPECT_EQ(MenuRow(3), "Parabola focus:");
    // For y = x^2 the focal length is 1/4, which puts the focus at (0, 0.25).
    EXPECT_EQ(MenuRow(5), " y = " + Shown(0.25L, 13, 11));
    EXPECT_EQ(MenuRow(16), "Graph Turn Keep Rub");
    EXPECT_EQ(MenuRow(17), "Angle: " + Shown(90, 12, 10));
    EXPECT_EQ(MenuRow(18), "   degrees");

    RunProgramOn("N R");
    EXPECT_EQ(MenuRow(3), "the list is empty");
}

TEST(RotationMenuTest, ParabolaTurnedAQuarterAndAFullTurn) {
    // A bare K uses the starting angle of 90. In the last case the second K turns the entry the
    // first one kept, giving 180 degrees in all: x^2 + y = 0.
    const struct {
        const char* keys;
        std::array<Real, 6> coef;
    } cases[] = {
        {"N R K", {0, 0, 1, 1, 0, 0}},
        {"N R A \"360\" Enter K", {1, 0, 0, 0, -1, 0}},
        {"N R A \"-90\" Enter K", {0, 0, 1, -1, 0, 0}},
        {"N R A Enter K", {1, 0, 0, 0, -1, 0}}, // an empty entry turns through 0
        {"N R K K", {1, 0, 0, 0, 1, 0}},        // the kept curve turns again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunProgramOn(c.keys, KeepParabola);
        // Needs the source and at least one turned curve; without this stop a refused Keep would
        // let the source be checked as the result.
        ASSERT_GE(Curves.CurveCount, 2);
        const CurveSlot& kept = Curves.CurveList[Curves.CurveCount];
        EXPECT_EQ(Curves.CurrentEntry, Curves.CurveCount);
        ExpectCoefNear(kept, c.coef, 1e-17L);
        EXPECT_EQ(kept.Kind, KindParabola);
        EXPECT_EQ(MessageLine(), "done");
    }
    // The description shows the turned parabola: y^2 + x = 0 has its focus
    // at (-1/4, 0) and its directrix x = 1/4.
    RunProgramOn("N R K", KeepParabola);
    EXPECT_EQ(MenuRow(3), "Parabola focus:");
    EXPECT_EQ(MenuRow(4), " x = " + Shown(-0.25L, 13, 11));
    EXPECT_EQ(MenuRow(9), "Directrix:");
    EXPECT_EQ(MenuRow(10), " x = " + Shown(0.25L, 13, 11));
    EXPECT_EQ(MenuRow(17), "Angle: " + Shown(90, 12, 10));
}

TEST(RotationMenuTest, CircleAboutTwoZeroTurnsToZeroTwo) {
    RunProgramOn("N R T", [] { KeepEquation(1, 0, 1, -4, 0, 3); });
    EXPECT_EQ(WorkingCurve.Kind, KindCircle);
    const WorldPoint centre = WorldCentre(WorkingCurve);
    EXPECT_NEAR(centre.x, 0, 1e-16L);
    EXPECT_NEAR(centre.y, 2, 1e-16L);
    EXPECT_EQ(Curves.CurveCount, 1);
    // The turned circle has centre (0, 2) and radius 1, so these are its leftmost and rightmost
    // points. (3, 0) lies only on the unturned circle, which T must not draw in CurveColour.
    EXPECT_TRUE(DrawnNear({-1, 2}, ColourRoles.CurveColour));
    EXPECT_TRUE(DrawnNear({1, 2}, ColourRoles.CurveColour));
    EXPECT_FALSE(DrawnNear({3, 0}, ColourRoles.CurveColour));
}

TEST(RotationMenuTest, UpAndDownStepThroughThreeCurves) {
    // The radius equals the entry number, so the r row tells which curve is described. Starting at
    // entry 1 lets a single Up show the wrap to 3.
    const auto three = [] {
        for (Real r : {1.0L, 2.0L, 3.0L}) KeepEquation(1, 0, 1, 0, 0, -r * r);
        Curves.CurrentEntry = 1;
    };
    const struct {
        const char* keys;
        int entry;
    } cases[] = {{"N R Up", 3}, {"N R Up Down", 1}, {"N R Down", 2}, {"N R Down Down Down", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunProgramOn(c.keys, three);
        EXPECT_EQ(Curves.CurrentEntry, c.entry);
        EXPECT_EQ(MenuRow(7), " r = " + Shown(c.entry, 13, 11));
    }
    for (const char* keys : {"N R Up", "N R Down"}) {
        RunProgramOn(keys);
        EXPECT_EQ(Curves.CurrentEntry, 0);
        EXPECT_EQ(MenuRow(3), "the list is empty");
    }
}

// T draws the turn of the current entry, the same one each time; with an
// empty list the working curve itself turns, and the turns add up.
TEST(RotationMenuTest, TurnsOfAKeptCurveAndOfTheWorkingCurve) {
    RunProgramOn("N R T T", KeepParabola);
    ExpectCoefNear(WorkingCurve, {0, 0, 1, 1, 0, 0}, 1e-17L);
    EXPECT_EQ(Curves.CurveCount, 1);

    // Fills the working curve without keeping it, so the list stays empty. B and D are left as the
    // program set them, and the expected results hold only if both are 0.
    const auto parabolaNotKept = [] {
        WorkingCurve.Coef[1] = 1;
        WorkingCurve.Coef[3] = 0;
        WorkingCurve.Coef[5] = -1;
        WorkingCurve.Coef[6] = 0;
    };
    RunProgramOn("N R T", parabolaNotKept);
    ExpectCoefNear(WorkingCurve, {0, 0, 1, 1, 0, 0}, 1e-17L);
    RunProgramOn("N R T T", parabolaNotKept);
    ExpectCoefNear(WorkingCurve, {1, 0, 0, 0, 1, 0}, 1e-17L);
    EXPECT_EQ(Curves.CurveCount, 0);
}

// G draws the current entry in its own colour; Ctrl-A shows its equation over
// the description, which the next pass draws again.
TEST(RotationMenuTest, GraphAndTheEquationOfTheCurrentEntry) {
    const auto kept = [] { KeepEquation(1, 0, 1, -4, 0, 3); };
    RunProgramOn("N R G", kept);
    // (2, 1) is the top of the circle about (2, 0) as kept: G draws the entry without turning it.
    EXPECT_TRUE(DrawnNear({2, 1}, Curves.CurveList[1].Colour));

    RunProgramOn("N R Ctrl-A", kept);
    EXPECT_EQ(MenuRow(3), "2nd deg equation is");
    EXPECT_EQ(MenuRow(12), " D = " + Shown(-4, 13, 11));
    EXPECT_EQ(MessageLine(), "press any key");
    RunProgramOn("N R Ctrl-A x", kept);
    EXPECT_EQ(MenuRow(3), "Circle center:");
    EXPECT_EQ(Trimmed(MenuRow(1)), "Rotate Curve");
}

TEST(RotationMenuTest, KeepOnAFullListChangesNothing) {
    RunProgramOn("N R K", [] {
        for (int i = 0; i < MaxCurves; ++i) KeepEquation(1, 0, 1, 0, 0, -1 - i);
        // An entry other than the last is made current, so that a refused Keep which still moved
        // to the end of the list would be noticed.
        Curves.CurrentEntry = 7;
    });
    EXPECT_EQ(MessageLine(), "no more room");
    EXPECT_EQ(Curves.CurveCount, MaxCurves);
    EXPECT_EQ(Curves.CurrentEntry, 7);
}

} // namespace

namespace {

// The coefficients are captured by value because the returned function runs after this call has
// ended.
std::function<void()> Keeping(std::array<Real, 6> k) {
    return [k] { KeepEquation(k[0], k[1], k[2], k[3], k[4], k[5]); };
}

TEST(RotationMenuTest, KeptTurnsOfEveryKindThroughTheMainMenu) {
    // Each probe is a point of the source turned by 90 degrees. The line x = 1 becomes y = 1,
    // which passes through (-3, 1), and the single point (1, 0) moves to (0, 1). The empty graph
    // has no probe and is checked by its message.
    const KeptCurveCase cases[] = {
        {"parabola",
         Keeping({1, 0, 0, 0, -1, 0}),
         "N R K Esc",
         "Parabola focus:",
         true,
         {-1, 1},
         ""},
        {"circle", Keeping({1, 0, 1, -4, 0, 3}), "N R K Esc", "Circle center:", true, {1, 2}, ""},
        {"one line",
         Keeping({0, 0, 0, 1, 0, -1}),
         "N R K Esc",
         "A single line:",
         true,
         {-3, 1},
         ""},
        {"a single point",
         Keeping({1, 0, 1, -2, 0, 1}),
         "N R K Esc",
         "One-point graph:",
         true,
         {0, 1},
         ""},
        {"the empty graph",
         Keeping({1, 0, 1, 0, 0, 1}),
         "N R K Esc",
         "Graph is empty.",
         false,
         {},
         "nothing to show"},
    };
    // A failed ASSERT inside the helper leaves only that call, so the remaining kinds are still
    // checked.
    for (const KeptCurveCase& c : cases) CheckKeptCurvePath(c);
}

} // namespace
