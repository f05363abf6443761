// The rotation: the turn of a curve's equation and five points, and the menu
// driven by key scripts.
#include <gtest/gtest.h>

#include <cmath>

#include "constructions/rotation_menu.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"

namespace {

constexpr Real Residue = 1e-17L;

CurveSlot WithCoef(Real a, Real b, Real c, Real d, Real e, Real f) {
    CurveSlot s{};
    const Real coef[7] = {0, a, b, c, d, e, f};
    for (int i = 1; i <= 6; ++i) s.Coef[i] = coef[i];
    return s;
}

void ExpectCoef(const CurveSlot& s, const Real (&expected)[7]) {
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(s.Coef[i], expected[i], Residue) << i;
}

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
        for (int i = 1; i <= 6; ++i) EXPECT_NEAR(t.Coef[i], q.Coef[i], 1e-16L) << i;
    }
}

// A point p lies on the turned curve when p turned back lies on the source;
// the five points turn with the curve.
TEST(TurnCurveTest, TurnedPointsLieOnTheTurnedCurve) {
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
    for (Real x : {-2.0L, 0.5L, 3.0L}) {
        const Real y = 1.25L;
        EXPECT_NEAR(value(t, x * c - y * sn, x * sn + y * c), value(s, x, y), 1e-15L);
    }
}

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
    AnalyseEquation();
    EXPECT_EQ(WorkingCurve.Kind, KindCircle);
    EXPECT_NEAR(WorkingCurve.Centre.x, 0, 1e-16L);
    EXPECT_NEAR(WorkingCurve.Centre.y, 2, 1e-16L);
    EXPECT_NEAR(WorkingCurve.SemiA, 1, 1e-16L);
}

} // namespace
