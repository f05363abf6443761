// Curves as exact figure paths (conic_paths.h). Every conic is cut to the
// window where it crosses the window's edge lines (closed form for each
// kind), and each visible arc is split into rational quadratic pieces, the
// exact form of a conic arc, each written as the cubic with the same ends and
// end tangents (control points 4w / (3 (1 + w)) of the way to the corner
// point, exact for a parabola and the usual quarter-circle cubic for w =
// cos 45 degrees). A piece further from the curve than the tolerance is
// halved. The figure writer calls it for each curve of the window.
#include "figures/conic_paths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using P = FigurePoint;

struct RealPoint {
    Real x, y;
};

RealPoint Add(RealPoint a, RealPoint b, Real s) {
    return RealPoint{a.x + s * b.x, a.y + s * b.y};
}

P Out(RealPoint p) {
    return P{static_cast<double>(p.x), static_cast<double>(p.y)};
}

// The roots of a t^2 + b t + c = 0, without cancellation.
int SolveQuadratic(Real a, Real b, Real c, Real roots[2]) {
    if (a == 0) {
        if (b == 0) return 0;
        roots[0] = -c / b;
        return 1;
    }
    const Real disc = b * b - 4 * a * c;
    if (!(disc >= 0)) return 0;
    const Real q = -(b + std::copysign(std::sqrt(disc), b)) / 2;
    if (q == 0) {
        roots[0] = 0;
        return 1;
    }
    roots[0] = q / a;
    roots[1] = c / q;
    return 2;
}

// A conic arc by one parameter: an ellipse C + A1 cos t + A2 sin t, a
// hyperbola branch C + A1 cosh t + A2 sinh t, or a parabola V + D1 (g2 t^2 +
// g1 t + g0) + D2 t.
struct Shape {
    enum Kind { Oval, Branch, Parabola } kind;
    RealPoint C, A1, A2;
    Real g2, g1, g0;
};

RealPoint At(const Shape& s, Real t) {
    switch (s.kind) {
    case Shape::Oval: return Add(Add(s.C, s.A1, std::cos(t)), s.A2, std::sin(t));
    case Shape::Branch: return Add(Add(s.C, s.A1, std::cosh(t)), s.A2, std::sinh(t));
    case Shape::Parabola: return Add(Add(s.C, s.A1, (s.g2 * t + s.g1) * t + s.g0), s.A2, t);
    }
    return s.C;
}

// The cubic of a unit circle arc of angle theta with its control points k of
// the way along the end tangents: the k whose largest outward and inward
// radial errors are equal (for a quarter turn 0.55191..., with an error of
// 1.96e-4 of the radius against the usual 0.55228's 2.7e-4). Ovals are
// affine images of the circle, so the same k serves every oval piece.
Real BalancedK(Real theta) {
    static Real lastTheta = -1, lastK = 0;
    if (theta == lastTheta) return lastK;
    const Real half = theta / 2;
    const auto spread = [&](Real k) { // largest outward plus largest inward error
        const Real c = std::cos(half), s = std::sin(half);
        // The arc from -half to +half: P0 = (c, -s), P3 = (c, s), tangents (s, c).
        const Real x1 = c + k * s, y1 = -s + k * c;
        Real hi = -1, lo = 1;
        for (int i = 1; i < 64; ++i) {
            const Real t = i / 64.0L, u = 1 - t;
            const Real x = u * u * u * c + 3 * u * u * t * x1 + 3 * u * t * t * x1 + t * t * t * c;
            const Real y = -u * u * u * s + 3 * u * u * t * y1 - 3 * u * t * t * y1 + t * t * t * s;
            const Real r = std::hypot(x, y) - 1;
            hi = std::max(hi, r);
            lo = std::min(lo, r);
        }
        return hi + lo;
    };
    Real a = 0.9L * 4 / 3 * std::tan(theta / 4), b = 4.0L / 3 * std::tan(theta / 4);
    for (int i = 0; i < 48; ++i) {
        const Real m = (a + b) / 2;
        (spread(m) > 0 ? b : a) = m;
    }
    lastTheta = theta;
    lastK = (a + b) / 2;
    return lastK;
}

// The rational quadratic piece of s from t0 to t1 as a cubic.
CubicPiece Piece(const Shape& s, Real t0, Real t1) {
    const RealPoint a = At(s, t0);
    const RealPoint b = At(s, t1);
    const Real m = (t0 + t1) / 2, d = (t1 - t0) / 2;
    RealPoint corner;
    Real w = 1;
    switch (s.kind) {
    case Shape::Oval:
        w = std::cos(d);
        corner = Add(Add(s.C, s.A1, std::cos(m) / w), s.A2, std::sin(m) / w);
        break;
    case Shape::Branch:
        w = std::cosh(d);
        corner = Add(Add(s.C, s.A1, std::cosh(m) / w), s.A2, std::sinh(m) / w);
        break;
    case Shape::Parabola: {
        const Real slope = 2 * s.g2 * t0 + s.g1; // du/dt at t0
        corner = Add(Add(a, s.A1, slope * d), s.A2, d);
        break;
    }
    }
    // The control points k of the way to the corner: 4w / (3 (1 + w)) keeps
    // the ends' curvature (2/3, exact, for a parabola); an oval takes the
    // balanced tangent length of its angle (the corner is tan d away).
    const Real k = s.kind == Shape::Oval ? BalancedK(t1 - t0) / std::tan(d) : 4 * w / (3 * (1 + w));
    const RealPoint c1{a.x + k * (corner.x - a.x), a.y + k * (corner.y - a.y)};
    const RealPoint c2{b.x + k * (corner.x - b.x), b.y + k * (corner.y - b.y)};
    return CubicPiece{Out(a), Out(c1), Out(c2), Out(b)};
}

// Parameters where one coordinate (0 x, 1 y) of s equals e.
void Crossings(const Shape& s, int axis, Real e, std::vector<Real>& out) {
    const Real c = axis == 0 ? s.C.x : s.C.y;
    const Real p = axis == 0 ? s.A1.x : s.A1.y;
    const Real q = axis == 0 ? s.A2.x : s.A2.y;
    Real roots[2];
    switch (s.kind) {
    case Shape::Oval: {
        const Real r = std::hypot(p, q);
        if (!(r > 0) || std::fabs(e - c) > r) return;
        const Real phi = std::atan2(q, p);
        const Real delta = std::acos(std::clamp((e - c) / r, Real(-1), Real(1)));
        out.push_back(phi + delta);
        out.push_back(phi - delta);
        return;
    }
    case Shape::Branch: {
        // p cosh t + q sinh t = e - c with z = exp(t): (p + q) z^2 - 2 (e - c) z + (p - q) = 0.
        const int n = SolveQuadratic(p + q, -2 * (e - c), p - q, roots);
        for (int i = 0; i < n; ++i)
            if (roots[i] > 0) out.push_back(std::log(roots[i]));
        return;
    }
    case Shape::Parabola: {
        const int n = SolveQuadratic(p * s.g2, p * s.g1 + q, p * s.g0 + c - e, roots);
        for (int i = 0; i < n; ++i) out.push_back(roots[i]);
        return;
    }
    }
}

// The size of the terms At(s, t) adds up, for the rounding of its sum.
Real Size(const Shape& s, Real t) {
    const Real c = std::hypot(s.C.x, s.C.y), a1 = std::hypot(s.A1.x, s.A1.y),
               a2 = std::hypot(s.A2.x, s.A2.y);
    switch (s.kind) {
    case Shape::Oval: return c + a1 + a2;
    case Shape::Branch: return c + a1 * std::cosh(t) + a2 * std::fabs(std::sinh(t));
    case Shape::Parabola:
        return c + a1 * (std::fabs(s.g2) * t * t + std::fabs(s.g1 * t) + std::fabs(s.g0)) +
               a2 * std::fabs(t);
    }
    return c;
}

bool Inside(const FigureBox& box, RealPoint p) {
    const Real ex = 1e-9L * (box.x1 - box.x0), ey = 1e-9L * (box.y1 - box.y0);
    return p.x >= box.x0 - ex && p.x <= box.x1 + ex && p.y >= box.y0 - ey && p.y <= box.y1 + ey;
}

// The parameter intervals of s inside box; an oval's are taken on one turn
// starting at its first crossing (or the whole turn when it crosses none).
std::vector<std::pair<Real, Real>> Visible(const Shape& s, const FigureBox& box) {
    std::vector<Real> t;
    Crossings(s, 0, box.x0, t);
    Crossings(s, 0, box.x1, t);
    Crossings(s, 1, box.y0, t);
    Crossings(s, 1, box.y1, t);
    std::vector<std::pair<Real, Real>> runs;
    const Real turn = 2 * 3.14159265358979323846264338327950288L;
    if (s.kind == Shape::Oval) {
        if (t.empty()) {
            if (Inside(box, At(s, 0))) runs.emplace_back(0, turn);
            return runs;
        }
        for (Real& x : t) x = x - turn * std::floor(x / turn);
        std::sort(t.begin(), t.end());
        t.push_back(t.front() + turn);
    } else {
        std::sort(t.begin(), t.end());
    }
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const Real a = t[i], b = t[i + 1];
        // Between crossings the curve is all in or all out, but for a point
        // where it touches an edge (a double crossing that rounding lost):
        // three points inside, not one, keep a run.
        if (!(b > a) || !Inside(box, At(s, (3 * a + b) / 4)) || !Inside(box, At(s, (a + b) / 2)) ||
            !Inside(box, At(s, (a + 3 * b) / 4)))
            continue;
        if (!runs.empty() && runs.back().second == a) {
            runs.back().second = b; // a touching point, not a way out
        } else {
            runs.emplace_back(a, b);
        }
    }
    // An oval inside across its first crossing joins its last run to its first.
    if (s.kind == Shape::Oval && runs.size() > 1 &&
        runs.back().second == runs.front().first + turn) {
        runs.front().first = runs.back().first - turn;
        runs.pop_back();
    }
    return runs;
}

struct Builder {
    const Shape& s;
    const CurveSlot& c;
    const FigureMap& map;
    double tol;
    std::vector<CubicPiece>* out;

    // Pieces of [t0, t1], halved until each lies within the tolerance.
    void Split(Real t0, Real t1, int depth) {
        const CubicPiece p = Piece(s, t0, t1);
        // At most 16 halvings, and a run of a few thousand pieces stops
        // halving (a curve whose first-order distance misleads).
        if (depth < 16 && out->size() < 2048 && s.kind != Shape::Parabola) {
            double worst = 0;
            for (int i = 1; i < 32; ++i)
                worst = std::max(worst, DistanceToConic(c, map, PointOnPiece(p, i / 32.0)));
            // What long double can place: a far curve seen through a tiny
            // window is the difference of huge terms, rounded; halving
            // below that rounding only multiplies pieces.
            const Real big = std::max(Size(s, t0), Size(s, t1));
            const double slack =
                static_cast<double>(8 * std::numeric_limits<Real>::epsilon() * big);
            if (!(worst <= 0.8 * tol + slack)) {
                const Real m = (t0 + t1) / 2;
                Split(t0, m, depth + 1);
                Split(m, t1, depth + 1);
                return;
            }
        }
        out->push_back(p);
    }
};

// The straight piece from At(t0) to At(t1).
CubicPiece Straight(const Shape& s, Real t0, Real t1) {
    const RealPoint a = At(s, t0), b = At(s, t1);
    const RealPoint d{b.x - a.x, b.y - a.y};
    return CubicPiece{Out(a), Out(Add(a, d, Real(1) / 3)), Out(Add(a, d, Real(2) / 3)), Out(b)};
}

// A hyperbola branch C + P e^t + Q e^-t (P, Q the halves of A1 + A2 and
// A1 - A2) is within tol / 4 of the ray C + P e^t where |Q| e^-t <= tol / 4,
// and so within tol / 2 of any chord there: from tq on, and up to tp, one
// straight piece each. Between them the rational pieces; a branch so thin
// that the two parts overlap is two straight pieces meeting at its vertex.
void AddBranchRun(Builder& b, Real t0, Real t1) {
    const Shape& s = b.s;
    const Real np = std::hypot(s.A1.x + s.A2.x, s.A1.y + s.A2.y) / 2;
    const Real nq = std::hypot(s.A1.x - s.A2.x, s.A1.y - s.A2.y) / 2;
    const Real quarter = static_cast<Real>(b.tol) / 4;
    const Real tq = nq > 0 ? std::log(nq / quarter) : -INFINITY;
    const Real tp = np > 0 ? -std::log(np / quarter) : INFINITY;
    const auto clamp = [&](Real t) { return std::max(t0, std::min(t1, t)); };
    if (std::hypot(s.A2.x, s.A2.y) < quarter) {
        // Thinner than the tolerance: the rays from the vertex, turning at t = 0.
        const Real mid = clamp(0);
        if (mid > t0) b.out->push_back(Straight(s, t0, mid));
        if (t1 > mid) b.out->push_back(Straight(s, mid, t1));
        return;
    }
    if (!(tp < tq)) {
        const Real mid = clamp(std::isfinite(tp + tq) ? (tp + tq) / 2
                               : std::isfinite(tp)    ? tp
                                                      : tq);
        if (mid > t0) b.out->push_back(Straight(s, t0, mid));
        if (t1 > mid) b.out->push_back(Straight(s, mid, t1));
        return;
    }
    const Real lo = clamp(tp), hi = clamp(tq);
    if (lo > t0) b.out->push_back(Straight(s, t0, lo));
    if (hi > lo) b.Split(lo, hi, 0);
    if (t1 > hi) b.out->push_back(Straight(s, hi, t1));
}

void AddShape(const Shape& s, const CurveSlot& c, const FigureMap& map, const FigureBox& box,
              double tol, ConicPath& path) {
    for (const auto& [t0, t1] : Visible(s, box)) {
        std::vector<CubicPiece> run;
        Builder b{s, c, map, tol, &run};
        if (s.kind == Shape::Branch) {
            AddBranchRun(b, t0, t1);
        } else {
            // Oval pieces span at most a quarter turn, below which one cubic
            // is close for any size the figure is likely to hold.
            const int n =
                s.kind == Shape::Oval
                    ? static_cast<int>(std::ceil((t1 - t0) / 1.5707963267948966L - 1e-12L))
                    : 1;
            // An oval thinner than a quarter of the tolerance is within it
            // of its long axis: straight pieces along that axis between the
            // turns at its ends (a segment's exact path).
            const Real n1 = std::hypot(s.A1.x, s.A1.y), n2 = std::hypot(s.A2.x, s.A2.y);
            if (s.kind == Shape::Oval && std::min(n1, n2) < static_cast<Real>(tol) / 4) {
                const Real half = 1.5707963267948966192L * 2, phase = n1 >= n2 ? 0 : half / 2;
                Real a = t0;
                for (Real k = std::floor((t0 - phase) / half) + 1; phase + k * half < t1; ++k) {
                    run.push_back(Straight(s, a, phase + k * half));
                    a = phase + k * half;
                }
                run.push_back(Straight(s, a, t1));
            } else {
                for (int i = 0; i < n; ++i)
                    b.Split(t0 + (t1 - t0) * i / n, i + 1 == n ? t1 : t0 + (t1 - t0) * (i + 1) / n,
                            0);
            }
        }
        if (!run.empty()) path.Runs.push_back(std::move(run));
    }
}

// The linear part of world-to-figure applied to a frame vector (u, v).
RealPoint FrameVector(const FigureMap& map, Real cs, Real sn, Real u, Real v) {
    const Real x = u * cs - v * sn, y = u * sn + v * cs;
    return RealPoint{map.Sx * x, -map.Sy * y};
}

RealPoint FrameToFigure(const FigureMap& map, Real cs, Real sn, Real u, Real v) {
    const Real x = u * cs - v * sn, y = u * sn + v * cs;
    return RealPoint{map.Sx * (x - map.XMin) + 0.5L, map.Sy * (map.YMax - y) + 0.5L};
}

} // namespace

FigurePoint ToFigure(const FigureMap& map, Real x, Real y) {
    return Out(RealPoint{map.Sx * (x - map.XMin) + 0.5L, map.Sy * (map.YMax - y) + 0.5L});
}

FigurePoint PointOnPiece(const CubicPiece& p, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return P{a * p.p0.x + b * p.p1.x + c * p.p2.x + d * p.p3.x,
             a * p.p0.y + b * p.p1.y + c * p.p2.y + d * p.p3.y};
}

double DistanceToConic(const CurveSlot& c, const FigureMap& map, FigurePoint q) {
    const Real cs = std::cos(c.Angle), sn = std::sin(c.Angle);
    const Real x = map.XMin + (q.x - 0.5L) / map.Sx;
    const Real y = map.YMax - (q.y - 0.5L) / map.Sy;
    const Real u = x * cs + y * sn, v = -x * sn + y * cs;
    Real f = 0, fu = 0, fv = 0;
    if (c.Kind == KindParabola) {
        const LineRec& s = c.Line1;
        f = u - ((s.Cu * v + s.Cv) * v + s.C0);
        fu = 1;
        fv = -(2 * s.Cu * v + s.Cv);
    } else {
        const Real a = c.SemiA, b = c.SemiB;
        const Real du = (u - c.Centre.x) / a, dv = (v - c.Centre.y) / b;
        const Real sign = c.Kind == KindHyperbola ? -1 : 1;
        f = du * du + sign * dv * dv - 1;
        fu = 2 * du / a;
        fv = sign * 2 * dv / b;
    }
    const Real gx = fu * cs / map.Sx - fv * sn / map.Sx;
    const Real gy = -fu * sn / map.Sy - fv * cs / map.Sy;
    return static_cast<double>(std::fabs(f) / std::hypot(gx, gy));
}

ConicPath BuildConicPath(const CurveSlot& c, const FigureMap& map, const FigureBox& box,
                         double tol) {
    ConicPath path;
    const Real cs = std::cos(c.Angle), sn = std::sin(c.Angle);
    const Real h = c.Centre.x, k = c.Centre.y;
    switch (c.Kind) {
    case KindCircle:
    case KindEllipse: {
        const Shape s{Shape::Oval,
                      FrameToFigure(map, cs, sn, h, k),
                      FrameVector(map, cs, sn, c.SemiA, 0),
                      FrameVector(map, cs, sn, 0, c.SemiB),
                      0,
                      0,
                      0};
        AddShape(s, c, map, box, tol, path);
        break;
    }
    case KindHyperbola:
        for (int side = -1; side <= 1; side += 2) {
            const Shape s{Shape::Branch,
                          FrameToFigure(map, cs, sn, h, k),
                          FrameVector(map, cs, sn, side * c.SemiA, 0),
                          FrameVector(map, cs, sn, 0, c.SemiB),
                          0,
                          0,
                          0};
            AddShape(s, c, map, box, tol, path);
        }
        break;
    case KindParabola: {
        // About the vertex (h, k): u - h = Cu d^2 + (2 Cu k + Cv) d + (u(k) - h), d = v - k.
        const LineRec& l = c.Line1;
        const Shape s{Shape::Parabola,
                      FrameToFigure(map, cs, sn, h, k),
                      FrameVector(map, cs, sn, 1, 0),
                      FrameVector(map, cs, sn, 0, 1),
                      l.Cu,
                      2 * l.Cu * k + l.Cv,
                      (l.Cu * k + l.Cv) * k + l.C0 - h};
        AddShape(s, c, map, box, tol, path);
        break;
    }
    case KindLine:
    case KindParallelLines:
    case KindCrossingLines: {
        CubicPiece seg;
        if (BuildLinePath(c.Line1, c.Angle, map, box, seg)) path.Segments.push_back(seg);
        if (c.Kind != KindLine && BuildLinePath(c.Line2, c.Angle, map, box, seg))
            path.Segments.push_back(seg);
        break;
    }
    case KindPoint: {
        const RealPoint p = FrameToFigure(map, cs, sn, h, k);
        if (Inside(box, p)) path.Points.push_back(Out(p));
        break;
    }
    case KindEmpty:
    case KindPlane: break;
    }
    return path;
}

bool BuildLinePath(const LineRec& line, Real angle, const FigureMap& map, const FigureBox& box,
                   CubicPiece& segment) {
    if (!(std::fabs(line.Cu) >= 1e-17L) && !(std::fabs(line.Cv) >= 1e-17L)) return false;
    const Real cs = std::cos(angle), sn = std::sin(angle);
    // The world line a x + b y + c0 = 0 and its point nearest the box's centre.
    const Real a = line.Cu * cs - line.Cv * sn, b = line.Cu * sn + line.Cv * cs;
    const Real mx = map.XMin + ((box.x0 + box.x1) / 2 - 0.5L) / map.Sx;
    const Real my = map.YMax - ((box.y0 + box.y1) / 2 - 0.5L) / map.Sy;
    const Real n2 = a * a + b * b;
    const Real off = (a * mx + b * my + line.C0) / n2;
    const Real px = mx - a * off, py = my - b * off;
    const RealPoint p{map.Sx * (px - map.XMin) + 0.5L, map.Sy * (map.YMax - py) + 0.5L};
    RealPoint d{-b * map.Sx, -a * map.Sy}; // the direction (-b, a) in the figure
    const Real len = std::hypot(d.x, d.y);
    if (!(len > 0) || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    d = RealPoint{d.x / len, d.y / len};
    // Liang-Barsky: the part of p + s d inside the box.
    Real lo = -INFINITY, hi = INFINITY;
    const Real pc[2] = {p.x, p.y}, dc[2] = {d.x, d.y};
    const Real mins[2] = {box.x0, box.y0}, maxs[2] = {box.x1, box.y1};
    for (int i = 0; i < 2; ++i) {
        if (dc[i] == 0) {
            if (pc[i] < mins[i] || pc[i] > maxs[i]) return false;
            continue;
        }
        Real s0 = (mins[i] - pc[i]) / dc[i], s1 = (maxs[i] - pc[i]) / dc[i];
        if (s0 > s1) std::swap(s0, s1);
        lo = std::max(lo, s0);
        hi = std::min(hi, s1);
    }
    if (!(hi > lo)) return false;
    const P a0 = Out(Add(p, d, lo)), a1 = Out(Add(p, d, hi));
    segment = CubicPiece{a0, a0, a1, a1};
    return true;
}
