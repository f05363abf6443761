// The analysis of typed equations: each kind with its data, the tolerance
// boundaries, and equations at the edge of the number range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "curves/analysis.h"
#include "model_check.h"

namespace {

constexpr Real Pi = std::numbers::pi_v<Real>;
constexpr Real Close = 1e-15L;
constexpr Real Unchecked = std::numeric_limits<Real>::quiet_NaN();

void ExpectNear(Real actual, Real expected, const char* what) {
    if (!std::isnan(expected)) {
        EXPECT_NEAR(actual, expected, Close) << what;
    }
}

void ExpectLine(const LineRec& actual, const LineRec& expected, const char* what) {
    ExpectNear(actual.Cu, expected.Cu, what);
    ExpectNear(actual.Cv, expected.Cv, what);
    ExpectNear(actual.C0, expected.C0, what);
}

// A working curve left over from an earlier construction, so that a field
// the analysis should have written cannot pass by chance.
void FillWithStaleParabola() {
    WorkingCurve.Kind = KindParabola;
    WorkingCurve.SemiA = WorkingCurve.SemiB = WorkingCurve.FocalC = 77.0L;
    WorkingCurve.Angle = 1.0L;
    WorkingCurve.Centre = WorkingCurve.Focus = {55.0L, 66.0L};
    WorkingCurve.Line1 = WorkingCurve.Line2 = {3.0L, 4.0L, 5.0L};
}

void Analyse(const Equation& eq) {
    FillWithStaleParabola();
    SetWorkingEquation(eq);
    AnalyseEquation(WorkingCurve);
}

using AnalysisTest = CurveModelTest;

TEST_F(AnalysisTest, CentralConics) {
    struct Case {
        const char* name;
        Equation eq;
        CurveKind kind;
        Real angle, semiA, semiB, focalC;
        WorldPoint centre; // curve frame
        // Bound of the residual of the described points: a circle may stand
        // for an ellipse whose squared semi-axes differ by CircleTolerance.
        Real residual = 1e-17L;
    };
    const Real r3 = std::sqrt(3.0L), r2 = std::sqrt(2.0L);
    // clang-format off
    const Case cases[] = {
        {"circle of radius 2.9", MakeEquation(1, 0, 1, 0, 0, -8.41L),
         KindCircle, 0, 2.9L, 2.9L, 0, {0, 0}},
        {"4x2 + y2 = 4", MakeEquation(4, 0, 1, 0, 0, -4),
         KindEllipse, Pi / 2, 2, 1, r3, {0, 0}},
        {"x2 - y2 = 1", MakeEquation(1, 0, -1, 0, 0, -1),
         KindHyperbola, 0, 1, 1, r2, {0, 0}},
        {"-x2 + y2 = 1", MakeEquation(-1, 0, 1, 0, 0, -1),
         KindHyperbola, Pi / 2, 1, 1, r2, {0, 0}},
        {"xy = 1", MakeEquation(0, 1, 0, 0, 0, -1),
         KindHyperbola, Pi / 4, r2, r2, 2, {0, 0}},
        {"(x-1)2 + 4(y+2)2 = 4", MakeEquation(1, 0, 4, -2, 16, 13),
         KindEllipse, 0, 2, 1, r3, {1, -2}},
        {"4(x-1)2 + (y+2)2 = 4", MakeEquation(4, 0, 1, -8, 4, 4),
         KindEllipse, Pi / 2, 2, 1, r3, {-2, -1}},
        {"-(x-1)2 + (y+2)2 = 1", MakeEquation(-1, 0, 1, 2, 4, 2),
         KindHyperbola, Pi / 2, 1, 1, r2, {-2, -1}},
        {"p - q just inside the circle tolerance", MakeEquation(1, 0, 1 + 1e-15L, 0, 0, -1),
         KindCircle, 0, 1, 1, Unchecked, {0, 0}, CircleTolerance},
        {"p - q just outside it", MakeEquation(1, 0, 1 + 1e-13L, 0, 0, -1),
         KindEllipse, 0, 1, Unchecked, Unchecked, {0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analyse(c.eq);
        EXPECT_EQ(WorkingCurve.Kind, c.kind);
        ExpectNear(WorkingCurve.Angle, c.angle, "Angle");
        ExpectNear(WorkingCurve.SemiA, c.semiA, "SemiA");
        ExpectNear(WorkingCurve.SemiB, c.semiB, "SemiB");
        ExpectNear(WorkingCurve.FocalC, c.focalC, "FocalC");
        ExpectNear(WorkingCurve.Centre.x, c.centre.x, "Centre.u");
        ExpectNear(WorkingCurve.Centre.y, c.centre.y, "Centre.v");
        EXPECT_LT(WorstResidual(c.eq), c.residual);
    }
}

TEST_F(AnalysisTest, LinesPointsAndNothing) {
    struct Case {
        const char* name;
        Equation eq;
        CurveKind kind;
        LineRec line1, line2;
        Real angle;
    };
    const LineRec any{Unchecked, Unchecked, Unchecked};
    // clang-format off
    const Case cases[] = {
        {"x2 = 1", MakeEquation(1, 0, 0, 0, 0, -1), KindParallelLines, {1, 0, 1}, {1, 0, -1}, 0},
        {"y2 = 1", MakeEquation(0, 0, 1, 0, 0, -1), KindParallelLines, {0, 1, 1}, {0, 1, -1}, 0},
        {"x2 = 0", MakeEquation(1, 0, 0, 0, 0, 0), KindLine, {1, 0, 0}, any, 0},
        {"(x-2)2 = 0", MakeEquation(1, 0, 0, -4, 0, 4), KindLine, {1, 0, -2}, any, 0},
        {"(y+1)2 = 0", MakeEquation(0, 0, 1, 0, 2, 1), KindLine, {0, 1, 1}, any, 0},
        {"x2 - y2 = 0", MakeEquation(1, 0, -1, 0, 0, 0), KindCrossingLines, {1, 1, 0}, {1, -1, 0}, 0},
        {"2x + 3y = 6", MakeEquation(0, 0, 0, 2, 3, -6), KindLine, {2, 3, -6}, any, 0},
        {"x2 + 1 = 0", MakeEquation(1, 0, 0, 0, 0, 1), KindEmpty, any, any, Unchecked},
        {"y2 + 1 = 0", MakeEquation(0, 0, 1, 0, 0, 1), KindEmpty, any, any, Unchecked},
        {"x2 + y2 + 1 = 0", MakeEquation(1, 0, 1, 0, 0, 1), KindEmpty, any, any, Unchecked},
        {"0 = 5", MakeEquation(0, 0, 0, 0, 0, 5), KindEmpty, any, any, Unchecked},
        {"0 = 0", MakeEquation(0, 0, 0, 0, 0, 0), KindPlane, any, any, 0},
        // Every coefficient below 1e-17, but not zero: 1e-18 times
        // x2 + y2 + x + 9 = 0, which has no real point (exactly so, see the
        // scale tests), not the whole plane.
        {"every coefficient below the tolerance",
         MakeEquation(1e-18L, 0, 1e-18L, 1e-18L, 0, 9e-18L), KindEmpty, any, any, Unchecked},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analyse(c.eq);
        EXPECT_EQ(WorkingCurve.Kind, c.kind);
        ExpectNear(WorkingCurve.Angle, c.angle, "Angle");
        ExpectLine(WorkingCurve.Line1, c.line1, "Line1");
        ExpectLine(WorkingCurve.Line2, c.line2, "Line2");
        EXPECT_LT(WorstResidual(c.eq), 1e-17L);
    }
}

TEST_F(AnalysisTest, SinglePointAtItsCentre) {
    Analyse(MakeEquation(1, 0, 1, 0, 0, 0));
    EXPECT_EQ(WorkingCurve.Kind, KindPoint);
    EXPECT_EQ(WorkingCurve.Centre.x, 0.0L);
    EXPECT_EQ(WorkingCurve.Centre.y, 0.0L);

    Analyse(MakeEquation(2, 0, 3, -4, 6, 5)); // 2(x-1)^2 + 3(y+1)^2 = 0
    EXPECT_EQ(WorkingCurve.Kind, KindPoint);
    const WorldPoint world = FrameToWorld(WorkingCurve.Centre);
    EXPECT_NEAR(world.x, 1.0L, Close);
    EXPECT_NEAR(world.y, -1.0L, Close);

    // 1e-3 (x - 1)^2 + 1e-4 (y - 2)^2 = g. With g = 0 the point (1, 2), in
    // the unturned frame.
    const Real a = 1e-3L, c = 1e-4L;
    Analyse(MakeEquation(a, 0, c, -2 * a, -4 * c, a + 4 * c));
    EXPECT_EQ(WorkingCurve.Kind, KindPoint);
    EXPECT_EQ(WorkingCurve.Angle, 0.0L);
    EXPECT_NEAR(WorkingCurve.Centre.x, 1.0L, 1e-14L);
    EXPECT_NEAR(WorkingCurve.Centre.y, 2.0L, 1e-14L);
    // With g = 5e-18, far above the rounding of the terms (about 1e-3), it is
    // exactly an ellipse 1.4e-7 by 4.5e-7, major axis along y: the frame turns
    // and the centre is exchanged, and it stays at (1, 2) in the world.
    const Real g = 5e-18L;
    Analyse(MakeEquation(a, 0, c, -2 * a, -4 * c, a + 4 * c - g));
    EXPECT_EQ(WorkingCurve.Kind, KindEllipse);
    EXPECT_NEAR(WorkingCurve.SemiA / std::sqrt(g / c), 1.0L, 1e-3L);
    EXPECT_NEAR(WorkingCurve.Angle, Pi / 2, Close);
    SetFrame(WorkingCurve.Angle);
    const WorldPoint turned = FrameToWorld(WorkingCurve.Centre);
    EXPECT_NEAR(turned.x, 1.0L, 1e-14L);
    EXPECT_NEAR(turned.y, 2.0L, 1e-14L);
}

TEST_F(AnalysisTest, Parabolas) {
    struct Case {
        const char* name;
        Equation eq;
        Real angle;
        LineRec shape;
        WorldPoint vertex, focus; // curve frame
        Real directrix;           // C0 of (1, 0, C0)
        WorldPoint worldFocus;
    };
    // clang-format off
    const Case cases[] = {
        {"y = x2", MakeEquation(1, 0, 0, 0, -1, 0),
         Pi / 2, {1, 0, 0}, {0, 0}, {0.25L, 0}, 0.25L, {0, 0.25L}},
        {"x = y2", MakeEquation(0, 0, 1, -1, 0, 0),
         0, {1, 0, 0}, {0, 0}, {0.25L, 0}, 0.25L, {0.25L, 0}},
        {"y = x2 - 2x + 3", MakeEquation(1, 0, 0, -2, -1, 3),
         Pi / 2, {1, 2, 3}, {2, -1}, {2.25L, -1}, -1.75L, {1, 2.25L}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analyse(c.eq);
        EXPECT_EQ(WorkingCurve.Kind, KindParabola);
        ExpectNear(WorkingCurve.Angle, c.angle, "Angle");
        ExpectLine(WorkingCurve.Line1, c.shape, "shape");
        ExpectNear(WorkingCurve.Centre.x, c.vertex.x, "vertex u");
        ExpectNear(WorkingCurve.Centre.y, c.vertex.y, "vertex v");
        ExpectNear(WorkingCurve.Focus.x, c.focus.x, "focus u");
        ExpectNear(WorkingCurve.Focus.y, c.focus.y, "focus v");
        ExpectLine(WorkingCurve.Line2, {1, 0, c.directrix}, "directrix");
        SetFrame(WorkingCurve.Angle);
        const WorldPoint focus = FrameToWorld(WorkingCurve.Focus);
        ExpectNear(focus.x, c.worldFocus.x, "world focus x");
        ExpectNear(focus.y, c.worldFocus.y, "world focus y");
        EXPECT_LT(WorstResidual(c.eq), 1e-17L);
    }
}

// Each zero test of the analysis met exactly at its tolerance: a comparison
// made strict where it should not be, or the other way round, changes the
// kind or the frame.
TEST_F(AnalysisTest, ToleranceBoundariesFallOnTheirSide) {
    const Real t = ZeroTolerance, t2 = CircleTolerance;
    struct Case {
        const char* name;
        Equation eq;
        CurveKind kind;
        Real angle;
    };
    // clang-format off
    const Case cases[] = {
        // |A - C| = T still gives the arctangent: -pi/4, not the eighth turn.
        {"|A - C| at T", MakeEquation(t, -1, 0, 0, 0, -1), KindHyperbola, -Pi / 4},
        {"|B| at T takes the eighth turn", MakeEquation(1, t, 1, 0, 0, -1), KindCircle, Pi / 4},
        {"A' at T is still a square", MakeEquation(t, 0, 1, 0, 0, -1), KindEllipse, 0},
        {"C' at T is still a square", MakeEquation(1, 0, t, 0, 0, -1), KindEllipse, Pi / 2},
        {"E' at T makes a parabola", MakeEquation(1, 0, 0, 0, t, 0), KindParabola, Pi / 2},
        {"D' at T makes a parabola", MakeEquation(0, 0, 1, t, 0, 0), KindParabola, 0},
        {"discriminant T along u", MakeEquation(1, 0, 0, 0, 0, -t / 4), KindParallelLines, 0},
        {"discriminant -T along u", MakeEquation(1, 0, 0, 0, 0, t / 4), KindEmpty, 0},
        {"discriminant T along v", MakeEquation(0, 0, 1, 0, 0, -t / 4), KindParallelLines, 0},
        {"discriminant -T along v", MakeEquation(0, 0, 1, 0, 0, t / 4), KindEmpty, 0},
        {"D' at T alone", MakeEquation(0, 0, 0, t, 0, 0), KindLine, 0},
        {"|D'| + |E'| at T", MakeEquation(0, 0, 0, t / 2, t / 2, 0), KindLine, 0},
        {"F' at T alone", MakeEquation(0, 0, 0, 0, 0, t), KindEmpty, 0},
        // G is judged against the terms it is made of, here F alone: p = q =
        // T is a circle of radius 3.2e-9, G = T a hyperbola, as their exact
        // classification says (the scale tests); both are the same curves as
        // 2x2 + 2y2 = 2 and x2 - y2 = 1 drawn 3e8 times smaller.
        {"p and q at T", MakeEquation(2, 0, 2, 0, 0, -2 * t), KindCircle, 0},
        {"G at T", MakeEquation(1, 0, -1, 0, 0, -t), KindHyperbola, 0},
        // (x - 1)^2 - y^2 = g with terms of about 2: g = 2^-57 is within T of
        // them (the asymptotes), g = 2^-55 beyond (a hyperbola).
        {"G within T of its terms", MakeEquation(1, 0, -1, -2, 0, 1 - 0x1p-57L),
         KindCrossingLines, 0},
        {"G beyond T of its terms", MakeEquation(1, 0, -1, -2, 0, 1 - 0x1p-55L), KindHyperbola,
         0},
        // p - q is judged against the larger of p and q: x2 + 2y2 = 2 T2 is
        // an ellipse with e = 0.71, however small (it was a circle when the
        // difference was compared with T2 itself).
        {"p - q at T2", MakeEquation(1, 0, 2, 0, 0, -2 * t2), KindEllipse, 0},
        {"p - q at -T2", MakeEquation(2, 0, 1, 0, 0, -2 * t2), KindEllipse, Pi / 2},
        // x2 + (1 + d) y2 = r2: p - q = d / (1 + d) p, a circle up to d = T2
        // at every radius, an ellipse beyond.
        {"p - q within T2 of p", MakeEquation(1, 0, 1 + 0x1p-47L, 0, 0, -1), KindCircle, 0},
        {"p - q beyond T2 of p", MakeEquation(1, 0, 1 + 0x1p-46L, 0, 0, -1), KindEllipse, 0},
        {"p - q within T2 of p, 1e-7 across", MakeEquation(1, 0, 1 + 0x1p-47L, 0, 0, -1e-14L),
         KindCircle, 0},
        {"p - q beyond T2 of p, 1e-7 across", MakeEquation(1, 0, 1 + 0x1p-46L, 0, 0, -1e-14L),
         KindEllipse, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analyse(c.eq);
        EXPECT_EQ(WorkingCurve.Kind, c.kind);
        ExpectNear(WorkingCurve.Angle, c.angle, "Angle");
    }
}

// A squared semi-axis below the zero tolerance while G is not: the curve is
// still what the signs say, thin rather than missing.
TEST_F(AnalysisTest, ThinCentralConicsKeepTheirTinyAxis) {
    struct Case {
        const char* name;
        Equation eq;
        CurveKind kind;
        Real angle, semiA, semiB;
    };
    const Case cases[] = {
        {"thin ellipse along x", MakeEquation(1, 0, 1e8L, 0, 0, -1e-10L), KindEllipse, 0, 1e-5L,
         1e-9L},
        {"thin ellipse along y", MakeEquation(1e8L, 0, 1, 0, 0, -1e-10L), KindEllipse, Pi / 2,
         1e-5L, 1e-9L},
        {"thin hyperbola along x", MakeEquation(1, 0, -1e8L, 0, 0, -1e-10L), KindHyperbola, 0,
         1e-5L, 1e-9L},
        {"thin hyperbola along y", MakeEquation(1e8L, 0, -1, 0, 0, 1e-10L), KindHyperbola, Pi / 2,
         1e-5L, 1e-9L},
        // Exactly a circle of radius 1e-9 (it was the centre alone while
        // squared semi-axes were compared with 1e-17 itself).
        {"both tiny and positive", MakeEquation(1e9L, 0, 1e9L, 0, 0, -1e-9L), KindCircle, 0, 1e-9L,
         1e-9L},
        {"both tiny and negative", MakeEquation(1e9L, 0, 1e9L, 0, 0, 1e-9L), KindEmpty, Unchecked,
         Unchecked, Unchecked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analyse(c.eq);
        EXPECT_EQ(WorkingCurve.Kind, c.kind);
        ExpectNear(WorkingCurve.Angle, c.angle, "Angle");
        if (!std::isnan(c.semiA)) {
            EXPECT_NEAR(WorkingCurve.SemiA / c.semiA, 1.0L, 1e-15L);
        }
        if (!std::isnan(c.semiB)) {
            EXPECT_NEAR(WorkingCurve.SemiB / c.semiB, 1.0L, 1e-15L);
        }
        EXPECT_NEAR(WorkingCurve.Centre.x, 0.0L, Close);
        EXPECT_NEAR(WorkingCurve.Centre.y, 0.0L, Close);
        EXPECT_LT(WorstResidual(c.eq), 1e-12L);
    }
}

// -1e-3 (x - 1)^2 + 1e-3 (y - 2)^2 = g. With g = 0 (within the rounding of
// the terms) two lines crossing at (1, 2) with world normals along (1, -+1),
// in the frame of the final angle. With g = 5e-18, far above that rounding,
// exactly a hyperbola opening along y: the frame turns, and the centre stays
// at (1, 2) in the world.
TEST_F(AnalysisTest, CrossingLinesAndTheHyperbolaBesideThem) {
    const Real a = -1e-3L, c = 1e-3L;
    const Equation lines = MakeEquation(a, 0, c, -2 * a, -4 * c, a + 4 * c);
    Analyse(lines);
    ASSERT_EQ(WorkingCurve.Kind, KindCrossingLines);
    SetFrame(WorkingCurve.Angle);
    const WorldPoint centre = FrameToWorld(WorkingCurve.Centre);
    EXPECT_NEAR(centre.x, 1.0L, 1e-14L);
    EXPECT_NEAR(centre.y, 2.0L, 1e-14L);
    for (const LineRec* line : {&WorkingCurve.Line1, &WorkingCurve.Line2}) {
        WorldPoint normal;
        ToWorld({line->Cu, line->Cv}, normal);
        EXPECT_NEAR(normal.x * 1.0L + normal.y * 2.0L + line->C0, 0.0L, 1e-14L);
        EXPECT_NEAR(std::fabs(normal.x), std::fabs(normal.y), 1e-14L);
    }
    EXPECT_LT(WorstResidual(lines), 1e-12L);

    const Real g = 5e-18L;
    const Equation hyperbola = MakeEquation(a, 0, c, -2 * a, -4 * c, a + 4 * c - g);
    Analyse(hyperbola);
    ASSERT_EQ(WorkingCurve.Kind, KindHyperbola);
    EXPECT_NEAR(WorkingCurve.Angle, Pi / 2, Close);
    EXPECT_NEAR(WorkingCurve.SemiA / std::sqrt(g / c), 1.0L, 1e-3L);
    SetFrame(WorkingCurve.Angle);
    const WorldPoint turned = FrameToWorld(WorkingCurve.Centre);
    EXPECT_NEAR(turned.x, 1.0L, 1e-14L);
    EXPECT_NEAR(turned.y, 2.0L, 1e-14L);
    EXPECT_LT(WorstResidual(hyperbola), 1e-12L);
}

TEST_F(AnalysisTest, OutOfRangeCoefficientsGiveTheEmptyGraphWithFiniteFields) {
    const Real inf = std::numeric_limits<Real>::infinity();
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    const Real huge = std::numeric_limits<Real>::max() / 4;
    const Real big = std::numeric_limits<Real>::max() * 0.9L; // A' = 1.35 times the largest Real
    struct Case {
        const char* name;
        Equation eq;
    };
    const Case cases[] = {
        {"infinite A", MakeEquation(inf, 0, 1, 0, 0, -1)},
        {"minus infinite F", MakeEquation(1, 0, 1, 0, 0, -inf)},
        {"NaN B", MakeEquation(1, nan, 1, 0, 0, -1)},
        {"NaN E of a line", MakeEquation(0, 0, 0, 1, nan, 0)},
        {"every coefficient infinite", MakeEquation(inf, inf, inf, inf, inf, inf)},
        {"finite, but the centre overflows", MakeEquation(1e-10L, 0, 1, huge, 0, 0)},
        {"finite, but the turned terms overflow", MakeEquation(big, big, big, 0, 0, -1)},
        {"finite, but the roots of two lines overflow", MakeEquation(1, 0, 0, huge, 0, 0)},
        {"finite, but a parabola's vertex overflows", MakeEquation(1e-10L, 0, 0, huge, 1, 0)},
        {"finite, but completing the squares gives inf - inf",
         MakeEquation(1, 0, -1, 1e4000L, 1e4000L, 1)},
    };
    for (const Case& c : cases) {
        for (const bool staleNonFinite : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (staleNonFinite ? ", stale NaN" : ""));
            FillWithStaleParabola();
            if (staleNonFinite) { // fields left non-finite by an earlier curve
                WorkingCurve.SemiA = nan;
                WorkingCurve.Focus.x = inf;
            }
            SetWorkingEquation(c.eq);
            AnalyseEquation(WorkingCurve);
            const CurveSlot& w = WorkingCurve;
            EXPECT_EQ(w.Kind, KindEmpty);
            EXPECT_EQ(w.Angle, 0.0L);
            const Real fields[] = {w.SemiA,    w.SemiB,         w.FocalC,       w.Line1.Cu,
                                   w.Line1.Cv, w.Line1.C0,      w.Line2.Cu,     w.Line2.Cv,
                                   w.Line2.C0, w.Centre.x,      w.Centre.y,     w.Focus.x,
                                   w.Focus.y,  Curves.FrameCos, Curves.FrameSin};
            for (Real f : fields) EXPECT_TRUE(std::isfinite(f));
            for (int i = 1; i <= 6; ++i) {
                const Real expected = c.eq.Coef[i];
                if (std::isnan(expected))
                    EXPECT_TRUE(std::isnan(w.Coef[i]));
                else
                    EXPECT_EQ(w.Coef[i], expected);
            }
        }
    }
}

// A construction may have left a field non-finite that the new kind does
// not use: the curve is still found.
TEST_F(AnalysisTest, StaleFieldsOutsideTheKindDoNotMatter) {
    FillWithStaleParabola();
    WorkingCurve.SemiA = std::numeric_limits<Real>::quiet_NaN();
    WorkingCurve.Focus.y = std::numeric_limits<Real>::infinity();
    SetWorkingEquation(MakeEquation(0, 0, 0, 2, 3, -6));
    AnalyseEquation(WorkingCurve);
    EXPECT_EQ(WorkingCurve.Kind, KindLine);
    EXPECT_EQ(WorkingCurve.Line1.C0, -6.0L);
}

TEST_F(AnalysisTest, LeavesCoefficientsFivePointsAndColourAlone) {
    WorkingCurve.FivePoints[3] = {4.0L, 5.0L};
    WorkingCurve.Colour = 11;
    const Equation eq = MakeEquation(3, 1, -2, 5, -7, 1);
    SetWorkingEquation(eq);
    AnalyseEquation(WorkingCurve);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(WorkingCurve.Coef[i], eq.Coef[i]);
    EXPECT_EQ(WorkingCurve.FivePoints[3].y, 5.0L);
    EXPECT_EQ(WorkingCurve.Colour, 11);
    // The frame left behind is that of the first turn, before any quarter turn.
    const Real theta = 0.5L * std::atan(1.0L / 5.0L);
    EXPECT_NEAR(Curves.FrameCos, std::cos(theta), 1e-18L);
    EXPECT_NEAR(Curves.FrameSin, std::sin(theta), 1e-18L);
}

} // namespace
