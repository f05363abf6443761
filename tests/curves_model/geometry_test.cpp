// Plane geometry: polar angle, vector arithmetic in place, distances, the
// point beyond and the two rotations.
#include <gtest/gtest.h>

#include <limits>

#include "common/real_maths.h"
#include "model_check.h"

namespace {

constexpr Real Close = 1e-18L;

using GeometryTest = CurveModelTest;

TEST_F(GeometryTest, PolarAngleCoversEveryQuadrantAndAxis) {
    struct Case {
        Real x, y, angle;
    };
    const Case cases[] = {
        {1, 1, Pi / 4},
        {-1, 1, 3 * Pi / 4},
        {-1, -1, -3 * Pi / 4},
        {1, -1, -Pi / 4},
        {-1, 0, -Pi},
        {1, 0, 0},
        {0, 5, Pi / 2},
        {0, -5, -Pi / 2},
        {0, 0, Pi / 2},
        {-0.0L, 0, Pi / 2},
        {1e-1100L, -1, -Pi / 2}, // below TinyReal
        {-2, 1e-30L, Pi - 5e-31L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_NEAR(PolarAngle(c.x, c.y), c.angle, Close);
        EXPECT_NEAR(PointAngle({c.x, c.y}), c.angle, Close);
    }
}

TEST_F(GeometryTest, PointOperationsWorkInPlace) {
    const WorldPoint centre{1.5L, -2.0L};
    WorldPoint p{3.0L, 4.0L};
    VecAdd(centre, p, p);
    EXPECT_EQ(p.x, 4.5L);
    EXPECT_EQ(p.y, 2.0L);
    VecSub(p, centre, p);
    EXPECT_EQ(p.x, 3.0L);
    EXPECT_EQ(p.y, 4.0L);
    VecScale(-2.0L, p, p);
    EXPECT_EQ(p.x, -6.0L);
    EXPECT_EQ(p.y, -8.0L);

    WorldPoint mid;
    VecMid(Origin, {2.0L, 4.0L}, mid);
    EXPECT_EQ(mid.x, 1.0L);
    EXPECT_EQ(mid.y, 2.0L);
    EXPECT_EQ(VecDist({1.0L, 1.0L}, {4.0L, 5.0L}), 5.0L);
    // Where the squares would overflow or vanish, the distance still comes out.
    const Real big = std::numeric_limits<Real>::max() / 8, tiny = std::numeric_limits<Real>::min();
    EXPECT_EQ(VecDist({3 * big, 0}, {0, 4 * big}), 5 * big);
    EXPECT_EQ(VecDist({3 * tiny, 0}, {0, 4 * tiny}), 5 * tiny);
}

TEST_F(GeometryTest, VectorFormsTakeALengthAndAliasTheirOutput) {
    Real p[3] = {1, 2, 3};
    const Real q[3] = {10, 20, 30};
    VecAdd(3, p, q, p);
    EXPECT_EQ(p[2], 33.0L);
    VecMid(3, q, p, p);
    EXPECT_EQ(p[0], 10.5L);
    VecSub(3, p, q, p);
    EXPECT_EQ(p[1], 1.0L);
    VecScale(3, 4.0L, p, p);
    EXPECT_EQ(p[2], 6.0L);
    EXPECT_EQ(VecDist(3, p, p), 0.0L);
    const Real a[2] = {1, 1}, b[2] = {4, 5};
    EXPECT_EQ(VecDist(2, a, b), 5.0L);

    Real untouched[2] = {7, 8};
    VecAdd(0, q, q, untouched);
    VecScale(0, 2.0L, q, untouched);
    EXPECT_EQ(untouched[0], 7.0L);
    EXPECT_EQ(VecDist(0, q, untouched), 0.0L);
}

TEST_F(GeometryTest, PointBeyondGoesAlongTheRayFromTheFirstPoint) {
    struct Case {
        WorldPoint p, q;
        Real d;
        WorldPoint r;
    };
    const Case cases[] = {
        {{0, 0}, {3, 4}, 5, {6, 8}},
        {{0, 0}, {3, 4}, -5, {0, 0}},
        {{1, 1}, {1, -1}, 2, {1, -3}},
        {{2, 2}, {2, 2}, 3, {2, 2}}, // coinciding points: no direction, stays at q
    };
    for (const Case& c : cases) {
        WorldPoint r;
        PointBeyond(c.p, c.q, c.d, r);
        EXPECT_NEAR(r.x, c.r.x, Close);
        EXPECT_NEAR(r.y, c.r.y, Close);
    }
    WorldPoint q{3, 4};
    PointBeyond(Origin, q, 5, q);
    EXPECT_NEAR(q.x, 6.0L, Close);
    EXPECT_NEAR(q.y, 8.0L, Close);
}

TEST_F(GeometryTest, RotationsUseTheirOwnPairs) {
    WorldPoint r;
    SetFrame(0.0L);
    ToWorld({-3.25L, 7.5L}, r);
    EXPECT_EQ(r.x, -3.25L);
    EXPECT_EQ(r.y, 7.5L);

    SetFrame(Pi / 2);
    ToWorld({1.0L, 0.0L}, r);
    EXPECT_NEAR(r.x, 0.0L, Close);
    EXPECT_NEAR(r.y, 1.0L, Close);
    WorldPoint p{2.0L, 1.0L};
    ToWorld(p, p);
    EXPECT_NEAR(p.x, -1.0L, Close);
    EXPECT_NEAR(p.y, 2.0L, Close);

    // RotateBy starts as no turn and ignores the curve frame.
    RotateBy({2.0L, 3.0L}, r);
    EXPECT_EQ(r.x, 2.0L);
    EXPECT_EQ(r.y, 3.0L);
    Geometry.RotCos = std::cos(2 * Pi / 5);
    Geometry.RotSin = std::sin(2 * Pi / 5);
    WorldPoint d{1.0L, 0.0L};
    for (int i = 0; i < 5; ++i) RotateBy(d, d);
    EXPECT_NEAR(d.x, 1.0L, 1e-17L);
    EXPECT_NEAR(d.y, 0.0L, 1e-17L);
    GeometryStartUp();
    EXPECT_EQ(Geometry.RotCos, 1.0L);
    EXPECT_EQ(Geometry.RotSin, 0.0L);
}

} // namespace
