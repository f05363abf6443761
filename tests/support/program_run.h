// The whole program run in-process on a key script, as a user drives it: the
// program's own start (StartProgram), its display, the first main menu and
// the main loop until the script is used up. The suites that drive the
// program through its menus use it, and read the screen back through
// screen_reader.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/real.h"
#include "platform/graph.h"
#include "tests/support/screen_reader.h"
#include "tests/support/strings.h"

struct ProgramRun {
    int driver = VGA;
    int mode = 2;
    std::uint32_t heap = 4u * 1024u * 1024u;
    bool display = true; // StartDisplay and the first main menu before the loop
    bool loop = true;    // the main loop after the first main menu
    // After the program's start and before its display (what a settings
    // file or the card dialogue would have set).
    std::function<void()> beforeDisplay;
    // Once the display stands and before the first main menu (it may keep
    // curves through the model).
    std::function<void()> prepare;
};
// Runs the program as run says until the script is used up (a test failure
// when the program waits for no more keys, or, without the loop, when the
// first main menu ends before it).
void RunProgram(const std::string& script, const ProgramRun& run = {});

// The common cases: a VGA 640x480 screen, or another adapter mode.
void RunProgramOn(const std::string& script, const std::function<void()>& prepare = {});
void RunProgramInMode(int driver, int mode, const std::string& script,
                      const std::function<void()>& prepare = {});

// Cells c1..c2 of menu row r without their blanks.
std::string MenuCells(int c1, int c2, int r);

// x as ShowReal writes it in width w with d decimals (fixed display), without
// its blanks.
std::string Shown(Real x, int w, int d);

// A kept curve from its six coefficients, analysed.
void KeepEquation(Real a, Real b, Real c, Real d, Real e, Real f);
