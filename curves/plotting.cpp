// Curve plotting: DrawCurve picks the colour and the drawer of the curve's
// kind; every drawer steps its parameter by the window's PlotStep (or a step
// tied to PlotDensity) along its lattice with Walk (curves/plot_walk.cpp),
// whose pen joins the visible points in the window's one pixel map
// (graphwin/world_window.h).
//
// Each loop also ends when adding the step no longer advances the parameter
// (a NaN, zero, negative, infinite or vanishing step, or a NaN or infinite
// start) and when its end value is not finite, so that no data left by the
// analysis can keep a drawer running; for finite data and a positive step
// that advances, the points are exactly those of the plain stepping.
#include "curves/plotting.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "common/colour_roles.h"
#include "common/message.h"
#include "common/real_maths.h"
#include "curves/descriptions.h"
#include "curves/geometry.h"
#include "curves/plot_ranges.h"
#include "curves/plot_walk.h"
#include "graphwin/axes.h"
#include "graphwin/window_contents.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "ui/panels.h"
#include "ui/screen_text.h"

PlotState Plot{};

void PlottingStartUp() {
    Plot.PenDown = false;
    Plot.PrevPoint = Origin;
    Plot.PointsEvaluated = 0;
    Plot.SkipRuns = true;
    Plot.Refine = true;
    Plot.Refined = 0;
    Plot.PointsRefined = 0;
    Plot.Reached = 0;
}

namespace {

bool FiniteFrame() {
    return std::isfinite(Curves.FrameCos) && std::isfinite(Curves.FrameSin);
}

// cos and sin of the oval lattice -step, 0, step, ... for one step value,
// shared by every oval drawn with that step.
constexpr int OvalTableSize = 4096;
struct OvalTable {
    Real Step;
    int Count; // 0 when the lattice is longer than the table
    Real Cos[OvalTableSize];
    Real Sin[OvalTableSize];
};
OvalTable Table{};

void FillOvalTable(Real step) {
    if (Table.Step == step && Table.Count > 0) return;
    Table.Step = step;
    Table.Count = 0;
    if (!(step > 0.0L) || !(Constants.TwoPi / step < OvalTableSize - 4)) return;
    Real t = -step;
    int n = 0;
    do {
        Table.Cos[n] = std::cos(t);
        Table.Sin[n] = std::sin(t);
        ++n;
    } while (StepUp(t, step, Constants.TwoPi) && n < OvalTableSize);
    Table.Count = n;
}

// An oval in the world as x = X0 + Rx cos(t - Px), y = Y0 + Ry cos(t - Py).
struct OvalShape {
    Real X0, Rx, Px, Y0, Ry, Py;
};

struct OvalCtx {
    Real Step, A, B;
    WorldPoint Centre;
    OvalShape Shape;
};

// The first s > t at which c0 + r cos(s - phase) reaches b, or a huge value.
Real FirstReach(Real t, Real c0, Real r, Real phase, Real b) {
    if (!(r > 0.0L)) return 1e30L;
    const Real ratio = (b - c0) / r;
    if (!(ratio >= -1.0L && ratio <= 1.0L)) return 1e30L;
    const Real s0 = std::acos(ratio), turn = Constants.TwoPi;
    Real best = 1e30L;
    for (const Real base : {phase + s0, phase - s0}) {
        const Real n = std::floor((t - base) / turn) + 1.0L;
        Real s = base + n * turn;
        if (s <= t) s += turn;
        if (s < best) best = s;
    }
    return best;
}

Real OvalLeave(const void* ctx, Real t, Real x1, Real x2, Real y1, Real y2) {
    const OvalShape& o = static_cast<const OvalCtx*>(ctx)->Shape;
    return std::min(
        std::min(FirstReach(t, o.X0, o.Rx, o.Px, x1), FirstReach(t, o.X0, o.Rx, o.Px, x2)),
        std::min(FirstReach(t, o.Y0, o.Ry, o.Py, y1), FirstReach(t, o.Y0, o.Ry, o.Py, y2)));
}

// (a cos t, b sin t)'' = -(a cos t, b sin t): at most the larger semi-axis.
Real OvalBend(const void* ctx, Real, const WorldPoint&, Real, const WorldPoint&) {
    const OvalCtx& o = *static_cast<const OvalCtx*>(ctx);
    return std::max(std::fabs(o.A), std::fabs(o.B));
}

WorldPoint OvalPoint(const void* ctx, Real t, std::uint64_t k) {
    const OvalCtx& o = *static_cast<const OvalCtx*>(ctx);
    const bool cached = Table.Step == o.Step && k < static_cast<std::uint64_t>(Table.Count);
    WorldPoint p{o.A * (cached ? Table.Cos[k] : std::cos(t)),
                 o.B * (cached ? Table.Sin[k] : std::sin(t))};
    VecAdd(p, o.Centre, p);
    ToWorld(p, p);
    return p;
}

} // namespace

// Ellipse and circle: (a cos t, b sin t) about the centre, from one step
// before 0 to just past 2 pi, so that the closing segment is drawn.
static void DrawOval(const CurveSlot& c, Real a, Real b) {
    const Real step = Graph.PlotStep;
    RangeList ranges{};
    if (FiniteFrame()) {
        // The point is C + cos t (a FC, a FS) + sin t (-b FS, b FC), C the turned centre.
        const Real fc = Curves.FrameCos, fs = Curves.FrameSin;
        WorldPoint centre;
        ToWorld(c.Centre, centre);
        const Real mag =
            std::fabs(c.Centre.x) + std::fabs(c.Centre.y) + std::fabs(a) + std::fabs(b);
        ranges = OvalRanges(WindowBox(mag), centre.x, a * fc, -b * fs, centre.y, a * fs, b * fc,
                            -step, Constants.TwoPi);
    }
    if (ranges.Count > 0) FillOvalTable(step);
    OvalShape shape{};
    PixelRuns runs;
    if (FiniteFrame()) {
        // x = X0 + Rx cos(t - Px), y = Y0 + Ry cos(t - Py); x turns at Px + n pi.
        const Real fc = Curves.FrameCos, fs = Curves.FrameSin;
        WorldPoint centre;
        ToWorld(c.Centre, centre);
        shape = OvalShape{centre.x, std::hypot(a * fc, b * fs), std::atan2(-b * fs, a * fc),
                          centre.y, std::hypot(a * fs, b * fc), std::atan2(b * fc, a * fs)};
        const Real pi = Constants.TwoPi / 2.0L;
        for (const Real phase : {shape.Px, shape.Py})
            for (Real t = phase - 2.0L * pi; t <= Constants.TwoPi + pi; t += pi)
                if (t > -2.0L * step) runs.Add(t);
        runs.Leave = OvalLeave;
        runs.Margin = RunMargin *
                      (std::fabs(c.Centre.x) + std::fabs(c.Centre.y) + std::fabs(a) + std::fabs(b));
    }
    const OvalCtx o2{step, a, b, c.Centre, shape};
    Walk(-step, step, Constants.TwoPi, ranges, OvalPoint, &o2, &runs, OvalBend);
}

void DrawEllipse(const CurveSlot& c) {
    DrawOval(c, c.SemiA, c.SemiB);
}

void DrawCircle(const CurveSlot& c) {
    DrawOval(c, c.SemiA, c.SemiA);
}

namespace {

// One coordinate of a hyperbola branch in the world: c0 + p e^t + q e^-t.
struct ExpTerms {
    Real C0, P, Q;
};

struct HyperbolaCtx {
    Real Side, A, B;
    WorldPoint Centre;
    ExpTerms X, Y;
};

// e^t and e^-t by lattice index, filled by the first branch and read by the
// second, which walks the same lattice: each exponential is computed once.
constexpr int ExpCacheSize = 4096;
struct ExpCacheEntry {
    std::uint64_t Stamp; // the drawing that filled it; 0 = empty
    Real T, E, InvE;
};
ExpCacheEntry ExpCache[ExpCacheSize];
std::uint64_t ExpStamp = 0;

WorldPoint HyperbolaPoint(const void* ctx, Real t, std::uint64_t k) {
    const HyperbolaCtx& h = *static_cast<const HyperbolaCtx*>(ctx);
    ExpCacheEntry& c = ExpCache[k % ExpCacheSize];
    if (c.Stamp != ExpStamp || !(c.T == t)) {
        c.Stamp = ExpStamp;
        c.T = t;
        c.E = RealExp(t);
        c.InvE = 1.0L / c.E;
    }
    const Real e = c.E, inv = c.InvE;
    WorldPoint p{h.Side * (e + inv) * h.A / 2.0L, (e - inv) * h.B / 2.0L};
    VecAdd(p, h.Centre, p);
    ToWorld(p, p);
    return p;
}

// (a cosh t, b sinh t)'' = (a cosh t, b sinh t), the point less the centre,
// whose length grows with |t|: largest at one end of the interval.
Real HyperbolaBend(const void* ctx, Real, const WorldPoint& p1, Real, const WorldPoint& p2) {
    const HyperbolaCtx& h = *static_cast<const HyperbolaCtx*>(ctx);
    const WorldPoint centre{h.X.C0, h.Y.C0};
    return std::max(VecDist(p1, centre), VecDist(p2, centre));
}

// Whether some range lies outside [lo, hi].
bool Beyond(const RangeList& r, Real lo, Real hi) {
    return r.Count > 0 && (r.Range[0].Lo < lo || r.Range[r.Count - 1].Hi > hi);
}

// Beyond this |t| the exponential or its reciprocal overflows: the point is
// not finite and never inside.
constexpr Real HyperbolaReach = 11400.0L;

// The least E > et (et = e^t) at which c0 + p E + q / E reaches b, or a huge
// value: the roots of p E^2 + (c0 - b) E + q = 0.
Real FirstCross(Real et, const ExpTerms& f, Real b) {
    Real roots[2];
    QuadraticRoots(f.P, f.C0 - b, f.Q, roots);
    Real best = std::numeric_limits<Real>::infinity();
    for (const Real e : roots)
        if (e > et && e < best) best = e;
    return best;
}

// Where the branch next leaves the box, in E = e^t, then one logarithm.
Real HyperbolaLeave(const void* ctx, Real t, Real x1, Real x2, Real y1, Real y2) {
    const HyperbolaCtx& h = *static_cast<const HyperbolaCtx*>(ctx);
    const Real et = RealExp(t);
    const Real e = std::min(std::min(FirstCross(et, h.X, x1), FirstCross(et, h.X, x2)),
                            std::min(FirstCross(et, h.Y, y1), FirstCross(et, h.Y, y2)));
    return std::isfinite(e) ? RealLog(e) : 1e30L;
}

// Where c0 + p e^t + q e^-t turns: e^2t = q / p.
void AddExpTurn(PixelRuns& runs, const ExpTerms& f) {
    if (f.P != 0.0L && f.Q != 0.0L && (f.P > 0.0L) == (f.Q > 0.0L))
        runs.Add(RealLog(f.Q / f.P) / 2.0L);
}

} // namespace

void DrawHyperbola(const CurveSlot& c) {
    const GraphWindowRec& w = CurrentGraphWindow();
    Real r = 0.0L;
    const Real ru = std::fabs(c.Centre.x) + w.HalfWidth;
    if (ru > r) r = ru;
    const Real rv = std::fabs(c.Centre.y) + w.HalfHeight;
    if (rv > r) r = rv;
    // A visible point lies at most the window's farthest corner from the
    // centre: there b |sinh t| and a cosh t are at most that far. Where the
    // bound above stops short of it (a view far along a branch, or zoomed
    // in beside the centre) and the branch is visible beyond, the walk goes
    // on to it.
    Real extended = r;
    if (Plot.Refine) {
        WorldPoint centre;
        ToWorld(c.Centre, centre);
        const Real far = std::hypot(centre.x - w.ViewCentre.x, centre.y - w.ViewCentre.y) +
                         std::hypot(w.HalfWidth, w.HalfHeight);
        Real reach = std::numeric_limits<Real>::infinity();
        if (c.SemiA > 0.0L) reach = std::acosh(std::max(1.0L, far / c.SemiA));
        if (c.SemiB > 0.0L) reach = std::min(reach, std::asinh(far / c.SemiB));
        if (std::isfinite(reach) && reach > r)
            extended = std::min(reach * (1.0L + 1e-9L), HyperbolaReach);
    }
    const Real dt = 0.05L / Graph.PlotDensity;
    const Real fc = Curves.FrameCos, fs = Curves.FrameSin;
    WorldPoint centre;
    ToWorld(c.Centre, centre);
    const Real mag = std::fabs(c.Centre.x) + std::fabs(c.Centre.y) + WindowSize();
    // (side a cosh t, b sinh t) turned: x = C.x + p e^t + q e^-t with
    // p = (side a FC - b FS) / 2, q = (side a FC + b FS) / 2; y likewise.
    const auto branch = [&](Real side) {
        const Real a = side * c.SemiA, b = c.SemiB;
        return HyperbolaCtx{side,
                            c.SemiA,
                            c.SemiB,
                            c.Centre,
                            {centre.x, (a * fc - b * fs) / 2.0L, (a * fc + b * fs) / 2.0L},
                            {centre.y, (a * fs + b * fc) / 2.0L, (a * fs - b * fc) / 2.0L}};
    };
    const auto visible = [&](const HyperbolaCtx& h, Real bound) {
        const Real t0 = -bound > -HyperbolaReach ? -bound : -HyperbolaReach;
        const Real t1 = bound < HyperbolaReach ? bound : HyperbolaReach;
        return HyperbolaRanges(WindowBox(mag), h.X.C0, h.X.P, h.X.Q, h.Y.C0, h.Y.P, h.Y.Q, t0, t1,
                               dt / 4.0L);
    };
    if (extended > r && FiniteFrame() &&
        (Beyond(visible(branch(1.0L), extended), -r + dt, r - dt) ||
         Beyond(visible(branch(-1.0L), extended), -r + dt, r - dt))) {
        r = extended;
        ++Plot.Reached;
    }
    ++ExpStamp;
    for (const Real side : {1.0L, -1.0L}) {
        const HyperbolaCtx h = branch(side);
        const Real a = side * c.SemiA, b = c.SemiB;
        RangeList ranges{};
        PixelRuns runs;
        if (FiniteFrame()) {
            ranges = visible(h, r);
            // Near the centre of a zoomed-out hyperbola many steps fall in one
            // pixel. The terms of a visible point are at most (|a| + |b|) e^|t|.
            Real reach = 0.0L;
            for (int i = 0; i < ranges.Count; ++i)
                reach = std::max(
                    reach, std::max(std::fabs(ranges.Range[i].Lo), std::fabs(ranges.Range[i].Hi)));
            AddExpTurn(runs, h.X);
            AddExpTurn(runs, h.Y);
            runs.Leave = HyperbolaLeave;
            // Its runs are short (the steps grow with e^|t|): only where a
            // step is under a sixteenth of a pixel does a run pay for its
            // probes, and none crosses into the next pixel.
            runs.Across = false;
            runs.Creep = 0.0625L;
            runs.Margin = RunMargin * (std::fabs(c.Centre.x) + std::fabs(c.Centre.y) +
                                       (std::fabs(a) + std::fabs(b)) * RealExp(reach + 1.0L));
        }
        Walk(-r, dt, r, ranges, HyperbolaPoint, &h, &runs, HyperbolaBend);
    }
}

namespace {

// How far along its frame's axes the parabola and the line are drawn:
// |XMax| + |YMax|. The distance of the window's farthest corner from the
// origin may be farther (a window left of or below the origin): the drawers
// walk on to it where the curve is visible beyond the first.
Real PlainReach() {
    const WindowBoundsRec& b = Graph.WindowBounds;
    return std::fabs(b.XMax) + std::fabs(b.YMax);
}
Real CornerReach() {
    const WindowBoundsRec& b = Graph.WindowBounds;
    const Real corner = std::hypot(std::max(std::fabs(b.XMin), std::fabs(b.XMax)),
                                   std::max(std::fabs(b.YMin), std::fabs(b.YMax)));
    return Plot.Refine && corner > PlainReach() ? corner : PlainReach();
}

// One world coordinate along a walk as a quadratic of its parameter.
struct Quadratic {
    Real A, B, C;
};

struct ParabolaCtx {
    LineRec Shape;
    Real Sign;      // 1 for the upward walk, -1 when the parameter is -v
    Quadratic X, Y; // the world point as quadratics of the walk's parameter
};

// The least s > t at which q reaches b, or a huge value.
Real QuadraticReach(Real t, const Quadratic& q, Real b) {
    Real roots[2];
    QuadraticRoots(q.A, q.B, q.C - b, roots);
    Real best = 1e30L;
    for (const Real s : roots)
        if (s > t && s < best) best = s;
    return best;
}

// Where the parabola next leaves a box (a guess: the pixel tests decide).
Real ParabolaLeave(const void* ctx, Real t, Real x1, Real x2, Real y1, Real y2) {
    const ParabolaCtx& q = *static_cast<const ParabolaCtx*>(ctx);
    return std::min(std::min(QuadraticReach(t, q.X, x1), QuadraticReach(t, q.X, x2)),
                    std::min(QuadraticReach(t, q.Y, y1), QuadraticReach(t, q.Y, y2)));
}

WorldPoint ParabolaPoint(const void* ctx, Real t, std::uint64_t) {
    const ParabolaCtx& q = *static_cast<const ParabolaCtx*>(ctx);
    const Real v = q.Sign * t;
    const Real u = (q.Shape.Cu * v + q.Shape.Cv) * v + q.Shape.C0;
    WorldPoint p{u, v};
    ToWorld(p, p);
    return p;
}

// (Cu v^2 + Cv v + C0, v)'' = (2 Cu, 0).
Real ParabolaBend(const void* ctx, Real, const WorldPoint&, Real, const WorldPoint&) {
    return 2.0L * std::fabs(static_cast<const ParabolaCtx*>(ctx)->Shape.Cu);
}

} // namespace

// Two walks from the vertex, one up to L, one down to -L; the downward walk
// v := v - step is the upward walk of -v (rounding is symmetric).
void DrawParabola(const CurveSlot& c) {
    Real limit = PlainReach();
    const Real step = Graph.PlotStep;
    const Real v0 = c.Focus.y;
    const LineRec& s = c.Line1;
    const Real fc = Curves.FrameCos, fs = Curves.FrameSin;
    RangeList up{};
    RangeList down{};
    if (FiniteFrame() && std::isfinite(limit) && std::isfinite(v0) && step > 0.0L) {
        // x = FC u - FS v and y = FS u + FC v with u = Cu v^2 + Cv v + C0.
        const Real mag = WindowSize() * (1.0L + std::fabs(s.Cv)) + std::fabs(s.C0);
        const VisibleBox box = WindowBox(mag);
        const auto visible = [&](Real reach) {
            const Real lo = v0 < -reach ? v0 : -reach, hi = v0 > reach ? v0 : reach;
            return ParabolaRanges(box, fc * s.Cu, fc * s.Cv - fs, fc * s.C0, fs * s.Cu,
                                  fs * s.Cv + fc, fs * s.C0, lo, hi, step / 4.0L);
        };
        RangeList all = visible(limit);
        const Real corner = CornerReach();
        if (corner > limit) {
            const RangeList farther = visible(corner);
            const Real lo = v0 < -limit ? v0 : -limit, hi = v0 > limit ? v0 : limit;
            if (Beyond(farther, lo + step, hi - step)) {
                limit = corner;
                all = farther;
                ++Plot.Reached;
            }
        }
        for (int i = 0; i < all.Count; ++i) {
            const ParamRange& r = all.Range[i];
            if (r.Hi >= v0) up.Range[up.Count++] = ParamRange{r.Lo > v0 ? r.Lo : v0, r.Hi};
        }
        for (int i = all.Count - 1; i >= 0; --i) {
            const ParamRange& r = all.Range[i];
            if (r.Lo <= v0) down.Range[down.Count++] = ParamRange{-(r.Hi < v0 ? r.Hi : v0), -r.Lo};
        }
    }
    // x = FC Cu v^2 + (FC Cv - FS) v + FC C0, y likewise, with v = sign t.
    const auto walk = [&](Real sign) {
        return ParabolaCtx{s,
                           sign,
                           {fc * s.Cu, sign * (fc * s.Cv - fs), fc * s.C0},
                           {fs * s.Cu, sign * (fs * s.Cv + fc), fs * s.C0}};
    };
    const ParabolaCtx upwards = walk(1.0L);
    const ParabolaCtx downwards = walk(-1.0L);
    // At a high density many steps fall in one pixel: runs of them are
    // skipped. A computed point errs by a few units in the last place of
    // its terms, at most |Cu| V^2 + |Cv| V + |C0| + V for the farthest
    // visible V.
    const auto runsOf = [&](const ParabolaCtx& q, const RangeList& r) {
        PixelRuns runs;
        if (r.Count == 0) return runs;
        const Real far = std::max(std::fabs(r.Range[0].Lo), std::fabs(r.Range[r.Count - 1].Hi));
        for (const Quadratic& k : {q.X, q.Y})
            if (k.A != 0.0L) runs.Add(-k.B / (2.0L * k.A));
        runs.Leave = ParabolaLeave;
        runs.Margin = RunMargin * (std::fabs(s.Cu) * far * far + (std::fabs(s.Cv) + 1.0L) * far +
                                   std::fabs(s.C0));
        return runs;
    };
    const PixelRuns upRuns = runsOf(upwards, up), downRuns = runsOf(downwards, down);
    Walk(v0, step, limit, up, ParabolaPoint, &upwards, &upRuns, ParabolaBend);
    Walk(-v0, step, limit, down, ParabolaPoint, &downwards, &downRuns, ParabolaBend);
}

namespace {

struct LineCtx {
    WorldPoint P1, D;
};

WorldPoint LinePoint(const void* ctx, Real s, std::uint64_t) {
    const LineCtx& l = *static_cast<const LineCtx*>(ctx);
    WorldPoint p;
    VecScale(s, l.D, p);
    VecAdd(l.P1, p, p);
    return p;
}

// The least s' > s at which c0 + s' d reaches b, or a huge value.
Real LinearReach(Real s, Real c0, Real d, Real b) {
    const Real at = d != 0.0L ? (b - c0) / d : 1e30L;
    return at > s ? at : 1e30L;
}

// Where the line next leaves a box (a guess: the pixel tests decide).
Real LineLeave(const void* ctx, Real s, Real x1, Real x2, Real y1, Real y2) {
    const LineCtx& l = *static_cast<const LineCtx*>(ctx);
    return std::min(std::min(LinearReach(s, l.P1.x, l.D.x, x1), LinearReach(s, l.P1.x, l.D.x, x2)),
                    std::min(LinearReach(s, l.P1.y, l.D.y, y1), LinearReach(s, l.P1.y, l.D.y, y2)));
}

} // namespace

namespace {

// The line from v = m to v = -m (u from m to -m when Cu is 0), its
// direction 4 long, its length and the ranges in which it is visible.
struct LineWalk {
    LineCtx Ctx;
    Real Len;
    RangeList Ranges;
};

bool LineFor(const LineRec& line, Real m, LineWalk& w) {
    WorldPoint p1;
    WorldPoint p2;
    // A record whose normal is below 1e-17 in both parts (a line typed or
    // multiplied that small) is drawn by the larger part as the others are.
    const Real normal = std::max(std::fabs(line.Cu), std::fabs(line.Cv));
    const bool small = std::fabs(line.Cu) < 1e-17L && std::fabs(line.Cv) < 1e-17L;
    const bool acrossV = small
                             ? Plot.Refine && normal > 0.0L && std::fabs(line.Cu) >= 1e-17L * normal
                             : std::fabs(line.Cu) >= 1e-17L;
    if (acrossV) {
        p1 = WorldPoint{-(line.Cv * m + line.C0) / line.Cu, m};
        p2 = WorldPoint{-(-line.Cv * m + line.C0) / line.Cu, -m};
    } else if (std::fabs(line.Cv) >= 1e-17L || (small && Plot.Refine && normal > 0.0L)) {
        p1 = WorldPoint{m, -line.C0 / line.Cv};
        p2 = WorldPoint{-m, -line.C0 / line.Cv};
    } else {
        return false;
    }
    ToWorld(p1, p1);
    ToWorld(p2, p2);
    WorldPoint d;
    VecSub(p2, p1, d);
    w.Len = VecDist(d, Origin);
    VecScale(4.0L / w.Len, d, d);
    w.Ctx = LineCtx{p1, d};
    const Real mag = std::fabs(p1.x) + std::fabs(p1.y) + std::fabs(p2.x) + std::fabs(p2.y);
    w.Ranges = LineRanges(WindowBox(mag), p1.x, d.x, p1.y, d.y, 0.0L, w.Len / 4.0L);
    return true;
}

} // namespace

void DrawLine(const LineRec& line) {
    const Real m = PlainReach();
    LineWalk w;
    if (!LineFor(line, m, w)) return;
    const Real corner = CornerReach();
    LineWalk far;
    if (corner > m && LineFor(line, corner, far)) {
        // Visible beyond +-m: where the walk from v = corner is farther than
        // corner - m from its ends.
        const Real skip = (corner - m) * far.Len / (8.0L * corner);
        if (Beyond(far.Ranges, skip, far.Len / 4.0L - skip)) {
            w = far;
            ++Plot.Reached;
        }
    }
    // At a high density many steps fall in one pixel: runs of them are
    // skipped. A point errs by a few units in the last place of |P1| + |s D|.
    PixelRuns runs;
    runs.Leave = LineLeave;
    runs.Margin = RunMargin * (std::fabs(w.Ctx.P1.x) + std::fabs(w.Ctx.P1.y) + w.Len);
    Walk(0.0L, Graph.PlotStep, w.Len / 4.0L, w.Ranges, LinePoint, &w.Ctx, &runs);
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
    // Whether anything showed: the drawers call Line only for segments inside
    // the window; a one-point graph is one pixel that may lie outside.
    const std::uint64_t before = DrawingOperations();
    PlotCurve(WorkingCurve);
    RecordCurve(WorkingCurve, colour);
    SetColor(ColourRoles.TextColour);
    if (Curves.EraseMode || WorkingCurve.Kind == KindEmpty || WorkingCurve.Kind == KindPlane)
        return; // the message line says what the empty graph and the plane are
    WorldPoint centre;
    ToWorld(WorkingCurve.Centre, centre);
    const bool visible =
        WorkingCurve.Kind == KindPoint ? IsInsideWindow(centre) : DrawingOperations() > before;
    if (ScreenTextListened()) NoteScreenText(CurveDrawnSummary(WorkingCurve, visible));
    SetFrame(WorkingCurve.Angle);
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
