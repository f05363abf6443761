// The focus-focus construction: an ellipse or a hyperbola from its two foci
// and a point on it, its eccentricity or its semimajor axis, whichever was
// typed last. The New Example menu opens it with T ("Two foci").
#pragma once

#include <cstdint>

#include "common/real.h"
#include "common/types.h"

struct FocusFocusState {
    WorldPoint Points[3]; // 0 focus 1, 1 focus 2, 2 the point on the conic
    Real FocalC;          // half the distance between the foci
    Real SemiA;
    Real Eccentricity;     // FocalC / SemiA
    bool Hyperbola;        // the mode; false: ellipse
    std::uint8_t Selected; // the point X and Y edit: 0, 1 or 2
};

extern FocusFocusState FocusFocus;

// Foci (2, 0) and (-2, 0), the point (2, 3), a = 4, e = 0.5, ellipse mode,
// focus 1 selected: the ellipse x^2/16 + y^2/12 = 1.
void FocusFocusStartUp();

// Starts from the start values, or from the current entry when it is an
// ellipse or a hyperbola (then linked to it); returns on Esc.
void FocusFocusMenu();
