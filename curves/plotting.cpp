// Curve plotting: DrawCurve picks the colour and the drawer of the curve's
// kind; every drawer steps its parameter by the window's PlotStep (or a step
// tied to PlotDensity) and hands the points to PlotConnected.
//
// Each loop also ends when adding the step no longer advances the parameter
// (a NaN, zero, negative, infinite or vanishing step, or a NaN or infinite
// start) and when its end value is not finite, so that no data left by the
// analysis can keep a drawer running; for finite data and a positive step
// that advances, the points are exactly those of the plain stepping.
#include "curves/plotting.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "common/colour_roles.h"
#include "common/message.h"
#include "curves/geometry.h"
#include "curves/plot_ranges.h"
#include "graphwin/axes.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "ui/panels.h"

PlotState Plot{};

void PlottingStartUp() {
    Plot.PenDown = false;
    Plot.PrevPoint = Origin;
    Plot.PointsEvaluated = 0;
    Plot.SkipRuns = true;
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

// Advances t by step; false when the loop must end: the new value passed
// limit (an upward walk ends after t > limit), the step did not advance t,
// or limit is not finite.
static bool StepUp(Real& t, Real step, Real limit) {
    const Real next = t + step;
    if (!(next > t) || !std::isfinite(limit)) return false;
    t = next;
    return !(t > limit);
}

namespace {

// Lattice points evaluated by one drawer: it computes the point of
// parameter t (lattice index k) and hands it to the pen.
using PointAt = WorldPoint (*)(const void* ctx, Real t, std::uint64_t k);

// The pen for the drawers: PlotConnected with the window's box read once
// and each visible point mapped to pixels once; the segment is the one
// DrawWorldSegment would draw.
//
// In copy mode a segment that can light no pixel but its two ends, both lit
// already, is skipped: from a pixel to itself once a segment has ended there,
// or back to the lit pixel beside it that the pen came from. Near a
// hyperbola's vertex, or on a small oval, many steps fall in one pixel, and
// rounding near a pixel's edge flickers between the two.
struct Pen {
    Real Cx, Cy, Hw, Hh;
    int PrevX, PrevY;
    int OldX, OldY; // the pixel beside (PrevX, PrevY) the pen came from
    bool Copy;      // the write mode is CopyPut
    bool PrevLit;   // a segment has ended on (PrevX, PrevY) since the pen went down
    bool OldLit;    // (OldX, OldY) is lit and shares an edge with (PrevX, PrevY)
    Real PixelW, PixelH;
    Real MoveX, MoveY; // the world extent of the last step that drew nothing

    Pen() {
        const GraphWindowRec& w = CurrentGraphWindow();
        Cx = w.ViewCentre.x;
        Cy = w.ViewCentre.y;
        Hw = w.HalfWidth;
        Hh = w.HalfHeight;
        PrevX = PrevY = OldX = OldY = 0; // read only once the pen is down
        Copy = GetWriteMode() == CopyPut;
        PrevLit = OldLit = false;
        PixelW = 2.0L * Hw / Panels.Width;
        PixelH = 2.0L * Hh / Panels.Height;
        MoveX = MoveY = 0.0L;
    }
    // True when p fell on the lit pixel the pen was on, or back on the one
    // beside it, in copy mode: nothing was drawn.
    bool Put(const WorldPoint& p) {
        ++Plot.PointsEvaluated;
        bool quiet = false;
        if (std::fabs(p.x - Cx) < Hw && std::fabs(p.y - Cy) < Hh) {
            const int x = ScreenX(p.x);
            const int y = ScreenY(p.y);
            if (Plot.PenDown) {
                const bool stayed = x == PrevX && y == PrevY;
                quiet = Copy && PrevLit && (stayed || (OldLit && x == OldX && y == OldY));
                if (quiet) {
                    MoveX = std::fabs(p.x - Plot.PrevPoint.x);
                    MoveY = std::fabs(p.y - Plot.PrevPoint.y);
                } else {
                    Line(PrevX, PrevY, x, y);
                }
                if (!stayed) {
                    OldLit = std::abs(x - PrevX) + std::abs(y - PrevY) == 1;
                    OldX = PrevX;
                    OldY = PrevY;
                }
                PrevLit = true;
            }
            Plot.PenDown = true;
            Plot.PrevPoint = p;
            PrevX = x;
            PrevY = y;
        } else {
            Plot.PenDown = false;
            PrevLit = OldLit = false;
        }
        return quiet;
    }
    // The lit pixels a run may stay in: (PrevX, PrevY), with the one beside
    // it when that is lit.
    void LitBlock(int& x1, int& x2, int& y1, int& y2) const {
        x1 = x2 = PrevX;
        y1 = y2 = PrevY;
        if (!OldLit) return;
        x1 = std::min(x1, OldX);
        x2 = std::max(x2, OldX);
        y1 = std::min(y1, OldY);
        y2 = std::max(y2, OldY);
    }
    // Whether q lies inside the window and in those pixels by more than d in
    // each coordinate, so that a point within d of q does too.
    bool Holds(const WorldPoint& q, Real d) const {
        int x1, x2, y1, y2;
        LitBlock(x1, x2, y1, y2);
        return InBlock(q, d, x1, x2, y1, y2);
    }
    bool InBlock(const WorldPoint& q, Real d, int x1, int x2, int y1, int y2) const {
        return std::fabs(q.x - Cx) < Hw - d && std::fabs(q.y - Cy) < Hh - d &&
               ScreenX(q.x - d) >= x1 && ScreenX(q.x + d) <= x2 && ScreenY(q.y + d) >= y1 &&
               ScreenY(q.y - d) <= y2;
    }
    // Whether p and q lie by more than d in one row or column of pixels:
    // (PrevX, PrevY), the one beside it that q is in, and the old one when it
    // is in line with them. A run from p to q then draws only in those
    // pixels, and plotting q lights the new one.
    bool HoldsAcross(const WorldPoint& p, const WorldPoint& q, Real d) const {
        const int nx = ScreenX(q.x), ny = ScreenY(q.y);
        if (std::abs(nx - PrevX) + std::abs(ny - PrevY) != 1) return false;
        int x1 = PrevX, x2 = PrevX, y1 = PrevY, y2 = PrevY;
        if (OldLit && nx - PrevX == PrevX - OldX && ny - PrevY == PrevY - OldY)
            LitBlock(x1, x2, y1, y2);
        x1 = std::min(x1, nx);
        x2 = std::max(x2, nx);
        y1 = std::min(y1, ny);
        y2 = std::max(y2, ny);
        return InBlock(p, d, x1, x2, y1, y2) && InBlock(q, d, x1, x2, y1, y2);
    }
    // Whether the last quiet step was short enough (under that part of a
    // pixel) for a run of steps in those pixels to be worth looking for.
    bool Creeping(Real part) const { return MoveX < PixelW * part && MoveY < PixelH * part; }
    // Their world box, about: ScreenX and ScreenY decide.
    void PixelBox(Real& x1, Real& x2, Real& y1, Real& y2) const {
        int px1, px2, py1, py2;
        LitBlock(px1, px2, py1, py2);
        x1 = Graph.WindowBounds.XMin + (px1 - 0.5L) * PixelW;
        x2 = Graph.WindowBounds.XMin + (px2 + 0.5L) * PixelW;
        y2 = Graph.WindowBounds.YMax - (py1 - 0.5L) * PixelH;
        y1 = Graph.WindowBounds.YMax - (py2 + 0.5L) * PixelH;
    }
};

// A computed point of an oval or a hyperbola errs from the true curve by at
// most about five units of 2^-63 times M, the sum of the magnitudes in the
// curve's own frame (the centre's coordinates and the terms' sizes): cos,
// sin or exp, a reciprocal, two products and a sum, then the turn into the
// world. A run's margin must be twice that; this is twice as much again.
constexpr Real RunMargin = 2e-18L;

// For skipping runs of steps that stay in one pixel, as an oval small
// against the world's unit takes them: where the curve next leaves a box
// (Leave, a guess), where its coordinates turn, and the bound on the error
// of a computed point. On a stretch without a turn both coordinates are
// monotone, so when the points at its two ends lie in the same pixel by more
// than Margin, so do all the points between, and none of them draws.
struct PixelRuns {
    Real (*Leave)(const void* ctx, Real t, Real x1, Real x2, Real y1, Real y2) = nullptr;
    int Count = 0;
    Real Turn[8] = {};
    Real Margin = 0.0L;
    bool Across = true; // runs may cross into the next pixel (Cross)
    Real Creep = 0.25L; // look for a run after a quiet step under this part of a pixel

    void Add(Real t) {
        if (Count < 8) Turn[Count++] = t;
    }
    Real NextTurn(Real t, Real limit) const {
        Real next = limit;
        for (int i = 0; i < Count; ++i)
            if (Turn[i] > t && Turn[i] < next) next = Turn[i];
        return next;
    }
    bool Usable() const {
        if (Leave == nullptr || !(Margin > 0.0L) || !std::isfinite(Margin)) return false;
        for (int i = 0; i < Count; ++i)
            if (!std::isfinite(Turn[i])) return false;
        return true;
    }
};

// The box in which a computed point can be accepted, for a curve whose
// coordinates (and the terms that make them) are at most mag in size: the
// window widened by a few units in the last place of mag.
VisibleBox WindowBox(Real mag) {
    const GraphWindowRec& w = CurrentGraphWindow();
    const Real window =
        std::fabs(w.ViewCentre.x) + std::fabs(w.ViewCentre.y) + w.HalfWidth + w.HalfHeight;
    const Real margin = 8e-18L * (window + mag);
    return VisibleBox{w.ViewCentre.x, w.ViewCentre.y, w.HalfWidth + margin, w.HalfHeight + margin};
}

Real WindowSize() {
    const GraphWindowRec& w = CurrentGraphWindow();
    return std::fabs(w.ViewCentre.x) + std::fabs(w.ViewCentre.y) + w.HalfWidth + w.HalfHeight;
}

// A walk evaluates about this many lattice values at most. Beyond (a plotting
// density of millions of samples per pixel, which would keep the program
// drawing for hours) it takes every n-th lattice value, still on the lattice.
constexpr Real MaxWalkPoints = 1 << 22;

// The next lattice value to evaluate, stride values on (not past limit);
// false when the walk ends.
bool Advance(Real& t, std::uint64_t& k, Real step, Real limit, std::uint64_t stride) {
    if (stride <= 1) {
        if (!StepUp(t, step, limit)) return false;
        ++k;
        return true;
    }
    const Real before = t;
    const Real target = std::fmin(t + static_cast<Real>(stride) * step, limit);
    return SkipAlongLattice(t, k, step, target) && t > before;
}

// The lattice point at or just below target from (t, k), evaluated; false
// when there is none above t.
bool ProbeAt(Real t, std::uint64_t k, Real step, Real target, PointAt at, const void* ctx, Real& qt,
             std::uint64_t& qk, WorldPoint& q) {
    qt = t;
    qk = k;
    if (!(target > t + step) || !SkipAlongLattice(qt, qk, step, target) || qk <= k) return false;
    q = at(ctx, qt, qk);
    return true;
}

// From (t, k), whose point p holds the pen's lit pixels, over their edge to
// halfway across the pixel beside them (or just past the edge), when the run
// from p stays in their row or column: the point there is plotted and lights
// that pixel. False, with nothing plotted, when it does not.
bool Cross(Pen& pen, const WorldPoint& p, Real& t, std::uint64_t& k, Real step, Real end,
           const PixelRuns& runs, PointAt at, const void* ctx) {
    Real x1, x2, y1, y2;
    pen.PixelBox(x1, x2, y1, y2);
    const Real out = runs.Leave(ctx, t, x1, x2, y1, y2) + 8.0L * step;
    Real qt;
    std::uint64_t qk;
    WorldPoint q;
    if (!(out < end) || !ProbeAt(t, k, step, out, at, ctx, qt, qk, q)) return false;
    if (!pen.HoldsAcross(p, q, runs.Margin)) {
        ++Plot.PointsEvaluated;
        return false;
    }
    // The pixel q is in, and halfway to where the curve leaves it.
    const Real pw = pen.PixelW, ph = pen.PixelH;
    const Real nx1 = Graph.WindowBounds.XMin + (ScreenX(q.x) - 0.5L) * pw;
    const Real ny2 = Graph.WindowBounds.YMax - (ScreenY(q.y) - 0.5L) * ph;
    const Real beyond = runs.Leave(ctx, qt, nx1, nx1 + pw, ny2 - ph, ny2);
    Real mt;
    std::uint64_t mk;
    WorldPoint m;
    const Real half = qt + (std::min(beyond, end) - qt) / 2.0L;
    if (ProbeAt(qt, qk, step, half, at, ctx, mt, mk, m) && pen.HoldsAcross(p, m, runs.Margin)) {
        ++Plot.PointsEvaluated; // q, which m replaces
        qt = mt;
        qk = mk;
        q = m;
    } else if (mk > qk) {
        ++Plot.PointsEvaluated;
    }
    t = qt;
    k = qk;
    pen.Put(q); // lights the pixel beside
    return true;
}

// From (t, k), whose point p holds the pen's lit pixels, to the last lattice
// point before end that is found to hold them too; that point is plotted (it
// draws nothing) and the ones between are skipped. The first probe is just
// before the curve is expected to leave; when that is already outside (the
// guess errs by a few steps where a pixel is a few units in the last place
// wide), the probes look back from it by growing distances, then halve.
void SkipRun(Pen& pen, const WorldPoint& p, Real& t, std::uint64_t& k, Real step, Real end,
             std::uint64_t stride, const PixelRuns& runs, PointAt at, const void* ctx) {
    Real x1, x2, y1, y2;
    pen.PixelBox(x1, x2, y1, y2);
    const Real d = runs.Margin; // a point holds while it is this far inside
    // First, straight over the edge into the next pixel when it is in line:
    // a probe just past the edge finds the pixel, a second one halfway
    // across it, and the run goes on from there while that holds.
    for (WorldPoint from = p; runs.Across && Cross(pen, from, t, k, step, end, runs, at, ctx);) {
        pen.PixelBox(x1, x2, y1, y2);
        from = Plot.PrevPoint;
        if (!pen.Holds(from, d)) return;
    }
    const Real leave = runs.Leave(ctx, t, x1 + d, x2 - d, y1 + d, y2 - d);
    Real target = std::min(end, leave - 2.0L * step);
    if (!(target > t + step)) return;
    Real lt = t, ht = 0.0L; // the last point known to hold, the first known not to
    std::uint64_t lk = k;
    bool high = false, halve = false;
    Real back = 4.0L * step;
    WorldPoint lp = p;
    for (int tries = 0; tries < 64; ++tries) {
        Real mt = lt;
        std::uint64_t mk = lk;
        if (!SkipAlongLattice(mt, mk, step, target) || mk <= lk) break;
        if (high && mt >= ht) break;
        const WorldPoint mp = at(ctx, mt, mk);
        if (pen.Holds(mp, runs.Margin)) {
            lt = mt;
            lk = mk;
            lp = mp;
            if (!high) break; // the guess held: go no further
            halve = true;
        } else {
            ++Plot.PointsEvaluated;
            high = true;
            ht = mt;
        }
        if (!halve && ht - back > lt) {
            target = ht - back;
            back *= 4.0L;
        } else {
            // No finer than the walk's stride, which goes on from lt.
            if (halve && !(ht - lt > static_cast<Real>(stride) * step)) break;
            halve = true;
            target = lt + (ht - lt) / 2.0L;
        }
        if (!(target > lt)) break;
    }
    if (lk == k) return;
    t = lt;
    k = lk;
    pen.Put(lp); // in the lit pixels: draws nothing
}

// The plain loop "plot start; while StepUp(t, step, limit): plot t", but
// only the lattice values inside ranges (which lie in [start, limit] and
// hold every value whose point is inside) are evaluated; the others are
// outside and only lift the pen. More than MaxWalkPoints of them are
// strided.
//
// With runs, a point that stays on the lit pixel looks ahead: to the lattice
// point just before the curve is expected to leave the pixel (not past the
// range's end or the next turn), then by halving towards the last point
// that still holds the pixel; the points between are skipped.
void Walk(Real start, Real step, Real limit, RangeList ranges, PointAt at, const void* ctx,
          const PixelRuns* runs = nullptr) {
    Pen pen;
    if (runs != nullptr && (!Plot.SkipRuns || !runs->Usable())) runs = nullptr;
    Plot.PenDown = false;
    if (!(start + step > start) || !std::isfinite(limit)) {
        pen.Put(at(ctx, start, 0)); // the plain loop's only point
        return;
    }
    WidenRanges(ranges, 2.0L * step, start, limit > start ? limit : start);
    Real lattice = 0.0L; // lattice values in the ranges, about
    for (int i = 0; i < ranges.Count; ++i)
        lattice += (ranges.Range[i].Hi - ranges.Range[i].Lo) / step;
    constexpr std::uint64_t LongestStride = std::uint64_t{1} << 62;
    std::uint64_t stride = 1;
    if (!(lattice <= MaxWalkPoints))
        stride = lattice / MaxWalkPoints < static_cast<Real>(LongestStride)
                     ? static_cast<std::uint64_t>(lattice / MaxWalkPoints) + 1
                     : LongestStride;
    Real t = start;
    std::uint64_t k = 0;
    for (int i = 0; i < ranges.Count; ++i) {
        const ParamRange& r = ranges.Range[i];
        if (t < r.Lo) {
            if (!SkipAlongLattice(t, k, step, r.Lo)) return;
            Plot.PenDown = false;
            if (t < r.Lo) { // t is outside: go on to the first value in the range
                if (!StepUp(t, step, limit)) return;
                ++k;
            }
        }
        while (!(t > r.Hi)) {
            const WorldPoint p = at(ctx, t, k);
            if (pen.Put(p) && runs != nullptr && pen.Creeping(runs->Creep) &&
                pen.Holds(p, runs->Margin))
                SkipRun(pen, p, t, k, step, std::min(runs->NextTurn(t, r.Hi), r.Hi), stride, *runs,
                        at, ctx);
            if (!Advance(t, k, step, limit, stride)) return;
        }
    }
}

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
    Walk(-step, step, Constants.TwoPi, ranges, OvalPoint, &o2, &runs);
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
        c.E = std::exp(t);
        c.InvE = 1.0L / c.E;
    }
    const Real e = c.E, inv = c.InvE;
    WorldPoint p{h.Side * (e + inv) * h.A / 2.0L, (e - inv) * h.B / 2.0L};
    VecAdd(p, h.Centre, p);
    ToWorld(p, p);
    return p;
}

// Beyond this |t| the exponential or its reciprocal overflows: the point is
// not finite and never inside.
constexpr Real HyperbolaReach = 11400.0L;

// The least E > et (et = e^t) at which c0 + p E + q / E reaches b, or a huge
// value: the roots of p E^2 + (c0 - b) E + q = 0.
Real FirstCross(Real et, const ExpTerms& f, Real b) {
    const Real m = f.C0 - b;
    Real roots[2] = {0.0L, 0.0L};
    if (f.P == 0.0L) {
        if (m != 0.0L) roots[0] = -f.Q / m;
    } else {
        const Real disc = m * m - 4.0L * f.P * f.Q;
        if (disc >= 0.0L) {
            const Real k = -(m + std::copysign(std::sqrt(disc), m)) / 2.0L;
            roots[0] = k / f.P;
            if (k != 0.0L) roots[1] = f.Q / k;
        }
    }
    Real best = std::numeric_limits<Real>::infinity();
    for (const Real e : roots)
        if (e > et && e < best) best = e;
    return best;
}

// Where the branch next leaves the box, in E = e^t, then one logarithm.
Real HyperbolaLeave(const void* ctx, Real t, Real x1, Real x2, Real y1, Real y2) {
    const HyperbolaCtx& h = *static_cast<const HyperbolaCtx*>(ctx);
    const Real et = std::exp(t);
    const Real e = std::min(std::min(FirstCross(et, h.X, x1), FirstCross(et, h.X, x2)),
                            std::min(FirstCross(et, h.Y, y1), FirstCross(et, h.Y, y2)));
    return std::isfinite(e) ? std::log(e) : 1e30L;
}

// Where c0 + p e^t + q e^-t turns: e^2t = q / p.
void AddExpTurn(PixelRuns& runs, const ExpTerms& f) {
    if (f.P != 0.0L && f.Q != 0.0L && (f.P > 0.0L) == (f.Q > 0.0L))
        runs.Add(std::log(f.Q / f.P) / 2.0L);
}

} // namespace

void DrawHyperbola(const CurveSlot& c) {
    const GraphWindowRec& w = CurrentGraphWindow();
    Real r = 0.0L;
    const Real ru = std::fabs(c.Centre.x) + w.HalfWidth;
    if (ru > r) r = ru;
    const Real rv = std::fabs(c.Centre.y) + w.HalfHeight;
    if (rv > r) r = rv;
    const Real dt = 0.05L / Graph.PlotDensity;
    const Real fc = Curves.FrameCos, fs = Curves.FrameSin;
    WorldPoint centre;
    ToWorld(c.Centre, centre);
    const Real mag = std::fabs(c.Centre.x) + std::fabs(c.Centre.y) + WindowSize();
    const Real t0 = -r > -HyperbolaReach ? -r : -HyperbolaReach;
    const Real t1 = r < HyperbolaReach ? r : HyperbolaReach;
    ++ExpStamp;
    for (const Real side : {1.0L, -1.0L}) {
        // (side a cosh t, b sinh t) turned: x = C.x + p e^t + q e^-t with
        // p = (side a FC - b FS) / 2, q = (side a FC + b FS) / 2; y likewise.
        const Real a = side * c.SemiA, b = c.SemiB;
        const HyperbolaCtx h{side,
                             c.SemiA,
                             c.SemiB,
                             c.Centre,
                             {centre.x, (a * fc - b * fs) / 2.0L, (a * fc + b * fs) / 2.0L},
                             {centre.y, (a * fs + b * fc) / 2.0L, (a * fs - b * fc) / 2.0L}};
        RangeList ranges{};
        PixelRuns runs;
        if (FiniteFrame()) {
            ranges = HyperbolaRanges(WindowBox(mag), h.X.C0, h.X.P, h.X.Q, h.Y.C0, h.Y.P, h.Y.Q, t0,
                                     t1, dt / 4.0L);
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
                                       (std::fabs(a) + std::fabs(b)) * std::exp(reach + 1.0L));
        }
        Walk(-r, dt, r, ranges, HyperbolaPoint, &h, &runs);
    }
}

namespace {

struct ParabolaCtx {
    LineRec Shape;
    Real Sign; // 1 for the upward walk, -1 when the parameter is -v
};

WorldPoint ParabolaPoint(const void* ctx, Real t, std::uint64_t) {
    const ParabolaCtx& q = *static_cast<const ParabolaCtx*>(ctx);
    const Real v = q.Sign * t;
    const Real u = (q.Shape.Cu * v + q.Shape.Cv) * v + q.Shape.C0;
    WorldPoint p{u, v};
    ToWorld(p, p);
    return p;
}

} // namespace

// Two walks from the vertex, one up to L, one down to -L; the downward walk
// v := v - step is the upward walk of -v (rounding is symmetric).
void DrawParabola(const CurveSlot& c) {
    const Real limit = std::fabs(Graph.WindowBounds.XMax) + std::fabs(Graph.WindowBounds.YMax);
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
        const Real lo = v0 < -limit ? v0 : -limit, hi = v0 > limit ? v0 : limit;
        const RangeList all = ParabolaRanges(box, fc * s.Cu, fc * s.Cv - fs, fc * s.C0, fs * s.Cu,
                                             fs * s.Cv + fc, fs * s.C0, lo, hi, step / 4.0L);
        for (int i = 0; i < all.Count; ++i) {
            const ParamRange& r = all.Range[i];
            if (r.Hi >= v0) up.Range[up.Count++] = ParamRange{r.Lo > v0 ? r.Lo : v0, r.Hi};
        }
        for (int i = all.Count - 1; i >= 0; --i) {
            const ParamRange& r = all.Range[i];
            if (r.Lo <= v0) down.Range[down.Count++] = ParamRange{-(r.Hi < v0 ? r.Hi : v0), -r.Lo};
        }
    }
    const ParabolaCtx upwards{s, 1.0L};
    const ParabolaCtx downwards{s, -1.0L};
    Walk(v0, step, limit, up, ParabolaPoint, &upwards);
    Walk(-v0, step, limit, down, ParabolaPoint, &downwards);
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

} // namespace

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
    const LineCtx l{p1, d};
    const Real mag = std::fabs(p1.x) + std::fabs(p1.y) + std::fabs(p2.x) + std::fabs(p2.y);
    const RangeList ranges = LineRanges(WindowBox(mag), p1.x, d.x, p1.y, d.y, 0.0L, len / 4.0L);
    Walk(0.0L, Graph.PlotStep, len / 4.0L, ranges, LinePoint, &l);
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
