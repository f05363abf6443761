// Drawing a full list of 50 kept curves of every drawable kind into the
// graph window of a 640x480 VGA screen at density 1, on the headless
// back-end: the cost of a redraw of the whole picture.
#include <benchmark/benchmark.h>

#include "bench/bench_screen.h"
#include "graphwin/axes.h"

namespace {

// Ten each of circles, ellipses, hyperbolas, parabolas and line pairs, with
// sizes and angles spread so that they cross the window in different ways.
void KeepFiftyCurves() {
    for (int i = 0; i < MaxCurves; ++i) {
        CurveSlot& c = WorkingCurve;
        const Real f = static_cast<Real>(i % 10);
        c.Angle = 0.31L * f;
        c.Centre = WorldPoint{0.3L * f - 1.5L, 1.0L - 0.2L * f};
        c.SemiA = 1.0L + 0.3L * f;
        c.SemiB = 0.5L + 0.1L * f;
        switch (i / 10) {
        case 0: c.Kind = KindCircle; break;
        case 1: c.Kind = KindEllipse; break;
        case 2: c.Kind = KindHyperbola; break;
        case 3:
            c.Kind = KindParabola;
            c.Line1 = LineRec{0.2L + 0.1L * f, 0.0L, -f * 0.2L};
            c.Focus = WorldPoint{-f * 0.2L, 0.0L};
            break;
        default:
            c.Kind = i % 2 ? KindCrossingLines : KindParallelLines;
            c.Line1 = LineRec{1.0L, 0.5L * f, -1.0L};
            c.Line2 = LineRec{1.0L, -0.5L * f, 1.0L};
            break;
        }
        KeepCurve();
    }
}

void BM_DrawFiftyKeptCurves(benchmark::State& state) {
    if (!StartBenchScreen()) {
        state.SkipWithError("headless back-end did not start");
        return;
    }
    KeepFiftyCurves();
    ClearAndRedrawAxes();
    for (auto _ : state) {
        for (int n = 1; n <= MaxCurves; ++n) DrawCurve(n);
        benchmark::ClobberMemory();
    }
    // Lit pixels of the finished picture, to show the curves do reach the window.
    const FrameView f = CurrentFrame();
    int lit = 0;
    for (int i = 0; i < f.width * f.height; ++i) lit += f.pixels[i] != 0;
    state.counters["curves"] = MaxCurves;
    state.counters["lit"] = lit;
}
BENCHMARK(BM_DrawFiftyKeptCurves)->Unit(benchmark::kMillisecond);

} // namespace
