// The in-process program run of the construction-menu suites.
#include "tests/constructions/program_run.h"

#include <gtest/gtest.h>

#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"
#include "tests/support/screen_reader.h"
#include "ui/graphics_startup.h"
#include "ui/line_editor.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

void RunProgramInMode(int driver, int mode, const std::string& script,
                      const std::function<void()>& prepare) {
    // The loop has no exit of its own. It ends when the script has no more keys, and the result
    // tells whether that is how the run finished.
    const bool ranOut = RunKeysUntilExhausted(script, [&] {
        StartProgram(driver, mode);
        StartDisplay();
        // Calling an empty std::function would throw, hence the test.
        if (prepare) prepare();
        MainMenu();
        for (;;) MainLoopPass();
    });
    // A failed assertion returns from this function only; the calling test goes on.
    ASSERT_TRUE(ranOut);
}

void RunProgramOn(const std::string& script, const std::function<void()>& prepare) {
    RunProgramInMode(VGA, 2, script, prepare);
}

std::string MenuRow(int r) {
    return PanelRowText(MenuPanelNumber, r);
}

std::string MessageLine() {
    return MenuRow(Panels.Panel[MenuPanelNumber].Rows);
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    // A string of blanks alone gives an empty string.
    if (first == std::string::npos) return std::string();
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last + 1 - first);
}

std::string MenuCells(int c1, int c2, int r) {
    // Both ends count: cells 7 to 17 are a width of 11.
    return Trimmed(PanelCellsText(MenuPanelNumber, c1, r, c2 + 1 - c1));
}

int CountInGraphPanel(int colour) {
    const FrameView f = CurrentFrame();
    const PixelRect r = Panels.Panel[GraphPanelNumber].Outer;
    int n = 0;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) n += f.pixels[y * f.width + x] == colour;
    return n;
}

std::string Shown(Real x, int w, int d) {
    const bool was = LineEditor.FloatFormat;
    // The display format is shared with the program under test, so it is switched to fixed for
    // this call and then put back.
    LineEditor.FloatFormat = false;
    std::string s = FormatReal(x, w, d);
    LineEditor.FloatFormat = was;
    return Trimmed(s);
}

void KeepEquation(Real a, Real b, Real c, Real d, Real e, Real f) {
    const Real coef[7] = {0, a, b, c, d, e, f};
    // The equation passes through the working curve and overwrites it. The analysis comes before
    // keeping, so that the entry carries its kind and measures.
    for (int i = 1; i <= 6; ++i) WorkingCurve.Coef[i] = coef[i];
    AnalyseEquation(WorkingCurve);
    KeepCurve();
}
