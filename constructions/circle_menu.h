// The circle construction: a circle from its centre and either its diameter
// or one point on it. The New Example menu opens CircleMenu with C; the
// circle is written into the working curve directly, without the analysis.
#pragma once

#include "common/real.h"
#include "common/types.h"
#include "curves/curve_list.h"

// The menu's fields; centre, radius and point always agree.
struct CircleMenuState {
    WorldPoint CircleCentre;
    Real Radius; // the panel shows the diameter 2 * Radius
    WorldPoint OnCircle;
    bool CentreActive; // X and Y edit the centre, otherwise the point
};

extern CircleMenuState CircleFields;

// Start values: centre (0, 0), radius 1, point (1, 0), the point active.
// CircleMenu calls it on entry; so does the program reset.
void CircleMenuStartUp();

// Writes the circle about centre through onCircle, of radius r, into curve:
// Centre, SemiA = SemiB = r, Angle 0, Kind circle, Coef of
// x^2 + y^2 - 2 cx x - 2 cy y + cx^2 + cy^2 - r^2 = 0, and FivePoints: a
// regular pentagon starting at onCircle, turned 72 degrees counter-clockwise
// each (Geometry.RotCos/RotSin are left at that turn).
void BuildCircle(CurveSlot& curve, const WorldPoint& centre, Real r, const WorldPoint& onCircle);

// The menu: runs until Esc; leaves the curve list unchanged except by Keep.
void CircleMenu();
