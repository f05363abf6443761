// The string tracing and the reflection of the Extras menu. Both draw from
// the curve they are given and never touch the curve list.
#include "constructions/demonstrations.h"

#include <cmath>

#include "common/colour_roles.h"
#include "common/message.h"
#include "curves/geometry.h"
#include "graphwin/axes.h"
#include "graphwin/world_window.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "ui/messages.h"
#include "ui/panels.h"

namespace {

// The axes and their marks in colour 0, which removes them while the trace
// runs, or in TitleColour again afterwards.
void DrawAxesIn(std::int16_t colour) {
    const std::int16_t title = ColourRoles.TitleColour;
    ColourRoles.TitleColour = colour;
    DrawAxes();
    ColourRoles.TitleColour = title;
}

WorldPoint World(Real u, Real v) {
    WorldPoint p{u, v};
    ToWorld(p, p);
    return p;
}

// The hit point on the parabola u = Cu v^2 + Cv v + C0 at height v.
WorldPoint OnParabola(const LineRec& shape, Real v) {
    return WorldPoint{(shape.Cu * v + shape.Cv) * v + shape.C0, v};
}

// The range of dot numbers i (0-based) whose dots from (world) f in the unit
// direction e, i * ds apart, can fall inside the window: those within its
// circumscribed circle. Dots beyond it are never drawn, so skipping them
// changes nothing; it keeps a far focus (a very flat parabola) from costing
// billions of steps.
void DotsNearWindow(const WorldPoint& f, const WorldPoint& e, Real ds, long long n,
                    long long& first, long long& last) {
    const GraphWindowRec& w = CurrentGraphWindow();
    const Real r = std::hypot(w.HalfWidth, w.HalfHeight);
    const Real cx = w.ViewCentre.x - f.x;
    const Real cy = w.ViewCentre.y - f.y;
    const Real along = cx * e.x + cy * e.y;
    const Real across = cx * e.y - cy * e.x;
    first = 0;
    last = -1;
    if (!(std::fabs(across) <= r)) return;
    const Real half = std::sqrt(r * r - across * across);
    const Real lo = std::ceil((along - half) / ds);
    const Real hi = std::floor((along + half) / ds);
    if (!(hi >= 0) || !(lo <= static_cast<Real>(n - 1))) return;
    first = lo > 0 ? static_cast<long long>(lo) : 0;
    last = hi < static_cast<Real>(n - 1) ? static_cast<long long>(hi) : n - 1;
}

// The incoming ray from the focus f (curve frame) towards the hit point q:
// n dots ds apart, drawn when inside the window and the hit point is.
void IncomingRay(const WorldPoint& f, const WorldPoint& q, Real d, Real ds, long long n,
                 bool hitOutside) {
    if (hitOutside) return;
    WorldPoint step;
    VecSub(q, f, step);
    VecScale(ds / d, step, step);
    WorldPoint start;
    WorldPoint dir;
    ToWorld(f, start);
    ToWorld(step, dir);
    WorldPoint unit;
    VecScale(1 / ds, dir, unit);
    long long first = 0;
    long long last = -1;
    DotsNearWindow(start, unit, ds, n, first, last);
    for (long long i = first; i <= last; ++i) {
        WorldPoint p;
        VecScale(static_cast<Real>(i), dir, p);
        VecAdd(start, p, p);
        if (IsInsideWindow(p)) DrawWorldPoint(p);
    }
}

} // namespace

void TraceWithString(const CurveSlot& c) {
    const Real h = c.Centre.x;
    const Real k = c.Centre.y;
    const Real a = c.SemiA;
    const Real b = c.SemiB;
    const Real ae = std::sqrt(a * a - b * b);
    const WorldPoint f1 = World(h + ae, k);
    const WorldPoint f2 = World(h - ae, k);
    Real t = Constants.HalfPi;
    ShowPauseHint();
    SelectPanel(Panels.CurrentWindow);
    DrawAxesIn(0);
    SetWriteMode(XorPut);
    SetColor(ColourRoles.TitleColour);
    while (!Messages.QuitRequested) {
        const WorldPoint p = World(h + a * std::cos(t), k + b * std::sin(t));
        DrawWorldSegment(f1, p);
        DrawWorldSegment(f2, p);
        Delay(Messages.AnimationDelay);
        AnimationKeys();
        DrawWorldSegment(f1, p);
        DrawWorldSegment(f2, p);
        t = Messages.AnimationForward ? t + Graph.PlotStep : t - Graph.PlotStep;
    }
    SetWriteMode(CopyPut);
    DrawAxesIn(ColourRoles.TitleColour);
}

void DrawReflection(const CurveSlot& c) {
    const LineRec& shape = c.Line1;
    const WorldPoint f = c.Focus;
    // Dots 4 plotting steps apart, but never closer than a quarter pixel: a
    // huge plotting density would otherwise put billions of dots on each
    // ray and keep the program drawing for hours (rays times dots grows with
    // the square of the density).
    const Real ds = 4 * Graph.PlotStep * std::fmax(1.0L, Graph.PlotDensity / 16);
    if (!(ds > 0) || !std::isfinite(ds)) return;
    const Real du = shape.Cu < 0 ? -ds : ds;
    Real v = f.y;
    for (;;) {
        WorldPoint q1 = OnParabola(shape, v);
        WorldPoint q2 = OnParabola(shape, 2 * f.y - v);
        const Real d = VecDist(q1, f);
        const Real ratio = d / ds;
        const bool out1 = !IsInsideWindow(World(q1.x, q1.y));
        const bool out2 = !IsInsideWindow(World(q2.x, q2.y));
        if (out1 && out2) return;
        // A ratio too large for a count comes only from a focus far away
        // (DotsNearWindow then skips the dots outside); a NaN gives no dots.
        constexpr long long MaxDots = 1000000000000000000LL;
        long long n = 0;
        if (ratio >= static_cast<Real>(MaxDots)) {
            n = MaxDots;
        } else if (ratio > 0) {
            n = static_cast<long long>(ratio);
        }
        if (n > 1) {
            IncomingRay(f, q1, d, ds, n, out1);
            IncomingRay(f, q2, d, ds, n, out2);
            for (;;) {
                const WorldPoint w1 = World(q1.x, q1.y);
                const WorldPoint w2 = World(q2.x, q2.y);
                const bool in1 = IsInsideWindow(w1);
                const bool in2 = IsInsideWindow(w2);
                if (in1 && !out1) DrawWorldPoint(w1);
                if (in2 && !out2) DrawWorldPoint(w2);
                // A point so far out that the step no longer moves it is
                // outside for good.
                if ((!in1 && !in2) || q1.x + du == q1.x) break;
                q1.x += du;
                q2.x += du;
            }
        }
        const Real next = v + 5 * ds;
        if (!(next > v)) return;
        v = next;
    }
}
