// Plane-geometry helpers; see geometry.h. They run inside every plotting
// loop, so they work in place on the caller's storage.
#include "curves/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/real_maths.h"
#include "curves/curve_list.h"

// The pair (1, 0) is the identity turn, so RotateBy leaves points where they are until a caller
// sets another.
GeometryState Geometry{1.0L, 0.0L};

void GeometryStartUp() {
    Geometry.RotCos = 1.0L;
    Geometry.RotSin = 0.0L;
}

// Element i of the result depends only on element i of the inputs, which is why r may share
// storage with either one.
void VecAdd(std::uint8_t n, const Real* p, const Real* q, Real* r) {
    for (int i = 0; i < n; ++i) r[i] = p[i] + q[i];
}

void VecMid(std::uint8_t n, const Real* p, const Real* q, Real* r) {
    for (int i = 0; i < n; ++i) r[i] = (p[i] + q[i]) * 0.5L;
}

void VecSub(std::uint8_t n, const Real* p, const Real* q, Real* r) {
    for (int i = 0; i < n; ++i) r[i] = p[i] - q[i];
}

void VecScale(std::uint8_t n, Real s, const Real* p, Real* r) {
    for (int i = 0; i < n; ++i) r[i] = s * p[i];
}

Real VecDist(std::uint8_t n, const Real* p, const Real* q) {
    Real sum = 0.0L;
    for (int i = 0; i < n; ++i) {
        const Real d = p[i] - q[i];
        sum += d * d;
    }
    return std::sqrt(sum);
}

void VecAdd(const WorldPoint& p, const WorldPoint& q, WorldPoint& r) {
    r.x = p.x + q.x;
    r.y = p.y + q.y;
}

void VecMid(const WorldPoint& p, const WorldPoint& q, WorldPoint& r) {
    r.x = (p.x + q.x) * 0.5L;
    r.y = (p.y + q.y) * 0.5L;
}

void VecSub(const WorldPoint& p, const WorldPoint& q, WorldPoint& r) {
    r.x = p.x - q.x;
    r.y = p.y - q.y;
}

void VecScale(Real s, const WorldPoint& p, WorldPoint& r) {
    r.x = s * p.x;
    r.y = s * p.y;
}

namespace {

constexpr Real PowerOfTwo(int e) {
    Real r = 1;
    for (; e > 0; --e) r *= 2;
    for (; e < 0; ++e) r /= 2;
    return r;
}

// Between these, the sum of two squares neither overflows nor loses the
// larger square to underflow, whatever the platform's long double.
constexpr Real SquaresBelow = PowerOfTwo(std::numeric_limits<Real>::max_exponent / 2 - 1);
constexpr Real SquaresAbove = PowerOfTwo(std::numeric_limits<Real>::min_exponent / 2 + 1);

} // namespace

// The root of the sum of squares where no square can overflow or vanish;
// hypot, whose scaling costs several roots, only beyond (the plot walk asks
// for two distances at every pair of a hyperbola's points).
Real VecDist(const WorldPoint& p, const WorldPoint& q) {
    const Real dx = p.x - q.x;
    const Real dy = p.y - q.y;
    const Real m = std::max(std::fabs(dx), std::fabs(dy));
    if (m < SquaresBelow && m > SquaresAbove) return std::sqrt(dx * dx + dy * dy);
    return std::hypot(dx, dy);
}

namespace {

// Turns counterclockwise when c and s are the cosine and sine of one angle: (1, 0) with c = 0 and
// s = 1 gives (0, 1). Without the copy, the second line would use the x just overwritten.
void Turn(Real c, Real s, const WorldPoint& p, WorldPoint& r) {
    const WorldPoint in = p; // r may be p
    r.x = in.x * c - in.y * s;
    r.y = in.x * s + in.y * c;
}

} // namespace

void ToWorld(const WorldPoint& p, WorldPoint& r) {
    Turn(Curves.FrameCos, Curves.FrameSin, p, r);
}

void RotateBy(const WorldPoint& p, WorldPoint& r) {
    Turn(Geometry.RotCos, Geometry.RotSin, p, r);
}

void SetFrame(Real angle) {
    Curves.FrameCos = std::cos(angle);
    Curves.FrameSin = std::sin(angle);
}

Real PolarAngle(Real x, Real y) {
    constexpr Real pi = Pi;
    if (std::fabs(x) < Constants.TinyReal) return y >= 0.0L ? pi / 2.0L : -pi / 2.0L;
    const Real a = std::atan(y / x);
    if (x >= 0.0L) return a;
    return y > 0.0L ? a + pi : a - pi;
}

Real PointAngle(const WorldPoint& p) {
    return PolarAngle(p.x, p.y);
}

void PointBeyond(const WorldPoint& p, const WorldPoint& q, Real d, WorldPoint& r) {
    WorldPoint w;
    VecSub(q, p, w);
    const Real length = VecDist(w, Origin);
    // Callers pass distinct points; coinciding ones give q itself rather
    // than a division by zero.
    if (length == 0.0L) {
        r = q;
        return;
    }
    // Rescales the step from p to q to length d; a negative d points it back towards p. With p (0,
    // 0), q (3, 4) and d 10, the length is 5, w becomes (6, 8) and the result is (9, 12).
    VecScale(d / length, w, w);
    VecAdd(q, w, r);
}
