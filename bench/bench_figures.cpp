// Exporting the graph window with 50 kept curves (ten each of circles,
// ellipses, hyperbolas, parabolas and line pairs, from their equations) as
// SVG, PDF and a 300-dpi PNG: the time of one export, the file's size and
// the path pieces, to set against a polyline of 10,001 vertices a conic or
// 50 samples a hyperbola branch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/bench_screen.h"
#include "curves/analysis.h"
#include "figures/figures.h"
#include "graphwin/axes.h"

namespace {

// The conic a x^2 + b xy + c y^2 + d x + e y + f = 0 of kind kind, turned by
// t and moved to (h, k), analysed and kept.
void KeepTurned(int kind, Real p, Real q, Real t, Real h, Real k) {
    const Real cs = std::cos(t), sn = std::sin(t);
    Real a = 0, c = 0, lv = 0, f0 = -1;
    switch (kind) {
    case 0: a = 1 / p, c = 1 / q; break;               // ellipse or circle
    case 1: a = 1 / p, c = -1 / q; break;              // hyperbola
    case 2: a = p, lv = -1, f0 = 0; break;             // parabola p u^2 = v
    default: a = 1, c = -q * q * p, f0 = p - 1; break; // p 1: u^2 = q^2 v^2; p 0: u^2 = 1
    }
    // a u^2 + c v^2 + lv v + f0 with u = cs x' + sn y', v = -sn x' + cs y'.
    const Real A = a * cs * cs + c * sn * sn, B = 2 * (a - c) * cs * sn,
               C = a * sn * sn + c * cs * cs;
    const Real D = -lv * sn, E = lv * cs;
    CurveSlot& s = WorkingCurve;
    s = CurveSlot{};
    s.Coef[1] = A;
    s.Coef[2] = B;
    s.Coef[3] = C;
    s.Coef[4] = D - 2 * A * h - B * k;
    s.Coef[5] = E - 2 * C * k - B * h;
    s.Coef[6] = A * h * h + B * h * k + C * k * k - D * h - E * k + f0;
    AnalyseEquation(s);
    KeepCurve();
}

void KeepFiftyCurves() {
    for (int i = 0; i < MaxCurves; ++i) {
        const Real f = static_cast<Real>(i % 10);
        const int group = i / 10;
        const Real h = 0.3L * f - 1.5L, k = 1.0L - 0.2L * f;
        if (group == 0) KeepTurned(0, 1 + 0.3L * f, 1 + 0.3L * f, 0, h, k);
        if (group == 1) KeepTurned(0, 1 + 0.6L * f, 0.5L + 0.1L * f, 0.31L * f, h, k);
        if (group == 2) KeepTurned(1, 1 + 0.3L * f, 0.5L + 0.1L * f, 0.31L * f, h, k);
        if (group == 3) KeepTurned(2, 0.2L + 0.1L * f, 0, 0.31L * f, h, k);
        if (group == 4) KeepTurned(3, i % 2, 0.5L + 0.1L * f, 0.31L * f, h, k);
    }
}

void BM_ExportFiftyCurves(benchmark::State& state) {
    if (!StartBenchScreen()) {
        state.SkipWithError("headless back-end did not start");
        return;
    }
    KeepFiftyCurves();
    ClearAndRedrawAxes();
    for (int n = 1; n <= MaxCurves; ++n) DrawCurve(n);
    const auto format = static_cast<FigureFormat>(state.range(0));
    const FigureOptions o{format == FigureFormat::Pdf ? FigureStyle::Paper : FigureStyle::Screen,
                          DefaultFigureWidthMm, DefaultFigureDpi, false, false};
    std::vector<unsigned char> bytes;
    std::string why;
    for (auto _ : state) {
        if (!EncodeFigure(format, o, bytes, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    const FigureCounts& c = Figures.Last;
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["curves"] = c.Curves;
    state.counters["pieces"] = c.Pieces;
    state.counters["mostPerRun"] = c.MostPiecesPerRun;
    state.counters["mostPerBranch"] = c.MostPiecesPerBranch;
    state.counters["segments"] = c.Segments;
}
BENCHMARK(BM_ExportFiftyCurves)
    ->Arg(static_cast<int>(FigureFormat::Svg))
    ->Arg(static_cast<int>(FigureFormat::Pdf))
    ->Arg(static_cast<int>(FigureFormat::Png))
    ->ArgName("svg0_pdf1_png2")
    ->Unit(benchmark::kMillisecond);

} // namespace
