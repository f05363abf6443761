// The analysis does not depend on the size of the equation: each kind typed
// at every power of ten from 1e-12 to 1e12 is described as the same kind, with
// the same geometry, and that kind is the exact rational classification of
// what was typed (every typed coefficient is exactly 10^k times the one at
// scale 1, so the exact kind is the same at every scale).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "curves/analysis.h"
#include "model_check.h"
#include "tests/support/exact_conic.h"

namespace {

struct Typed {
    const char* name;
    int coef[6]; // A..F at scale 1
    CurveKind kind;
};

// Ten kinds, each centred and off the origin (or turned), as typed.
// clang-format off
const Typed Cases[] = {
    {"unit circle",               {1, 0, 1, 0, 0, -1}, KindCircle},
    {"circle about (3, -2)",      {1, 0, 1, -6, 4, -12}, KindCircle},
    {"ellipse 4x2 + y2 = 4",      {4, 0, 1, 0, 0, -4}, KindEllipse},
    {"turned ellipse off centre", {2, 1, 3, -5, 1, -7}, KindEllipse},
    {"hyperbola x2 - y2 = 1",     {1, 0, -1, 0, 0, -1}, KindHyperbola},
    {"xy = 1",                    {0, 1, 0, 0, 0, -1}, KindHyperbola},
    {"y = x2",                    {1, 0, 0, 0, -1, 0}, KindParabola},
    {"turned parabola",           {1, -2, 1, -1, 0, -3}, KindParabola},
    // The parabola through (0, 0), (4, 0), (0, 4), (12, 4), (4, 12).
    {"five-point parabola",       {1, -2, 1, -4, -4, 0}, KindParabola},
    {"2x + 3y = 6",               {0, 0, 0, 2, 3, -6}, KindLine},
    {"double line (x - 2y + 3)2", {1, -4, 4, 6, -12, 9}, KindLine},
    {"x2 = 1",                    {1, 0, 0, 0, 0, -1}, KindParallelLines},
    {"(x + y)2 = 4",              {1, 2, 1, 0, 0, -4}, KindParallelLines},
    {"x2 = y2",                   {1, 0, -1, 0, 0, 0}, KindCrossingLines},
    {"(x - 1)2 = (y - 2)2",       {1, 0, -1, -2, 4, -3}, KindCrossingLines},
    {"x2 + y2 = 0",               {1, 0, 1, 0, 0, 0}, KindPoint},
    {"(x - 1)2 + 2(y + 3)2 = 0",  {1, 0, 2, -2, 12, 19}, KindPoint},
    {"x2 + y2 + 1 = 0",           {1, 0, 1, 0, 0, 1}, KindEmpty},
    {"x2 + 1 = 0",                {1, 0, 0, 0, 0, 1}, KindEmpty},
    {"0 = 5",                     {0, 0, 0, 0, 0, 5}, KindEmpty},
    {"0 = 0",                     {0, 0, 0, 0, 0, 0}, KindPlane},
};
// clang-format on

// The coefficient as it is typed ("-6e-12") and as the program holds it.
std::string TypedText(int c, int k) {
    return std::to_string(c) + "e" + std::to_string(k);
}

// The world geometry of the working curve that must not change with k.
struct Geometry {
    Real semiA, semiB, focalC;
    WorldPoint centre, focus;
    Real normalX, normalY, offset; // Line1 with a unit normal
};

Geometry GeometryOf(const CurveSlot& s) {
    Geometry g{};
    SetFrame(s.Angle);
    g.semiA = s.SemiA;
    g.semiB = s.SemiB;
    g.focalC = s.FocalC;
    ToWorld(s.Centre, g.centre);
    ToWorld(s.Focus, g.focus);
    WorldPoint normal;
    ToWorld({s.Line1.Cu, s.Line1.Cv}, normal);
    const Real n = std::hypot(normal.x, normal.y);
    if (n > 0) {
        const Real sign = normal.x < 0 || (normal.x == 0 && normal.y < 0) ? -1 : 1;
        g.normalX = sign * normal.x / n;
        g.normalY = sign * normal.y / n;
        g.offset = sign * s.Line1.C0 / n;
    }
    return g;
}

void ExpectSameGeometry(CurveKind kind, const Geometry& got, const Geometry& at1,
                        const std::string& what) {
    const auto near = [&](Real a, Real b, const char* field) {
        EXPECT_NEAR(a, b, 1e-12L * (1 + std::fabs(b))) << what << ": " << field;
    };
    switch (kind) {
    case KindCircle:
    case KindEllipse:
    case KindHyperbola:
        near(got.semiA, at1.semiA, "SemiA");
        near(got.semiB, at1.semiB, "SemiB");
        near(got.focalC, at1.focalC, "FocalC");
        [[fallthrough]];
    case KindPoint:
        near(got.centre.x, at1.centre.x, "centre x");
        near(got.centre.y, at1.centre.y, "centre y");
        break;
    case KindParabola:
        near(got.centre.x, at1.centre.x, "vertex x");
        near(got.centre.y, at1.centre.y, "vertex y");
        near(got.focus.x, at1.focus.x, "focus x");
        near(got.focus.y, at1.focus.y, "focus y");
        break;
    case KindLine:
        near(got.normalX, at1.normalX, "normal x");
        near(got.normalY, at1.normalY, "normal y");
        near(got.offset, at1.offset, "offset");
        break;
    default: break;
    }
}

using ScaleFreeTest = CurveModelTest;

TEST_F(ScaleFreeTest, EveryKindTimesTenToTheKIsTheExactKindWithTheSameGeometry) {
    for (const Typed& c : Cases) {
        Geometry at1{};
        for (int k = -12; k <= 12; ++k) {
            const std::string what = std::string(c.name) + " times 1e" + std::to_string(k);
            mpq_class exact[6];
            for (int i = 0; i < 6; ++i) {
                const std::string text = TypedText(c.coef[i], k);
                WorkingCurve.Coef[i + 1] = std::strtold(text.c_str(), nullptr);
                mpz_class power;
                mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(k)));
                exact[i] = k >= 0 ? mpq_class(c.coef[i] * power) : mpq_class(c.coef[i], power);
                exact[i].canonicalize();
            }
            ASSERT_EQ(ExactKind(exact), c.kind) << what << " (the reference itself)";
            AnalyseEquation(WorkingCurve);
            ASSERT_EQ(WorkingCurve.Kind, c.kind) << what;
            if (k == 0) at1 = GeometryOf(WorkingCurve);
        }
        // Compared once scale 1 is known.
        for (int k = -12; k <= 12; ++k) {
            for (int i = 0; i < 6; ++i) {
                const std::string text = TypedText(c.coef[i], k);
                WorkingCurve.Coef[i + 1] = std::strtold(text.c_str(), nullptr);
            }
            AnalyseEquation(WorkingCurve);
            ExpectSameGeometry(c.kind, GeometryOf(WorkingCurve), at1,
                               std::string(c.name) + " times 1e" + std::to_string(k));
        }
    }
}

// The measured cases, as Mult and Quot leave them: x2 - 1 = 0 times
// 1e-10, and x2 + y2 - 1 divided twice by 1e9 (each coefficient multiplied
// by the factor 1/N, as Quot does).
TEST_F(ScaleFreeTest, MultiplesOfAnEquationKeepTheirKind) {
    SetWorkingEquation(MakeEquation(1e-10L, 0, 0, 0, 0, -1e-10L));
    AnalyseEquation(WorkingCurve);
    EXPECT_EQ(WorkingCurve.Kind, KindParallelLines);

    const Real factor = 1.0L / 1e9L;
    SetWorkingEquation(MakeEquation(factor * factor, 0, factor * factor, 0, 0, -factor * factor));
    AnalyseEquation(WorkingCurve);
    EXPECT_EQ(WorkingCurve.Kind, KindCircle);
    EXPECT_NEAR(WorkingCurve.SemiA, 1.0L, 1e-15L);
}

} // namespace
