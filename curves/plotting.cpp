// Curve plotting: DrawCurve picks the colour and the drawer of the curve's
// kind; every drawer steps its parameter by the window's PlotStep (or a step
// tied to PlotDensity) and hands the points to PlotConnected.
//
// Each loop also ends when adding the step no longer advances the parameter
// (a NaN, zero, negative, infinite or vanishing step, or a NaN or infinite
// start) and when its end value is not finite, so that no data left by the
// analysis can keep a drawer running. Each walk is also cut to the part of
// its parameter that can reach the window, and takes at most MaxPlotSamples
// steps (a longer walk takes longer steps), so that no curve and no window
// keeps a drawer busy for minutes while it draws nothing. For finite data, a
// positive step that advances and a walk of at most MaxPlotSamples steps
// inside the window's reach, the points are those of the plain stepping (a
// line's walk starts at a multiple of the step, so up to rounding).
#include "curves/plotting.h"

#include <cmath>
#include <initializer_list>
#include <tuple>

#include "common/colour_roles.h"
#include "common/message.h"
#include "curves/geometry.h"
#include "graphwin/axes.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "ui/panels.h"

PlotState Plot{};

void PlottingStartUp() {
    Plot.PenDown = false;
    Plot.PrevPoint = Origin;
}

void PlotConnected(const WorldPoint& p) {
    if (IsInsideWindow(p)) {
        if (Plot.PenDown) DrawWorldSegment(Plot.PrevPoint, p);
        Plot.PenDown = true;
        Plot.PrevPoint = p;
    } else {
        Plot.PenDown = false;
    }
}

namespace {
constexpr Real MaxPlotSamples = 1 << 20;
// exp(t) overflows a Real beyond this: no point of a hyperbola lies further.
constexpr Real MaxHyperbolaParameter = 11357.0L;
} // namespace

// The step of a walk over a parameter range: step itself, or the step that
// covers the range in MaxPlotSamples steps when that is longer. A step that
// is not positive stays as it is, and ends the walk.
static Real WalkStep(Real step, Real range) {
    const Real least = std::fabs(range) / MaxPlotSamples;
    return std::isfinite(least) && step > 0.0L && step < least ? least : step;
}

// The largest distance from the origin of a point of the current window.
static Real WindowReach() {
    const WindowBoundsRec& b = Graph.WindowBounds;
    return std::fmax(std::fabs(b.XMin), std::fabs(b.XMax)) +
           std::fmax(std::fabs(b.YMin), std::fabs(b.YMax));
}

// Advances t by step; false when the loop must end: the new value passed
// limit (an upward walk ends after t > limit), the step did not advance t,
// or limit is not finite.
static bool StepUp(Real& t, Real step, Real limit) {
    const Real next = t + step;
    if (!(next > t) || !std::isfinite(limit)) return false;
    t = next;
    return !(t > limit);
}

// The same downwards: ends after t < limit.
static bool StepDown(Real& t, Real step, Real limit) {
    const Real next = t - step;
    if (!(next < t) || !std::isfinite(limit)) return false;
    t = next;
    return !(t < limit);
}

// Ellipse and circle: (a cos t, b sin t) about the centre, from one step
// before 0 to just past 2 pi, so that the closing segment is drawn.
static void DrawOval(const CurveSlot& c, Real a, Real b) {
    const Real step = WalkStep(Graph.PlotStep, Constants.TwoPi);
    Plot.PenDown = false;
    Real t = -step;
    do {
        WorldPoint p{a * std::cos(t), b * std::sin(t)};
        VecAdd(p, c.Centre, p);
        ToWorld(p, p);
        PlotConnected(p);
    } while (StepUp(t, step, Constants.TwoPi));
}

void DrawEllipse(const CurveSlot& c) {
    DrawOval(c, c.SemiA, c.SemiB);
}

void DrawCircle(const CurveSlot& c) {
    DrawOval(c, c.SemiA, c.SemiA);
}

void DrawHyperbola(const CurveSlot& c) {
    const GraphWindowRec& w = CurrentGraphWindow();
    Real r = 0.0L;
    const Real ru = std::fabs(c.Centre.x) + w.HalfWidth;
    if (ru > r) r = ru;
    const Real rv = std::fabs(c.Centre.y) + w.HalfHeight;
    if (rv > r) r = rv;
    // A point at parameter t lies at least min(a, b) e^|t| / 2 from the
    // centre, so beyond this it is outside the window.
    const Real reach = std::fabs(c.Centre.x) + std::fabs(c.Centre.y) + WindowReach();
    const Real visible =
        std::log(2.0L * reach / std::fmin(std::fabs(c.SemiA), std::fabs(c.SemiB))) + 1.0L;
    if (visible < r) r = visible;
    if (r > MaxHyperbolaParameter) r = MaxHyperbolaParameter;
    const Real dt = WalkStep(0.05L / Graph.PlotDensity, 2.0L * r);
    for (const Real side : {1.0L, -1.0L}) {
        Plot.PenDown = false;
        Real t = -r;
        do {
            const Real e = std::exp(t);
            WorldPoint p{side * (e + 1.0L / e) * c.SemiA / 2.0L, (e - 1.0L / e) * c.SemiB / 2.0L};
            VecAdd(p, c.Centre, p);
            ToWorld(p, p);
            PlotConnected(p);
        } while (StepUp(t, dt, r));
    }
}

void DrawParabola(const CurveSlot& c) {
    const Real limit = std::fabs(Graph.WindowBounds.XMax) + std::fabs(Graph.WindowBounds.YMax);
    // No point with |v| beyond the window's reach is in the window: a walk
    // starts there at the furthest.
    const Real reach = std::fmax(limit, WindowReach());
    const Real start = std::fmax(-reach, std::fmin(reach, c.Focus.y));
    const Real step = WalkStep(Graph.PlotStep, reach + std::fabs(start));
    const auto plot = [&c](Real v) {
        const Real u = (c.Line1.Cu * v + c.Line1.Cv) * v + c.Line1.C0;
        WorldPoint p{u, v};
        ToWorld(p, p);
        PlotConnected(p);
    };
    Real v = start;
    Plot.PenDown = false;
    do plot(v);
    while (StepUp(v, step, limit));
    v = start;
    Plot.PenDown = false;
    do plot(v);
    while (StepDown(v, step, -limit));
}

void DrawLine(const LineRec& line) {
    const Real m = std::fabs(Graph.WindowBounds.XMax) + std::fabs(Graph.WindowBounds.YMax);
    WorldPoint p1;
    WorldPoint p2;
    if (std::fabs(line.Cu) >= 1e-17L) {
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
    VecScale(4.0L / len, d, d);
    // Only the part of p1 + s d inside the window is walked, from the last
    // step before it.
    Real from = 0.0L, to = len / 4.0L;
    const WindowBoundsRec& b = Graph.WindowBounds;
    for (const auto& [p, dp, lo, hi] :
         {std::tuple{p1.x, d.x, b.XMin, b.XMax}, std::tuple{p1.y, d.y, b.YMin, b.YMax}}) {
        if (dp == 0.0L) {
            if (!(p > lo && p < hi)) return;
            continue;
        }
        const Real s1 = (lo - p) / dp, s2 = (hi - p) / dp;
        from = std::fmax(from, std::fmin(s1, s2));
        to = std::fmin(to, std::fmax(s1, s2));
    }
    if (!(from <= to)) return;
    const Real step = WalkStep(Graph.PlotStep, to - from);
    Plot.PenDown = false;
    Real s = from > step ? std::floor(from / step - 1.0L) * step : 0.0L;
    do {
        WorldPoint p;
        VecScale(s, d, p);
        VecAdd(p1, p, p);
        PlotConnected(p);
    } while (StepUp(s, step, to));
}

void DrawPoint(const CurveSlot& c) {
    WorldPoint p;
    ToWorld(c.Centre, p);
    PutPixel(ScreenX(p.x), ScreenY(p.y), GetColor());
}

void DrawCurve(int n) {
    if (n < 0 || n > MaxCurves) return;
    int colour = ColourRoles.CurveColour;
    if (n > 0) colour = Curves.CurveList[n].Colour;
    if (Curves.EraseMode) colour = 0;
    if (n > 0) LoadEntry(n);
    SetFrame(WorkingCurve.Angle);
    if (Panels.Panel[Panels.CurrentWindow].AxesDrawn) {
        SelectPanel(Panels.CurrentWindow);
    } else {
        ClearAndRedrawAxes();
    }
    SetColor(colour);
    PlotCurve(WorkingCurve);
    SetColor(ColourRoles.TextColour);
}

void PlotCurve(const CurveSlot& c) {
    switch (c.Kind) {
    case KindCircle: DrawCircle(c); break;
    case KindEllipse: DrawEllipse(c); break;
    case KindHyperbola: DrawHyperbola(c); break;
    case KindParabola: DrawParabola(c); break;
    case KindLine: DrawLine(c.Line1); break;
    case KindParallelLines:
    case KindCrossingLines:
        DrawLine(c.Line1);
        DrawLine(c.Line2);
        break;
    case KindPoint: DrawPoint(c); break;
    case KindEmpty: PostMessage(MsgNothingToShow); break;
    case KindPlane: PostMessage(MsgFillsPlane); break;
    }
}

void EraseWorkingCurve() {
    Curves.EraseMode = true;
    DrawCurve(0);
    Curves.EraseMode = false;
}
