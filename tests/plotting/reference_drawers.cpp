// The plain stepping of the drawers, as curves/plotting.cpp had it before
// the drawers learned to visit only what the window shows.
#include "tests/plotting/reference_drawers.h"
#include "common/real_maths.h"

#include <cmath>
#include <initializer_list>

#include "common/real.h"
#include "curves/geometry.h"
#include "curves/plotting.h"
#include "graphwin/world_window.h"

// Draws a conic or line slot by walking its parameter in fixed steps and joining consecutive
// points that fall inside the window. RefPlotCurve picks a walker by kind; the walker computes
// points in the curve's own frame, turns them with ToWorld and passes them to RefPlotConnected.
// The pen state in Plot carries over between calls, so each walker lifts the pen before every
// separate stroke. This counter rises for points outside the window too.
std::uint64_t RefPointsEvaluated = 0;

namespace {

void RefPlotConnected(const WorldPoint& p) {
    ++RefPointsEvaluated;
    // A segment needs both its ends inside: the first point after a gap only sets PrevPoint, so a
    // lone inside point draws nothing.
    if (IsInsideWindow(p)) {
        if (Plot.PenDown) DrawWorldSegment(Plot.PrevPoint, p);
        Plot.PenDown = true;
        Plot.PrevPoint = p;
    } else {
        Plot.PenDown = false;
    }
}

bool StepUp(Real& t, Real step, Real limit) {
    const Real next = t + step;
    // Ends the walk when the step is zero, NaN or too small to change t, or the limit is not
    // finite; otherwise the loop could run forever.
    if (!(next > t) || !std::isfinite(limit)) return false;
    t = next;
    return !(t > limit);
}

bool StepDown(Real& t, Real step, Real limit) {
    const Real next = t - step;
    if (!(next < t) || !std::isfinite(limit)) return false;
    t = next;
    return !(t < limit);
}

void RefOval(const CurveSlot& c, Real a, Real b) {
    const Real step = Graph.PlotStep;
    Plot.PenDown = false;
    // Starting one step before zero makes the last point, less than a step short of TwoPi, reach
    // past the first, which closes the oval.
    Real t = -step;
    do {
        WorldPoint p{a * std::cos(t), b * std::sin(t)};
        VecAdd(p, c.Centre, p);
        ToWorld(p, p);
        RefPlotConnected(p);
    } while (StepUp(t, step, Constants.TwoPi));
}

void RefHyperbola(const CurveSlot& c) {
    const GraphWindowRec& w = CurrentGraphWindow();
    Real r = 0.0L;
    const Real ru = std::fabs(c.Centre.x) + w.HalfWidth;
    if (ru > r) r = ru;
    const Real rv = std::fabs(c.Centre.y) + w.HalfHeight;
    if (rv > r) r = rv;
    const Real dt = 0.05L / Graph.PlotDensity;
    for (const Real side : {1.0L, -1.0L}) {
        Plot.PenDown = false;
        Real t = -r;
        do {
            const Real e = RealExp(t);
            // With e = exp(t) these are SemiA cosh t and SemiB sinh t; t = 0 gives the vertex,
            // SemiA from the centre.
            WorldPoint p{side * (e + 1.0L / e) * c.SemiA / 2.0L, (e - 1.0L / e) * c.SemiB / 2.0L};
            VecAdd(p, c.Centre, p);
            ToWorld(p, p);
            RefPlotConnected(p);
        } while (StepUp(t, dt, r));
    }
}

void RefParabola(const CurveSlot& c) {
    const Real limit = std::fabs(Graph.WindowBounds.XMax) + std::fabs(Graph.WindowBounds.YMax);
    const Real step = Graph.PlotStep;
    const auto plot = [&c](Real v) {
        const Real u = (c.Line1.Cu * v + c.Line1.Cv) * v + c.Line1.C0;
        WorldPoint p{u, v};
        ToWorld(p, p);
        RefPlotConnected(p);
    };
    Real v = c.Focus.y;
    Plot.PenDown = false;
    do plot(v);
    while (StepUp(v, step, limit));
    v = c.Focus.y;
    // Without this lift, a segment could join the upward walk's last point to the focus height.
    Plot.PenDown = false;
    do plot(v);
    while (StepDown(v, step, -limit));
}

void RefLine(const LineRec& line) {
    const Real m = std::fabs(Graph.WindowBounds.XMax) + std::fabs(Graph.WindowBounds.YMax);
    WorldPoint p1;
    WorldPoint p2;
    if (std::fabs(line.Cu) >= 1e-17L) {
        // Solves for u at v = m and v = -m: Cu = 1, Cv = -1, C0 = 0, m = 10 gives (10, 10) and
        // (-10, -10).
        p1 = WorldPoint{-(line.Cv * m + line.C0) / line.Cu, m};
        p2 = WorldPoint{-(-line.Cv * m + line.C0) / line.Cu, -m};
    } else if (std::fabs(line.Cv) >= 1e-17L) {
        p1 = WorldPoint{m, -line.C0 / line.Cv};
        p2 = WorldPoint{-m, -line.C0 / line.Cv};
    } else {
        return;
    }
    ToWorld(p1, p1);
    ToWorld(p2, p2);
    WorldPoint d;
    VecSub(p2, p1, d);
    const Real len = VecDist(d, Origin);
    // d becomes 4 units long, so s runs to len / 4: a length of 20 ends at s = 5.
    VecScale(4.0L / len, d, d);
    const Real step = Graph.PlotStep;
    Plot.PenDown = false;
    Real s = 0.0L;
    do {
        WorldPoint p;
        VecScale(s, d, p);
        VecAdd(p1, p, p);
        RefPlotConnected(p);
    } while (StepUp(s, step, len / 4.0L));
}

} // namespace

void RefPlotCurve(const CurveSlot& c) {
    switch (c.Kind) {
    case KindCircle: RefOval(c, c.SemiA, c.SemiA); break;
    case KindEllipse: RefOval(c, c.SemiA, c.SemiB); break;
    case KindHyperbola: RefHyperbola(c); break;
    case KindParabola: RefParabola(c); break;
    case KindLine: RefLine(c.Line1); break;
    case KindParallelLines:
    case KindCrossingLines:
        RefLine(c.Line1);
        RefLine(c.Line2);
        break;
    default: break;
    }
}
