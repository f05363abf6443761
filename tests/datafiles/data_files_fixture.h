// The data-file suites run in a fresh temporary directory on a 640x480 VGA
// screen with the graph window, the curve list and the data-file set at
// their start values, as the program has them before its first menu.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "commands/key_table.h"
#include "common/message.h"
#include "curves/curve_list.h"
#include "datafiles/data_files.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "tests/support/screen_reader.h"
#include "tests/support/strings.h"
#include "tests/support/temp_dir.h"
#include "ui/panels.h"

class DataFilesTest : public InTempDir {
  protected:
    // Inside RunKeys: every module reset, the display started, the graph
    // window at its default view and an empty curve list.
    static void StartProgram(int driver = VGA, int mode = 2) {
        StartGraphics(driver, mode);
        SetWindowDefaults();
        ResetCurveList();
        SetMenuKeys(); // as the display start gives them
        Pending.PendingMessage = 0;
    }
    // Runs body on script after StartProgram; the script must end with it.
    static void Run(const std::string& script, const std::function<void()>& body) {
        ASSERT_TRUE(RunKeys(script, [&body] {
            StartProgram();
            body();
        }));
    }
    // The same for a dialog left waiting when the script runs out.
    static void RunUntilWaiting(const std::string& script, const std::function<void()>& body) {
        ASSERT_TRUE(RunKeysUntilExhausted(script, [&body] {
            StartProgram();
            body();
        }));
    }
};

// The browser's box in the panel it uses: corner cells L, T as the dialog
// places a 30 x 16 box in the middle.
struct Box {
    int panel;
    int L;
    int T;
};

inline Box BrowserBox() {
    const int panel = Panels.Panel[GraphPanelNumber].Columns >= 32 ? GraphPanelNumber : 1;
    const PanelRec& p = Panels.Panel[panel];
    return {panel, (p.Columns - 30) / 2 + 1, (p.Rows - 16) / 2 + 1};
}

// What the browser shows for entry slot k (0..35) of the page shown.
inline std::string Shown(int k) {
    const Box b = BrowserBox();
    return Trimmed(PanelCellsText(b.panel, b.L + 1 + (k % 3) * 10, b.T + 2 + k / 3, 8));
}

inline std::string ShownDirectory() {
    const Box b = BrowserBox();
    return Trimmed(PanelCellsText(b.panel, b.L + 6, b.T + 1, 23));
}
