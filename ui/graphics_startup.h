// Graphics start-up and the screen layout, run by the main loop each time it
// (re)starts the display: GraphicsStartUp, ComputeLayout, later ClearScreen.
// Its state includes the cell metrics (ui/cell_metrics.h). Colour roles are in
// common/colour_roles.h. The shell's main loop sets the printing menu's
// whole-screen option off after GraphicsStartUp (printing sits above ui/).
#pragma once

#include <cstdint>

#include "common/real.h"
#include "platform/heap.h"
#include "ui/cell_metrics.h"

struct GraphicsState : CellMetricsState {
    std::int16_t CardDriver; // handed to InitGraph and updated by it; 0 detects
    std::int16_t CardMode;
    bool RestartFlag;           // set by Ctrl-G; every later start asks the card dialogue
    bool AskStoredGraphs;       // the dialogue also asks PullDownCount
    std::uint8_t PullDownCount; // 0..4 pull-down windows
    std::int16_t ModeCode;      // CardDriver * 6 + CardMode
    bool IsIBM8514;
    bool PaletteSettable;       // 16-colour EGA and VGA modes
    bool SpecialCharsAvailable; // the editor may type the square, pi and root signs
    Real DefaultStretch;        // 0.72 * screen width / screen height
    // Image bytes of one pull-down window (panel 5) and of the animation
    // panel 9; 32-bit because large modes exceed 64 KB.
    std::uint32_t QuarterImageSize;
    std::uint32_t AnimationBlockSize;
    HeapMark GraphMark; // heap after the last InitGraph; the dialogue releases to it
};

extern GraphicsState Graphics;

// CardDriver 0, RestartFlag and AskStoredGraphs false, PullDownCount 0;
// before any start the cell metrics are those of an 8x8 font without margin.
// Called by the program reset and tests.
void GraphicsStateStartUp();

// Card dialogue if RestartFlag, InitGraph (three tries), metrics, colours and
// the cursor image. When graphics cannot start it prints the failure text and
// ends the program with exit code 0.
void GraphicsStartUp();
// The adapter and mode questions in text mode.
void CardDialogue();
// Panels 1..9 and the two image sizes from the screen size and metrics.
void ComputeLayout();
// Clears the screen and draws the screen frame.
void ClearScreen();
