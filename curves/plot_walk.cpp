// The drawers' walk along their parameter lattice: the pen that joins the
// visible points, the jumps over the values outside the window's ranges, and
// the runs of steps that provably draw nothing, skipped. plotting.cpp's
// drawers call Walk; its contract is in plot_walk.h.
#include "curves/plot_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "curves/plotting.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"

// The box in which a computed point can be accepted, for a curve whose
// coordinates (and the terms that make them) are at most mag in size: the
// window widened by a few units in the last place of mag.
VisibleBox WindowBox(Real mag) {
    const PixelMap m = CurrentPixelMap();
    const Real margin = 8e-18L * (WindowSize() + mag);
    return VisibleBox{m.Centre.x, m.Centre.y, m.HalfWidth + margin, m.HalfHeight + margin};
}

Real WindowSize() {
    const PixelMap m = CurrentPixelMap();
    return std::fabs(m.Centre.x) + std::fabs(m.Centre.y) + m.HalfWidth + m.HalfHeight;
}

// Advances t by step; false when the loop must end: the new value passed
// limit (an upward walk ends after t > limit), the step did not advance t,
// or limit is not finite.
bool StepUp(Real& t, Real step, Real limit) {
    const Real next = t + step;
    if (!(next > t) || !std::isfinite(limit)) return false;
    t = next;
    return !(t > limit);
}

Real PixelRuns::NextTurn(Real t, Real limit) const {
    Real next = limit;
    for (int i = 0; i < Count; ++i)
        if (Turn[i] > t && Turn[i] < next) next = Turn[i];
    return next;
}

bool PixelRuns::Usable() const {
    if (Leave == nullptr || !(Margin > 0.0L) || !std::isfinite(Margin)) return false;
    for (int i = 0; i < Count; ++i)
        if (!std::isfinite(Turn[i])) return false;
    return true;
}

namespace {

// The pen for the drawers: the window's pixel map read once, each visible
// point mapped to pixels once, and consecutive visible points joined by the
// segment DrawWorldSegment would draw; a point outside lifts the pen.
//
// In copy mode a segment that can light no pixel but its two ends, both lit
// already, is skipped: from a pixel to itself once a segment has ended there,
// or back to the lit pixel beside it that the pen came from. Near a
// hyperbola's vertex, or on a small oval, many steps fall in one pixel, and
// rounding near a pixel's edge flickers between the two.
struct Pen {
    PixelMap Map;
    int PrevX, PrevY;
    int OldX, OldY;    // the pixel beside (PrevX, PrevY) the pen came from
    bool Copy;         // the write mode is CopyPut
    bool PrevLit;      // a segment has ended on (PrevX, PrevY) since the pen went down
    bool OldLit;       // (OldX, OldY) is lit and shares an edge with (PrevX, PrevY)
    Real MoveX, MoveY; // the world extent of the last step that drew nothing

    Pen() : Map(CurrentPixelMap()) {
        PrevX = PrevY = OldX = OldY = 0; // read only once the pen is down
        Copy = GetWriteMode() == CopyPut;
        PrevLit = OldLit = false;
        MoveX = MoveY = 0.0L;
    }
    int MapX(Real x) const { return Map.X(x); }
    int MapY(Real y) const { return Map.Y(y); }
    // True when p fell on the lit pixel the pen was on, or back on the one
    // beside it, in copy mode: nothing was drawn.
    bool Put(const WorldPoint& p) {
        ++Plot.PointsEvaluated;
        bool quiet = false;
        if (Map.Inside(p)) {
            const int x = MapX(p.x);
            const int y = MapY(p.y);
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
        return Map.Inside(q, d) && MapX(q.x - d) >= x1 && MapX(q.x + d) <= x2 &&
               MapY(q.y + d) >= y1 && MapY(q.y - d) <= y2;
    }
    // Whether p and q lie by more than d in one row or column of pixels:
    // (PrevX, PrevY), the one beside it that q is in, and the old one when it
    // is in line with them. A run from p to q then draws only in those
    // pixels, and plotting q lights the new one.
    bool HoldsAcross(const WorldPoint& p, const WorldPoint& q, Real d) const {
        const int nx = MapX(q.x), ny = MapY(q.y);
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
    bool Creeping(Real part) const {
        return MoveX < Map.PixelWidth * part && MoveY < Map.PixelHeight * part;
    }
    // Their world box, about: the map's X and Y decide.
    void PixelBox(Real& x1, Real& x2, Real& y1, Real& y2) const {
        int px1, px2, py1, py2;
        LitBlock(px1, px2, py1, py2);
        Map.BlockBox(px1, px2, py1, py2, x1, x2, y1, y2);
    }
};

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
    const int nx = pen.MapX(q.x), ny = pen.MapY(q.y);
    pen.Map.BlockBox(nx, nx, ny, ny, x1, x2, y1, y2);
    const Real beyond = runs.Leave(ctx, qt, x1, x2, y1, y2);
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
    WorldPoint from = p; // the point of (t, k)
    while (runs.Across && Cross(pen, from, t, k, step, end, runs, at, ctx)) {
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
    WorldPoint lp = from;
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

} // namespace

// The plain loop "plot start; while StepUp(t, step, limit): plot t", but
// only the lattice values inside ranges (which lie in [start, limit] and
// hold every value whose point is inside) are evaluated; the others are
// outside and only lift the pen. More than MaxWalkPoints of them are
// strided.
//
// With runs, a quiet point that holds the lit pixels looks ahead (not past
// the range's end or the next turn): over into the next pixel in line, or to
// the last point found to stay in them (SkipRun); the points between are
// skipped.
void Walk(Real start, Real step, Real limit, RangeList ranges, PointAt at, const void* ctx,
          const PixelRuns* runs) {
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
