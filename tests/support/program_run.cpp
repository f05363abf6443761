// The in-process program run of program_run.h.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"
#include "ui/line_editor.h"
#include "ui/number_entry.h"

// Both hooks run inside the callback, between the start and the first menu; prepare is skipped
// when display is false, beforeDisplay is not.
void RunProgram(const std::string& script, const ProgramRun& run) {
    const bool ranOut = RunKeysUntilExhausted(script, [&run] {
        StartProgram(run.driver, run.mode, run.heap);
        if (run.beforeDisplay) run.beforeDisplay();
        if (run.display) {
            StartDisplay();
            if (run.prepare) run.prepare();
            MainMenu();
        }
        // This loop has no exit of its own, so only the script running out ends it.
        if (run.loop)
            for (;;) MainLoopPass();
    });
    ASSERT_TRUE(ranOut);
}

void RunProgramInMode(int driver, int mode, const std::string& script,
                      const std::function<void()>& prepare) {
    ProgramRun run;
    run.driver = driver;
    run.mode = mode;
    run.prepare = prepare;
    RunProgram(script, run);
}

void RunProgramOn(const std::string& script, const std::function<void()>& prepare) {
    RunProgramInMode(VGA, 2, script, prepare);
}

std::string MenuCells(int c1, int c2, int r) {
    // Both ends are included, so cells 3..7 ask for a width of 5.
    return Trimmed(PanelCellsText(MenuPanelNumber, c1, r, c2 + 1 - c1));
}

std::string Shown(Real x, int w, int d) {
    // The flag is shared with the program, so the caller's setting is put back after formatting.
    const bool was = LineEditor.FloatFormat;
    LineEditor.FloatFormat = false;
    std::string s = FormatReal(x, w, d);
    LineEditor.FloatFormat = was;
    return Trimmed(s);
}

void KeepEquation(Real a, Real b, Real c, Real d, Real e, Real f) {
    // The unused 0 in front lines the indices up with Coef[1..6].
    const Real coef[7] = {0, a, b, c, d, e, f};
    for (int i = 1; i <= 6; ++i) WorkingCurve.Coef[i] = coef[i];
    // KeepCurve takes no argument, so WorkingCurve must be filled and analysed before it.
    AnalyseEquation(WorkingCurve);
    KeepCurve();
}
