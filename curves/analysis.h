// The analysis of the general second-degree equation. The equation menu, the
// focus-directrix and five-point constructions, rotation and the saved-file
// retrieval write the working curve's Coef and call AnalyseEquation on it, then draw.
#pragma once

#include "common/real.h"

// A quantity counts as zero below ZeroTolerance times the size of the terms it
// is made of (the analysis) or absolutely (the constructions' own entry
// checks); two squared semi-axes closer than CircleTolerance times the larger
// make a circle.
inline constexpr Real ZeroTolerance = 1e-17L;
inline constexpr Real CircleTolerance = 1e-14L;

// Reads curve.Coef (the constructions pass the working curve, slot 0; the
// rotation and the extras may pass a copy); sets Kind, Angle and the fields of that kind (see
// CurveKind), FrameCos and FrameSin (of the frame before any quarter turn: the
// final frame is that of Angle). Coef, FivePoints and Colour are not written.
// Coefficients that are not all finite give KindEmpty. Posts no message.
struct CurveSlot;
void AnalyseEquation(CurveSlot& curve);
