// The focus-directrix construction; see focus_directrix_menu.h.
#include "constructions/focus_directrix_menu.h"

#include <cmath>

#include "common/message.h"
#include "common/message_codes.h"
#include "constructions/construction_loop.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "curves/geometry.h"
#include "graphwin/world_window.h"
#include "ui/messages.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

namespace {

// Builds a conic in the working curve from a focus, an eccentricity and a directrix. On entry the
// shared state gets its start values, which the data of the current list entry then replace if
// that curve has a usable focus and directrix. The construction loop runs from the Menu table: Act
// takes the E key and leaves the others to the loop, and Build checks the data before it computes
// the equation. BuildFocusDirectrixEquation takes its data as arguments, not from the shared
// state, so another construction can use it.
constexpr Real StartEccentricity = 0.5L;

FocusDirectrixState& Data = FocusDirectrix;

constexpr PanelLine Lines[] = {
    {3, "The focal point is"},
    {7, "@Eccentr ="},
    {9, "Directrix equation:"},
    {10, "Ax+By+C = 0, where "},
    {11, "  @A ="},
    {12, "  @B ="},
    {13, "  @C ="},
    {15, " @Graph @Keep @Rubout"},
};

constexpr MenuField Fields[] = {
    {'X', 5, 19, 4, 15, 13, &FocusDirectrix.Focus.x, true},
    {'Y', 5, 19, 5, 15, 13, &FocusDirectrix.Focus.y, true},
    {'E', 11, 19, 7, 9, 7, &FocusDirectrix.Eccentricity, true},
    {'A', 7, 17, 11, 11, 8, &FocusDirectrix.DirA, true},
    {'B', 7, 17, 12, 11, 8, &FocusDirectrix.DirB, true},
    {'C', 7, 17, 13, 11, 8, &FocusDirectrix.DirC, true},
};
// Index 2 must stay the E row of Fields. Act opens and shows the input at this row's position but
// reads into Eccentricity by name, so a shifted index would put the typing over another field.
constexpr const MenuField& EccentricityField = Fields[2];

void DrawXYLabels() {
    MoveToCell(1, 4);
    ShowXYLabels();
}

// Each failing test replaces the message of an earlier one, so the message
// line shows the last fault until the data are mended.
void Validate() {
    // One of the two may be 0, as in x = 3; only both near 0 leave no line.
    if (std::fabs(Data.DirA) + std::fabs(Data.DirB) < ZeroTolerance) PostMessage(MsgInconsistent);
    // This is the directrix expression at the focus, not a distance, so it grows with the scale of
    // A, B and C. The start values give 0 + 0 + 3 = 3 and pass.
    if (std::fabs(Data.DirA * Data.Focus.x + Data.DirB * Data.Focus.y + Data.DirC) < ZeroTolerance)
        PostMessage(MsgFocusOnDirectrix);
    // With e = 0 the equation would shrink to the focus alone.
    if (Data.Eccentricity < ZeroTolerance) PostMessage(MsgPositiveValue);
}

bool Act(KeyCode k) {
    if (k != 'E') return false;
    OpenField(EccentricityField.FirstColumn, EccentricityField.Row, EccentricityField.LastColumn,
              EccentricityField.Row);
    ReadReal(Data.Eccentricity);
    if (Data.Eccentricity < 0) PostMessage(MsgPositiveValue);
    // Any pending message brings back 0.5, so a negative e does not stay. A typed 0 gets past the
    // test above and is stopped by Validate in Build.
    if (MessagePending()) Data.Eccentricity = StartEccentricity;
    ShowField(EccentricityField);
    // The typed value no longer describes the list entry the fields came from.
    Construction.LinkedCurve = 0;
    return true;
}

bool Build() {
    Validate();
    if (MessagePending()) return false;
    return BuildFocusDirectrixEquation(Data.Focus, Data.Eccentricity, Data.DirA, Data.DirB,
                                       Data.DirC);
}

constexpr ConstructionMenu Menu{
    .Title = "Focus-Directrix",
    .Lines = Lines,
    .Fields = Fields,
    .OwnKeys = "ABCEGKRXY",
    .ControlKeys = "",
    .HasLinkedCurve = true,
    .DrawExtras = DrawXYLabels,
    .Validate = Validate,
    .BeforeWait = nullptr,
    .AfterWait = nullptr,
    .Act = Act,
    .Build = Build,
};

// The fields from an ellipse, hyperbola or parabola: the focus on the
// negative side of its axis and the directrix belonging to it. False, with
// the fields untouched, for other kinds and for a curve whose focus lies on
// its own directrix (the flat ellipse or hyperbola of b = 0).
bool FillFromCurve(const CurveSlot& slot) {
    // Must come before the ToWorld calls: the slot keeps its centre and focus in axes turned by
    // Angle, and ToWorld takes them back through this frame.
    SetFrame(slot.Angle);
    WorldPoint focus;
    WorldPoint onDirectrix;
    Real e = 1;
    if (slot.Kind == KindEllipse || slot.Kind == KindHyperbola) {
        const Real h = slot.Centre.x;
        const Real k = slot.Centre.y;
        const Real a = slot.SemiA;
        const Real c = slot.FocalC;
        // A circle has c = 0 and no directrix at a finite distance; a * a / c below would divide
        // by zero.
        if (c < ZeroTolerance) return false;
        e = c / a;
        ToWorld({h - c, k}, focus);
        // The directrix lies a^2/c from the centre. For a = 5, c = 3 the focus is 3 and the
        // directrix 25/3 from it, with e = 0.6; for a hyperbola of a = 3, c = 5 they are 5 and
        // 1.8.
        ToWorld({h - a * a / c, k}, onDirectrix);
    } else if (slot.Kind == KindParabola) {
        const LineRec& shape = slot.Line1;
        const Real g = slot.Focus.y;
        // The parabola's first coordinate at the height of the focus, which is its vertex. The
        // directrix is as far behind the vertex as the focus is before it: focus at 1 and vertex
        // at 0 put it at -1. e keeps its initial 1.
        const Real w = shape.Cu * g * g + shape.Cv * g + shape.C0;
        ToWorld(slot.Focus, focus);
        ToWorld({2 * w - slot.Focus.x, g}, onDirectrix);
    } else {
        return false;
    }
    // The directrix: through onDirectrix, perpendicular to the way to the focus.
    Real a = focus.x - onDirectrix.x;
    Real b = focus.y - onDirectrix.y;
    if (std::fabs(a) + std::fabs(b) < ZeroTolerance || !std::isfinite(a) || !std::isfinite(b) ||
        !std::isfinite(e))
        return false;
    // Scales the normal so that one coefficient is 1, dividing by b only when a is near 0. Focus
    // (3, 4) and directrix point (1, 0) give (2, 4), hence A = 1, B = 2 and C = -1.
    if (std::fabs(a) > ZeroTolerance) {
        b = b / a;
        a = 1;
    } else {
        a = a / b;
        b = 1;
    }
    Data.Focus = focus;
    Data.Eccentricity = e;
    Data.DirA = a;
    Data.DirB = b;
    Data.DirC = -(a * onDirectrix.x + b * onDirectrix.y);
    return true;
}

} // namespace

FocusDirectrixState FocusDirectrix{};

void FocusDirectrixStartUp() {
    Data.Focus = Origin;
    Data.Eccentricity = StartEccentricity;
    Data.DirA = 1;
    Data.DirB = 2;
    Data.DirC = 3;
}

void FocusDirectrixMenu() {
    // The start values go in first because they must stand when FillFromCurve refuses the curve.
    FocusDirectrixStartUp();
    Construction.LinkedCurve = 0;
    if (FillFromCurve(Curves.CurveList[Curves.CurrentEntry]))
        Construction.LinkedCurve = Curves.CurrentEntry;
    RunConstructionMenu(Menu);
}

bool BuildFocusDirectrixEquation(const WorldPoint& focus, Real e, Real a, Real b, Real c) {
    const Real p = focus.x;
    const Real q = focus.y;
    const Real s = a * a + b * b;
    const Real e2 = e * e;
    // Index 0 is a filler so that 1..6 match Coef. Multiplying by s avoids dividing by the squared
    // length of the normal. The start values give s = 5, e2 = 0.25 and the coefficients 4.75, -1,
    // 4, -1.5, -3, -2.25.
    const Real coef[7] = {
        0,
        s - e2 * a * a,
        -2 * e2 * a * b,
        s - e2 * b * b,
        -2 * (p * s + e2 * a * c),
        -2 * (q * s + e2 * b * c),
        s * (p * p + q * q) - e2 * c * c,
    };
    for (int i = 1; i <= 6; ++i) {
        if (!std::isfinite(coef[i])) {
            PostMessage(MsgOverflow);
            return false;
        }
    }
    for (int i = 1; i <= 6; ++i) WorkingCurve.Coef[i] = coef[i];
    AnalyseEquation(WorkingCurve);
    return true;
}
