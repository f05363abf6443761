// The parameter ranges in which a curve can lie inside the window, and the
// walk along a drawer's parameter lattice (start, start + step, ... by
// repeated addition) that jumps over the values outside them. The drawers of
// plotting.cpp use these so that their cost follows what the window shows;
// each range is a superset of the parameters whose computed point the
// window's inside test accepts.
#pragma once

#include <cstdint>

#include "common/types.h"

// The window's box: centre and half extents (already widened by the caller's
// rounding margin).
struct VisibleBox {
    Real Cx, Cy, Hw, Hh;
};

struct ParamRange {
    Real Lo, Hi;
};

// Sorted, disjoint ranges of a parameter.
struct RangeList {
    int Count;
    ParamRange Range[16];
};

// Moves t, the lattice value of index k, to the last value not above target
// that repeated addition of step reaches, with the same roundings, in a cost
// that grows with the number of binades crossed, not of steps. False when the
// additions stop advancing first (t is then the last value they reach).
bool SkipAlongLattice(Real& t, std::uint64_t& k, Real step, Real target);

// x = cx0 + ax cos t + bx sin t, y likewise (an oval turned into the world):
// the t in [t0, t1] for which (x, y) is in the box.
RangeList OvalRanges(const VisibleBox& box, Real cx0, Real ax, Real bx, Real cy0, Real ay, Real by,
                     Real t0, Real t1);
// x = cx0 + px e^t + qx e^-t, y likewise (a hyperbola branch), t in [t0, t1],
// boundaries found to within tol.
RangeList HyperbolaRanges(const VisibleBox& box, Real cx0, Real px, Real qx, Real cy0, Real py,
                          Real qy, Real t0, Real t1, Real tol);
// x = ax v^2 + bx v + cx, y likewise (a parabola), v in [v0, v1].
RangeList ParabolaRanges(const VisibleBox& box, Real ax, Real bx, Real cx, Real ay, Real by,
                         Real cy, Real v0, Real v1, Real tol);
// x = x0 + s wx, y = y0 + s wy (a line), s in [s0, s1].
RangeList LineRanges(const VisibleBox& box, Real x0, Real wx, Real y0, Real wy, Real s0, Real s1);

// The real roots of a x^2 + b x + c = 0 (a line when a is 0), by the stable
// formula: NaN where there are fewer than two. Shared with the drawers.
void QuadraticRoots(Real a, Real b, Real c, Real roots[2]);

// Each range widened by margin on both sides, cut to [lo, hi], overlaps merged.
void WidenRanges(RangeList& r, Real margin, Real lo, Real hi);
