// One curve of each kind drawn into the graph window of a 640x480 VGA screen
// at density 1, in four views: the default (x from -5 to 5), zoomed in a
// million times on a point of the curve, zoomed out a million times, and a
// default-sized window a million units away (on the curve where the curve
// reaches that far). The cost of a drawing should follow what the window
// shows, not the world: compare each view with the default one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "bench/bench_screen.h"

namespace {

enum View { Default, ZoomIn, ZoomOut, Offset };

// The curves of the plotting tests: centre (0.5, 0.3), turned by 0.3.
void SetCurve(CurveKind kind) {
    CurveSlot& c = WorkingCurve;
    c = CurveSlot{};
    c.Kind = kind;
    c.Angle = 0.3L;
    c.Centre = WorldPoint{0.5L, 0.3L};
    c.SemiA = kind == KindHyperbola ? 1.0L : 4.0L;
    c.SemiB = kind == KindCircle ? c.SemiA : kind == KindHyperbola ? 0.5L : 2.0L;
    c.Line1 = kind == KindParabola ? LineRec{0.5L, 0.2L, -1.0L} : LineRec{1.0L, 2.0L, -1.0L};
    c.Focus = WorldPoint{-0.5L, -0.2L};
}

// A world point of the working curve: near the origin, or about 1e6 away.
WorldPoint PointOnCurve(bool far) {
    const CurveSlot& c = WorkingCurve;
    WorldPoint p{};
    switch (c.Kind) {
    case KindCircle:
    case KindEllipse:
        p = {c.Centre.x + c.SemiA * std::cos(1.0L), c.Centre.y + c.SemiB * std::sin(1.0L)};
        break;
    case KindHyperbola: {
        const Real t = far ? 14.5L : 0.5L;
        p = {c.Centre.x + c.SemiA * std::cosh(t), c.Centre.y + c.SemiB * std::sinh(t)};
        break;
    }
    case KindParabola: {
        const Real v = far ? 1414.0L : 1.0L;
        p = {(c.Line1.Cu * v + c.Line1.Cv) * v + c.Line1.C0, v};
        break;
    }
    default: {
        const Real v = far ? 1e6L : 1.0L; // u = -(Cv v + C0) / Cu
        p = {-(c.Line1.Cv * v + c.Line1.C0) / c.Line1.Cu, v};
        break;
    }
    }
    SetFrame(c.Angle);
    ToWorld(p, p);
    if (far && (c.Kind == KindCircle || c.Kind == KindEllipse)) p = WorldPoint{1e6L, 0.0L};
    return p;
}

void SetView(View view) {
    GraphWindowRec& w = Graph.GraphWindow[2];
    w.ViewCentre = Origin;
    w.HalfWidth = 5.0L;
    if (view == ZoomIn) {
        w.ViewCentre = PointOnCurve(false);
        w.HalfWidth = 5e-6L;
    } else if (view == ZoomOut) {
        w.HalfWidth = 5e6L;
    } else if (view == Offset) {
        w.ViewCentre = PointOnCurve(true);
    }
    RecomputeWindow();
    ClearViewPort();
    Panels.Panel[2].AxesDrawn = true; // no axes: their ticks are not what is measured
}

void BM_CurveInView(benchmark::State& state, CurveKind kind, View view) {
    if (!StartBenchScreen()) {
        state.SkipWithError("headless back-end did not start");
        return;
    }
    SetCurve(kind);
    SetView(view);
    DrawWorkingCurveTimed(state);
    const FrameView f = CurrentFrame();
    int lit = 0;
    for (int i = 0; i < f.width * f.height; ++i) lit += f.pixels[i] == ColourRoles.CurveColour;
    state.counters["lit"] = lit;
}

#define VIEWS(name, kind)                                                                          \
    BENCHMARK_CAPTURE(BM_CurveInView, name##_default, kind, Default)                               \
        ->Unit(benchmark::kMicrosecond);                                                           \
    BENCHMARK_CAPTURE(BM_CurveInView, name##_zoom_in_1e6, kind, ZoomIn)                            \
        ->Unit(benchmark::kMicrosecond);                                                           \
    BENCHMARK_CAPTURE(BM_CurveInView, name##_zoom_out_1e6, kind, ZoomOut)                          \
        ->Unit(benchmark::kMicrosecond);                                                           \
    BENCHMARK_CAPTURE(BM_CurveInView, name##_offset_1e6, kind, Offset)                             \
        ->Unit(benchmark::kMicrosecond)

VIEWS(circle, KindCircle);
VIEWS(ellipse, KindEllipse);
VIEWS(hyperbola, KindHyperbola);
VIEWS(parabola, KindParabola);
VIEWS(line, KindLine);

} // namespace
