// The two demonstrations: the string tracing read back from screenshots the
// key script takes while it runs (wait:MS lets it run, snap:FILE takes the
// screen with the segments on it), and the reflection rays of a parabola.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/colour_roles.h"
#include "common/real.h"
#include "curves/curve_list.h"
#include "curves/plotting.h"
#include "graphwin/world_window.h"
#include "platform/platform.h"
#include "tests/constructions/extras_screen.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_dir.h"
#include "ui/messages.h"
#include "ui/panels.h"

namespace {

using namespace extras_test;

const Coefficients Ellipse{1.0L / 16, 0, 1.0L / 12, 0, 0, -1};
const Coefficients Parabola{1, 0, 0, 0, -1, 0};
const Real Root12 = std::sqrt(12.0L);
const WorldPoint F1{2, 0};
const WorldPoint F2{-2, 0};

class TraceTest : public ::testing::Test {
  protected:
    std::string Snap(const std::string& name) const {
        return (dir_.Path() / (name + ".png")).string();
    }
    // The script with every {name} replaced by snap:<dir>/name.png.
    std::string Script(std::string s) const {
        for (auto at = s.find('{'); at != std::string::npos; at = s.find('{')) {
            const auto end = s.find('}', at);
            s.replace(at, end + 1 - at, "snap:" + Snap(s.substr(at + 1, end - at - 1)));
        }
        return s;
    }

  private:
    TempDir dir_;
};

// The world points of the pixels of a screenshot that differ from the
// background inside the graph window's frame.
std::vector<WorldPoint> InkOf(const std::string& png) {
    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t> rgb = ReadPngRgb(png, width, height);
    EXPECT_FALSE(rgb.empty()) << png;
    std::vector<WorldPoint> ink;
    if (rgb.empty()) return ink;
    const PanelRec& p = Panels.Panel[Panels.CurrentWindow];
    const GraphWindowRec& w = CurrentGraphWindow();
    const WindowBoundsRec& b = Graph.WindowBounds;
    const std::uint32_t paper = ColourRGB(0);
    for (int y = p.Inner.y1 + 1; y < p.Inner.y2; ++y)
        for (int x = p.Inner.x1 + 1; x < p.Inner.x2; ++x) {
            if (rgb[static_cast<std::size_t>(y * width + x)] == paper) continue;
            const Real sx = x - p.Outer.x1;
            const Real sy = y - p.Outer.y1;
            ink.push_back({b.XMin + sx * 2 * w.HalfWidth / p.Width,
                           b.YMax - sy * 2 * w.HalfHeight / p.Height});
        }
    return ink;
}

Real Dist(const WorldPoint& a, const WorldPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Real DistToSegment(const WorldPoint& p, const WorldPoint& a, const WorldPoint& b) {
    const Real dx = b.x - a.x;
    const Real dy = b.y - a.y;
    Real t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return Dist(p, {a.x + t * dx, a.y + t * dy});
}

// What one frame of the trace shows: the pencil is the ink point farthest
// along the string (no point of the two segments is farther from both foci
// together), and every ink point lies on one of the two segments.
struct TraceFrame {
    WorldPoint Pencil;
    Real Length;     // |F1 P| + |F2 P|
    Real Stray;      // the largest distance of an ink point from both segments
    std::size_t Ink; // pixels lit
};

TraceFrame ReadFrame(const std::string& png) {
    const std::vector<WorldPoint> ink = InkOf(png);
    TraceFrame f{{0, 0}, 0, 0, ink.size()};
    for (const WorldPoint& p : ink) {
        const Real len = Dist(p, F1) + Dist(p, F2);
        if (len > f.Length) {
            f.Length = len;
            f.Pencil = p;
        }
    }
    for (const WorldPoint& p : ink) {
        const Real d = std::fmin(DistToSegment(p, F1, f.Pencil), DistToSegment(p, F2, f.Pencil));
        f.Stray = std::fmax(f.Stray, d);
    }
    return f;
}

// Two pixels of the window in world units.
Real TwoPixels() {
    return 4 * CurrentGraphWindow().HalfWidth / Panels.Panel[Panels.CurrentWindow].Width;
}

void KeepEllipse() {
    KeepEquation(Ellipse);
}

TEST_F(TraceTest, PencilStartsAtTheMinorVertexAndRunsTowardsFourZero) {
    RunExtras(Script("T {a} wait:520 {b} wait:520 {c} Esc"), KeepEllipse);
    ASSERT_GT(Graph.WindowBounds.YMax, Root12 + 0.1L);
    const TraceFrame a = ReadFrame(Snap("a"));
    const TraceFrame b = ReadFrame(Snap("b"));
    const TraceFrame c = ReadFrame(Snap("c"));
    const Real tol = TwoPixels();
    EXPECT_NEAR(static_cast<double>(a.Pencil.x), 0, static_cast<double>(tol));
    EXPECT_NEAR(static_cast<double>(a.Pencil.y), static_cast<double>(Root12),
                static_cast<double>(tol));
    EXPECT_GT(b.Pencil.x, a.Pencil.x + 0.3L);
    EXPECT_GT(c.Pencil.x, b.Pencil.x + 0.3L);
    EXPECT_LT(c.Pencil.y, b.Pencil.y);
    for (const TraceFrame* f : {&a, &b, &c}) {
        EXPECT_NEAR(static_cast<double>(f->Length), 8, static_cast<double>(2 * tol));
        EXPECT_LT(f->Stray, tol);
        EXPECT_GT(f->Ink, 300u);
    }
}

TEST_F(TraceTest, WhileItRunsTheAxesAreHiddenAndTheHintShows) {
    RunExtras("T wait:300", KeepEllipse);
    EXPECT_EQ(MessageLine(), "P=pause   Esc=quit");
    EXPECT_EQ(GraphPixelAt({-4.5L, 0}), 0);
    EXPECT_EQ(GraphPixelAt({0, -2}), 0);
}

TEST_F(TraceTest, EscLeavesTheWindowAsItWasFound) {
    RunExtras("", KeepEllipse);
    const std::vector<std::uint8_t> idle = ScreenPixels();
    for (const char* keys :
         {"T Esc", "T wait:300 Esc", "T wait:100 P wait:100 Esc", "T wait:100 P Alt-M Esc"}) {
        SCOPED_TRACE(keys);
        RunExtras(keys, KeepEllipse);
        EXPECT_EQ(ScreenPixels(), idle);
        EXPECT_EQ(MessageLine(), "");
        EXPECT_EQ(MenuTitle(), "Extras");
    }
}

// Over a drawn ellipse the segments go as well; the axes drawn again cover
// the few curve pixels where the ellipse crosses them or their ticks.
TEST_F(TraceTest, OverADrawnCurveOnlyTheAxesPixelsChange) {
    const auto drawn = [] {
        KeepEllipse();
        DrawCurve(1);
    };
    RunExtras("", drawn);
    const std::vector<std::uint8_t> idle = ScreenPixels();
    RunExtras("T wait:300 Esc", drawn);
    const std::vector<std::uint8_t> after = ScreenPixels();
    int changed = 0;
    for (std::size_t i = 0; i < idle.size(); ++i) {
        if (after[i] == idle[i]) continue;
        ++changed;
        EXPECT_EQ(idle[i], Curves.CurveList[1].Colour);
        EXPECT_EQ(after[i], ColourRoles.TitleColour);
    }
    EXPECT_LT(changed, 40);
}

TEST_F(TraceTest, SpeedKeys) {
    const struct {
        const char* keys;
        int delay;
    } cases[] = {
        {"", 51},  {"+ + + + + + + + + +", 1}, {"+ + + + + + + + + + + +", 1}, {"Up Up", 41},
        {"-", 56}, {"Down - Down", 66},        {"+ + + + + + + + + + - +", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunExtras(std::string("T ") + c.keys + " Esc", KeepEllipse);
        EXPECT_EQ(Messages.AnimationDelay, c.delay);
    }
}

// The pace is AnimationDelay alone: the pencil's place after one second of
// the clock counts the steps. The density is raised so that a thousand steps
// stay within one turn; t runs down from pi/2 (clockwise).
TEST_F(TraceTest, OneSecondHoldsAsManyStepsAsTheDelayAllows) {
    for (const int delay : {1, 10, 51}) {
        SCOPED_TRACE(delay);
        RunMainMenu(Script("Ctrl-D D 8 Enter Esc E T wait:1000 {a} Esc"), [delay] {
            KeepEllipse();
            Messages.AnimationDelay = static_cast<std::uint16_t>(delay);
        });
        const TraceFrame a = ReadFrame(Snap("a"));
        Real t = std::atan2(a.Pencil.y / Root12, a.Pencil.x / 4);
        if (t > Constants.HalfPi + 0.05L) t -= 2 * std::acos(-1.0L);
        // The snap comes at the key look of the step whose delay reached the
        // second; its segments were drawn one step after the start.
        const Real steps = (Constants.HalfPi - t) / Graph.PlotStep + 1;
        const int expected = (1000 + delay - 1) / delay;
        EXPECT_NEAR(static_cast<double>(steps), expected, 3) << "PlotStep " << Graph.PlotStep;
        RecordProperty("steps_at_" + std::to_string(delay) + "ms",
                       std::to_string(std::lround(static_cast<double>(steps))));
    }
}

TEST_F(TraceTest, ReversalHoldsForTheNextTrace) {
    const struct {
        const char* keys;
        bool forward;
    } cases[] = {{"Space", true}, {"S", true}, {"s", true}, {"Space S", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunExtras(Script(std::string("T ") + c.keys + " Esc T {a} wait:520 {b} Esc"), KeepEllipse);
        EXPECT_EQ(Messages.AnimationForward, c.forward);
        const TraceFrame a = ReadFrame(Snap("a"));
        const TraceFrame b = ReadFrame(Snap("b"));
        // Counter-clockwise from the top runs towards (-4, 0).
        if (c.forward) {
            EXPECT_LT(b.Pencil.x, a.Pencil.x - 0.3L);
        } else {
            EXPECT_GT(b.Pencil.x, a.Pencil.x + 0.3L);
        }
    }
}

TEST_F(TraceTest, PauseHoldsTheSegmentsUntilPAgain) {
    RunExtras(Script("T wait:260 P {a} wait:1000 {b} P wait:260 {c} Esc"), KeepEllipse);
    int w = 0;
    int h = 0;
    const auto a = ReadPngRgb(Snap("a"), w, h);
    const auto b = ReadPngRgb(Snap("b"), w, h);
    const auto c = ReadPngRgb(Snap("c"), w, h);
    EXPECT_EQ(a, b);
    EXPECT_NE(b, c);
    const TraceFrame fa = ReadFrame(Snap("a"));
    const TraceFrame fc = ReadFrame(Snap("c"));
    EXPECT_GT(fa.Ink, 300u);
    EXPECT_NEAR(static_cast<double>(fa.Length), 8, static_cast<double>(2 * TwoPixels()));
    EXPECT_GT(fc.Pencil.x, fa.Pencil.x + 0.1L);
}

// The reflection on y = x^2: colour-0 background, CurveColour dots.
int DotsInColumn(Real x, Real above) {
    SelectPanel(Panels.CurrentWindow);
    const int sx = ScreenX(x);
    const int top = ScreenY(above);
    int n = 0;
    for (int sy = 0; sy < top; ++sy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Real wx = Graph.WindowBounds.XMin +
                            (sx + dx) * 2 * CurrentGraphWindow().HalfWidth / Panels.Width;
            const Real wy =
                Graph.WindowBounds.YMax - sy * 2 * CurrentGraphWindow().HalfHeight / Panels.Height;
            n += GraphPixelAt({wx, wy}) == ColourRoles.CurveColour;
        }
    return n;
}

TEST(ReflectionTest, RaysFromTheFocusAndParallelToTheAxis) {
    RunExtras("R", [] {
        KeepEquation(Parabola);
        WidenWindow(10);
    });
    EXPECT_EQ(MessageLine(), "");
    EXPECT_EQ(GraphPixelAt({0, 0.25L}), ColourRoles.CurveColour);
    const Real ds = 4 * Graph.PlotStep;
    // The first pair beside the vertex and a pair farther out: dots all the
    // way up from the parabola.
    for (const Real x : {5 * ds, -5 * ds, 10 * ds, -10 * ds, 15 * ds, -15 * ds}) {
        const Real dots = (Graph.WindowBounds.YMax - x * x - 0.5L) / ds;
        EXPECT_GT(DotsInColumn(x, x * x + 0.5L), dots * 0.8L) << x;
    }
    // No dot outside the parabola (a pixel's play allowed).
    SelectPanel(Panels.CurrentWindow);
    const Real px = 2 * CurrentGraphWindow().HalfWidth / Panels.Width;
    const Real py = 2 * CurrentGraphWindow().HalfHeight / Panels.Height;
    int dots = 0;
    for (int sy = 0; sy <= Panels.Height; ++sy)
        for (int sx = 0; sx <= Panels.Width; ++sx) {
            const Real x = Graph.WindowBounds.XMin + sx * px;
            const Real y = Graph.WindowBounds.YMax - sy * py;
            if (GraphPixelAt({x, y}) != ColourRoles.CurveColour) continue;
            ++dots;
            const Real near = std::fmax(std::fabs(x) - px, 0);
            EXPECT_GE(y + py, near * near) << x << ", " << y;
        }
    EXPECT_GT(dots, 300);
}

TEST(ReflectionTest, VertexPairOnlyWithAFocalLengthOfTwoDotSteps) {
    const struct {
        Real half;
        bool vertexRay;
    } cases[] = {{10, false}, {5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.half));
        RunExtras("R", [&c] {
            KeepEquation(Parabola);
            WidenWindow(c.half);
        });
        const bool wide = 0.25L >= 2 * 4 * Graph.PlotStep;
        EXPECT_EQ(wide, c.vertexRay);
        EXPECT_EQ(DotsInColumn(0, 1) > 10, c.vertexRay);
    }
}

TEST(ReflectionTest, NothingWhenTheVertexIsOutside) {
    for (const Real f : {20.0L, -20.0L}) {
        SCOPED_TRACE(static_cast<double>(f));
        const auto keep = [f] { KeepEquation({1, 0, 0, 0, -1, f}); };
        RunExtras("", keep);
        const std::vector<std::uint8_t> idle = ScreenPixels();
        RunExtras("R", keep);
        EXPECT_EQ(ScreenPixels(), idle);
    }
}

// A very flat parabola has its focus far above the window; the rays still
// end, and the dots near the window are drawn.
TEST(ReflectionTest, FarFocusEnds) {
    RunExtras("R", [] { KeepEquation({1e-12L, 0, 0, 0, -1, 0}); });
    ASSERT_EQ(Curves.CurveList[1].Kind, KindParabola);
    EXPECT_GT(DotsInColumn(5 * 4 * Graph.PlotStep, 0.1L), 20);
}

} // namespace
