// The second-degree equation menu: the user types the six coefficients of
// A x^2 + B xy + C y^2 + D x + E y + F = 0 straight into the working curve,
// scales the equation, and graphs, keeps or rubs out the curve. The New
// Example menu opens it with S.
#pragma once

#include "common/real.h"

struct SecondDegreeState {
    Real Factor; // N, the factor of Mult and Quot; never below 1e-17 in size
};

extern SecondDegreeState SecondDegree;

void SecondDegreeStartUp(); // Factor 1

// Starts from the coefficients of the current entry, linked to it; returns
// on Esc with the working curve holding the last coefficients.
void SecondDegreeMenu();
