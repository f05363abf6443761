// Plane-geometry helpers shared by the curve model, the constructions and
// the animations: element-wise vector arithmetic, distance, polar angle and
// two rotations, one by the curve frame (FrameCos/FrameSin of the curve
// list), one by the rotation pair RotCos/RotSin.
#pragma once

#include <cstdint>

#include "common/real.h"
#include "common/types.h"

struct GeometryState {
    // The turn applied by RotateBy; the circle construction sets it to 72
    // degrees to step between five points on a circle.
    Real RotCos;
    Real RotSin;
};

extern GeometryState Geometry;

// RotCos := 1, RotSin := 0. Called once at program start.
void GeometryStartUp();

// Element-wise operations on n Reals (p[0..n-1]); r may be the same storage
// as p or q. n = 0 does nothing.
void VecAdd(std::uint8_t n, const Real* p, const Real* q, Real* r); // r = p + q
void VecMid(std::uint8_t n, const Real* p, const Real* q, Real* r); // r = (p + q) / 2
void VecSub(std::uint8_t n, const Real* p, const Real* q, Real* r); // r = p - q
void VecScale(std::uint8_t n, Real s, const Real* p, Real* r);      // r = s p
Real VecDist(std::uint8_t n, const Real* p, const Real* q);         // |p - q|

// The same for points (n = 2), which is what every caller uses; r may be p or q.
void VecAdd(const WorldPoint& p, const WorldPoint& q, WorldPoint& r);
void VecMid(const WorldPoint& p, const WorldPoint& q, WorldPoint& r);
void VecSub(const WorldPoint& p, const WorldPoint& q, WorldPoint& r);
void VecScale(Real s, const WorldPoint& p, WorldPoint& r);
Real VecDist(const WorldPoint& p, const WorldPoint& q);

// Turns a curve-frame point (or a line normal) into world orientation by
// FrameCos/FrameSin; no offset. r may be p.
void ToWorld(const WorldPoint& p, WorldPoint& r);
// The same turn by RotCos/RotSin. r may be p.
void RotateBy(const WorldPoint& p, WorldPoint& r);

// FrameCos := cos(angle), FrameSin := sin(angle): for drawers and describers
// before they call ToWorld on a curve of that Angle.
void SetFrame(Real angle);

// Direction angle of (x, y) in [-pi, pi): (-1, 0) gives -pi, (0, 0) pi/2.
Real PolarAngle(Real x, Real y);
Real PointAngle(const WorldPoint& p);

// The point at signed distance d from q on the ray from p through q; p and q
// must differ. r may be p or q.
void PointBeyond(const WorldPoint& p, const WorldPoint& q, Real d, WorldPoint& r);
