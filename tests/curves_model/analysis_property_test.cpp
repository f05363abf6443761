// Random conics of every kind, built from their geometry and multiplied out:
// the analysis must name the kind it was built as, and the curve that the
// analysed data describes must lie on the original equation.
//
// The relative residual at a point (x, y) is |value of the equation| divided
// by max |coefficient| * (1 + x^2 + y^2), the size of the largest term the
// equation can have there (see Residual in model_check.h).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "common/real_maths.h"
#include "curves/analysis.h"
#include "model_check.h"

namespace {

constexpr int Trials = 3000;
constexpr Real Tolerance = 1e-12L;

// An equation in a frame of its own: Auu u^2 + Auv uv + Avv v^2 + Bu u +
// Bv v + F = 0, where the frame is the world turned by Angle and moved to
// Origin: u = c (x - x0) + s (y - y0), v = -s (x - x0) + c (y - y0).
struct FrameEquation {
    Real Auu, Auv, Avv, Bu, Bv, F;
    Real Angle;
    WorldPoint Origin;
};

// Multiplies the frame equation out into world coefficients and scales
// them by factor.
Equation MultiplyOut(const FrameEquation& f, Real factor) {
    const Real c = std::cos(f.Angle), s = std::sin(f.Angle);
    const Real a = f.Auu * c * c - f.Auv * c * s + f.Avv * s * s;
    const Real b = 2 * f.Auu * c * s + f.Auv * (c * c - s * s) - 2 * f.Avv * c * s;
    const Real cc = f.Auu * s * s + f.Auv * c * s + f.Avv * c * c;
    const Real dx = f.Bu * c - f.Bv * s; // linear terms in (x - x0, y - y0)
    const Real ey = f.Bu * s + f.Bv * c;
    const Real x0 = f.Origin.x, y0 = f.Origin.y;
    const Real d = dx - 2 * a * x0 - b * y0;
    const Real e = ey - b * x0 - 2 * cc * y0;
    const Real k = f.F + a * x0 * x0 + b * x0 * y0 + cc * y0 * y0 - dx * x0 - ey * y0;
    return MakeEquation(factor * a, factor * b, factor * cc, factor * d, factor * e, factor * k);
}

class Conics {
  public:
    Real Uniform(Real lo, Real hi) { return std::uniform_real_distribution<Real>(lo, hi)(rng_); }
    bool Coin() { return std::bernoulli_distribution(0.5)(rng_); }
    Real Angle() { return Uniform(-Pi, Pi); }
    WorldPoint Point(Real range) { return {Uniform(-range, range), Uniform(-range, range)}; }
    // A random scale of either sign.
    Real Factor(Real lo, Real hi) { return (Coin() ? 1 : -1) * Uniform(lo, hi); }

  private:
    std::mt19937_64 rng_{20260101};
};

using AnalysisPropertyTest = CurveModelTest;

// Analyses trials equations from make, checks the kind and the residual of
// the described points, then runs extra on each analysed curve.
void CheckKind(CurveKind kind, const std::function<Equation()>& make,
               const std::function<void(const Equation&)>& extra = {}) {
    int wrongKind = 0;
    for (int i = 0; i < Trials && wrongKind < 5; ++i) {
        const Equation eq = make();
        SetWorkingEquation(eq);
        AnalyseEquation(WorkingCurve);
        if (WorkingCurve.Kind != kind) {
            ++wrongKind;
            ADD_FAILURE() << "trial " << i << ": kind " << WorkingCurve.Kind;
            continue;
        }
        const Real worst = WorstResidual(eq);
        if (worst > Tolerance) {
            ADD_FAILURE() << "trial " << i << ": residual " << static_cast<double>(worst);
            return;
        }
        if (extra) extra(eq);
        if (testing::Test::HasFailure()) return;
    }
}

void ExpectRelative(Real actual, Real expected, const char* what) {
    EXPECT_NEAR(actual, expected, Tolerance * std::max<Real>(1, std::fabs(expected))) << what;
}

void ExpectWorldCentre(const WorldPoint& expected) {
    SetFrame(WorkingCurve.Angle);
    const WorldPoint centre = FrameToWorld(WorkingCurve.Centre);
    ExpectRelative(centre.x, expected.x, "centre x");
    ExpectRelative(centre.y, expected.y, "centre y");
}

// Foci of an ellipse or hyperbola in the world.
void WorldFoci(WorldPoint& f1, WorldPoint& f2) {
    const CurveSlot& w = WorkingCurve;
    SetFrame(w.Angle);
    f1 = FrameToWorld({w.Centre.x + w.FocalC, w.Centre.y});
    f2 = FrameToWorld({w.Centre.x - w.FocalC, w.Centre.y});
}

TEST_F(AnalysisPropertyTest, Circles) {
    Conics gen;
    WorldPoint centre;
    Real radius = 0;
    CheckKind(
        KindCircle,
        [&] {
            centre = gen.Point(5);
            radius = gen.Uniform(0.1L, 10);
            return MultiplyOut({1, 0, 1, 0, 0, -radius * radius, gen.Angle(), centre},
                               gen.Factor(0.25L, 4));
        },
        [&](const Equation&) {
            ExpectRelative(WorkingCurve.SemiA, radius, "radius");
            ExpectRelative(WorkingCurve.SemiB, radius, "radius");
            ExpectWorldCentre(centre);
        });
}

TEST_F(AnalysisPropertyTest, Ellipses) {
    Conics gen;
    WorldPoint centre;
    Real major = 0, minor = 0;
    CheckKind(
        KindEllipse,
        [&] {
            centre = gen.Point(5);
            major = gen.Uniform(0.2L, 10);
            minor = major * gen.Uniform(0.1L, 0.9L);
            Real a = major, b = minor;
            if (gen.Coin()) std::swap(a, b);
            return MultiplyOut({1 / (a * a), 0, 1 / (b * b), 0, 0, -1, gen.Angle(), centre},
                               gen.Factor(0.25L, 4));
        },
        [&](const Equation&) {
            ExpectRelative(WorkingCurve.SemiA, major, "SemiA");
            ExpectRelative(WorkingCurve.SemiB, minor, "SemiB");
            ExpectWorldCentre(centre);
            WorldPoint f1, f2;
            WorldFoci(f1, f2);
            for (const WorldPoint& p : WorkingCurvePoints())
                ExpectRelative(VecDist(p, f1) + VecDist(p, f2), 2 * major, "focal sum");
        });
}

TEST_F(AnalysisPropertyTest, Hyperbolas) {
    Conics gen;
    WorldPoint centre;
    Real transverse = 0, conjugate = 0;
    CheckKind(
        KindHyperbola,
        [&] {
            centre = gen.Point(5);
            transverse = gen.Uniform(0.2L, 10);
            conjugate = gen.Uniform(0.2L, 10);
            const Real t = 1 / (transverse * transverse), c = 1 / (conjugate * conjugate);
            const FrameEquation f = gen.Coin() ? FrameEquation{t, 0, -c, 0, 0, -1, 0, centre}
                                               : FrameEquation{-c, 0, t, 0, 0, -1, 0, centre};
            FrameEquation turned = f;
            turned.Angle = gen.Angle();
            return MultiplyOut(turned, gen.Factor(0.25L, 4));
        },
        [&](const Equation&) {
            ExpectRelative(WorkingCurve.SemiA, transverse, "SemiA");
            ExpectRelative(WorkingCurve.SemiB, conjugate, "SemiB");
            ExpectWorldCentre(centre);
            WorldPoint f1, f2;
            WorldFoci(f1, f2);
            for (const WorldPoint& p : WorkingCurvePoints())
                ExpectRelative(std::fabs(VecDist(p, f1) - VecDist(p, f2)), 2 * transverse,
                               "focal difference");
        });
}

TEST_F(AnalysisPropertyTest, Parabolas) {
    Conics gen;
    WorldPoint vertex, focus;
    CheckKind(
        KindParabola,
        [&] {
            vertex = gen.Point(5);
            const Real focal = gen.Uniform(0.05L, 5), angle = gen.Angle();
            focus = {vertex.x + focal * std::cos(angle), vertex.y + focal * std::sin(angle)};
            // v^2 = 4 focal u, opening towards +u.
            return MultiplyOut({0, 0, 1, -4 * focal, 0, 0, angle, vertex}, gen.Factor(0.25L, 4));
        },
        [&](const Equation&) {
            ExpectWorldCentre(vertex);
            const WorldPoint f = FrameToWorld(WorkingCurve.Focus);
            ExpectRelative(f.x, focus.x, "focus x");
            ExpectRelative(f.y, focus.y, "focus y");
            // Every point is as far from the focus as from the directrix,
            // u = -C0 in the frame.
            const Real directrix = -WorkingCurve.Line2.C0;
            for (const WorldPoint& p : WorkingCurvePoints()) {
                const Real u = p.x * Curves.FrameCos + p.y * Curves.FrameSin;
                ExpectRelative(VecDist(p, f), std::fabs(u - directrix), "focus and directrix");
            }
        });
}

// Degenerate conics are decided by absolute tolerances on values that cancel
// to zero, so their coefficients are kept near 1, as a typed equation's are.
TEST_F(AnalysisPropertyTest, SingleLines) {
    Conics gen;
    int trial = 0;
    CheckKind(KindLine, [&] {
        const Real angle = gen.Angle();
        if (++trial % 2 == 0) {
            // D x + E y + F = 0.
            const Real f = gen.Factor(0.25L, 4);
            return MakeEquation(0, 0, 0, f * std::cos(angle), f * std::sin(angle),
                                f * gen.Uniform(-5, 5));
        }
        // A double line u^2 = 0 through a point near the origin.
        return MultiplyOut({1, 0, 0, 0, 0, 0, angle, gen.Point(0.5L)}, gen.Factor(0.25L, 1));
    });
}

TEST_F(AnalysisPropertyTest, ParallelLines) {
    Conics gen;
    CheckKind(KindParallelLines, [&] {
        const Real w = gen.Uniform(0.1L, 3);
        return MultiplyOut({1, 0, 0, 0, 0, -w * w, gen.Angle(), gen.Point(2)},
                           gen.Factor(0.25L, 2));
    });
}

TEST_F(AnalysisPropertyTest, CrossingLines) {
    Conics gen;
    WorldPoint centre;
    CheckKind(
        KindCrossingLines,
        [&] {
            centre = gen.Point(1);
            const Real a = gen.Uniform(0.5L, 2), b = gen.Uniform(0.5L, 2);
            return MultiplyOut({1 / (a * a), 0, -1 / (b * b), 0, 0, 0, gen.Angle(), centre},
                               gen.Factor(0.25L, 2));
        },
        [&](const Equation&) { ExpectWorldCentre(centre); });
}

TEST_F(AnalysisPropertyTest, SinglePoints) {
    Conics gen;
    WorldPoint centre;
    CheckKind(
        KindPoint,
        [&] {
            centre = gen.Point(1);
            const Real a = gen.Uniform(0.5L, 2), b = gen.Uniform(0.5L, 2);
            return MultiplyOut({1 / (a * a), 0, 1 / (b * b), 0, 0, 0, gen.Angle(), centre},
                               gen.Factor(0.25L, 2));
        },
        [&](const Equation&) { ExpectWorldCentre(centre); });
}

TEST_F(AnalysisPropertyTest, EmptyGraphs) {
    Conics gen;
    int trial = 0;
    CheckKind(KindEmpty, [&] {
        const Real factor = gen.Factor(0.25L, 4), angle = gen.Angle();
        switch (++trial % 3) {
        case 0: { // u^2/a^2 + v^2/b^2 = -1
            const Real a = gen.Uniform(0.2L, 10), b = gen.Uniform(0.2L, 10);
            return MultiplyOut({1 / (a * a), 0, 1 / (b * b), 0, 0, 1, angle, gen.Point(5)}, factor);
        }
        case 1: { // u^2 = -w^2
            const Real w = gen.Uniform(0.1L, 3);
            return MultiplyOut({1, 0, 0, 0, 0, w * w, angle, gen.Point(2)}, factor);
        }
        default: return MakeEquation(0, 0, 0, 0, 0, factor); // 0 = F
        }
    });
}

} // namespace
