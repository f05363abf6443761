// The focus-directrix construction: a conic from its focus, a directrix
// a x + b y + c = 0 and the eccentricity e. The New Example menu opens it
// with F; the focus-focus construction builds its equation with
// BuildFocusDirectrixEquation.
#pragma once

#include "common/real.h"
#include "common/types.h"

struct FocusDirectrixState {
    WorldPoint Focus;
    Real Eccentricity;
    Real DirA; // the directrix DirA x + DirB y + DirC = 0
    Real DirB;
    Real DirC;
};

extern FocusDirectrixState FocusDirectrix;

// Focus at the origin, e = 0.5, directrix x + 2y + 3 = 0.
void FocusDirectrixStartUp();

// Starts from the start values, or from the current entry when it is an
// ellipse, a hyperbola or a parabola (then linked to it); returns on Esc.
void FocusDirectrixMenu();

// The working curve's Coef := s((x - p)^2 + (y - q)^2) - e^2 (a x + b y + c)^2
// multiplied out, s = a^2 + b^2, focus (p, q); then AnalyseEquation. When a
// coefficient would not be finite, posts 38 ("overflow"), leaves the working
// curve alone and returns false.
bool BuildFocusDirectrixEquation(const WorldPoint& focus, Real e, Real a, Real b, Real c);
