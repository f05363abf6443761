// Curves drawn at plotting densities 1, 1e4 and 1e5 into the graph window of
// a 640x480 VGA screen, on the headless back-end: one of each kind in the
// default view, the large, small and far curves and views where the drawing
// used to skip the window, and fifty kept curves. The cost of one curve
// should stay under 5 ms and of fifty at density 1e5 under 100 ms.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_screen.h"
#include "curves/analysis.h"
#include "graphwin/axes.h"

namespace {

struct Case {
    Real coef[6];      // the equation, analysed; all 0 for the tiny circle
    WorldPoint centre; // the view's centre
    Real halfWidth;    // and half width
};

// clang-format off
const Case Cases[] = {
    {{1, 0, 1, 0, 0, -8.41L}, {0, 0}, 5},                   // 0 the start circle
    {{1, 0.5L, 3, -1, 2, -9}, {0, 0}, 5},                   // 1 an ellipse
    {{1, 0, -1, 0, 0, -1}, {0, 0}, 5},                      // 2 x2 - y2 = 1
    {{1, 0, 0, 0, -1, 0}, {0, 0}, 5},                       // 3 y = x2
    {{0, 0, 0, 2, 3, -6}, {0, 0}, 5},                       // 4 a line
    {{1, 0, -1, 0, 0, 0}, {0, 0}, 5},                       // 5 two crossing lines
    {{1e-6L, 0, 1, 0, 0, -1}, {0, 0}, 5},                   // 6 x2/1e6 + y2 = 1
    {{-1e-6L, 0, 1, 0, 0, -1}, {0, 0}, 5},                  // 7 y2 - x2/1e6 = 1
    {{1, 0, 1, -2000, 0, 0}, {0, 0}, 5},                    // 8 radius 1000 through 0
    {{1, 0, -1, 0, 0, -1}, {1, 0}, 0.05L},                  // 9 x2 - y2 = 1 at its vertex, zoomed 100
    {{1, 0, -1, 0, 0, -1}, {3.76L, 3.63L}, 0.5L},           // 10 the same seen 1 wide on its arm
    {{1, 0, 0, 0, -1, 0}, {1000, 1e6L}, 5},                 // 11 y = x2 far out
    {{0, 0, 0, 0, 0, 0}, {0, 0}, 5},                        // 12 circle 2e-9 across at x = 1e6
    {{0, 0, 0, 0, 0, 0}, {1e6L, 0}, 5e-9L},                 // 13 the same, zoomed onto it
};
// clang-format on

void SetCase(const Case& c, Real density) {
    if (c.coef[0] == 0 && c.coef[3] == 0 && c.coef[4] == 0) {
        WorkingCurve = CurveSlot{};
        WorkingCurve.Kind = KindCircle;
        WorkingCurve.Centre = {1e6L, 0};
        WorkingCurve.SemiA = WorkingCurve.SemiB = 1e-9L;
    } else {
        for (int i = 0; i < 6; ++i) WorkingCurve.Coef[i + 1] = c.coef[i];
        AnalyseEquation(WorkingCurve);
    }
    GraphWindowRec& w = Graph.GraphWindow[2];
    w.ViewCentre = c.centre;
    w.HalfWidth = c.halfWidth;
    Graph.PlotDensity = density;
    RecomputeWindow();
    ClearViewPort();
    Panels.Panel[2].AxesDrawn = true; // no axes: their ticks are not what is measured
}

void BM_CurveAtDensity(benchmark::State& state) {
    if (!StartBenchScreen()) {
        state.SkipWithError("headless back-end did not start");
        return;
    }
    const Case& c = Cases[state.range(0)];
    SetCase(c, static_cast<Real>(state.range(1)));
    DrawWorkingCurveTimed(state);
    // Pixels of the curve's colour in the graph panel: 0 when the curve was missed.
    const FrameView f = CurrentFrame();
    const PixelRect r = Panels.Panel[2].Outer;
    int lit = 0;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x)
            lit += f.pixels[y * f.width + x] == ColourRoles.CurveColour;
    state.counters["lit"] = lit;
}
BENCHMARK(BM_CurveAtDensity)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 13, 1), {1, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

// Fifty kept curves, ten of each drawable kind spread over the window, at
// density 1e5.
void BM_FiftyCurvesAtDensity(benchmark::State& state) {
    if (!StartBenchScreen()) {
        state.SkipWithError("headless back-end did not start");
        return;
    }
    for (int i = 0; i < MaxCurves; ++i) {
        const Real f = static_cast<Real>(i % 10) * 0.3L;
        const Real eq[5][6] = {{1, 0, 1, -f, f, -4},
                               {1, f, 3, -1, f, -9},
                               {1, f, -1, 0, f, -1},
                               {1, 0, 0, f, -1, -f},
                               {f, 1, -1, 1, -f, -1}};
        for (int k = 0; k < 6; ++k) WorkingCurve.Coef[k + 1] = eq[i / 10][k];
        AnalyseEquation(WorkingCurve);
        KeepCurve();
    }
    Graph.PlotDensity = static_cast<Real>(state.range(0));
    RecomputeWindow();
    ClearAndRedrawAxes();
    for (auto _ : state) {
        for (int n = 1; n <= MaxCurves; ++n) DrawCurve(n);
        benchmark::ClobberMemory();
    }
    state.counters["curves"] = Curves.CurveCount;
}
BENCHMARK(BM_FiftyCurvesAtDensity)->Arg(1)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
