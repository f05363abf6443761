// The Extras suites' common ground: the program started on a VGA screen with
// curves put into the list through their coefficients, the Extras menu run
// on a key script, and the graph window read back at world points.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/types.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_reader.h"

namespace extras_test {

using Coefficients = std::array<Real, 6>; // A, B, C, D, E, F

// The program's start-up and one display start (VGA 640x480, fixed seed),
// with an empty list and the title in the graph window.
void StartProgram();
// The equation analysed and kept as the next entry (made current).
void KeepEquation(const Coefficients& c);
// The current window from -half to half, cleared and given its axes.
void WidenWindow(Real half);

// Starts the program, runs prepare (which keeps the curves; the graph
// window then shows only its axes unless prepare draws), then the main menu
// until the script runs out.
void RunMainMenu(const std::string& script, const std::function<void()>& prepare);
// The same with E first: the Extras of the current entry.
void RunExtras(const std::string& script, const std::function<void()>& prepare);

// The colour of the pixel of the current graph window at world point p.
int GraphPixelAt(const WorldPoint& p);
// Whether that pixel or one of its eight neighbours has the colour.
bool ColourNear(const WorldPoint& p, int colour);
// Whether the label box's bottom edge runs under menu row r.
bool BoxBottomAt(int r);

} // namespace extras_test
