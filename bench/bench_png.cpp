// Encoding the screen as the PNG that --snap, snap: and F12 write, on the
// headless back-end: a busy 640x480 16-colour VGA picture (panels, text and
// a hundred lines in every colour), a 640x480 256-colour IBM 8514 picture of the
// same kind, and a 2-colour CGA one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/platform.h"
#include "platform/png_writer.h"

namespace {

// Panels framed and filled, rows of menu text and a fan of lines in every
// colour the mode has: more detail than any screen of the program shows.
void DrawBusyScreen() {
    const int maxX = GetMaxX(), maxY = GetMaxY(), colours = GetMaxColor() + 1;
    SetColor(colours - 1);
    Rectangle(0, 0, maxX, maxY);
    SetFillStyle(SolidFill, 1 % colours);
    Bar(2, 2, maxX / 4, maxY - 2);
    for (int row = 0; row < maxY / 16; ++row) {
        SetColor((row + 2) % colours);
        OutTextXY(8, 8 + row * 16, "Line " + std::to_string(row) + ": y = 2x^2 + 3");
    }
    for (int i = 0; i < 100; ++i) {
        SetColor(i % colours);
        Line(maxX / 4 + 4, maxY / 2, maxX - 2 - (i * 7) % (maxX / 2), (i * 13) % maxY);
    }
}

void EncodeScreen(benchmark::State& state, std::int16_t driver, std::int16_t mode) {
    std::int16_t d = driver, m = mode;
    if (!StartHeadless("") || (InitGraph(d, m, ""), GraphResult() != grOk)) {
        state.SkipWithError("the headless screen did not start");
        return;
    }
    DrawBusyScreen();
    std::vector<unsigned char> bytes;
    for (auto _ : state) {
        EncodeScreenPng(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    CloseGraph();
}

void BM_EncodeScreenPngVga16(benchmark::State& state) {
    EncodeScreen(state, VGA, 2); // 640x480
}
void BM_EncodeScreenPngIbm8514(benchmark::State& state) {
    EncodeScreen(state, IBM8514, 0); // 640x480, 256 colours
}
void BM_EncodeScreenPngCga2(benchmark::State& state) {
    EncodeScreen(state, CGA, 4); // 640x200, 2 colours
}

} // namespace

BENCHMARK(BM_EncodeScreenPngVga16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeScreenPngIbm8514)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeScreenPngCga2)->Unit(benchmark::kMillisecond);
