// The drawers' walk along their parameter lattice: the pen that joins the
// visible points, the jumps over the values outside the window's ranges, and
// the runs of steps that provably draw nothing, skipped. plotting.cpp's
// drawers call Walk; its contract is in plot_walk.h.
#include "curves/plot_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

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
// Once strided, the stride's points no longer are the plain stepping's, and
// the refinement keeps the drawing on the curve: a strided walk evaluates
// about this many, so that its cost stays within a few milliseconds.
constexpr Real StridedWalkPoints = 1 << 14;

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

// A parameter value the drawer evaluates off its lattice (a refinement): no
// lattice cache may answer for it.
constexpr std::uint64_t OffLattice = ~std::uint64_t{0};

// Where a step is too coarse for the window, the walk samples finer between
// two evaluated points: where the pen would lift between them (one of them,
// or both, outside) while the curve between passes inside the window, and
// where both are visible but their segment may leave the curve by more than
// half a pixel. Both are decided with the drawer's bound on the curve's
// second derivative (BendBound): over a parameter interval h long the curve
// lies within h^2 / 8 times it of its chord. Elsewhere the points, and so
// the pixels, are those of the lattice.
struct Sample {
    Real T;
    WorldPoint P;
    bool Valid;
};

// A pair whose pixel distance (the larger of its two coordinates) is below
// this, with an end outside, leaves the curve at most that far from the
// window's edge undrawn, as the lattice does: such a pair is not refined, so
// that an ordinary curve keeps its pixels at the edge.
constexpr Real EdgeGap = 4.0L;
// Refined chords are within half a pixel of the curve.
constexpr Real ChordError = 0.5L;
// Refinement evaluates at most this many points in one walk, halves a pair
// at most this many times, and looks at most this many levels deep to see
// whether a chord strays.
constexpr std::uint64_t RefineBudget = 1 << 15;
constexpr int RefineDepth = 60;
constexpr int StrayDepth = 5;

struct Refiner {
    Pen& P;
    const RangeList& Ranges;
    PointAt At;
    const void* Ctx;
    BendBound Bend;
    Real Pixel; // the smaller of the pixel's two sides
    std::uint64_t Spent = 0;

    Real PixX(const WorldPoint& q) const { return P.Map.Column(q.x); }
    Real PixY(const WorldPoint& q) const { return P.Map.Row(q.y); }
    bool Inside(const WorldPoint& q) const { return P.Map.Inside(q); }
    // The larger coordinate of b - a in pixels; infinite when not finite.
    Real Apart(const WorldPoint& a, const WorldPoint& b) const {
        const Real d = std::max(std::fabs(PixX(b) - PixX(a)), std::fabs(PixY(b) - PixY(a)));
        return std::isfinite(d) ? d : std::numeric_limits<Real>::infinity();
    }
    // The distance in pixels of m from the segment a b.
    Real OffChord(const WorldPoint& a, const WorldPoint& b, const WorldPoint& m) const {
        const Real ax = PixX(a), ay = PixY(a);
        const Real ux = PixX(b) - ax, uy = PixY(b) - ay;
        const Real mx = PixX(m) - ax, my = PixY(m) - ay;
        const Real len2 = ux * ux + uy * uy;
        Real s = len2 > 0.0L ? (mx * ux + my * uy) / len2 : 0.0L;
        s = std::clamp(s, 0.0L, 1.0L);
        const Real d = std::hypot(mx - s * ux, my - s * uy);
        return std::isfinite(d) ? d : std::numeric_limits<Real>::infinity();
    }
    // How far (world) the curve between a and b can lie from their chord.
    Real Sag(const Sample& a, const Sample& b) const {
        if (Bend == nullptr) return 0.0L;
        const Real h = b.T - a.T;
        const Real d = h * h / 8.0L * Bend(Ctx, a.T, a.P, b.T, b.P);
        return std::isfinite(d) ? d : std::numeric_limits<Real>::infinity();
    }
    // Whether [t1, t2] meets a range in which the curve can be inside.
    bool MeetsRanges(Real t1, Real t2) const {
        for (int i = 0; i < Ranges.Count; ++i)
            if (Ranges.Range[i].Lo <= t2 && Ranges.Range[i].Hi >= t1) return true;
        return false;
    }
    // Whether the curve from a to b can reach the window: the box of the two
    // points widened by the sag meets it (and their ranges do).
    bool MayReach(const Sample& a, const Sample& b) const {
        if (!MeetsRanges(a.T, b.T)) return false;
        const PixelMap& w = P.Map;
        const Real sag = Sag(a, b);
        const Real x1 = std::min(a.P.x, b.P.x) - sag, x2 = std::max(a.P.x, b.P.x) + sag;
        const Real y1 = std::min(a.P.y, b.P.y) - sag, y2 = std::max(a.P.y, b.P.y) + sag;
        if (!(x1 <= x2 && y1 <= y2)) return true; // not finite: look closer
        return x1 < w.Centre.x + w.HalfWidth && x2 > w.Centre.x - w.HalfWidth &&
               y1 < w.Centre.y + w.HalfHeight && y2 > w.Centre.y - w.HalfHeight;
    }
    bool Evaluate(Real t, Sample& m) {
        if (Spent >= RefineBudget) return false;
        ++Spent;
        ++Plot.PointsRefined;
        m = Sample{t, At(Ctx, t, OffLattice), true};
        return true;
    }
    // Whether the curve from u to v strays from the chord a b by more than
    // ChordError: by points halfway, until one is found off it or the sag
    // of the pieces left says none can be. Where it cannot tell within
    // StrayDepth levels, by the points found.
    bool Strays(const Sample& a, const Sample& b, const Sample& u, const Sample& v, Real known,
                int depth) {
        const Real sag = Sag(u, v) / Pixel;
        if (known + sag <= ChordError) return false;
        if (depth <= 0) return false;
        Sample m;
        const Real t = u.T + (v.T - u.T) / 2.0L;
        if (!(t > u.T && t < v.T) || !Evaluate(t, m)) return false;
        if (!Inside(m.P)) return true;
        const Real off = OffChord(a.P, b.P, m.P);
        if (off > ChordError) return true;
        // Each half lies within its own sag of its chord, which lies within
        // the larger distance of its ends from a b.
        const Real left = std::max(known, off), right = std::max(known, off);
        return Strays(a, b, u, m, left, depth - 1) || Strays(a, b, m, v, right, depth - 1);
    }
    // Whether the pair (a, b), two successive points of the walk, must be
    // sampled finer. With an end outside: when they lie more than EdgeGap
    // apart and the curve between can reach the window. With both visible:
    // when the curve between strays from their chord.
    bool Needed(const Sample& a, const Sample& b) {
        const Real apart = Apart(a.P, b.P);
        if (!Inside(a.P) || !Inside(b.P)) return apart > EdgeGap && MayReach(a, b);
        if (!(apart > 1.0L) && !(Sag(a, b) / Pixel > 1.0L)) return false;
        return Strays(a, b, a, b, 0.0L, StrayDepth);
    }
    // Whether a piece of a refined pair is halved again: while it spans more
    // than a pixel (or can bulge by more) and, with an end outside, the curve
    // along it can reach the window, or, visible, may stray from its chord.
    bool Again(const Sample& u, const Sample& v) const {
        const Real sag = Sag(u, v) / Pixel;
        if (!(Apart(u.P, v.P) > 1.0L) && !(sag > 1.0L)) return false;
        if (Inside(u.P) && Inside(v.P)) return !(sag <= ChordError) || Apart(u.P, v.P) > 1.0L;
        return MayReach(u, v);
    }
    // Plots the points between u and v (not v) in order.
    void Fill(const Sample& u, const Sample& v, int depth) {
        if (depth <= 0) return;
        const Real t = u.T + (v.T - u.T) / 2.0L;
        Sample m;
        if (!(t > u.T && t < v.T) || !Evaluate(t, m)) return;
        if (Again(u, m)) Fill(u, m, depth - 1);
        P.Put(m.P);
        --Plot.PointsEvaluated; // counted in PointsRefined
        if (Again(m, v)) Fill(m, v, depth - 1);
    }
    // After a range's last point a, the pair it makes with the next lattice
    // value t (index k), or with the walk's limit (k OffLattice) when that
    // comes first: sampled finer when it must be, with its end plotted.
    void Last(const Sample& a, Real t, std::uint64_t k) {
        if (!Plot.Refine || !a.Valid || !(t > a.T) || !std::isfinite(t)) return;
        if (Spent >= RefineBudget) return;
        ++Spent;
        ++Plot.PointsRefined;
        const Sample end{t, At(Ctx, t, k), true};
        if (!Needed(a, end)) return;
        ++Plot.Refined;
        Fill(a, end, RefineDepth);
        P.Put(end.P);
        --Plot.PointsEvaluated; // counted in PointsRefined
    }
    // Before b is plotted after a.
    void Between(const Sample& a, const Sample& b) {
        if (!a.Valid || !(b.T > a.T) || !Needed(a, b)) return;
        ++Plot.Refined;
        Fill(a, b, RefineDepth);
    }
};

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
          const PixelRuns* runs, BendBound bend) {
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
    // Strided at all, and sampled finer where a stride misses the curve (when
    // refining), the walk takes StridedWalkPoints of them.
    const Real most = Plot.Refine ? StridedWalkPoints : MaxWalkPoints;
    if (!(lattice <= MaxWalkPoints))
        stride = lattice / most < static_cast<Real>(LongestStride)
                     ? static_cast<std::uint64_t>(lattice / most) + 1
                     : LongestStride;
    Real t = start;
    std::uint64_t k = 0;
    Refiner refiner{pen, ranges, at, ctx, bend, std::min(pen.Map.PixelWidth, pen.Map.PixelHeight)};
    Sample last{}; // the last point plotted, while in one range
    for (int i = 0; i < ranges.Count; ++i) {
        const ParamRange& r = ranges.Range[i];
        if (t < r.Lo) {
            if (!SkipAlongLattice(t, k, step, r.Lo)) return;
            Plot.PenDown = false;
            last.Valid = false;
            if (t < r.Lo) { // t is outside: go on to the first value in the range
                if (!StepUp(t, step, limit)) return;
                ++k;
            }
        }
        while (!(t > r.Hi)) {
            const WorldPoint p = at(ctx, t, k);
            const Sample here{t, p, true};
            if (Plot.Refine) refiner.Between(last, here);
            last = here;
            if (pen.Put(p) && runs != nullptr && pen.Creeping(runs->Creep) &&
                pen.Holds(p, runs->Margin)) {
                const Real from = t;
                SkipRun(pen, p, t, k, step, std::min(runs->NextTurn(t, r.Hi), r.Hi), stride, *runs,
                        at, ctx);
                if (t != from) last = Sample{t, Plot.PrevPoint, true}; // where the run ended
            }
            if (!Advance(t, k, step, limit, stride)) {
                refiner.Last(last, limit, OffLattice);
                return;
            }
        }
        // Past the range: the lattice point there is outside, and ends the
        // pair the walk would have plotted.
        refiner.Last(last, t, k);
        last.Valid = false;
    }
}
