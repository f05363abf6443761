// The five-point construction: the determinant elimination, the curve
// through five points, and the menu driven by key scripts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/colour_roles.h"
#include "constructions/five_point_menu.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "graphwin/world_window.h"
#include "tests/constructions/graph_probe.h"
#include "tests/constructions/kept_curve_path.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_reader.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

namespace {

// The curve through five points, each coefficient divided by the one named.
void ExpectProportional(const WorldPoint (&pts)[6], const Real (&expected)[7], int by) {
    // Points and coefficients are numbered from 1, so slot 0 of each array is filler. A failed
    // ASSERT here leaves this helper alone, and the calling test goes on.
    Real coef[7] = {};
    ASSERT_TRUE(SolveFivePoints(pts, coef));
    // An equation times any nonzero number is the same conic, so both sides are compared as ratios
    // to coefficient number by. It must be one that is nonzero in expected, such as F (6) for a
    // circle about the origin; this check also keeps the division below away from zero.
    ASSERT_GT(std::fabs(coef[by]), 1e-6L);
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(coef[i] / coef[by], expected[i] / expected[by], 1e-15L) << i;
}

// Laplace expansion along the first row: an independent determinant.
Real Cofactors(const std::vector<std::vector<Real>>& m) {
    // The recursion ends at a 1 by 1 matrix. A 5 by 5 one unfolds into 5 * 4 * 3 * 2 = 120
    // products, cheap enough for a test, and no division or row exchange is involved.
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
        // Signs alternate along the first row, starting with plus, and the minor leaves out row 0
        // and column k.
        sum += (k % 2 == 0 ? 1 : -1) * m[0][k] * Cofactors(minor);
    }
    return sum;
}

TEST(DeterminantTest, PivotsInRowOrderWithExchangesKeepTheSign) {
    using Matrix = Real[5][5];
    // Some values can be read off: the identity gives 1, the single exchange -1, and the five-row
    // cycle 2 * 3 * 5 * 7 * 11 = 2310 with a plus sign, because four exchanges are an even number.
    // Equal rows and a zero column give 0.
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
        // The trace prints the index of the case. The subtraction works because c is a reference
        // into the array; a copy would have an unrelated address.
        SCOPED_TRACE(&c - cases);
        // The same entries go into a plain array for Determinant5 and into vectors for Cofactors,
        // so neither calculation can change the other's input.
        Real n[5][5];
        std::vector<std::vector<Real>> m(5, std::vector<Real>(5));
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) n[i][j] = m[i][j] = c[i][j];
        EXPECT_NEAR(Determinant5(n), Cofactors(m), 1e-15L);
    }
}

TEST(SolveFivePointsTest, UnitCircleFromFourAxisPointsAndOneMore) {
    // Four points leave a family of conics through them. The fifth, with 0.36 + 0.64 = 1, picks
    // out the circle.
    const WorldPoint pts[6] = {{}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6L, 0.8L}};
    ExpectProportional(pts, {0, 1, 0, 1, 0, 0, -1}, 6);
}

TEST(SolveFivePointsTest, EllipseThroughFivePoints) {
    // The points satisfy x^2/16 + y^2/12 = 1: for (2, 3) that is 4/16 + 9/12 = 0.25 + 0.75.
    const WorldPoint pts[6] = {{}, {4, 0}, {-4, 0}, {0, std::sqrt(12.0L)}, {2, 3}, {-2, -3}};
    ExpectProportional(pts, {0, 1.0L / 16, 0, 1.0L / 12, 0, 0, -1}, 6);
}

TEST(SolveFivePointsTest, PointsThatFixNoConicGiveZeroCoefficients) {
    // Two equal points give just four conditions. With four points on a line, that line paired
    // with any line through the fifth point fits, so no single conic is fixed.
    const WorldPoint twoEqual[6] = {{}, {1, 0}, {1, 0}, {-1, 0}, {0, -1}, {0.6L, 0.8L}};
    const WorldPoint fourOnALine[6] = {{}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 5}};
    for (const auto* pts : {twoEqual, fourOnALine}) {
        Real coef[7] = {};
        // True is expected here as well: an undetermined conic is reported through coefficients of
        // zero, while false stands for overflow, as the next test shows.
        ASSERT_TRUE(SolveFivePoints(pts, coef));
        for (int i = 1; i <= 6; ++i) EXPECT_NEAR(coef[i], 0.0L, 1e-15L) << i;
    }
}

TEST(SolveFivePointsTest, OverflowLeavesTheCoefficientsAsTheyWere) {
    // The coordinates are finite in an 80-bit long double, but the coefficients are determinants
    // of degree 6 or more in them. That means sizes around 1e6000, beyond the type's limit near
    // 1e4932.
    const Real big = 1e1000L;
    const WorldPoint pts[6] = {{}, {big, 0}, {0, big}, {-big, 0}, {0, -big}, {big, big / 3}};
    // Each slot holds its own index, so a single overwritten coefficient would show up in the loop
    // below.
    Real coef[7] = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(SolveFivePoints(pts, coef));
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(coef[i], i);
}

} // namespace

namespace {

using Points = std::array<WorldPoint, 5>;

void SetPoints(const Points& pts) {
    // Points counts from 0 and FivePoints from 1, hence the shift by one.
    for (int i = 1; i <= 5; ++i) WorkingCurve.FivePoints[i] = pts[i - 1];
}

std::string CoordinateRow(char letter, Real v) {
    return std::string(" ") + letter + " = " + FormatReal(v, 13, 11);
}

void ExpectPointRows(const Points& pts) {
    // Point i has its title in row 4i - 1, x in row 4i and y in row 4i + 1: rows 3 to 5 for point
    // 1, rows 19 to 21 for point 5.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(MenuRow(4 * i - 1), "Point #" + std::to_string(i) + ":");
        EXPECT_EQ(MenuRow(4 * i), CoordinateRow('x', pts[i - 1].x)) << i;
        EXPECT_EQ(MenuRow(4 * i + 1), CoordinateRow('y', pts[i - 1].y)) << i;
    }
}

// The working curve's coefficients, each divided by F, against expected / F.
void ExpectEquationLike(const std::array<Real, 6>& expected, Real tolerance) {
    // Dividing by F removes the free common factor, so this check suits curves that do not pass
    // through the origin, where F would be 0.
    const Real f = WorkingCurve.Coef[6];
    ASSERT_GT(std::fabs(f), 1e-9L);
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(WorkingCurve.Coef[i] / f, expected[i - 1] / expected[5], tolerance)
            << "ABCDEF"[i - 1];
}

TEST(FivePointMenuTest, TypedPointsGiveTheUnitCircle) {
    // Point 1 is selected when the menu opens. The script then reaches the others by both routes:
    // Down for points 2 and 5, digits for 3 and 4.
    RunProgramOn("N 5 X \"1\" Enter Y \"0\" Enter Down X \"0\" Enter Y \"1\" Enter "
                 "3 X \"-1\" Enter Y \"0\" Enter 4 X \"0\" Enter Y \"-1\" Enter "
                 "Down X \".6\" Enter Y \".8\" Enter G");
    EXPECT_EQ(Trimmed(MenuRow(1)), "Five Points");
    ExpectPointRows({{{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6L, 0.8L}}});
    EXPECT_EQ(MenuRow(23), " Graph Keep Rubout");
    ExpectEquationLike({1, 0, 1, 0, 0, -1}, 1e-15L);
    EXPECT_EQ(WorkingCurve.Kind, KindCircle);
    EXPECT_NEAR(WorkingCurve.SemiA, 1, 1e-15L);
    // (-h, h) and (h, -h) are on the circle, since h^2 + h^2 = 1, but are not among the typed
    // points. Ink there comes from the curve itself.
    const Real h = std::sqrt(0.5L);
    EXPECT_TRUE(DrawnNear({-h, h}, ColourRoles.CurveColour));
    EXPECT_TRUE(DrawnNear({h, -h}, ColourRoles.CurveColour));
    // Graph draws the curve without adding it to the list.
    EXPECT_EQ(Curves.CurveCount, 0);
}

TEST(FivePointMenuTest, FivePointsOfAnEllipse) {
    const Points pts{{{4, 0}, {-4, 0}, {0, std::sqrt(12.0L)}, {2, 3}, {-2, -3}}};
    RunProgramOn("N 5 G", [&pts] { SetPoints(pts); });
    ExpectPointRows(pts);
    ExpectEquationLike({1.0L / 16, 0, 1.0L / 12, 0, 0, -1}, 1e-15L);
    EXPECT_EQ(WorkingCurve.Kind, KindEllipse);
    EXPECT_NEAR(WorkingCurve.SemiA, 4, 1e-14L);
    EXPECT_NEAR(WorkingCurve.SemiB, std::sqrt(12.0L), 1e-14L);
    // The mirror image of (2, 3) is on the ellipse but was not given as a point.
    EXPECT_TRUE(DrawnNear({2, -3}, ColourRoles.CurveColour));
}

TEST(FivePointMenuTest, TwoEqualPointsFillThePlane) {
    // The setup provides five different points on the unit circle; typing (1, 0) over point 2
    // makes it equal to point 1.
    RunProgramOn("N 5 2 X \"1\" Enter Y \"0\" Enter G", [] {
        SetPoints({{{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6L, 0.8L}}});
    });
    EXPECT_EQ(MessageLine(), "Graph fills plane!");
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(WorkingCurve.Coef[i], 0.0L) << i;
    EXPECT_EQ(WorkingCurve.Kind, KindPlane);
}

// Points so far out that a coefficient would not be finite: the equation
// stays as it was, nothing is drawn or kept, and "overflow" is shown.
TEST(FivePointMenuTest, OverflowKeepsTheEquationAndPostsOverflow) {
    for (const char* keys : {"N 5 G", "N 5 K"}) {
        SCOPED_TRACE(keys);
        const Real big = 1e1000L;
        RunProgramOn(keys, [big] {
            SetPoints({{{big, 0}, {0, big}, {-big, 0}, {0, -big}, {big, big / 3}}});
        });
        EXPECT_EQ(MessageLine(), "overflow");
        // The start circle has A = 1 and F = -8.41, so finding both shows that neither G nor K
        // replaced the equation.
        EXPECT_EQ(WorkingCurve.Coef[1], 1.0L);
        EXPECT_EQ(WorkingCurve.Coef[6], -8.41L);
        for (int i = 1; i <= 6; ++i) EXPECT_TRUE(std::isfinite(WorkingCurve.Coef[i]));
        EXPECT_EQ(Curves.CurveCount, 0);
        EXPECT_EQ(CountInGraphPanel(ColourRoles.CurveColour), 0);
    }
}

TEST(FivePointMenuTest, DigitsAndArrowsSelectAPointWithWrapAround) {
    // In "N 5 5 Down" the first 5 opens the menu and the second selects the last point, from which
    // Down wraps to point 1. The Alt-M case shows that a detour and Esc leave the selection alone.
    const struct {
        const char* keys;
        int selected;
    } cases[] = {{"N 5", 1},      {"N 5 Up", 5},        {"N 5 5 Down", 1},     {"N 5 3", 3},
                 {"N 5 4 Up", 3}, {"N 5 Down Down", 3}, {"N 5 2 Alt-M Esc", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunProgramOn(c.keys);
        EXPECT_EQ(FivePoint.SelectedPoint, c.selected);
        for (int i = 1; i <= 5; ++i) {
            // Row 4i holds the x line of point i, and column 2 is its letter, after the leading
            // space.
            const bool lit = PanelCellInk(MenuPanelNumber, 2, 4 * i) == ColourRoles.HighlightColour;
            EXPECT_EQ(lit, i == c.selected) << "point " << i;
        }
    }
}

// The hollow box marks the selected point only while the menu waits for a
// key; a point outside the graph window gets none.
TEST(FivePointMenuTest, SelectedPointIsMarkedOnlyDuringTheKeyWait) {
    const auto points = [] { SetPoints({{{1, 2}, {-3, -1}, {0, 0}, {40, 0}, {2, 2}}}); };
    RunProgramOn("", points);
    // The reference picture has the same points but no menu open. No script below uses Graph, so a
    // difference from it is the mark.
    const std::vector<std::uint8_t> idle = GraphPanelPixels();

    const struct {
        const char* keys;
        bool marked;
    } cases[] = {{"N 5", true},    {"N 5 Esc", false},   {"N 5 2", true},
                 {"N 5 4", false}, {"N 5 2 Esc", false}, {"N 5 Ctrl-K", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunProgramOn(c.keys, points);
        const std::vector<std::uint8_t> now = GraphPanelPixels();
        EXPECT_EQ(now != idle, c.marked);
    }

    // The mark sits on the selected point: the pixels that changed surround it.
    RunProgramOn("N 5 2", points);
    const std::vector<std::uint8_t> marked = GraphPanelPixels();
    SelectPanel(Panels.CurrentWindow);
    const int sx = ScreenX(-3), sy = ScreenY(-1);
    // Pixels are stored row by row, and a row has Width + 1 of them. Index 2 * width + 5 is
    // therefore column 5 of row 2.
    const int width = Panels.Panel[GraphPanelNumber].Width + 1;
    int changed = 0;
    for (std::size_t i = 0; i < idle.size(); ++i) {
        if (idle[i] == marked[i]) continue;
        ++changed;
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        EXPECT_LE(std::abs(x - sx), Graph.CursorHalfWidth + 1);
        EXPECT_LE(std::abs(y - sy), 2 * Graph.CursorHalfWidth + 2);
    }
    // Without this count the limits in the loop would also hold if nothing had changed.
    EXPECT_GT(changed, 4);
}

// Right after a circle is kept, the menu starts from the circle's five
// points and draws the same circle.
TEST(FivePointMenuTest, StartsFromTheFivePointsOfAKeptCircle) {
    RunProgramOn("N C C X \"1\" Enter D \"4\" Enter K Esc N 5 G");
    Points pentagon;
    for (int i = 0; i < 5; ++i) {
        // The points lie 72 degrees apart on the circle of radius 2 about (1, 0), starting from
        // (3, 0).
        const Real a = 2 * std::acos(-1.0L) * i / 5;
        pentagon[i] = {1 + 2 * std::cos(a), 2 * std::sin(a)};
    }
    ExpectPointRows(pentagon);
    EXPECT_EQ(WorkingCurve.Kind, KindCircle);
    EXPECT_NEAR(WorkingCurve.SemiA, 2, 1e-15L);
    // The centre is kept in the curve's own frame.
    const Real c = std::cos(WorkingCurve.Angle), s = std::sin(WorkingCurve.Angle);
    const WorldPoint u = WorkingCurve.Centre;
    // Turning by Angle leads from the curve's frame back to the world. Comparing u with (1, 0)
    // directly would be right just for an angle of zero.
    EXPECT_NEAR(u.x * c - u.y * s, 1, 1e-15L);
    EXPECT_NEAR(u.x * s + u.y * c, 0, 1e-15L);
}

} // namespace

namespace {

std::function<void()> WithPoints(const Points& pts) {
    // The points are captured by value because the function is stored in the case table and called
    // after the argument's lifetime has ended.
    return [pts] { SetPoints(pts); };
}

TEST(FivePointMenuTest, KeptCurvesOfEveryKindFiveNonCollinearPointsGive) {
    // In the first four rows the listed point lies on the curve but is not one of the five given.
    // For the crossing lines y = x and y = -x it is (-1.5, 1.5); for the parallel lines y = 0 and
    // y = 1 it is (-2, 1).
    const KeptCurveCase cases[] = {
        {"ellipse",
         WithPoints({{{4, 0}, {-4, 0}, {0, std::sqrt(12.0L)}, {2, 3}, {-2, -3}}}),
         "N 5 K Esc",
         "Ellipse center:",
         true,
         {-2, 3},
         ""},
        {"hyperbola",
         WithPoints({{{1, 0}, {-1, 0}, {2, 3}, {2, -3}, {-3, std::sqrt(24.0L)}}}),
         "N 5 K Esc",
         "Hyperbola center:",
         true,
         {-2, -3},
         ""},
        {"two crossing lines",
         WithPoints({{{1, 1}, {2, 2}, {-1, 1}, {-2, 2}, {3, 3}}}),
         "N 5 K Esc",
         "First line:",
         true,
         {-1.5L, 1.5L},
         ""},
        {"two parallel lines",
         WithPoints({{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}}),
         "N 5 K Esc",
         "First line:",
         true,
         {-2, 1},
         ""},
        {"the whole plane",
         WithPoints({{{1, 0}, {1, 0}, {-1, 0}, {0, -1}, {0.6L, 0.8L}}}),
         "N 5 K Esc",
         "Graph fills plane.",
         false,
         {},
         "Graph fills plane!"},
    };
    for (const KeptCurveCase& c : cases) CheckKeptCurvePath(c);
}

} // namespace
