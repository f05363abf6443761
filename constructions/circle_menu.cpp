// The circle construction; see circle_menu.h.
#include "constructions/circle_menu.h"

#include <cmath>

#include "common/message.h"
#include "common/message_codes.h"
#include "common/real_maths.h"
#include "constructions/construction_loop.h"
#include "curves/analysis.h"
#include "curves/geometry.h"
#include "ui/keys.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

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

    const Real step = 2.0L * Pi / 5.0L;
    Geometry.RotCos = std::cos(step);
    Geometry.RotSin = std::sin(step);
    WorldPoint d;
    VecSub(onCircle, centre, d);
    for (int i = 1; i <= 5; ++i) {
        VecAdd(centre, d, curve.FivePoints[i]);
        RotateBy(d, d);
    }
}

namespace {

const PanelLine CircleLines[] = {
    {3, "@Center:"},          {4, "  x ="},  {5, "  y ="},  {7, "  @Diam ="},
    {9, "@Point on circle:"}, {10, "  x ="}, {11, "  y ="}, {13, " @Graph @Keep @Rubout"},
};

// The x and y letters in column 3 of both groups, the active group's
// highlighted.
void ShowGroupLetters() {
    const bool centre = CircleFields.CentreActive;
    ShowCellChar(centre, 3, 4, 'x');
    ShowCellChar(centre, 3, 5, 'y');
    ShowCellChar(!centre, 3, 10, 'x');
    ShowCellChar(!centre, 3, 11, 'y');
}

void ShowPair(int row, const WorldPoint& p) {
    ShowReal(7, 17, row, 11, 8, p.x);
    ShowReal(7, 17, row + 1, 11, 8, p.y);
}

// Every pass: the values the last key may have changed.
void ShowChangedValues(KeyCode last) {
    const bool drawn = KeyIn(Keyboard.RedrawKeys, last);
    const bool coordinate = last == 'X' || last == 'Y';
    const bool centre = CircleFields.CentreActive;
    if (drawn || (coordinate && centre)) ShowPair(4, CircleFields.CircleCentre);
    if (drawn || last == 'D' || (coordinate && !centre)) ShowPair(10, CircleFields.OnCircle);
    if (drawn || last == 'D' || coordinate) ShowReal(10, 17, 7, 8, 5, 2.0L * CircleFields.Radius);
}

// D: the number typed is the diameter; an empty or unreadable entry gives
// radius 1. The point moves to the right of the centre.
void EditDiameter() {
    Real typed = 0.0L;
    OpenField(10, 7, 17, 7);
    ReadReal(typed);
    CircleFields.Radius = MessagePending() ? 1.0L : typed / 2.0L;
    CircleFields.OnCircle = {CircleFields.CircleCentre.x + CircleFields.Radius,
                             CircleFields.CircleCentre.y};
}

// X, Y: a coordinate of the active group; the radius follows.
void EditCoordinate(KeyCode k) {
    const bool centre = CircleFields.CentreActive;
    WorldPoint& p = centre ? CircleFields.CircleCentre : CircleFields.OnCircle;
    const int row = (centre ? 4 : 10) + (k == 'Y' ? 1 : 0);
    OpenField(7, row, 17, row);
    ReadReal(k == 'Y' ? p.y : p.x);
    CircleFields.Radius = VecDist(CircleFields.CircleCentre, CircleFields.OnCircle);
}

bool ActOnCircleKey(KeyCode k) {
    switch (k) {
    case 'C':
    case 'P':
        CircleFields.CentreActive = k == 'C';
        ShowGroupLetters();
        return true;
    case 'D': EditDiameter(); return true;
    case 'X':
    case 'Y': EditCoordinate(k); return true;
    default: return false; // G, K and R: the common commands
    }
}

// G and K: the circle of the fields, refused while the radius is not positive.
bool BuildCircleFromFields() {
    if (!(CircleFields.Radius >= ZeroTolerance)) {
        PostMessage(MsgPositiveValue);
        return false;
    }
    BuildCircle(WorkingCurve, CircleFields.CircleCentre, CircleFields.Radius,
                CircleFields.OnCircle);
    return true;
}

const ConstructionMenu CircleConstruction{
    .Title = "Circle Menu",
    .Lines = CircleLines,
    .Fields = {},
    .OwnKeys = "CDGKPRXY",
    .ControlKeys = "",
    .HasLinkedCurve = false,
    .DrawExtras = ShowGroupLetters,
    .Validate = nullptr,
    .BeforeWait = ShowChangedValues,
    .AfterWait = nullptr,
    .Act = ActOnCircleKey,
    .Build = BuildCircleFromFields,
};

} // namespace

void CircleMenu() {
    CircleMenuStartUp();
    WorkingCurve.Kind = KindCircle;
    Construction.LinkedCurve = 0;
    RunConstructionMenu(CircleConstruction);
}
