// The analysis of A x^2 + B xy + C y^2 + D x + E y + F = 0 (Coef[1..6] of the
// working curve): turn the axes to remove the xy term, complete the squares in
// the turned frame and classify by the surviving squared terms and the signs
// of the completed-square ratios. Every zero test is relative to the size of
// the terms it is made on, so that k (A, ..., F) gives the same kind and the
// same geometry for every k, and a figure scaled about the origin the same
// kind: a quantity counts as zero when it is below ZeroTolerance times that
// size, two squared semi-axes make a circle when they differ by less than
// CircleTolerance times the larger.
#include "curves/analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "curves/curve_list.h"

namespace {

constexpr Real T = ZeroTolerance;
constexpr Real T2 = CircleTolerance;
constexpr Real QuarterTurn = std::numbers::pi_v<Real> / 2.0L;
constexpr Real EighthTurn = std::numbers::pi_v<Real> / 4.0L;

// The equation in the frame turned by the first angle: A' u^2 + C' v^2 +
// D' u + E' v + F' = 0 (the uv term vanishes).
struct TurnedEquation {
    Real A, C, D, E, F;
};

bool Finite(Real v) {
    return std::isfinite(v);
}
bool Finite(const WorldPoint& p) {
    return Finite(p.x) && Finite(p.y);
}
bool Finite(const LineRec& l) {
    return Finite(l.Cu) && Finite(l.Cv) && Finite(l.C0);
}

// The fields that the slot's kind gives meaning to are all finite.
bool KindFieldsFinite(const CurveSlot& s) {
    if (!Finite(s.Angle)) return false;
    switch (s.Kind) {
    case KindCircle: return Finite(s.Centre) && Finite(s.SemiA) && Finite(s.SemiB);
    case KindEllipse:
    case KindHyperbola:
        return Finite(s.Centre) && Finite(s.SemiA) && Finite(s.SemiB) && Finite(s.FocalC);
    case KindParabola:
        return Finite(s.Centre) && Finite(s.Focus) && Finite(s.Line1) && Finite(s.Line2);
    case KindLine: return Finite(s.Line1);
    case KindParallelLines: return Finite(s.Line1) && Finite(s.Line2);
    case KindCrossingLines: return Finite(s.Line1) && Finite(s.Line2) && Finite(s.Centre);
    case KindPoint: return Finite(s.Centre);
    default: return true;
    }
}

Real FiniteOrZero(Real v) {
    return Finite(v) ? v : 0.0L;
}
void MakeFinite(WorldPoint& p) {
    p = {FiniteOrZero(p.x), FiniteOrZero(p.y)};
}
void MakeFinite(LineRec& l) {
    l = {FiniteOrZero(l.Cu), FiniteOrZero(l.Cv), FiniteOrZero(l.C0)};
}

// An equation whose coefficients or results leave the finite numbers: the
// empty graph, in the unturned frame, with no field that later code could
// loop on.
void MarkEmpty(CurveSlot& s) {
    s.Kind = KindEmpty;
    s.Angle = 0.0L;
    s.SemiA = FiniteOrZero(s.SemiA);
    s.SemiB = FiniteOrZero(s.SemiB);
    s.FocalC = FiniteOrZero(s.FocalC);
    MakeFinite(s.Line1);
    MakeFinite(s.Line2);
    MakeFinite(s.Centre);
    MakeFinite(s.Focus);
    Curves.FrameCos = 1.0L;
    Curves.FrameSin = 0.0L;
}

// Ellipse, circle or hyperbola from the signed squared semi-axes p (along u)
// and q (along v), known to be non-zero, with their signs pPositive and
// qPositive.
void ClassifyCentral(CurveSlot& s, Real p, Real q, bool pPositive, bool qPositive, Real h, Real k) {
    s.FocalC = std::sqrt(std::fabs(q - p));
    if (!pPositive && qPositive) {
        s.Kind = KindHyperbola; // transverse axis along v: turn it onto u
        s.SemiA = std::sqrt(q);
        s.SemiB = std::sqrt(std::fabs(p));
        s.Angle += QuarterTurn;
        s.Centre = {k, -h};
    } else if (pPositive && !qPositive) {
        s.Kind = KindHyperbola;
        s.SemiA = std::sqrt(p);
        s.SemiB = std::sqrt(std::fabs(q));
    } else if (!pPositive && !qPositive) {
        s.Kind = KindEmpty;
    } else {
        const Real d = p - q;
        const Real t2 = T2 * std::max(std::fabs(p), std::fabs(q));
        if (std::fabs(d) <= t2) {
            s.Kind = KindCircle;
            s.SemiA = std::sqrt(p);
            s.SemiB = s.SemiA;
        } else if (d < -t2) {
            s.Kind = KindEllipse; // major axis along v: turn it onto u
            s.SemiA = std::sqrt(q);
            s.SemiB = std::sqrt(p);
            s.Angle += QuarterTurn;
            s.Centre = {k, -h};
        } else {
            s.Kind = KindEllipse;
            s.SemiA = std::sqrt(p);
            s.SemiB = std::sqrt(q);
        }
    }
}

// Case I: both squared terms present. False when completing the squares
// leaves the finite numbers, so that no test below is made on a NaN. G counts
// as zero against the terms it is the sum of: then the conic is degenerate in
// the unturned frame; otherwise p and q are not zero and their signs decide.
bool AnalyseCentral(CurveSlot& s, const TurnedEquation& e) {
    const Real h = -e.D / (2.0L * e.A);
    const Real k = -e.E / (2.0L * e.C);
    const Real G = e.A * h * h + e.C * k * k - e.F;
    const Real terms = std::fabs(e.A * h * h) + std::fabs(e.C * k * k) + std::fabs(e.F);
    if (!Finite(G) || !Finite(terms)) return false;
    s.Centre = {h, k};
    if (std::fabs(G) > T * terms) {
        // Signs from the operands, so that a ratio that underflows keeps its sign.
        const bool pPositive = (G > 0.0L) == (e.A > 0.0L);
        const bool qPositive = (G > 0.0L) == (e.C > 0.0L);
        ClassifyCentral(s, G / e.A, G / e.C, pPositive, qPositive, h, k);
        return true;
    }
    // Degenerate: A'(u - h)^2 + C'(v - k)^2 = 0.
    if (e.A * e.C > 0.0L) {
        s.Kind = KindPoint;
        return true;
    }
    s.Kind = KindCrossingLines;
    const Real a = std::sqrt(std::fabs(e.A));
    const Real b = std::sqrt(std::fabs(e.C));
    s.Line1 = {a, b, -h * a - k * b};
    s.Line2 = {a, -b, -h * a + k * b};
    return true;
}

// Whether the discriminant b^2 - 4ac counts as zero: against the square of
// the equation's size (a double line whose point was multiplied out far along
// it brings c with the rounding of much larger terms).
bool ZeroDiscriminant(Real delta, Real size) {
    return Finite(delta) && (delta == 0.0L || std::fabs(delta) < T * size * size);
}

// Case II: only u^2: A' u^2 + D' u + E' v + F' = 0; size is that of the
// whole equation, against which E' may count as zero.
void AnalyseSquareInU(CurveSlot& s, const TurnedEquation& e, Real size) {
    const Real delta = e.D * e.D - 4.0L * e.A * e.F;
    if (std::fabs(e.E) < T * size) {
        if (ZeroDiscriminant(delta, size)) {
            s.Kind = KindLine;
            s.Line1 = {1.0L, 0.0L, e.D / (2.0L * e.A)};
        } else if (delta > 0.0L) {
            s.Kind = KindParallelLines;
            const Real root = std::sqrt(delta);
            s.Line1 = {1.0L, 0.0L, (root + e.D) / (2.0L * e.A)};
            s.Line2 = {1.0L, 0.0L, (e.D - root) / (2.0L * e.A)};
        } else {
            s.Kind = KindEmpty;
        }
        return;
    }
    // A parabola with its axis along v: a quarter turn puts it on u
    // (new u = old v, new v = -old u).
    s.Kind = KindParabola;
    s.Angle += QuarterTurn;
    s.Line1 = {-e.A / e.E, e.D / e.E, -e.F / e.E};
    s.Centre = {delta / (4.0L * e.A * e.E), e.D / (2.0L * e.A)};
    const Real focal = -e.E / (4.0L * e.A);
    s.Focus = {s.Centre.x + focal, s.Centre.y};
    s.Line2 = {1.0L, 0.0L, -s.Centre.x + focal};
}

// Case III: only v^2: C' v^2 + D' u + E' v + F' = 0.
void AnalyseSquareInV(CurveSlot& s, const TurnedEquation& e, Real size) {
    const Real delta = e.E * e.E - 4.0L * e.C * e.F;
    if (std::fabs(e.D) < T * size) {
        if (ZeroDiscriminant(delta, size)) {
            s.Kind = KindLine;
            s.Line1 = {0.0L, 1.0L, e.E / (2.0L * e.C)};
        } else if (delta > 0.0L) {
            s.Kind = KindParallelLines;
            const Real root = std::sqrt(delta);
            s.Line1 = {0.0L, 1.0L, (root + e.E) / (2.0L * e.C)};
            s.Line2 = {0.0L, 1.0L, (e.E - root) / (2.0L * e.C)};
        } else {
            s.Kind = KindEmpty;
        }
        return;
    }
    s.Kind = KindParabola; // the axis already lies along u
    s.Centre = {delta / (4.0L * e.C * e.D), -e.E / (2.0L * e.C)};
    const Real focal = -e.D / (4.0L * e.C);
    s.Focus = {s.Centre.x + focal, s.Centre.y};
    s.Line1 = {-e.C / e.D, -e.E / e.D, -e.F / e.D};
    s.Line2 = {1.0L, 0.0L, -s.Centre.x + focal};
}

// Case IV: no squared term: D' u + E' v + F' = 0 (size as in case II).
void AnalyseLinear(CurveSlot& s, const TurnedEquation& e, Real size) {
    s.Line1 = {e.D, e.E, e.F};
    if (std::fabs(e.D) + std::fabs(e.E) >= T * size && std::fabs(e.D) + std::fabs(e.E) > 0.0L)
        s.Kind = KindLine;
    else if (std::fabs(e.F) > 0.0L)
        s.Kind = KindEmpty;
    else
        s.Kind = KindPlane;
}

} // namespace

void AnalyseEquation(CurveSlot& working) {
    const Real* coef = working.Coef;
    for (int i = 1; i <= 6; ++i) {
        if (!Finite(coef[i])) {
            MarkEmpty(working);
            return;
        }
    }
    const Real A = coef[1], B = coef[2], C = coef[3], D = coef[4], E = coef[5], F = coef[6];

    // The results are built in a copy so that an overflow part-way leaves the
    // working curve's earlier fields intact.
    CurveSlot s = working;
    // The sizes of the quadratic part, against which the turn and the squared
    // terms are judged, and of the whole equation.
    const Real quadratic = std::max({std::fabs(A), std::fabs(B), std::fabs(C)});
    const Real size = std::max({quadratic, std::fabs(D), std::fabs(E), std::fabs(F)});
    Real theta = 0.0L;
    if (quadratic > 0.0L && std::fabs(A - C) >= T * quadratic)
        theta = 0.5L * std::atan(B / (A - C));
    else if (quadratic > 0.0L && std::fabs(B) >= T * quadratic)
        theta = EighthTurn;
    s.Angle = theta;
    const Real c = std::cos(theta);
    const Real sn = std::sin(theta);

    TurnedEquation e;
    e.A = A * c * c + B * c * sn + C * sn * sn;
    e.C = A * sn * sn - B * sn * c + C * c * c;
    e.D = D * c + E * sn;
    e.E = E * c - D * sn;
    e.F = F;

    const bool hasU = quadratic > 0.0L && std::fabs(e.A) >= T * quadratic;
    const bool hasV = quadratic > 0.0L && std::fabs(e.C) >= T * quadratic;
    bool finite = true;
    if (hasU && hasV)
        finite = AnalyseCentral(s, e);
    else if (hasU)
        AnalyseSquareInU(s, e, size);
    else if (hasV)
        AnalyseSquareInV(s, e, size);
    else
        AnalyseLinear(s, e, size);

    if (!finite || !Finite(e.A) || !Finite(e.C) || !Finite(e.D) || !Finite(e.E) ||
        !KindFieldsFinite(s)) {
        MarkEmpty(working);
        return;
    }
    working = s;
    Curves.FrameCos = c;
    Curves.FrameSin = sn;
}
