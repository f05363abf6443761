// Drawing curves of the curve list into the current graph window: each kind
// walks its parametrisation in steps of about one pixel (PlotStep), and the
// walk's pen joins the visible points as DrawWorldSegment would. Construction
// menus, the main menu and retrieval call DrawCurve; the extras call DrawLine
// for asymptotes, directrices and axes.
#pragma once

#include <cstdint>

#include "common/message_codes.h"
#include "common/types.h"
#include "curves/curve_list.h"

// The pen: whether the last plotted point was visible, and that point.
struct PlotState {
    bool PenDown;
    WorldPoint PrevPoint;
    std::uint64_t PointsEvaluated; // curve points the drawers computed, for tests
    bool SkipRuns;                 // skip runs of steps that draw nothing (tests compare without)
    // Sample finer where two steps would miss the curve, and walk on to the
    // window's farthest point where the plain bound stops short (tests
    // compare the plain stepping without).
    bool Refine;
    std::uint64_t Refined;       // pairs of steps sampled finer, for tests
    std::uint64_t PointsRefined; // points computed between them, for tests
    std::uint64_t Reached;       // walks taken beyond the plain bound, for tests
};

extern PlotState Plot;

void PlottingStartUp(); // pen up at the origin, runs skipped, refining on

// Draws slot n (0 = the working curve; a stored curve is loaded into the
// working curve first) in its colour, CurveColour for slot 0, or colour 0 in
// erase mode. A window without axes is cleared and given them first. Kinds 8
// and 9 post message 25 or 48 instead.
void DrawCurve(int n);
// The working curve again in colour 0, so a construction can wipe it.
void EraseWorkingCurve();

// Curve c by its kind in the current colour, into the selected graph window,
// with the frame (FrameCos/FrameSin) already set to c.Angle; kinds 8 and 9
// post message 25 or 48. DrawCurve calls it for the working curve; the
// extras and the demonstrations for copies.
void PlotCurve(const CurveSlot& c);
// The per-kind drawers, under the same conditions as PlotCurve.
void DrawCircle(const CurveSlot& c);
void DrawEllipse(const CurveSlot& c);
void DrawHyperbola(const CurveSlot& c);
void DrawParabola(const CurveSlot& c);
void DrawLine(const LineRec& line); // a line of the frame, across the window
void DrawPoint(const CurveSlot& c); // one pixel in the current colour
