// Curves drawn into the graph panel of a 640x480 VGA screen, checked pixel by
// pixel against their equations, plus erasing, the kinds that draw nothing
// and data that must not keep a drawer running.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "common/colour_roles.h"
#include "common/message.h"
#include "common/real_maths.h"
#include "curves/curve_list.h"
#include "curves/geometry.h"
#include "curves/plotting.h"
#include "graphwin/axes.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "tests/support/screen_reader.h"
#include "ui/panels.h"

namespace {

constexpr Real Inf = std::numeric_limits<Real>::infinity();
constexpr Real NaN = std::numeric_limits<Real>::quiet_NaN();

// A point of the curve under test in world coordinates, for parameter s.
using Sampler = std::function<WorldPoint(Real s)>;

// Turns a curve-frame point by angle, as the drawers' frame does.
WorldPoint Turn(Real angle, Real u, Real v) {
    return WorldPoint{u * std::cos(angle) - v * std::sin(angle),
                      u * std::sin(angle) + v * std::cos(angle)};
}

class PlottingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless(""));
        StartGraphics(VGA, 2); // panel 2: 455 x 463 pixels
        SetWindowDefaults();   // the windows of this layout
        ClearAndRedrawAxes();
        Pending.PendingMessage = 0;
    }

    static const PanelRec& Panel() { return Panels.Panel[2]; }
    static int PanelPixel(int x, int y) {
        const FrameView f = CurrentFrame();
        return f.pixels[(y + Panel().Outer.y1) * f.width + x + Panel().Outer.x1];
    }
    static std::vector<std::uint8_t> PanelPixels() {
        std::vector<std::uint8_t> v;
        for (int y = 0; y <= Panel().Height; ++y)
            for (int x = 0; x <= Panel().Width; ++x) v.push_back(PanelPixel(x, y));
        return v;
    }
    static int CountColour(int colour) {
        int n = 0;
        for (const std::uint8_t p : PanelPixels()) n += p == colour;
        return n;
    }
    // Unrounded pixel position of a world point.
    static Real PixelX(Real x) {
        return (x - Graph.WindowBounds.XMin) * 0.5L * Panel().Width /
               CurrentGraphWindow().HalfWidth;
    }
    static Real PixelY(Real y) {
        return (Graph.WindowBounds.YMax - y) * 0.5L * Panel().Height /
               CurrentGraphWindow().HalfHeight;
    }

    // Every pixel in the curve colour lies within one pixel (in x and in y)
    // of the curve, and every point of the curve well inside the panel has a
    // lit pixel within reach pixels. The hyperbola's parameter step is fixed,
    // not tied to pixels: its chords leave the curve by up to two pixels, and
    // its last visible point may lie several pixels before the panel edge,
    // so it is checked with a wider reach and margin.
    static void ExpectOnCurve(const Sampler& curve, Real s0, Real s1, const char* what,
                              int reach = 1, int margin = 3) {
        const int colour = ColourRoles.CurveColour;
        const int w = Panel().Width;
        const int h = Panel().Height;
        std::vector<bool> near((w + 1) * (h + 1), false);
        std::vector<bool> lit((w + 1) * (h + 1), false);
        for (int y = 0; y <= h; ++y)
            for (int x = 0; x <= w; ++x) lit[y * (w + 1) + x] = PanelPixel(x, y) == colour;
        const int samples = 200000;
        int covered = 0;
        int inside = 0;
        for (int i = 0; i <= samples; ++i) {
            const WorldPoint p = curve(s0 + (s1 - s0) * i / samples);
            const Real tx = PixelX(p.x);
            const Real ty = PixelY(p.y);
            if (!(tx > -2 && tx < w + 2 && ty > -2 && ty < h + 2)) continue;
            for (int y = static_cast<int>(std::ceil(ty - 1.05L)); y <= ty + 1.05L; ++y)
                for (int x = static_cast<int>(std::ceil(tx - 1.05L)); x <= tx + 1.05L; ++x)
                    if (x >= 0 && x <= w && y >= 0 && y <= h) near[y * (w + 1) + x] = true;
            if (tx > margin && tx < w - margin && ty > margin && ty < h - margin) {
                ++inside;
                bool found = false;
                const int cx = static_cast<int>(std::lround(tx));
                const int cy = static_cast<int>(std::lround(ty));
                for (int y = cy - reach; y <= cy + reach; ++y)
                    for (int x = cx - reach; x <= cx + reach; ++x)
                        if (x >= 0 && x <= w && y >= 0 && y <= h)
                            found = found || lit[y * (w + 1) + x];
                covered += found;
            }
        }
        int litCount = 0;
        int stray = 0;
        for (std::size_t i = 0; i < lit.size(); ++i) {
            litCount += lit[i];
            stray += lit[i] && !near[i];
        }
        EXPECT_GT(litCount, 100) << what;
        EXPECT_EQ(stray, 0) << what << ": lit pixels off the curve";
        EXPECT_GT(inside, 1000) << what;
        EXPECT_EQ(covered, inside) << what << ": points of the curve left undrawn";
    }

    static void SetCurve(CurveKind kind) {
        CurveSlot& c = WorkingCurve;
        c.Kind = kind;
        c.Angle = 0.3L;
        c.Centre = WorldPoint{0.5L, 0.3L};
        c.SemiA = 3.0L;
        c.SemiB = 1.5L;
        switch (kind) {
        case KindCircle: c.SemiB = c.SemiA; break;
        case KindParabola:
            c.Line1 = LineRec{0.5L, 0.2L, -1.0L};
            c.Focus = WorldPoint{-0.5L, -0.2L};
            break;
        case KindLine: c.Line1 = LineRec{1.0L, 2.0L, -1.0L}; break;
        case KindParallelLines:
            c.Line1 = LineRec{1.0L, 0.0L, -1.0L};
            c.Line2 = LineRec{1.0L, 0.0L, 1.0L};
            break;
        case KindCrossingLines:
            c.Line1 = LineRec{1.0L, 1.0L, 0.0L};
            c.Line2 = LineRec{1.0L, -1.0L, 0.0L};
            break;
        default: break;
        }
    }
};

TEST_F(PlottingTest, CirclesAndEllipsesLieOnTheirEquations) {
    SetCurve(KindCircle);
    DrawCurve(0);
    // A circle is drawn about its centre turned into the world.
    const WorldPoint centre = Turn(0.3L, 0.5L, 0.3L);
    ExpectOnCurve(
        [&](Real s) {
            return WorldPoint{centre.x + 3 * std::cos(s), centre.y + 3 * std::sin(s)};
        },
        0, 2 * Pi, "circle");

    ClearAndRedrawAxes();
    SetCurve(KindEllipse);
    WorkingCurve.SemiA = 4.0L;
    WorkingCurve.SemiB = 2.0L;
    WorkingCurve.Angle = 0.5L;
    DrawCurve(0);
    ExpectOnCurve([](Real s) { return Turn(0.5L, 0.5L + 4 * std::cos(s), 0.3L + 2 * std::sin(s)); },
                  0, 2 * Pi, "ellipse");
}

TEST_F(PlottingTest, ParabolasAndLinesLieOnTheirEquations) {
    SetCurve(KindParabola);
    DrawCurve(0);
    ExpectOnCurve([](Real v) { return Turn(0.3L, (0.5L * v + 0.2L) * v - 1.0L, v); }, -8, 8,
                  "parabola");

    ClearAndRedrawAxes();
    SetCurve(KindLine);
    DrawCurve(0);
    ExpectOnCurve([](Real v) { return Turn(0.3L, 1.0L - 2.0L * v, v); }, -10, 10, "line");
}

TEST_F(PlottingTest, HyperbolaBranchesLieOnTheCurveAndAreNotJoined) {
    SetCurve(KindHyperbola);
    WorkingCurve.SemiA = 1.0L;
    WorkingCurve.SemiB = 0.5L;
    DrawCurve(0);
    ExpectOnCurve(
        [](Real s) {
            const Real side = s < 0 ? -1.0L : 1.0L;
            const Real t = s < 0 ? s + 5 : s - 5;
            return Turn(0.3L, 0.5L + side * std::cosh(t), 0.3L + 0.5L * std::sinh(t));
        },
        -10, 10, "hyperbola", 2, 16);

    // Branch ends inside the window: the right branch ends at about (3.7, 3.7),
    // the left one starts at (-3.7, -3.7). A joining segment would cross the
    // gap between the vertices at +-0.05 (2.3 pixels from the centre column).
    ClearAndRedrawAxes();
    WorkingCurve.Kind = KindHyperbola;
    WorkingCurve.Angle = 0.0L;
    WorkingCurve.Centre = Origin;
    WorkingCurve.SemiA = 0.05L;
    WorkingCurve.SemiB = 0.05L;
    DrawCurve(0);
    int left = 0;
    int right = 0;
    int gap = 0;
    const int centre = ScreenX(0.0L);
    for (int y = 0; y <= Panel().Height; ++y)
        for (int x = 0; x <= Panel().Width; ++x) {
            if (PanelPixel(x, y) != ColourRoles.CurveColour) continue;
            if (x < centre - 1) ++left;
            if (x > centre + 1) ++right;
            if (std::abs(x - centre) <= 1) ++gap;
        }
    EXPECT_GT(left, 100);
    EXPECT_GT(right, 100);
    EXPECT_EQ(gap, 0);
}

TEST_F(PlottingTest, EraseModeDrawsEveryKindInColourZero) {
    const int title = ColourRoles.TitleColour;
    for (const CurveKind kind : {KindCircle, KindEllipse, KindHyperbola, KindParabola, KindLine,
                                 KindParallelLines, KindCrossingLines, KindPoint}) {
        ClearAndRedrawAxes();
        SetCurve(kind);
        DrawCurve(0);
        ASSERT_GT(CountColour(ColourRoles.CurveColour), 0) << int(kind);
        EraseWorkingCurve();
        EXPECT_FALSE(Curves.EraseMode);
        int other = 0;
        for (const std::uint8_t p : PanelPixels()) other += p != 0 && p != title;
        EXPECT_EQ(other, 0) << int(kind);
    }
}

TEST_F(PlottingTest, APointIsOnePixelInTheCurveColour) {
    SetCurve(KindPoint);
    WorkingCurve.Angle = 0.0L;
    WorkingCurve.Centre = WorldPoint{1.0L, 1.0L};
    DrawCurve(0);
    EXPECT_EQ(CountColour(ColourRoles.CurveColour), 1);
    EXPECT_EQ(PanelPixel(ScreenX(1.0L), ScreenY(1.0L)), ColourRoles.CurveColour);
}

TEST_F(PlottingTest, EmptyGraphAndWholePlanePostTheirMessagesOnly) {
    const std::vector<std::uint8_t> before = PanelPixels();
    const struct {
        CurveKind kind;
        MessageCode message;
    } cases[] = {{KindEmpty, MsgNothingToShow}, {KindPlane, MsgFillsPlane}};
    for (const auto& c : cases) {
        Pending.PendingMessage = 0;
        WorkingCurve.Kind = c.kind;
        DrawCurve(0);
        EXPECT_EQ(Pending.PendingMessage, c.message) << int(c.kind);
        EXPECT_EQ(PanelPixels(), before) << int(c.kind);
    }
}

TEST_F(PlottingTest, ALineWithoutANormalDrawsNothing) {
    const std::vector<std::uint8_t> before = PanelPixels();
    WorkingCurve.Kind = KindLine;
    WorkingCurve.Line1 = LineRec{9e-18L, -9e-18L, 1.0L};
    DrawCurve(0);
    EXPECT_EQ(PanelPixels(), before);
    WorkingCurve.Kind = KindLine;
    WorkingCurve.Line1 = LineRec{0.0L, 1.0L, -1.0L}; // v = 1: drawn from u = M to -M
    DrawCurve(0);
    EXPECT_GT(CountColour(ColourRoles.CurveColour), Panel().Width - 5);
}

TEST_F(PlottingTest, AStoredCurveIsLoadedAndDrawnInItsOwnColour) {
    SetCurve(KindCircle);
    KeepCurve();
    const int kept = Curves.CurveList[1].Colour;
    ASSERT_NE(kept, ColourRoles.CurveColour); // KeepCurve moved on to the next colour
    SetCurve(KindLine);
    Panels.Panel[2].AxesDrawn = false;
    OpenPanel(2); // a blank window: DrawCurve gives it its axes first
    DrawCurve(1);
    EXPECT_EQ(WorkingCurve.Kind, KindCircle);
    EXPECT_TRUE(Panels.Panel[2].AxesDrawn);
    EXPECT_GT(CountColour(ColourRoles.TitleColour), 0);
    EXPECT_GT(CountColour(kept), 100);
    EXPECT_EQ(CountColour(ColourRoles.CurveColour), 0);
    EXPECT_EQ(GetColor(), ColourRoles.TextColour);
}

// Data the analysis or a retrieved window can leave: non-finite fields,
// steps that are NaN, zero, negative or infinite, and parameters so large
// that adding the step leaves them unchanged. Each drawing must return.
TEST_F(PlottingTest, EveryDrawerEndsOnDegenerateData) {
    const struct {
        CurveKind kind;
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {KindEllipse, "NaN step", [] { Graph.PlotStep = NaN; }},
        {KindEllipse, "zero step", [] { Graph.PlotStep = 0; }},
        {KindEllipse, "negative step", [] { Graph.PlotStep = -0.01L; }},
        {KindEllipse, "infinite step", [] { Graph.PlotStep = Inf; }},
        {KindCircle, "NaN radius", [] { WorkingCurve.SemiA = NaN; }},
        {KindCircle, "infinite centre", [] { WorkingCurve.Centre.x = Inf; }},
        {KindHyperbola, "far centre", [] { WorkingCurve.Centre.x = 1e25L; }},
        // Found by the key storm: walks of 10^10 steps and more, none in view.
        {KindHyperbola, "centre far enough to step", [] { WorkingCurve.Centre.x = -3e8L; }},
        {KindHyperbola, "thin and far",
         [] {
             WorkingCurve.Centre.y = 4e9L;
             WorkingCurve.SemiB = 1e-3000L;
         }},
        {KindEllipse, "tiny step", [] { Graph.PlotStep = 1e-15L; }},
        // Found by fuzzing the curve file (a view 10^300 wide): the oval's
        // range search counted its periods with a Real that no longer grew.
        {KindEllipse, "huge step", [] { Graph.PlotStep = 4.4e297L; }},
        {KindCircle, "huge step", [] { Graph.PlotStep = 1e4000L; }},
        {KindParabola, "vertex far enough to step", [] { WorkingCurve.Focus.y = -1e12L; }},
        {KindParabola, "tiny step", [] { Graph.PlotStep = 1e-15L; }},
        {KindLine, "nearly along the v axis",
         [] {
             WorkingCurve.Line1 = LineRec{1e-16L, 1.0L, 0.5L};
         }},
        {KindLine, "tiny step", [] { Graph.PlotStep = 1e-15L; }},
        {KindHyperbola, "NaN centre",
         [] {
             WorkingCurve.Centre = WorldPoint{NaN, NaN};
         }},
        {KindHyperbola, "infinite centre", [] { WorkingCurve.Centre.y = -Inf; }},
        {KindHyperbola, "infinite axis", [] { WorkingCurve.SemiA = Inf; }},
        {KindHyperbola, "infinite density", [] { Graph.PlotDensity = Inf; }},
        {KindHyperbola, "NaN density", [] { Graph.PlotDensity = NaN; }},
        {KindParabola, "far vertex above", [] { WorkingCurve.Focus.y = 1e25L; }},
        {KindParabola, "far vertex below", [] { WorkingCurve.Focus.y = -1e25L; }},
        {KindParabola, "NaN vertex", [] { WorkingCurve.Focus.y = NaN; }},
        {KindParabola, "infinite vertex", [] { WorkingCurve.Focus.y = Inf; }},
        {KindParabola, "NaN shape", [] { WorkingCurve.Line1.Cu = NaN; }},
        {KindParabola, "infinite window", [] { Graph.WindowBounds.XMax = Inf; }},
        {KindParabola, "NaN window", [] { Graph.WindowBounds.YMax = NaN; }},
        {KindParabola, "zero step", [] { Graph.PlotStep = 0; }},
        {KindLine, "infinite offset", [] { WorkingCurve.Line1.C0 = Inf; }},
        {KindLine, "NaN normal", [] { WorkingCurve.Line1.Cu = NaN; }},
        {KindLine, "infinite normal", [] { WorkingCurve.Line1.Cv = Inf; }},
        {KindLine, "NaN window", [] { Graph.WindowBounds.YMax = NaN; }},
        {KindLine, "NaN step", [] { Graph.PlotStep = NaN; }},
        {KindCrossingLines, "NaN angle", [] { WorkingCurve.Angle = NaN; }},
        {KindPoint, "NaN point", [] { WorkingCurve.Centre.x = NaN; }},
    };
    for (const auto& c : cases) {
        SetWindowDefaults();
        ClearAndRedrawAxes();
        SetCurve(c.kind);
        c.spoil();
        DrawCurve(0);
        SUCCEED() << c.what;
    }
}

} // namespace
