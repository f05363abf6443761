// The five-point construction: the determinant elimination, the curve
// through five points, and the menu driven by key scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "constructions/five_point_menu.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"

namespace {

// The curve through five points, each coefficient divided by the one named.
void ExpectProportional(const WorldPoint (&pts)[6], const Real (&expected)[7], int by) {
    Real coef[7] = {};
    ASSERT_TRUE(SolveFivePoints(pts, coef));
    ASSERT_GT(std::fabs(coef[by]), 1e-6L);
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(coef[i] / coef[by], expected[i] / expected[by], 1e-15L) << i;
}

// Laplace expansion along the first row: an independent determinant.
Real Cofactors(const std::vector<std::vector<Real>>& m) {
    if (m.size() == 1) return m[0][0];
    Real sum = 0;
    for (std::size_t k = 0; k < m.size(); ++k) {
        std::vector<std::vector<Real>> minor;
        for (std::size_t i = 1; i < m.size(); ++i) {
            std::vector<Real> row;
            for (std::size_t j = 0; j < m.size(); ++j)
                if (j != k) row.push_back(m[i][j]);
            minor.push_back(row);
        }
        sum += (k % 2 == 0 ? 1 : -1) * m[0][k] * Cofactors(minor);
    }
    return sum;
}

TEST(DeterminantTest, PivotsInRowOrderWithExchangesKeepTheSign) {
    using Matrix = Real[5][5];
    const Matrix cases[] = {
        {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}},
        // one exchange
        {{0, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}},
        // a cycle of all five rows: four exchanges
        {{0, 0, 0, 0, 2}, {3, 0, 0, 0, 0}, {0, 5, 0, 0, 0}, {0, 0, 7, 0, 0}, {0, 0, 0, 11, 0}},
        // a zero appears on the diagonal during the elimination
        {{2, 1, 3, 0, 1}, {4, 2, 7, 2, 0}, {1, 0, 2, 5, 3}, {0, 3, 1, 1, 2}, {1, 1, 1, 1, 1}},
        {{2, -1, 3, 0.5L, 1}, {4, 1, 7, 2, 0}, {1, 0, -2, 5, 3}, {0, 3, 1, 1, 2}, {1, 1, 1, 9, 1}},
        // two equal rows
        {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}},
        // a zero first column is skipped
        {{0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}, {0, 2, 0, 0, 0}},
    };
    for (const Matrix& c : cases) {
        SCOPED_TRACE(&c - cases);
        Real n[5][5];
        std::vector<std::vector<Real>> m(5, std::vector<Real>(5));
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) n[i][j] = m[i][j] = c[i][j];
        EXPECT_NEAR(Determinant5(n), Cofactors(m), 1e-15L);
    }
}

TEST(SolveFivePointsTest, UnitCircleFromFourAxisPointsAndOneMore) {
    const WorldPoint pts[6] = {{}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6L, 0.8L}};
    ExpectProportional(pts, {0, 1, 0, 1, 0, 0, -1}, 6);
}

TEST(SolveFivePointsTest, EllipseThroughFivePoints) {
    const WorldPoint pts[6] = {{}, {4, 0}, {-4, 0}, {0, std::sqrt(12.0L)}, {2, 3}, {-2, -3}};
    ExpectProportional(pts, {0, 1.0L / 16, 0, 1.0L / 12, 0, 0, -1}, 6);
}

TEST(SolveFivePointsTest, PointsThatFixNoConicGiveZeroCoefficients) {
    const WorldPoint twoEqual[6] = {{}, {1, 0}, {1, 0}, {-1, 0}, {0, -1}, {0.6L, 0.8L}};
    const WorldPoint fourOnALine[6] = {{}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 5}};
    for (const auto* pts : {twoEqual, fourOnALine}) {
        Real coef[7] = {};
        ASSERT_TRUE(SolveFivePoints(pts, coef));
        for (int i = 1; i <= 6; ++i) EXPECT_NEAR(coef[i], 0.0L, 1e-15L) << i;
    }
}

TEST(SolveFivePointsTest, OverflowLeavesTheCoefficientsAsTheyWere) {
    const Real big = 1e1000L;
    const WorldPoint pts[6] = {{}, {big, 0}, {0, big}, {-big, 0}, {0, -big}, {big, big / 3}};
    Real coef[7] = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(SolveFivePoints(pts, coef));
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(coef[i], i);
}

} // namespace
