// Five points scaled about the origin by every power of ten from 1e-6 to 1e6
// give the same kind as at scale 1: the exact rational classification of the
// conic through the points as typed (each typed coordinate is exactly s times
// the one at scale 1, so the exact kind is the same at every scale).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "constructions/five_point_menu.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "tests/support/exact_conic.h"

namespace {

struct FivePointCase {
    const char* name;
    // Coordinates at scale 1 as typed, in tenths (5 is 0.5), x then y.
    int tenths[5][2];
    CurveKind kind;
};

// clang-format off
const FivePointCase Cases[] = {
    {"circle of radius 5", {{50, 0}, {40, 30}, {30, 40}, {0, 50}, {-30, -40}}, KindCircle},
    {"ellipse", {{0, 0}, {20, 0}, {0, 10}, {20, 10}, {10, -10}}, KindEllipse},
    {"hyperbola xy = 2", {{10, 20}, {20, 10}, {-10, -20}, {-20, -10}, {40, 5}}, KindHyperbola},
    {"parabola", {{0, 0}, {40, 0}, {0, 40}, {120, 40}, {40, 120}}, KindParabola},
    {"crossing lines", {{10, 10}, {20, 10}, {30, 10}, {0, 20}, {0, 50}}, KindCrossingLines},
    {"parallel lines", {{0, 0}, {10, 0}, {30, 0}, {0, 20}, {50, 20}}, KindParallelLines},
    {"two equal points", {{10, 20}, {10, 20}, {30, 40}, {50, 0}, {0, 70}}, KindPlane},
    {"four on one line", {{0, 0}, {10, 10}, {20, 20}, {30, 30}, {10, 50}}, KindPlane},
};
// clang-format on

TEST(FivePointScaleTest, ScaledPointsGiveTheExactKindAtEveryScale) {
    for (const FivePointCase& c : Cases) {
        for (int k = -6; k <= 6; ++k) {
            const std::string what = std::string(c.name) + " times 1e" + std::to_string(k);
            WorldPoint pts[6] = {};
            mpq_class x[5], y[5];
            mpz_class power;
            mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(k - 1)));
            for (int i = 0; i < 5; ++i) {
                // The coordinate typed as "<tenths>e<k - 1>".
                const std::string tx = std::to_string(c.tenths[i][0]) + "e" + std::to_string(k - 1);
                const std::string ty = std::to_string(c.tenths[i][1]) + "e" + std::to_string(k - 1);
                pts[i + 1] = {std::strtold(tx.c_str(), nullptr), std::strtold(ty.c_str(), nullptr)};
                x[i] = k - 1 >= 0 ? mpq_class(c.tenths[i][0] * power)
                                  : mpq_class(c.tenths[i][0], power);
                y[i] = k - 1 >= 0 ? mpq_class(c.tenths[i][1] * power)
                                  : mpq_class(c.tenths[i][1], power);
                x[i].canonicalize();
                y[i].canonicalize();
            }
            mpq_class exact[6];
            ExactConicThrough(x, y, exact);
            ASSERT_EQ(ExactKind(exact), c.kind) << what << " (the reference itself)";
            ASSERT_TRUE(SolveFivePoints(pts, WorkingCurve.Coef)) << what;
            AnalyseEquation(WorkingCurve);
            EXPECT_EQ(WorkingCurve.Kind, c.kind) << what;
        }
    }
}

} // namespace
