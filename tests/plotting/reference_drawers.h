// The plain stepping of the curve drawers, kept as the reference that the
// window-bounded drawers of curves/plotting.cpp must match pixel for pixel:
// every drawer walks its whole parametrisation in steps of PlotStep (the
// hyperbola in steps of 0.05 / PlotDensity) and hands each point to the pen.
// Their cost grows with the world, so tests use them only in views where
// they finish quickly.
#pragma once

#include <cstdint>

#include "curves/curve_list.h"

// Points the reference drawers computed since the last call of ResetRefCount.
extern std::uint64_t RefPointsEvaluated;

// As PlotCurve for kinds 0 to 6 (FrameCos/FrameSin already set to c.Angle),
// into the selected graph window in the current colour.
void RefPlotCurve(const CurveSlot& c);
