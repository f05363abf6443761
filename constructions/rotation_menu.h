// The rotation menu: turns the current entry of the curve list about the
// origin, shows the turned curve and keeps it as a new one. The New Example
// menu opens RotationMenu with R.
#pragma once

#include "common/real.h"
#include "curves/curve_list.h"

struct RotationMenuState {
    Real TurnDegrees; // the angle of the turn, counter-clockwise
};

extern RotationMenuState Rotation;

// Angle 90 degrees. RotationMenu calls it on entry; so does the program reset.
void RotationMenuStartUp();

// Writes into target the Coef and FivePoints of source turned through
// degrees counter-clockwise about the origin (a point lies on the turned
// curve when it turned back lies on source). target may be source. The
// other fields are left to AnalyseEquation.
void TurnCurve(const CurveSlot& source, Real degrees, CurveSlot& target);

// The menu: runs until Esc.
void RotationMenu();
