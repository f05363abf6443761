// The whole program run in-process on a key script, as a user drives it, for
// the construction-menu suites, and the readers of what it then shows.
#pragma once

#include <functional>
#include <string>

#include "common/real.h"

inline constexpr int MenuPanelNumber = 3;
inline constexpr int GraphPanelNumber = 2;

// Runs the program on a VGA 640x480 screen with a fixed random seed until
// the script is used up. prepare runs once the display stands and before the
// first main menu (it may keep curves through the model).
void RunProgramOn(const std::string& script, const std::function<void()>& prepare = {});
// The same in another adapter mode.
void RunProgramInMode(int driver, int mode, const std::string& script,
                      const std::function<void()>& prepare = {});

std::string MenuRow(int r); // row r of the menu panel, right-trimmed
std::string MessageLine();  // the last row of the menu panel
std::string Trimmed(const std::string& s);
// Cells c1..c2 of menu row r with the blanks before the number removed.
std::string MenuCells(int c1, int c2, int r);

// Pixels of the graph panel in colour.
int CountInGraphPanel(int colour);

// x as ShowReal writes it in width w with d decimals (fixed display).
std::string Shown(Real x, int w, int d);

// A kept curve from its six coefficients, analysed.
void KeepEquation(Real a, Real b, Real c, Real d, Real e, Real f);
