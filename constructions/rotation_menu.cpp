// The rotation menu; see rotation_menu.h.
#include "constructions/rotation_menu.h"

#include <cmath>
#include <numbers>

RotationMenuState Rotation;

void RotationMenuStartUp() {
    Rotation.TurnDegrees = 90.0L;
}

void TurnCurve(const CurveSlot& source, Real degrees, CurveSlot& target) {
    const Real phi = degrees * std::numbers::pi_v<Real> / 180.0L;
    const Real c = std::cos(phi);
    const Real s = std::sin(phi);
    // Read everything first: target may be source.
    const Real a = source.Coef[1], b = source.Coef[2], cc = source.Coef[3];
    const Real d = source.Coef[4], e = source.Coef[5], f = source.Coef[6];
    WorldPoint turned[6];
    for (int i = 1; i <= 5; ++i) {
        const WorldPoint& p = source.FivePoints[i];
        turned[i] = {p.x * c - p.y * s, p.x * s + p.y * c};
    }
    target.Coef[1] = c * c * a + s * s * cc - b * c * s;
    target.Coef[2] = (c * c - s * s) * b + 2.0L * (a - cc) * s * c;
    target.Coef[3] = c * c * cc + s * s * a + b * c * s;
    target.Coef[4] = d * c - e * s;
    target.Coef[5] = d * s + e * c;
    target.Coef[6] = f;
    for (int i = 1; i <= 5; ++i) target.FivePoints[i] = turned[i];
}
