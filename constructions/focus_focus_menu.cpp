// The focus-focus construction; see focus_focus_menu.h.
#include "constructions/focus_focus_menu.h"

#include <cmath>
#include <string>

#include "common/message.h"
#include "common/message_codes.h"
#include "constructions/construction_loop.h"
#include "constructions/focus_directrix_menu.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "curves/geometry.h"
#include "platform/graph.h"
#include "ui/messages.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

namespace {

constexpr int Focus1 = 0;
constexpr int Focus2 = 1;
constexpr int OnConic = 2;

FocusFocusState& Data = FocusFocus;
WorldPoint& F1 = FocusFocus.Points[Focus1];
WorldPoint& F2 = FocusFocus.Points[Focus2];
WorldPoint& OnCurve = FocusFocus.Points[OnConic];

constexpr PanelLine Lines[] = {
    {3, "Focus #@1:"},
    {4, "  x ="},
    {5, "  y ="},
    {7, "Focus #@2:"},
    {8, "  x ="},
    {9, "  y ="},
    {11, "@Point on conic:"},
    {12, "  x ="},
    {13, "  y ="},
    {15, "@Eccentr ="},
    {16, "@Semimaj ="},
    {17, "  @Mode:"},
    {19, " @Graph @Keep @Rubout"},
};

// Rows of the x coordinates of the three points; y is the next row.
constexpr int PointRow[3] = {4, 8, 12};

constexpr MenuField Fields[] = {
    {0, 7, 17, 4, 11, 8, &FocusFocus.Points[0].x, true},
    {0, 7, 17, 5, 11, 8, &FocusFocus.Points[0].y, true},
    {0, 7, 17, 8, 11, 8, &FocusFocus.Points[1].x, true},
    {0, 7, 17, 9, 11, 8, &FocusFocus.Points[1].y, true},
    {0, 7, 17, 12, 11, 8, &FocusFocus.Points[2].x, true},
    {0, 7, 17, 13, 11, 8, &FocusFocus.Points[2].y, true},
    {0, 11, 19, 15, 9, 6, &FocusFocus.Eccentricity, true},
    {0, 11, 19, 16, 9, 6, &FocusFocus.SemiA, true},
};
constexpr const MenuField& EccentricityField = Fields[6];
constexpr const MenuField& SemiAField = Fields[7];

const MenuField& CoordinateField(int point, bool y) {
    return Fields[2 * point + (y ? 1 : 0)];
}

void ShowSelection() {
    for (int i = 0; i < 3; ++i) {
        ShowCellChar(i == Data.Selected, 3, PointRow[i], 'x');
        ShowCellChar(i == Data.Selected, 3, PointRow[i] + 1, 'y');
    }
}

void ShowMode() {
    ClearField(9, 17, 17, 17);
    OutText(Data.Hyperbola ? "hyperbola" : "ellipse");
}

void DrawExtras() {
    ShowSelection();
    ShowMode();
}

// e, a and the point on the conic, after a command that changed them.
void RefreshValues() {
    ShowField(EccentricityField);
    ShowField(SemiAField);
    ShowField(CoordinateField(OnConic, false));
    ShowField(CoordinateField(OnConic, true));
}

bool FociCoincide() {
    return Data.FocalC < ZeroTolerance;
}

// The point on the conic to the vertex on the side of focus 2. With
// coinciding foci there is no line to put it on, and it stays.
void MoveToVertex() {
    if (FociCoincide()) return;
    PointBeyond(F1, F2, Data.SemiA - Data.FocalC, OnCurve);
}

void SetModeFromEccentricity() {
    Data.Hyperbola = !(Data.Eccentricity < 1);
    ShowMode();
}

// X and Y: a coordinate of the selected point; the foci give c, the point
// on the conic a, and the two e.
void EditCoordinate(bool y) {
    const MenuField& field = CoordinateField(Data.Selected, y);
    OpenField(field.FirstColumn, field.Row, field.LastColumn, field.Row);
    ReadReal(*field.Value);
    Data.FocalC = VecDist(F1, F2) / 2;
    if (FociCoincide()) PostMessage(MsgPointsTooClose);
    const Real d1 = VecDist(OnCurve, F1);
    const Real d2 = VecDist(OnCurve, F2);
    Data.SemiA = Data.Hyperbola ? std::fabs(d1 - d2) / 2 : (d1 + d2) / 2;
    if (Data.SemiA > ZeroTolerance) {
        Data.Eccentricity = Data.FocalC / Data.SemiA;
    } else {
        PostMessage(MsgPointsTooClose);
    }
    ShowField(EccentricityField);
    ShowField(SemiAField);
    ShowField(field);
}

void EditEccentricity() {
    OpenField(EccentricityField.FirstColumn, EccentricityField.Row, EccentricityField.LastColumn,
              EccentricityField.Row);
    ReadReal(Data.Eccentricity);
    if (Data.Eccentricity < ZeroTolerance) PostMessage(MsgPositiveValue);
    if (std::fabs(Data.Eccentricity - 1) < ZeroTolerance) PostMessage(MsgInconsistent);
    if (MessagePending()) Data.Eccentricity = 0.5L;
    SetModeFromEccentricity();
    Data.SemiA = Data.FocalC / Data.Eccentricity;
    MoveToVertex();
    RefreshValues();
}

void EditSemiA() {
    const Real before = Data.SemiA;
    OpenField(SemiAField.FirstColumn, SemiAField.Row, SemiAField.LastColumn, SemiAField.Row);
    ReadReal(Data.SemiA);
    if (Data.SemiA < ZeroTolerance) PostMessage(MsgPositiveValue);
    if (std::fabs(Data.SemiA - Data.FocalC) < ZeroTolerance) PostMessage(MsgInconsistent);
    if (MessagePending()) {
        // c / e, the size the other fields describe; with coinciding foci e
        // may be 0, and a then keeps its value.
        Data.SemiA = Data.Eccentricity > ZeroTolerance ? Data.FocalC / Data.Eccentricity : before;
    }
    if (Data.SemiA > ZeroTolerance) Data.Eccentricity = Data.FocalC / Data.SemiA;
    MoveToVertex();
    SetModeFromEccentricity();
    RefreshValues();
}

void SwitchMode() {
    Data.Hyperbola = !Data.Hyperbola;
    Data.Eccentricity = Data.Hyperbola ? 2 : 0.5L;
    Data.SemiA = Data.FocalC / Data.Eccentricity;
    MoveToVertex();
    ShowMode();
    RefreshValues();
}

// e = 1: the segment between the foci (ellipse mode) or the two rays of their
// line beyond them (hyperbola mode), written as a flat ellipse or hyperbola
// of b = 0 without the analysis. The coefficients become those of the line
// of the foci, the line that carries the curve, so that the equation panel,
// a saved file and a rotation meet that line rather than an earlier curve.
void BuildDegenerate(const WorldPoint& mid) {
    WorldPoint along;
    VecSub(F2, F1, along);
    const Real theta = PointAngle(along);
    // The frame's cosine and sine from the direction itself, exact for foci
    // on a line parallel to an axis.
    const Real length = VecDist(F1, F2);
    const Real cs = along.x / length;
    const Real sn = along.y / length;
    CurveSlot& w = WorkingCurve;
    w.Angle = theta;
    w.Centre = {mid.x * cs + mid.y * sn, -mid.x * sn + mid.y * cs};
    w.SemiA = Data.SemiA;
    w.SemiB = 0;
    w.FocalC = Data.FocalC;
    w.Kind = Data.Hyperbola ? KindHyperbola : KindEllipse;
    // v = Centre.y in the frame: -x sin(theta) + y cos(theta) - v0 = 0.
    const Real coef[7] = {0, 0, 0, 0, -sn, cs, -w.Centre.y};
    for (int i = 1; i <= 6; ++i) w.Coef[i] = coef[i];
}

// G and K: the conic of the foci, e and the mode.
bool Build() {
    if (FociCoincide()) {
        PostMessage(MsgPointsTooClose);
        return false;
    }
    WorldPoint mid;
    VecMid(F1, F2, mid);
    const Real e = Data.Eccentricity;
    if (std::fabs(e - 1) < ZeroTolerance) {
        BuildDegenerate(mid);
        return true;
    }
    // The directrix of focus 1: through the point at c / e^2 from the
    // centre on the side of focus 1, perpendicular to the line of the foci.
    WorldPoint onDirectrix;
    PointBeyond(F2, mid, Data.FocalC / (e * e), onDirectrix);
    const Real a = F1.x - F2.x;
    const Real b = F1.y - F2.y;
    const Real c = -(a * onDirectrix.x + b * onDirectrix.y);
    return BuildFocusDirectrixEquation(F1, e, a, b, c);
}

bool Act(KeyCode k) {
    switch (k) {
    case '1': Data.Selected = Focus1; break;
    case '2': Data.Selected = Focus2; break;
    case 'P': Data.Selected = OnConic; break;
    case 'X':
    case 'Y': EditCoordinate(k == 'Y'); break;
    case 'E': EditEccentricity(); break;
    case 'S': EditSemiA(); break;
    case 'M': SwitchMode(); break;
    default: return false;
    }
    if (k == '1' || k == '2' || k == 'P') {
        ShowSelection();
    } else {
        Construction.LinkedCurve = 0;
    }
    return true;
}

constexpr ConstructionMenu Menu{
    .Title = "Focus-Focus",
    .Lines = Lines,
    .Fields = Fields,
    .OwnKeys = "12EGKMPRSXY",
    .ControlKeys = "",
    .HasLinkedCurve = true,
    .DrawExtras = DrawExtras,
    .Validate = nullptr,
    .BeforeWait = nullptr,
    .AfterWait = nullptr,
    .Act = Act,
    .Build = Build,
};

// The fields from a kept ellipse or hyperbola: its foci, and its vertex on
// the side of focus 1 as the point on the conic.
bool FillFromCurve(const CurveSlot& slot) {
    if (slot.Kind != KindEllipse && slot.Kind != KindHyperbola) return false;
    if (!(slot.SemiA > ZeroTolerance)) return false;
    SetFrame(slot.Angle);
    const Real h = slot.Centre.x;
    const Real k = slot.Centre.y;
    Data.FocalC = slot.FocalC;
    Data.SemiA = slot.SemiA;
    Data.Eccentricity = slot.FocalC / slot.SemiA;
    // The kind, not e < 1, gives the mode: a flat ellipse of e = 1 stays an
    // ellipse (a segment), rather than turning into the rays of a hyperbola.
    Data.Hyperbola = slot.Kind == KindHyperbola;
    ToWorld({h + slot.FocalC, k}, F1);
    ToWorld({h - slot.FocalC, k}, F2);
    ToWorld({h + slot.SemiA, k}, OnCurve);
    return true;
}

} // namespace

FocusFocusState FocusFocus{};

void FocusFocusStartUp() {
    F1 = {2, 0};
    F2 = {-2, 0};
    OnCurve = {2, 3};
    Data.FocalC = 2;
    Data.SemiA = 4;
    Data.Eccentricity = 0.5L;
    Data.Hyperbola = false;
    Data.Selected = Focus1;
}

void FocusFocusMenu() {
    FocusFocusStartUp();
    Construction.LinkedCurve = 0;
    if (FillFromCurve(Curves.CurveList[Curves.CurrentEntry]))
        Construction.LinkedCurve = Curves.CurrentEntry;
    RunConstructionMenu(Menu);
}
