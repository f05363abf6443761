// The true curve behind a drawing, for the plotting tests: the world
// equation of a curve slot (each kind from its analysed data), where it
// crosses the pixel columns and rows of the current graph window, and a
// check of the panel's lit pixels against it. Independent of the drawers:
// the crossings are the roots of the equation along each line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "curves/curve_list.h"

// A x^2 + B xy + C y^2 + D x + E y + F = 0 in the world.
struct WorldConic {
    Real A, B, C, D, E, F;
};

// The curve c as one world equation, or two for a pair of lines (kinds 0 to
// 6; empty for the others and for a line record without a normal).
std::vector<WorldConic> TrueCurveOf(const CurveSlot& c);

struct CurvePixelCheck {
    int Lit = 0;       // lit pixels checked (away from the edge)
    int Far = 0;       // of them, farther than 1.5 pixels from the curve
    int Crossed = 0;   // pixel columns and rows the curve crosses inside
    int Missed = 0;    // of them, without a lit pixel within one pixel
    std::string First; // where the first fault is, for the message
};

// pixels: the graph panel's pixels row by row (0 = unlit), in the current
// window. Pixels within edge of the panel's border are not checked. The
// curve is found to within 0.15 pixel, which far allows for.
CurvePixelCheck CheckAgainstCurve(const std::vector<std::uint8_t>& pixels,
                                  const std::vector<WorldConic>& curve, int edge, Real far = 1.5L);
