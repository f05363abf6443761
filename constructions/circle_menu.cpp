// The circle construction; see circle_menu.h.
#include "constructions/circle_menu.h"

#include <cmath>
#include <numbers>

#include "curves/geometry.h"

CircleMenuState CircleFields;

void CircleMenuStartUp() {
    CircleFields.CircleCentre = Origin;
    CircleFields.Radius = 1.0L;
    CircleFields.OnCircle = {1.0L, 0.0L};
    CircleFields.CentreActive = false;
}

void BuildCircle(CurveSlot& curve, const WorldPoint& centre, Real r, const WorldPoint& onCircle) {
    curve.Kind = KindCircle;
    curve.Centre = centre;
    curve.SemiA = r;
    curve.SemiB = r;
    curve.Angle = 0.0L; // the frame is the world, so Centre is the world centre
    curve.Coef[1] = 1.0L;
    curve.Coef[2] = 0.0L;
    curve.Coef[3] = 1.0L;
    curve.Coef[4] = -2.0L * centre.x;
    curve.Coef[5] = -2.0L * centre.y;
    curve.Coef[6] = centre.x * centre.x + centre.y * centre.y - r * r;

    const Real step = 2.0L * std::numbers::pi_v<Real> / 5.0L;
    Geometry.RotCos = std::cos(step);
    Geometry.RotSin = std::sin(step);
    WorldPoint d;
    VecSub(onCircle, centre, d);
    for (int i = 1; i <= 5; ++i) {
        VecAdd(centre, d, curve.FivePoints[i]);
        RotateBy(d, d);
    }
}
