// The screen the benchmarks draw on: graphics in VGA mode 2 on the headless
// back-end and the default graph window, as the main loop leaves them before
// its first menu.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "common/colour_roles.h"
#include "common/real.h"
#include "curves/curve_list.h"
#include "curves/geometry.h"
#include "curves/plotting.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "shell/program_reset.h"
#include "ui/graphics_startup.h"
#include "ui/panels.h"

inline bool StartBenchScreen() {
    if (!StartHeadless("")) return false;
    ResetProgram();
    HeapReset();
    SetDetectedAdapter(VGA, 2);
    GraphicsStartUp();
    ComputeLayout();
    ClearScreen();
    SetWindowDefaults();
    RecomputeWindow();
    return true;
}

// Draws the working curve once per iteration of state; the counter "points"
// is the points evaluated per draw, refined ones included.
inline void DrawWorkingCurveTimed(benchmark::State& state) {
    const std::uint64_t before = Plot.PointsEvaluated + Plot.PointsRefined;
    for (auto _ : state) {
        DrawCurve(0);
        benchmark::ClobberMemory();
    }
    state.counters["points"] =
        static_cast<double>(Plot.PointsEvaluated + Plot.PointsRefined - before) /
        static_cast<double>(state.iterations());
}
