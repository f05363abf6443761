// Helpers of the curve-model tests: a fixture that starts every module of the
// model afresh, and checks that a set of points lies on a given equation.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/colour_roles.h"
#include "common/message.h"
#include "common/real.h"
#include "curves/curve_list.h"
#include "curves/geometry.h"

class CurveModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SharedConstantsStartUp();
        ColourRolesStartUp();
        GeometryStartUp();
        ResetCurveList();
        Pending.PendingMessage = 0;
    }
};

// Coefficients A..F (index 1..6) of A x^2 + B xy + C y^2 + D x + E y + F.
struct Equation {
    Real Coef[7];
};

inline Equation MakeEquation(Real a, Real b, Real c, Real d, Real e, Real f) {
    return Equation{{0.0L, a, b, c, d, e, f}};
}

inline void SetWorkingEquation(const Equation& eq) {
    for (int i = 1; i <= 6; ++i) WorkingCurve.Coef[i] = eq.Coef[i];
}

// |value of the equation at p| / (max |coefficient| * (1 + x^2 + y^2)): the
// error relative to the size of the largest term the equation can have at p,
// so that it does not depend on the scale of the equation.
inline Real Residual(const Equation& eq, const WorldPoint& p) {
    const Real* k = eq.Coef;
    const Real value =
        k[1] * p.x * p.x + k[2] * p.x * p.y + k[3] * p.y * p.y + k[4] * p.x + k[5] * p.y + k[6];
    Real size = 0.0L;
    for (int i = 1; i <= 6; ++i) size = std::max(size, std::fabs(k[i]));
    return std::fabs(value) / (size * (1.0L + p.x * p.x + p.y * p.y));
}

inline WorldPoint FrameToWorld(const WorldPoint& frame) {
    WorldPoint world;
    ToWorld(frame, world);
    return world;
}

// World points of a line record of the working curve's frame (FrameCos and
// FrameSin already set), from s = -span to span along the line.
inline void AddLinePoints(const LineRec& line, Real span, std::vector<WorldPoint>& out) {
    const Real norm2 = line.Cu * line.Cu + line.Cv * line.Cv;
    const WorldPoint foot{-line.C0 * line.Cu / norm2, -line.C0 * line.Cv / norm2};
    const Real norm = std::sqrt(norm2);
    const WorldPoint along{-line.Cv / norm, line.Cu / norm};
    for (int i = 0; i <= 16; ++i) {
        const Real s = -span + 2.0L * span * i / 16.0L;
        out.push_back(FrameToWorld({foot.x + s * along.x, foot.y + s * along.y}));
    }
}

// The world points that the analysed working curve describes: a sweep of its
// parametrisation in its own frame, turned by ToWorld. Sets the frame.
inline std::vector<WorldPoint> WorkingCurvePoints() {
    const CurveSlot& w = WorkingCurve;
    SetFrame(w.Angle);
    std::vector<WorldPoint> out;
    const int n = 48;
    switch (w.Kind) {
    case KindCircle:
    case KindEllipse:
        for (int i = 0; i < n; ++i) {
            const Real t = Constants.TwoPi * i / n;
            out.push_back(FrameToWorld(
                {w.Centre.x + w.SemiA * std::cos(t), w.Centre.y + w.SemiB * std::sin(t)}));
        }
        break;
    case KindHyperbola:
        for (int i = 0; i <= n; ++i) {
            const Real t = -3.0L + 6.0L * i / n;
            const Real u = w.SemiA * std::cosh(t), v = w.SemiB * std::sinh(t);
            out.push_back(FrameToWorld({w.Centre.x + u, w.Centre.y + v}));
            out.push_back(FrameToWorld({w.Centre.x - u, w.Centre.y + v}));
        }
        break;
    case KindParabola:
        for (int i = 0; i <= n; ++i) {
            const Real v = w.Focus.y - 5.0L + 10.0L * i / n;
            const LineRec& s = w.Line1;
            out.push_back(FrameToWorld({(s.Cu * v + s.Cv) * v + s.C0, v}));
        }
        break;
    case KindLine: AddLinePoints(w.Line1, 5.0L, out); break;
    case KindParallelLines:
    case KindCrossingLines:
        AddLinePoints(w.Line1, 5.0L, out);
        AddLinePoints(w.Line2, 5.0L, out);
        break;
    case KindPoint: out.push_back(FrameToWorld(w.Centre)); break;
    default: break;
    }
    return out;
}

// The largest residual of the equation over the working curve's points.
inline Real WorstResidual(const Equation& eq) {
    Real worst = 0.0L;
    for (const WorldPoint& p : WorkingCurvePoints()) worst = std::max(worst, Residual(eq, p));
    return worst;
}
