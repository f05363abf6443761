// The helpers of extras_screen.h.
#include "tests/constructions/extras_screen.h"

#include <gtest/gtest.h>

#include "common/colour_roles.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "graphwin/axes.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"
#include "tests/support/screen_reader.h"
#include "ui/graphics_startup.h"
#include "ui/panels.h"

namespace extras_test {

// Sets up the program for the Extras suites, runs key scripts on it and reads the resulting frame
// back. RunExtras puts E before the script and passes it to RunMainMenu, which calls the caller's
// prepare step before the keys are played. Curves are kept and the window widened inside that
// step, on the state the start-up has created. The graph pixel readers select the current window
// first, because ScreenX and ScreenY work for the selected panel.
void StartProgram() {
    StartProgram(VGA, 2);
    StartDisplay();
}

void KeepEquation(const Coefficients& c) {
    // Coefficients counts from 0 and Coef from 1, so A goes from c[0] to Coef[1]. The analysis
    // must come before KeepCurve, or the entry would be stored without its kind.
    for (int i = 0; i < 6; ++i) WorkingCurve.Coef[i + 1] = c[static_cast<std::size_t>(i)];
    AnalyseEquation(WorkingCurve);
    KeepCurve();
}

void WidenWindow(Real half) {
    CurrentGraphWindow().HalfWidth = half;
    // The axes must be redrawn at the new scale; this also wipes earlier marks, so widen before
    // drawing.
    ClearAndRedrawAxes();
}

void RunMainMenu(const std::string& script, const std::function<void()>& prepare) {
    ProgramRun run;
    run.prepare = [&prepare] {
        // Clearing comes first so that anything prepare draws survives.
        ClearAndRedrawAxes();
        prepare();
    };
    run.loop = false;
    RunProgram(script, run);
}

void RunExtras(const std::string& script, const std::function<void()>& prepare) {
    RunMainMenu("E " + script, prepare);
}

namespace {
int PixelOfWindow(int sx, int sy) {
    const FrameView f = CurrentFrame();
    const PixelRect r = Panels.Panel[Panels.CurrentWindow].Outer;
    // Turns window coordinates into an index into the row-by-row frame.
    return f.pixels[(r.y1 + sy) * f.width + r.x1 + sx];
}
} // namespace

int GraphPixelAt(const WorldPoint& p) {
    SelectPanel(Panels.CurrentWindow);
    return PixelOfWindow(ScreenX(p.x), ScreenY(p.y));
}

bool ColourNear(const WorldPoint& p, int colour) {
    SelectPanel(Panels.CurrentWindow);
    const int sx = ScreenX(p.x);
    const int sy = ScreenY(p.y);
    // Rounding can shift a sloping line by one pixel, so a 3 by 3 block is searched.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (PixelOfWindow(sx + dx, sy + dy) == colour) return true;
    return false;
}

bool BoxBottomAt(int r) {
    const FrameView f = CurrentFrame();
    const PixelRect o = Panels.Panel[MenuPanelNumber].Outer;
    // Rows count from 1: with 16-pixel cells, row 14 ends at y1 + 223.
    const int y = o.y1 + r * Graphics.CellHeight - 1;
    const int x = o.x1 + 9 * Graphics.CellWidth;
    return f.pixels[y * f.width + x] == ColourRoles.HighlightColour;
}

} // namespace extras_test
