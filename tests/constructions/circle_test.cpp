// The circle construction: the circle record written without the analysis,
// its five points, and the menu driven by key scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "constructions/circle_menu.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"

namespace {

constexpr Real Pi = std::numbers::pi_v<Real>;
constexpr Real Close = 1e-17L;

TEST(CircleBuildTest, UnitCircleHasItsEquationAndAPentagonFromThePoint) {
    CurveSlot c{};
    c.Angle = 1.0L; // left by an earlier curve
    c.Kind = KindParabola;
    BuildCircle(c, Origin, 1.0L, {1.0L, 0.0L});
    EXPECT_EQ(c.Kind, KindCircle);
    EXPECT_EQ(c.Angle, 0.0L);
    EXPECT_EQ(c.SemiA, 1.0L);
    EXPECT_EQ(c.SemiB, 1.0L);
    const Real coef[7] = {0, 1, 0, 1, 0, 0, -1};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(c.Coef[i], coef[i]) << i;
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const Real a = 2 * Pi * (i - 1) / 5;
        EXPECT_NEAR(c.FivePoints[i].x, std::cos(a), Close);
        EXPECT_NEAR(c.FivePoints[i].y, std::sin(a), Close);
    }
}

TEST(CircleBuildTest, OffCentreCircleAgreesWithTheAnalysisOfItsEquation) {
    const WorldPoint centre{3.0L, -2.0L};
    BuildCircle(WorkingCurve, centre, 2.5L, {3.0L, 0.5L});
    const CurveSlot built = WorkingCurve;
    for (int i = 1; i <= 5; ++i) {
        const WorldPoint& p = built.FivePoints[i];
        EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), 2.5L, 1e-17L) << i;
    }
    EXPECT_NEAR(built.FivePoints[1].x, 3.0L, Close);
    EXPECT_NEAR(built.FivePoints[1].y, 0.5L, Close);
    AnalyseEquation();
    EXPECT_EQ(WorkingCurve.Kind, KindCircle);
    EXPECT_NEAR(WorkingCurve.Centre.x, centre.x, 1e-16L);
    EXPECT_NEAR(WorkingCurve.Centre.y, centre.y, 1e-16L);
    EXPECT_NEAR(WorkingCurve.SemiA, 2.5L, 1e-16L);
}

} // namespace
