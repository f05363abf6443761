// The exact curve paths of the figures: random conics in random views, each
// piece sampled densely and measured against the curve's own world equation
// (independently of the path builder's own distance), the visible part of the
// true curve covered by the path, and the piece counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "figures/conic_paths.h"

namespace {

// A 468 x 477 window like the VGA graph panel.
constexpr int W = 467, H = 476;

struct ViewCase {
    Real cx, cy, half; // centre and half width; stretch 1 in figure units
};

FigureMap MapOf(const ViewCase& v) {
    const Real hh = v.half * H / W;
    return FigureMap{v.cx - v.half, v.cy + hh, 0.5L * W / v.half, 0.5L * H / hh};
}

const FigureBox Box{0.5, 0.5, W + 0.5, H + 0.5};

// First-order distance of a figure point to A x^2 + B xy + C y^2 + D x + E y + F = 0.
double WorldDistance(const CurveSlot& c, const FigureMap& m, FigurePoint q) {
    const Real x = m.XMin + (q.x - 0.5L) / m.Sx, y = m.YMax - (q.y - 0.5L) / m.Sy;
    const Real* k = c.Coef;
    const Real f = k[1] * x * x + k[2] * x * y + k[3] * y * y + k[4] * x + k[5] * y + k[6];
    const Real fx = 2 * k[1] * x + k[2] * y + k[4], fy = k[2] * x + 2 * k[3] * y + k[5];
    return static_cast<double>(std::fabs(f) / std::hypot(fx / m.Sx, fy / m.Sy));
}

CurveSlot Analysed(Real a, Real b, Real c, Real d, Real e, Real f) {
    CurveSlot s{};
    const Real k[7] = {0, a, b, c, d, e, f};
    for (int i = 1; i <= 6; ++i) s.Coef[i] = k[i];
    AnalyseEquation(s);
    return s;
}

// Turns x^2/p + s y^2/q = 1 (or the parabola y = p x^2) by angle t and moves it to (h, k).
CurveSlot Placed(CurveKind kind, Real p, Real q, Real t, Real h, Real k) {
    const Real c = std::cos(t), s = std::sin(t);
    // In the curve's own coordinates u = c (x - h) + s (y - k), v = -s (x - h) + c (y - k).
    Real a = 0, cc = 0, lu = 0, lv = 0, f0 = 0;
    if (kind == KindParabola) {
        lv = -1; // p u^2 - v = 0
        a = p;
    } else {
        a = 1 / p;
        cc = (kind == KindHyperbola ? -1 : 1) / q;
        f0 = -1;
    }
    // a u^2 + cc v^2 + lu u + lv v + f0 with u, v as above, expanded in x and y.
    const Real A = a * c * c + cc * s * s, B = 2 * (a - cc) * c * s, C = a * s * s + cc * c * c;
    const Real du = lu, dv = lv;
    const Real D = du * c - dv * s, E = du * s + dv * c;
    const Real D2 = D - 2 * A * h - B * k, E2 = E - 2 * C * k - B * h;
    const Real F = A * h * h + B * h * k + C * k * k - D * h - E * k + f0;
    return Analysed(A, B, C, D2, E2, F);
}

struct Measured {
    double worst = 0;
    int longestRun = 0;
    int pieces = 0;
};

Measured Measure(const CurveSlot& c, const FigureMap& m, const ConicPath& path) {
    Measured r;
    for (const auto& run : path.Runs) {
        r.longestRun = std::max(r.longestRun, static_cast<int>(run.size()));
        r.pieces += static_cast<int>(run.size());
        for (const CubicPiece& p : run)
            for (int i = 0; i <= 400; ++i)
                r.worst = std::max(r.worst, WorldDistance(c, m, PointOnPiece(p, i / 400.0)));
    }
    return r;
}

// Each true point of the curve inside the window lies within a pixel of the path.
double Uncovered(const CurveSlot& c, const FigureMap& m, const ConicPath& path) {
    // The path as a fine polyline: pieces lie in the window, so 512 chords
    // a piece are far shorter than a pixel.
    std::vector<std::pair<FigurePoint, FigurePoint>> chords;
    for (const auto& run : path.Runs)
        for (const CubicPiece& p : run)
            for (int i = 0; i < 512; ++i)
                chords.emplace_back(PointOnPiece(p, i / 512.0), PointOnPiece(p, (i + 1) / 512.0));
    const auto toChord = [](FigurePoint q, FigurePoint a, FigurePoint b) {
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        const double t =
            l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
        return std::hypot(a.x + t * dx - q.x, a.y + t * dy - q.y);
    };
    const Real cs = std::cos(c.Angle), sn = std::sin(c.Angle);
    int inside = 0, missed = 0;
    for (int i = 0; i < 4000; ++i) {
        Real u, v;
        const Real t = -20 + 40.0L * i / 4000;
        if (c.Kind == KindParabola) {
            v = c.Centre.y + std::sinh(t / 2) * 10;
            u = (c.Line1.Cu * v + c.Line1.Cv) * v + c.Line1.C0;
        } else if (c.Kind == KindHyperbola) {
            const Real side = i % 2 ? 1 : -1;
            u = c.Centre.x + side * c.SemiA * std::cosh(t / 2);
            v = c.Centre.y + c.SemiB * std::sinh(t / 2);
        } else {
            u = c.Centre.x + c.SemiA * std::cos(t);
            v = c.Centre.y + c.SemiB * std::sin(t);
        }
        const FigurePoint q = ToFigure(m, u * cs - v * sn, u * sn + v * cs);
        if (q.x < 1 || q.x > W || q.y < 1 || q.y > H) continue;
        ++inside;
        double best = 1e30;
        for (const auto& [a, b] : chords) best = std::min(best, toChord(q, a, b));
        missed += best > 1.0;
    }
    return inside == 0 ? 0 : static_cast<double>(missed) / inside;
}

TEST(ConicPaths, RandomConicsInRandomViewsStayWithinTheTolerance) {
    std::mt19937_64 rng(26);
    std::uniform_real_distribution<double> unit(0, 1);
    // Half the trials at 0.05 of a screen pixel, half at 0.05 of a pixel of
    // the default 300-dpi figure (160 mm: 1890 pixels across the window).
    const double screenTol = 0.05, exportTol = 0.05 * (W + 1) / 1890.0;
    int ovals = 0, branches = 0, parabolas = 0, mostOval = 0, mostBranch = 0, mostParabola = 0;
    int mostExportOval = 0;
    for (int trial = 0; trial < 240; ++trial) {
        const CurveKind kind = trial % 3 == 0   ? KindEllipse
                               : trial % 3 == 1 ? KindHyperbola
                                                : KindParabola;
        const Real p = 0.2 + 6 * unit(rng), q = 0.2 + 6 * unit(rng);
        const Real t = 6.28 * unit(rng);
        const Real h = -4 + 8 * unit(rng), k = -4 + 8 * unit(rng);
        const CurveSlot c = Placed(kind, p, q, t, h, k);
        ASSERT_EQ(c.Kind == KindCircle ? KindEllipse : c.Kind, kind) << trial;
        // Views from zoomed far in to far out, centred on or off the curve.
        const Real half = std::pow(10.0L, -1 + 3 * unit(rng));
        const ViewCase view{h + half * (unit(rng) - 0.5) * 3, k + half * (unit(rng) - 0.5) * 3,
                            half};
        const FigureMap m = MapOf(view);
        const bool exportTrial = (trial / 3) % 2 == 1;
        const double tol = exportTrial ? exportTol : screenTol;
        const ConicPath path = BuildConicPath(c, m, Box, tol);
        const Measured r = Measure(c, m, path);
        EXPECT_LE(r.worst, tol) << "trial " << trial;
        EXPECT_LE(Uncovered(c, m, path), 0.0) << "trial " << trial;
        if (kind == KindEllipse)
            (exportTrial ? mostExportOval : mostOval) =
                std::max(exportTrial ? mostExportOval : mostOval, r.longestRun),
                                            ovals += !path.Runs.empty();
        if (kind == KindHyperbola)
            mostBranch = std::max(mostBranch, r.longestRun), branches += !path.Runs.empty();
        if (kind == KindParabola)
            mostParabola = std::max(mostParabola, r.longestRun), parabolas += !path.Runs.empty();
        for (const auto& run : path.Runs)
            for (const CubicPiece& piece : run)
                for (const FigurePoint& e : {piece.p0, piece.p3}) {
                    EXPECT_GE(e.x, Box.x0 - 1e-6);
                    EXPECT_LE(e.x, Box.x1 + 1e-6);
                    EXPECT_GE(e.y, Box.y0 - 1e-6);
                    EXPECT_LE(e.y, Box.y1 + 1e-6);
                }
    }
    EXPECT_GT(ovals, 20);
    EXPECT_GT(branches, 20);
    EXPECT_GT(parabolas, 20);
    EXPECT_LE(mostBranch, 16);
    EXPECT_LE(mostOval, 4);
    EXPECT_LE(mostExportOval, 8); // a quarter-turn cubic is 2e-4 of the radius off
    EXPECT_EQ(mostParabola, 1);
    std::printf("most pieces per run: oval %d (%d at 300 dpi), hyperbola branch %d, parabola %d\n",
                mostOval, mostExportOval, mostBranch, mostParabola);
}

// Piece counts of whole curves in the default view (x from -5 to 5): a
// circle and an ellipse are four quarter pieces, a parabola arc one piece.
TEST(ConicPaths, WholeCurvesInTheDefaultViewTakeFewPieces) {
    const FigureMap m = MapOf(ViewCase{0, 0, 5});
    struct Case {
        CurveSlot c;
        std::size_t runs;
        int most;
    } cases[] = {
        {Analysed(1, 0, 1, 0, 0, -4), 1, 4},   // circle radius 2
        {Analysed(3, 0, 4, 0, 0, -48), 1, 4},  // x^2/16 + y^2/12 = 1
        {Analysed(1, 0, 0, 0, -1, 0), 1, 1},   // y = x^2
        {Analysed(1, 0, -1, 0, 0, -1), 2, 16}, // x^2 - y^2 = 1: two branches
    };
    for (const Case& k : cases) {
        const ConicPath path = BuildConicPath(k.c, m, Box, 0.05);
        const Measured r = Measure(k.c, m, path);
        EXPECT_EQ(path.Runs.size(), k.runs) << k.c.Kind;
        EXPECT_LE(r.longestRun, k.most) << k.c.Kind;
        EXPECT_LE(r.worst, 0.05) << k.c.Kind;
    }
}

// Degenerate kinds as such: two crossing lines are two segments across the
// window, a point one point, and a line that misses the window nothing.
TEST(ConicPaths, DegenerateKindsAreSegmentsAndPoints) {
    const FigureMap m = MapOf(ViewCase{0, 0, 5});
    const ConicPath crossing = BuildConicPath(Analysed(1, 0, -1, 0, 0, 0), m, Box, 0.05);
    ASSERT_EQ(crossing.Segments.size(), 2u);
    for (const CubicPiece& s : crossing.Segments) {
        // y = +-x through the centre, end to end of the window's height.
        EXPECT_NEAR(std::fabs(s.p0.x - s.p3.x), W, 1e-6);
        EXPECT_NEAR((s.p0.x + s.p3.x) / 2, W / 2.0 + 0.5, 1e-6);
    }
    const ConicPath point = BuildConicPath(Analysed(1, 0, 1, -2, 0, 1), m, Box, 0.05); // (1, 0)
    ASSERT_EQ(point.Points.size(), 1u);
    const FigurePoint at = ToFigure(m, 1, 0);
    EXPECT_NEAR(point.Points[0].x, at.x, 1e-9);
    const ConicPath far = BuildConicPath(Analysed(0, 0, 0, 1, 0, -100), m, Box, 0.05); // x = 100
    EXPECT_TRUE(far.Segments.empty());
    CubicPiece s;
    EXPECT_FALSE(BuildLinePath(LineRec{1e-18L, 1e-18L, 1}, 0, m, Box, s));
}

} // namespace
