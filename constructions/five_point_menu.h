// The five-point construction: the second-degree curve through the working
// curve's FivePoints. The New Example menu opens FivePointMenu with 5.
#pragma once

#include <cstdint>

#include "common/real.h"
#include "common/types.h"

struct FivePointMenuState {
    std::uint8_t SelectedPoint; // 1..5: the point X and Y edit, marked in the graph
};

extern FivePointMenuState FivePoint;

// Selected point 1. FivePointMenu calls it on entry; so does the program reset.
void FivePointMenuStartUp();

// The determinant of n (rows and columns 0..4) by elimination with pivots
// taken in row order: the first entry from the diagonal down whose magnitude
// exceeds 1e-17 times the largest magnitude in its column as given; a column
// without one is skipped. n is overwritten.
Real Determinant5(Real n[5][5]);

// The coefficients A..F (coef[1..6]) of the curve through points[1..5]: the
// expansion along its first row of the 6 x 6 determinant with rows
// (x^2, xy, y^2, x, y, 1), neither scaled nor normalised. Points that fix no
// conic (two coincide, four on a line) give all six exactly 0; three on a
// line and two on another give the product of the two lines' equations,
// scaled onto the expansion, without its rounding. Both are decided on the
// points relative to their spread, at any scale. Returns false, leaving coef
// as it was, when a coefficient would not be finite.
bool SolveFivePoints(const WorldPoint points[6], Real coef[7]);

// The menu: runs until Esc; leaves the curve list unchanged except by Keep.
void FivePointMenu();
