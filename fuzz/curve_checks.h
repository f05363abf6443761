// The curve list's invariants, shared by the key storm and the fuzz targets:
// 0 <= CurrentEntry <= CurveCount <= 50, CurrentEntry = 0 exactly when the
// list is empty, every kept curve's kind 0..9 and the fields its kind gives
// meaning to (curves/curve_list.h) finite; and a window that can be drawn in.
#pragma once

#include <cmath>
#include <string>

#include "curves/curve_list.h"
#include "graphwin/world_window.h"

inline bool FiniteReal(Real x) {
    return std::isfinite(x);
}
inline bool FinitePoint(const WorldPoint& p) {
    return FiniteReal(p.x) && FiniteReal(p.y);
}
inline bool FiniteLine(const LineRec& l) {
    return FiniteReal(l.Cu) && FiniteReal(l.Cv) && FiniteReal(l.C0);
}

// The fields of the slot's kind are all finite, and for a kind with points
// its coefficients (the analysis makes coefficients that are not all finite
// the empty graph, which a retrieved file may keep).
inline bool MeaningfulFieldsFinite(const CurveSlot& s) {
    if (s.Kind != KindEmpty && s.Kind != KindPlane)
        for (int i = 1; i <= 6; ++i)
            if (!FiniteReal(s.Coef[i])) return false;
    switch (s.Kind) {
    case KindCircle:
    case KindEllipse:
    case KindHyperbola:
        return FinitePoint(s.Centre) && FiniteReal(s.SemiA) && FiniteReal(s.SemiB) &&
               FiniteReal(s.Angle) && (s.Kind == KindCircle || FiniteReal(s.FocalC));
    case KindParabola:
        return FinitePoint(s.Centre) && FinitePoint(s.Focus) && FiniteLine(s.Line1) &&
               FiniteLine(s.Line2) && FiniteReal(s.Angle);
    case KindLine: return FiniteLine(s.Line1) && FiniteReal(s.Angle);
    case KindParallelLines:
        return FiniteLine(s.Line1) && FiniteLine(s.Line2) && FiniteReal(s.Angle);
    case KindCrossingLines:
        return FiniteLine(s.Line1) && FiniteLine(s.Line2) && FinitePoint(s.Centre) &&
               FiniteReal(s.Angle);
    case KindPoint: return FinitePoint(s.Centre) && FiniteReal(s.Angle);
    default: return true;
    }
}

// What is wrong with the curve list, or "" when nothing is.
inline std::string CurveListFault() {
    const int count = Curves.CurveCount, current = Curves.CurrentEntry;
    if (count > MaxCurves || current > count || (current == 0) != (count == 0))
        return "curve list: CurveCount " + std::to_string(count) + ", CurrentEntry " +
               std::to_string(current);
    for (int i = 1; i <= count; ++i) {
        const CurveSlot& s = Curves.CurveList[i];
        if (s.Kind < KindCircle || s.Kind > KindPlane)
            return "curve " + std::to_string(i) + ": kind " + std::to_string(s.Kind);
        if (!MeaningfulFieldsFinite(s))
            return "curve " + std::to_string(i) + " (kind " + std::to_string(s.Kind) +
                   "): a field that its kind uses is not finite";
    }
    return "";
}

// What is wrong with the current graph window, or "".
inline std::string WindowFault() {
    const GraphWindowRec& w = CurrentGraphWindow();
    if (!FinitePoint(w.ViewCentre) || !(w.HalfWidth > 0) || !FiniteReal(w.HalfWidth) ||
        !(w.HalfHeight > 0) || !FiniteReal(w.HalfHeight) || !(w.Stretch > 0) ||
        !FiniteReal(w.Stretch))
        return "the graph window cannot be drawn in";
    return "";
}
