// The drawers visit only the parameters in which the curve can be inside
// the window: the same pixels as the plain stepping (reference_drawers.h)
// wherever that finishes, and a number of evaluated points bounded by the
// window's size in pixels in every view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/colour_roles.h"
#include "curves/curve_list.h"
#include "curves/geometry.h"
#include "curves/plotting.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "tests/plotting/blank_panel.h"
#include "tests/plotting/reference_drawers.h"
#include "tests/plotting/true_curve.h"
#include "tests/support/screen_reader.h"
#include "ui/panels.h"

namespace {

class BoundedDrawersTest : public BlankGraphPanelTest {
  protected:
    // Lit pixels of the graph panel.
    static int CountLit() {
        const FrameView f = CurrentFrame();
        const PixelRect& r = Panels.Panel[2].Outer;
        int n = 0;
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) n += f.pixels[y * f.width + x] != 0;
        return n;
    }

    // The panel's pixels after drawing c with the bounded or the plain drawers.
    static std::vector<std::uint8_t> Drawn(const CurveSlot& c, bool reference) {
        ClearViewPort();
        SetFrame(c.Angle);
        SetColor(ColourRoles.CurveColour);
        if (reference) {
            RefPlotCurve(c);
        } else {
            PlotCurve(c);
        }
        const FrameView f = CurrentFrame();
        const PixelRect& r = Panels.Panel[2].Outer;
        std::vector<std::uint8_t> v;
        for (int y = r.y1; y <= r.y2; ++y)
            v.insert(v.end(), f.pixels + y * f.width + r.x1, f.pixels + y * f.width + r.x2 + 1);
        return v;
    }
};

// A point of c near parameter s, turned into the world: for the views that
// look at the curve.
WorldPoint PointOf(const CurveSlot& c, Real s) {
    WorldPoint p{};
    switch (c.Kind) {
    case KindCircle:
    case KindEllipse:
        p = WorldPoint{c.Centre.x + c.SemiA * std::cos(s), c.Centre.y + c.SemiB * std::sin(s)};
        break;
    case KindHyperbola:
        p = WorldPoint{c.Centre.x + c.SemiA * std::cosh(s), c.Centre.y + c.SemiB * std::sinh(s)};
        break;
    case KindParabola: p = WorldPoint{(c.Line1.Cu * s + c.Line1.Cv) * s + c.Line1.C0, s}; break;
    default:
        if (std::fabs(c.Line1.Cu) < 1e-17L) return Origin;
        p = WorldPoint{-(c.Line1.Cv * s + c.Line1.C0) / c.Line1.Cu, s};
        break;
    }
    SetFrame(c.Angle);
    ToWorld(p, p);
    return p;
}

CurveSlot RandomCurve(CurveKind kind, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const auto r = [&] { return static_cast<Real>(unit(rng)); };
    CurveSlot c{};
    c.Kind = kind;
    c.Angle = 3.2L * r();
    c.Centre = WorldPoint{4 * r(), 4 * r()};
    c.SemiA = 0.3L + 4 * std::fabs(r());
    c.SemiB = kind == KindCircle ? c.SemiA : 0.2L + 3 * std::fabs(r());
    c.Line1 = LineRec{r(), r(), 3 * r()};
    c.Line2 = LineRec{r(), 2 * r(), 3 * r()};
    if (kind == KindParabola) {
        c.Line1 = LineRec{r() / 2, r(), 3 * r()};
        c.Focus = WorldPoint{0.0L, 2 * r()};
    }
    return c;
}

// Several hundred random curves of every kind, each in a zoomed-out view, a
// zoomed-in view on a point of the curve, and a view moved away from the
// origin (on the curve where it reaches), handed to check.
template <typename Check> void ForRandomCurvesAndViews(Check check, int every = 1) {
    std::mt19937_64 rng(15);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto r = [&] { return static_cast<Real>(unit(rng)); };
    const CurveKind kinds[] = {KindCircle,   KindEllipse,       KindHyperbola,
                               KindParabola, KindCrossingLines, KindParallelLines};
    const Real densities[] = {1.0L, 1.0L, 2.0L, 0.7L};
    for (const CurveKind kind : kinds) {
        for (int i = 0; i < 200; ++i) {
            const CurveSlot c = RandomCurve(kind, rng);
            const Real density = densities[i % 4];
            const Real s = 4 * r() - 2;
            const struct {
                WorldPoint centre;
                Real halfWidth;
            } views[] = {
                {WorldPoint{r() * 10 - 5, r() * 10 - 5}, 5 + 200 * r()}, // zoomed out
                {PointOf(c, s), 0.08L + r()},                            // zoomed in
                {kind == KindCircle || kind == KindEllipse ? PointOf(c, s) : PointOf(c, 6 * s),
                 0.5L + 3 * r()}, // offset
            };
            // Every n-th curve, through all four densities; the numbers drawn
            // all the same.
            if ((i + i / 4) % every != 0) continue;
            for (const auto& v : views) {
                std::ostringstream what;
                what << "kind " << int(kind) << " curve " << i << " view (" << double(v.centre.x)
                     << ", " << double(v.centre.y) << ") half width " << double(v.halfWidth)
                     << " density " << double(density);
                check(c, v.centre, v.halfWidth, density, what.str());
            }
        }
    }
}

// With the plain bounds and without sampling finer (the plain stepping's
// own lattice), the bounded drawers light exactly the pixels the plain
// stepping lights.
TEST_F(BoundedDrawersTest, TheSamePixelsAsThePlainSteppingForRandomCurvesAndViews) {
    int cases = 0;
    int lit = 0;
    Plot.Refine = false;
    ForRandomCurvesAndViews([&](const CurveSlot& c, WorldPoint centre, Real halfWidth, Real density,
                                const std::string& what) {
        SetView(centre, halfWidth, density);
        const std::vector<std::uint8_t> want = Drawn(c, true);
        const std::vector<std::uint8_t> got = Drawn(c, false);
        int differ = 0;
        for (std::size_t p = 0; p < want.size(); ++p) {
            differ += want[p] != got[p];
            lit += want[p] != 0;
        }
        ++cases;
        EXPECT_EQ(differ, 0) << what;
    });
    Plot.Refine = true;
    EXPECT_EQ(cases, 6 * 200 * 3);
    EXPECT_GT(lit, cases * 50); // most views do show their curve
}

// As drawn: the same pixels as the plain stepping wherever the drawer did
// not sample finer or walk beyond the plain bound; where it did (a step at
// the window's edge spanning more than 4 pixels, a chord off the curve by
// more than half a pixel, a bound that stopped short of the window), the
// curve is drawn across the window, and the pixels the plain stepping lit
// away from such steps stay lit.
TEST_F(BoundedDrawersTest, AsDrawnTheSamePixelsUnlessASampleWasMissing) {
    int cases = 0, same = 0, refined = 0;
    ForRandomCurvesAndViews(
        [&](const CurveSlot& c, WorldPoint centre, Real halfWidth, Real density,
            const std::string& what) {
            SetView(centre, halfWidth, density);
            const std::vector<std::uint8_t> want = Drawn(c, true);
            const std::uint64_t before = Plot.Refined + Plot.Reached;
            const std::vector<std::uint8_t> got = Drawn(c, false);
            ++cases;
            if (Plot.Refined + Plot.Reached == before) {
                ++same;
                EXPECT_EQ(want, got) << what;
                return;
            }
            ++refined;
            // A pixel of the plain stepping no longer lit has a lit neighbour (the
            // finer steps draw the same curve through other pixels), or lay off
            // the curve (on a chord that strayed), or by the window's edge.
            const int w = Panels.Width + 1, h = Panels.Height + 1;
            std::vector<std::uint8_t> lost(want.size(), 0);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (want[y * w + x] == 0 || got[y * w + x] != 0) continue;
                    bool neighbour = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            neighbour |= nx >= 0 && ny >= 0 && nx < w && ny < h && got[ny * w + nx];
                        }
                    lost[y * w + x] = !neighbour;
                }
            const CurvePixelCheck off = CheckAgainstCurve(lost, TrueCurveOf(c), 6, 1.0L);
            EXPECT_EQ(off.Far, off.Lit) << what << ": a pixel near the curve lost";
            const CurvePixelCheck r = CheckAgainstCurve(got, TrueCurveOf(c), 6);
            EXPECT_EQ(r.Far, 0) << what << ": " << r.First;
            EXPECT_EQ(r.Missed, 0) << what << ": " << r.First;
        },
        3);
    EXPECT_EQ(cases, 6 * 67 * 3);
    RecordProperty("unchanged", same);
    RecordProperty("refined", refined);
    std::printf("unchanged %d, refined %d of %d\n", same, refined, cases);
}

// Views from 1e-12 to 1e12 wide, centred on the curve or beside it, up to
// 1e12 from the origin (while a pixel still spans many units in the last
// place of the centre's coordinates): every drawer evaluates at most
// 8 (W + H) + 16 points at density 1, and that many times the density above it.
TEST_F(BoundedDrawersTest, PointsEvaluatedAreBoundedByTheWindowInEveryView) {
    const int w = Panels.Panel[2].Width;
    const int h = Panels.Panel[2].Height;
    CurveSlot curves[6]{};
    const CurveKind kinds[] = {KindCircle,   KindEllipse, KindHyperbola,
                               KindParabola, KindLine,    KindCrossingLines};
    for (int i = 0; i < 6; ++i) {
        CurveSlot& c = curves[i];
        c.Kind = kinds[i];
        c.Angle = 0.3L;
        c.Centre = WorldPoint{0.5L, 0.3L};
        c.SemiA = kinds[i] == KindHyperbola ? 1.0L : 3.0L;
        c.SemiB = kinds[i] == KindCircle ? 3.0L : 1.5L;
        c.Line1 =
            kinds[i] == KindParabola ? LineRec{0.5L, 0.2L, -1.0L} : LineRec{1.0L, 2.0L, -1.0L};
        c.Line2 = LineRec{1.0L, -1.0L, 0.0L};
        c.Focus = WorldPoint{-0.5L, -0.2L};
    }
    std::uint64_t worst[6] = {};
    for (const Real density : {1.0L, 2.0L}) {
        const std::uint64_t bound = static_cast<std::uint64_t>(density * 8 * (w + h)) + 16;
        for (int i = 0; i < 6; ++i) {
            const CurveSlot& c = curves[i];
            for (Real width = 1e-12L; width <= 1.01e12L; width *= 10.0L) {
                for (Real offset = 0.0L; offset <= 1.01e12L && offset <= width * 1e12L;
                     offset = offset == 0.0L ? 1e-3L : offset * 1e3L) {
                    // On the curve at about that distance, and beside it.
                    const Real s = c.Kind == KindHyperbola ? std::asinh(offset)
                                   : c.Kind == KindCircle || c.Kind == KindEllipse ? 1.0L
                                                                                   : offset;
                    const WorldPoint on = PointOf(c, s);
                    const WorldPoint centres[] = {
                        on, {on.x + width / 3, on.y - width / 5}, {offset, -offset * 0.7L}};
                    for (const WorldPoint& centre : centres) {
                        SetView(centre, width / 2, density);
                        WorkingCurve = c;
                        const std::uint64_t before = Plot.PointsEvaluated + Plot.PointsRefined;
                        DrawCurve(0);
                        const std::uint64_t n = Plot.PointsEvaluated + Plot.PointsRefined - before;
                        if (density == 1.0L && n > worst[i]) worst[i] = n;
                        EXPECT_LE(n, bound) << "kind " << int(c.Kind) << " width " << double(width)
                                            << " centre (" << double(centre.x) << ", "
                                            << double(centre.y) << ") density " << double(density);
                    }
                }
            }
        }
    }
    for (int i = 0; i < 6; ++i)
        RecordProperty("worst_kind_" + std::to_string(int(kinds[i])), int(worst[i]));

    // The count follows the density: twice the samples at density 2 in the default view.
    for (int i = 0; i < 6; ++i) {
        std::uint64_t n[2];
        for (int d = 0; d < 2; ++d) {
            SetView(Origin, 5.0L, d == 0 ? 1.0L : 2.0L);
            WorkingCurve = curves[i];
            const std::uint64_t before = Plot.PointsEvaluated;
            DrawCurve(0);
            n[d] = Plot.PointsEvaluated - before;
        }
        EXPECT_GT(n[0], 20u) << int(kinds[i]);
        EXPECT_NEAR(static_cast<double>(n[1]) / n[0], 2.0, 0.1) << int(kinds[i]);
    }
}

// At densities up to 1e5 (the field takes it) every kind, and a circle 2e-9
// across at x = 1e6 seen 1e-8 wide, evaluates at most 8 (W + H) + 16 points,
// those sampled finer included: runs of steps in lit pixels are skipped, and
// a strided walk takes a bounded number of points.
TEST_F(BoundedDrawersTest, HighDensitiesKeepTheCountBounded) {
    const std::uint64_t bound =
        8 * static_cast<std::uint64_t>(Panels.Panel[2].Width + Panels.Panel[2].Height) + 16;
    const CurveKind kinds[] = {KindCircle,   KindEllipse, KindHyperbola,
                               KindParabola, KindLine,    KindCrossingLines};
    for (const Real density : {1e4L, 1e5L}) {
        for (const CurveKind kind : kinds) {
            CurveSlot c{};
            c.Kind = kind;
            c.Angle = 0.3L;
            c.Centre = WorldPoint{0.5L, 0.3L};
            c.SemiA = kind == KindHyperbola ? 1.0L : 3.0L;
            c.SemiB = kind == KindCircle ? 3.0L : 1.5L;
            c.Line1 =
                kind == KindParabola ? LineRec{0.5L, 0.2L, -1.0L} : LineRec{1.0L, 2.0L, -1.0L};
            c.Line2 = LineRec{1.0L, -1.0L, 0.0L};
            c.Focus = WorldPoint{-0.5L, -0.2L};
            SetView(Origin, 5.0L, density);
            WorkingCurve = c;
            const std::uint64_t before = Plot.PointsEvaluated + Plot.PointsRefined;
            DrawCurve(0);
            EXPECT_LE(Plot.PointsEvaluated + Plot.PointsRefined - before, bound)
                << "kind " << int(kind) << " density " << double(density);
        }
        CurveSlot tiny{};
        tiny.Kind = KindCircle;
        tiny.Centre = WorldPoint{1e6L, 0.0L};
        tiny.SemiA = tiny.SemiB = 1e-9L;
        SetView(tiny.Centre, 5e-9L, density);
        WorkingCurve = tiny;
        const std::uint64_t before = Plot.PointsEvaluated + Plot.PointsRefined;
        DrawCurve(0);
        EXPECT_LE(Plot.PointsEvaluated + Plot.PointsRefined - before, bound)
            << "tiny far circle, density " << double(density);
        EXPECT_GT(CountLit(), 300) << "tiny far circle, density " << double(density);
    }
}

// An oval about (0.25, -0.5), much smaller than one world unit, and the
// world point of its centre.
struct SmallOval {
    Real SemiA, SemiB, Angle;

    CurveSlot Slot(WorldPoint& centre) const {
        CurveSlot c{};
        c.Kind = SemiA == SemiB ? KindCircle : KindEllipse;
        c.Angle = Angle;
        c.Centre = WorldPoint{0.25L, -0.5L};
        c.SemiA = SemiA;
        c.SemiB = SemiB;
        SetFrame(c.Angle);
        ToWorld(c.Centre, centre);
        return c;
    }
};

// Zoomed in until it fills the window, such an oval's angular step (one
// pixel's world width) puts hundreds of points in each pixel; the pen skips
// the segments and the runs of steps that stay on a lit pixel: still the
// same pixels as the plain stepping.
TEST_F(BoundedDrawersTest, SmallOvalsZoomedInKeepTheirPixels) {
    for (const SmallOval& k : {SmallOval{1e-3L, 1e-3L, 0.0L}, SmallOval{1e-3L, 4e-4L, 0.7L},
                               SmallOval{2e-3L, 1e-3L, -2.1L}}) {
        SCOPED_TRACE(testing::Message() << "a " << double(k.SemiA) << " b " << double(k.SemiB));
        WorldPoint centre;
        const CurveSlot c = k.Slot(centre);
        for (const Real scale : {2.5L, 1.2L}) {
            SetView(centre, scale * k.SemiA, 1.0L);
            EXPECT_EQ(Drawn(c, false), Drawn(c, true));
        }
    }
}

// The same and smaller ones, whose plain stepping walks up to 1e12 points
// (billions in each pixel, where a step moves the point less than a unit in
// the last place): the count stays within a few evaluations per lit pixel.
TEST_F(BoundedDrawersTest, SmallOvalsZoomedInEvaluateABoundedCount) {
    const std::uint64_t bound =
        8 * static_cast<std::uint64_t>(Panels.Panel[2].Width + Panels.Panel[2].Height) + 16;
    for (const SmallOval& k : {SmallOval{1e-3L, 1e-3L, 0.0L}, SmallOval{1e-3L, 4e-4L, 0.7L},
                               SmallOval{1e-6L, 1e-6L, 0.0L}, SmallOval{1e-6L, 3e-7L, 1.3L},
                               SmallOval{2e-6L, 1e-6L, -2.1L}, SmallOval{1e-9L, 1e-9L, 0.4L},
                               SmallOval{1e-9L, 4e-10L, 0.7L}}) {
        SCOPED_TRACE(testing::Message() << "a " << double(k.SemiA) << " b " << double(k.SemiB));
        WorldPoint centre;
        const CurveSlot c = k.Slot(centre);
        for (const Real scale : {2.5L, 1.2L, 0.3L}) {
            SetView(centre, scale * k.SemiA, 1.0L);
            SetFrame(c.Angle);
            const std::uint64_t before = Plot.PointsEvaluated;
            PlotCurve(c);
            EXPECT_LE(Plot.PointsEvaluated - before, bound);
        }
    }
}

// Where a step moves the point less than a unit in the last place, rounding
// makes the points flicker across a pixel's edge, and the pen skips runs of
// steps that stay in the lit pixel and the one beside it. Against the same
// walk without skipping (the ranges are checked against the plain stepping
// above): an oval 1e-3 wide about 1000 seen through a window 1e-11 wide, on
// its side and at its turns, and hyperbolas zoomed far out, whose steps
// near the centre crowd into a few pixels.
TEST_F(BoundedDrawersTest, SkippedRunsKeepThePixelsOfTheWalk) {
    const auto compare = [&](const CurveSlot& c, WorldPoint centre, Real halfWidth) {
        SetView(centre, halfWidth, 1.0L);
        Plot.SkipRuns = false;
        const std::vector<std::uint8_t> want = Drawn(c, false);
        Plot.SkipRuns = true;
        const std::uint64_t before = Plot.PointsEvaluated;
        const std::vector<std::uint8_t> got = Drawn(c, false);
        const std::uint64_t skipping = Plot.PointsEvaluated - before;
        int lit = 0;
        for (const std::uint8_t p : want) lit += p != 0;
        EXPECT_GT(lit, 50);
        EXPECT_EQ(want, got) << "half width " << double(halfWidth) << " centre ("
                             << double(centre.x) << ", " << double(centre.y) << ")";
        return skipping;
    };
    CurveSlot oval{};
    oval.Kind = KindEllipse;
    oval.Centre = WorldPoint{1000.0L, -0.5L};
    oval.SemiA = 1e-3L;
    oval.SemiB = 4e-4L;
    for (const Real angle : {0.0L, 0.7L}) {
        oval.Angle = angle;
        // s = 0 and pi/2 are where the unturned oval's coordinates turn.
        for (const Real s : {0.0L, 1.5707963267948966192L, 1.0L, 4.0L}) {
            SCOPED_TRACE(testing::Message() << "angle " << double(angle) << " s " << double(s));
            for (const Real halfWidth : {1e-11L, 3e-12L}) {
                // Off the pixel grid by a fraction of a pixel, lest the curve
                // run along a pixel's edge.
                const WorldPoint on = PointOf(oval, s);
                const Real pixel = 2 * halfWidth / Panels.Panel[2].Width;
                const std::uint64_t n =
                    compare(oval, {on.x + 0.31L * pixel, on.y - 0.27L * pixel}, halfWidth);
                // A pixel 2e-14 wide is 200 units in the last place of 1000:
                // a few evaluations per pixel, more where the curve passes
                // near a pixel's corner. The walk without skipping takes a
                // million.
                if (halfWidth > 5e-12L) {
                    EXPECT_LT(n, 64u * (Panels.Panel[2].Width + Panels.Panel[2].Height));
                }
            }
        }
    }
    std::mt19937_64 rng(41);
    for (int i = 0; i < 12; ++i) {
        const CurveSlot h = RandomCurve(KindHyperbola, rng);
        for (const Real halfWidth : {5e5L, 5e8L}) compare(h, Origin, halfWidth);
    }
}

} // namespace
