// Visible parameter ranges and the lattice walk for the curve drawers
// (plotting.cpp). The ranges are found in exact arithmetic on formulas equal
// to the drawers' ones; the caller widens the box by a rounding margin and
// the ranges by a couple of steps, so that every lattice value whose
// computed point is inside lies in a range.
#include "curves/plot_ranges.h"
#include "common/real_maths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Bits after the leading one of a Real: 63 in the x87 type, 112 in binary128.
constexpr int Mantissa = std::numeric_limits<Real>::digits - 1;

void Add(RangeList& r, Real lo, Real hi) {
    if (!(lo <= hi) || r.Count >= 16) return;
    r.Range[r.Count++] = ParamRange{lo, hi};
}

void SortAndMerge(RangeList& r) {
    std::sort(r.Range, r.Range + r.Count,
              [](const ParamRange& a, const ParamRange& b) { return a.Lo < b.Lo; });
    int n = 0;
    for (int i = 0; i < r.Count; ++i) {
        if (n > 0 && r.Range[i].Lo <= r.Range[n - 1].Hi) {
            r.Range[n - 1].Hi = std::max(r.Range[n - 1].Hi, r.Range[i].Hi);
        } else {
            r.Range[n++] = r.Range[i];
        }
    }
    r.Count = n;
}

RangeList Intersect(const RangeList& a, const RangeList& b) {
    RangeList r{};
    for (int i = 0; i < a.Count; ++i)
        for (int j = 0; j < b.Count; ++j)
            Add(r, std::max(a.Range[i].Lo, b.Range[j].Lo), std::min(a.Range[i].Hi, b.Range[j].Hi));
    SortAndMerge(r);
    return r;
}

// The t in [t0, t1] with lo <= c0 + a cos t + b sin t <= hi.
RangeList CosineBand(Real c0, Real a, Real b, Real lo, Real hi, Real t0, Real t1) {
    RangeList r{};
    const Real amp = std::hypot(a, b);
    if (!(amp > 0.0L)) {
        if (lo <= c0 && c0 <= hi) Add(r, t0, t1);
        return r;
    }
    // c0 + amp cos(t - phase): cos(t - phase) within [clo, chi].
    const Real phase = std::atan2(b, a);
    const Real clo = (lo - c0) / amp;
    const Real chi = (hi - c0) / amp;
    if (clo > 1.0L || chi < -1.0L) return r;
    if (clo <= -1.0L && chi >= 1.0L) {
        Add(r, t0, t1);
        return r;
    }
    const Real alpha = std::acos(std::min(chi, 1.0L));
    const Real beta = std::acos(std::max(clo, -1.0L));
    const Real first = std::floor((t0 - phase) / (2.0L * Pi)) - 1.0L;
    // Counted by an integer: far from 0 (a huge step puts t0 there) adding 1
    // no longer changes first.
    for (int i = 0; i <= 4; ++i) {
        const Real base = phase + 2.0L * Pi * (first + i);
        Add(r, std::max(t0, base + alpha), std::min(t1, base + beta));
        Add(r, std::max(t0, base - beta), std::min(t1, base - alpha));
    }
    SortAndMerge(r);
    return r;
}

// A point between a and b (a < b) that halves the binades between them while
// they are far apart, and their distance otherwise, so that a search over
// any finite range ends in a few hundred halvings.
Real Middle(Real a, Real b) {
    if (a < 0.0L && b > 0.0L) return 0.0L;
    const Real lo = std::fabs(a) < std::fabs(b) ? std::fabs(a) : std::fabs(b);
    const Real hi = std::fabs(a) < std::fabs(b) ? std::fabs(b) : std::fabs(a);
    if (hi > 4.0L * lo) {
        const int elo = lo > 0.0L ? std::ilogb(lo) : std::ilogb(hi) - 128;
        const Real m = std::ldexp(1.0L, (elo + std::ilogb(hi)) / 2);
        const Real s = a < 0.0L || b < 0.0L ? -m : m;
        if (s > a && s < b) return s;
    }
    const Real m = a / 2.0L + b / 2.0L;
    return m > a && m < b ? m : a;
}

// On [l, r], where f is monotone, the t with lo <= f(t) <= hi, cut at the
// outer side of each boundary found to within tol. guess(level, l, r) is a
// closed-form estimate of where f crosses level in [l, r] (or a NaN): when
// f's values a tolerance around it bracket the crossing, that bracket is
// taken; otherwise the bracket is halved down from [l, r].
template <class F, class G>
void MonotoneBand(const F& f, const G& guess, Real l, Real r, Real lo, Real hi, Real tol,
                  RangeList& out) {
    if (!(l <= r)) return;
    const Real fl = f(l);
    const Real fr = f(r);
    const bool up = fr >= fl;
    const Real first = up ? fl : fr; // value at the start of the walk from the low end
    const Real last = up ? fr : fl;
    if (last < lo || first > hi) return;
    if (!(first == first) || !(last == last)) return;
    // Parameter where the value crosses level, searched from the end where
    // it is below (up) or above: returns the end of the bracket on the given side.
    const auto cross = [&](Real level, bool wantLow) {
        const Real g = guess(level, l, r);
        if (std::isfinite(g)) {
            const Real a = std::max(l, g - tol / 2.0L), b = std::min(r, g + tol / 2.0L);
            if (a < b && (up ? f(a) < level : f(a) > level) && !(up ? f(b) < level : f(b) > level))
                return wantLow ? a : b;
        }
        Real a = l, b = r; // f(a) on one side of level, f(b) on the other
        for (int i = 0; i < 400 && b - a > tol; ++i) {
            const Real m = Middle(a, b);
            if (m == a) break;
            const bool below = up ? f(m) < level : f(m) > level;
            (below ? a : b) = m;
        }
        return wantLow ? a : b;
    };
    Real s1 = l, s2 = r;
    if (up) {
        if (first < lo) s1 = cross(lo, true);
        if (last > hi) s2 = cross(hi, false);
    } else {
        // f decreasing: f(t) <= hi from some t on, f(t) >= lo up to some t.
        if (fl > hi) s1 = cross(hi, true);
        if (fr < lo) s2 = cross(lo, false);
    }
    Add(out, s1, s2);
}

// The band of f over [t0, t1] split at the extremum at split (if inside).
template <class F, class G>
RangeList Band(const F& f, const G& guess, Real split, Real lo, Real hi, Real t0, Real t1,
               Real tol) {
    RangeList r{};
    if (split > t0 && split < t1) {
        MonotoneBand(f, guess, t0, split, lo, hi, tol, r);
        MonotoneBand(f, guess, split, t1, lo, hi, tol, r);
    } else {
        MonotoneBand(f, guess, t0, t1, lo, hi, tol, r);
    }
    SortAndMerge(r);
    return r;
}

bool BoxUsable(const VisibleBox& b) {
    return std::isfinite(b.Cx) && std::isfinite(b.Cy) && b.Hw > 0.0L && b.Hh > 0.0L;
}

bool Finite(std::initializer_list<Real> values) {
    for (const Real v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

} // namespace

bool SkipAlongLattice(Real& t, std::uint64_t& k, Real step, Real target) {
    for (;;) {
        const Real t1 = t + step;
        if (!(t1 > t)) return false;
        if (t1 > target) return true;
        const Real t2 = t1 + step;
        if (!(t2 > t1) || t2 > target) {
            t = t1;
            k += 1;
            return t2 > t1;
        }
        const Real t3 = t2 + step;
        if (!(t3 > t2) || t3 > target) {
            t = t2;
            k += 2;
            return t3 > t2;
        }
        t = t3;
        k += 3;
        // Within one binade the rounded sums advance by one constant amount
        // once a value has been rounded there (a tie settles on an even last
        // digit and stays even): jump over as many of them as stay in it.
        if (t2 == 0.0L || std::signbit(t2) != std::signbit(t3)) continue;
        const int e = std::ilogb(t3);
        if (std::ilogb(t2) != e) continue;
        const Real binade = std::ldexp(1.0L, e);
        const Real ulp = binade * std::ldexp(1.0L, -Mantissa); // a constant: folded
        const Real edge = t3 > 0.0L ? 2.0L * binade - 2.0L * ulp : -binade - 2.0L * ulp;
        const Real d = t3 - t2;
        const Real limit = std::min(target, edge);
        if (!(limit > t3 + d)) continue;
        // The count, to within one (the loops below settle it); lrint keeps
        // the x87 rounding mode as it is, which floor and casts change twice.
        const Real q = (limit - t3) / d;
        Real n = q < 0x1p62L ? static_cast<Real>(std::llrint(q)) : std::floor(q);
        while (n > 0.0L && t3 + n * d > limit) n -= 1.0L;
        Real r = t3 + n * d;
        while (r + d <= limit) {
            r += d;
            n += 1.0L;
        }
        t = r;
        k += n < 0x1p62L ? static_cast<std::uint64_t>(std::llrint(n))
                         : static_cast<std::uint64_t>(n);
    }
}

RangeList OvalRanges(const VisibleBox& box, Real cx0, Real ax, Real bx, Real cy0, Real ay, Real by,
                     Real t0, Real t1) {
    if (!BoxUsable(box) || !Finite({cx0, ax, bx, cy0, ay, by, t0, t1})) return RangeList{};
    const RangeList x = CosineBand(cx0, ax, bx, box.Cx - box.Hw, box.Cx + box.Hw, t0, t1);
    const RangeList y = CosineBand(cy0, ay, by, box.Cy - box.Hh, box.Cy + box.Hh, t0, t1);
    return Intersect(x, y);
}

RangeList HyperbolaRanges(const VisibleBox& box, Real cx0, Real px, Real qx, Real cy0, Real py,
                          Real qy, Real t0, Real t1, Real tol) {
    if (!BoxUsable(box) || !Finite({cx0, px, qx, cy0, py, qy, t0, t1})) return RangeList{};
    const auto term = [](Real c, Real e) { return c == 0.0L ? 0.0L : c * e; };
    // p e^t + q e^-t has its one extremum where e^2t = q / p.
    const auto split = [t0](Real p, Real q) {
        if (p == 0.0L || q == 0.0L || (p > 0.0L) != (q > 0.0L)) return t0;
        return RealLog(q / p) / 2.0L;
    };
    const auto fx = [&](Real t) {
        const Real e = RealExp(t);
        return cx0 + term(px, e) + term(qx, 1.0L / e);
    };
    const auto fy = [&](Real t) {
        const Real e = RealExp(t);
        return cy0 + term(py, e) + term(qy, 1.0L / e);
    };
    // c0 + p E + q / E = level with E = e^t: the root of p E^2 + (c0 - level) E + q
    // whose t is in [l, r].
    const auto root = [](Real c0, Real p, Real q) {
        return [=](Real level, Real l, Real r) {
            Real e[2];
            QuadraticRoots(p, c0 - level, q, e);
            for (const Real v : e) {
                if (!(v > 0.0L) || !std::isfinite(v)) continue;
                const Real t = RealLog(v);
                if (t >= l && t <= r) return t;
            }
            return std::numeric_limits<Real>::quiet_NaN();
        };
    };
    const RangeList x =
        Band(fx, root(cx0, px, qx), split(px, qx), box.Cx - box.Hw, box.Cx + box.Hw, t0, t1, tol);
    const RangeList y =
        Band(fy, root(cy0, py, qy), split(py, qy), box.Cy - box.Hh, box.Cy + box.Hh, t0, t1, tol);
    return Intersect(x, y);
}

RangeList ParabolaRanges(const VisibleBox& box, Real ax, Real bx, Real cx, Real ay, Real by,
                         Real cy, Real v0, Real v1, Real tol) {
    if (!BoxUsable(box) || !Finite({ax, bx, cx, ay, by, cy, v0, v1})) return RangeList{};
    const auto split = [v0](Real a, Real b) { return a != 0.0L ? -b / (2.0L * a) : v0; };
    const auto fx = [&](Real v) { return (ax * v + bx) * v + cx; };
    const auto fy = [&](Real v) { return (ay * v + by) * v + cy; };
    // a v^2 + b v + c = level: the root in [l, r].
    const auto root = [](Real a, Real b, Real c) {
        return [=](Real level, Real l, Real r) {
            Real v[2];
            QuadraticRoots(a, b, c - level, v);
            for (const Real t : v)
                if (t >= l && t <= r) return t;
            return std::numeric_limits<Real>::quiet_NaN();
        };
    };
    const RangeList x =
        Band(fx, root(ax, bx, cx), split(ax, bx), box.Cx - box.Hw, box.Cx + box.Hw, v0, v1, tol);
    const RangeList y =
        Band(fy, root(ay, by, cy), split(ay, by), box.Cy - box.Hh, box.Cy + box.Hh, v0, v1, tol);
    return Intersect(x, y);
}

RangeList LineRanges(const VisibleBox& box, Real x0, Real wx, Real y0, Real wy, Real s0, Real s1) {
    RangeList r{};
    if (!BoxUsable(box) || !Finite({x0, wx, y0, wy, s0, s1})) return r;
    Real lo = s0, hi = s1;
    const auto slab = [&](Real p0, Real w, Real c, Real h) {
        if (w == 0.0L) {
            if (!(std::fabs(p0 - c) <= h)) hi = lo - 1.0L;
            return;
        }
        Real a = (c - h - p0) / w;
        Real b = (c + h - p0) / w;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
    };
    slab(x0, wx, box.Cx, box.Hw);
    slab(y0, wy, box.Cy, box.Hh);
    Add(r, lo, hi);
    return r;
}

void QuadraticRoots(Real a, Real b, Real c, Real roots[2]) {
    roots[0] = roots[1] = std::numeric_limits<Real>::quiet_NaN();
    if (a == 0.0L) {
        if (b != 0.0L) roots[0] = -c / b;
        return;
    }
    const Real disc = b * b - 4.0L * a * c;
    if (!(disc >= 0.0L)) return;
    const Real k = -(b + std::copysign(std::sqrt(disc), b)) / 2.0L;
    roots[0] = k / a;
    if (k != 0.0L) roots[1] = c / k;
}

void WidenRanges(RangeList& r, Real margin, Real lo, Real hi) {
    for (int i = 0; i < r.Count; ++i) {
        r.Range[i].Lo = std::max(lo, r.Range[i].Lo - margin);
        r.Range[i].Hi = std::min(hi, r.Range[i].Hi + margin);
    }
    RangeList kept{};
    for (int i = 0; i < r.Count; ++i) Add(kept, r.Range[i].Lo, r.Range[i].Hi);
    SortAndMerge(kept);
    r = kept;
}
