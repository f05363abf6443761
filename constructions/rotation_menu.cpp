// The rotation menu; see rotation_menu.h.
#include "constructions/rotation_menu.h"

#include <cmath>
#include <string_view>

#include "common/key_codes.h"
#include "common/real_maths.h"
#include "constructions/construction_loop.h"
#include "curves/analysis.h"
#include "curves/descriptions.h"
#include "curves/plotting.h"
#include "ui/keys.h"

// Turns a curve about the origin by transforming its six coefficients and five stored points, with
// the result going into the working curve. The construction loop calls ActOnRotationKey for the
// keys: T turns and draws, K turns and keeps, G draws the source unturned, and the arrows choose
// another source. Each turn starts from the current entry, so repeating T does not add up angles.
// Only with an empty list is the working curve its own source, and then each turn builds on the
// last.
RotationMenuState Rotation;

void RotationMenuStartUp() {
    Rotation.TurnDegrees = 90.0L;
}

void TurnCurve(const CurveSlot& source, Real degrees, CurveSlot& target) {
    const Real phi = degrees * Pi / 180.0L;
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

namespace {

const PanelLine RotationLines[] = {
    {16, "@Graph @Turn @Keep @Rub"},
    {17, "@Angle:"},
    {18, "   degrees"},
};

const MenuField AngleField[] = {{'A', 8, 19, 17, 12, 10, &Rotation.TurnDegrees, false}};

// The description of the current entry, again after the keys that cover it
// or change the entry.
void ShowSourceCurve(KeyCode last) {
    if (KeyIn(Keyboard.RedrawKeys, last) || last == KeyCtrlA || last == 'K' || last == KeyUp ||
        last == KeyDown)
        ShowCurvePanel();
}

// The current entry (the working curve itself when the list is empty) turned
// into the working curve, analysed.
void TurnCurrentEntry() {
    TurnCurve(Curves.CurveList[Curves.CurrentEntry], Rotation.TurnDegrees, WorkingCurve);
    AnalyseEquation(WorkingCurve);
}

bool ActOnRotationKey(KeyCode k) {
    switch (k) {
    case 'T':
        TurnCurrentEntry();
        DrawCurve(0);
        return true;
    case 'K':
        // Turns again rather than relying on an earlier T, so that K keeps the curve for the angle
        // and entry now shown.
        TurnCurrentEntry();
        KeepWorkingCurve(false);
        return true;
    case 'G': DrawCurve(Curves.CurrentEntry); return true;
    case KeyUp:
        // With an empty list the entry must stay 0; without this test KeyDown would set it to 1.
        // Otherwise both arrows wrap: of three entries, up from 1 gives 3 and down from 3 gives 1.
        if (Curves.CurveCount != 0)
            Curves.CurrentEntry =
                Curves.CurrentEntry > 1 ? Curves.CurrentEntry - 1 : Curves.CurveCount;
        return true;
    case KeyDown:
        if (Curves.CurveCount != 0)
            Curves.CurrentEntry =
                Curves.CurrentEntry < Curves.CurveCount ? Curves.CurrentEntry + 1 : 1;
        return true;
    default: return false; // A edits the angle, R rubs out
    }
}

// There is no terminating zero, so the menu table must pass the length with sizeof.
const char RotationKeys[] = {
    'A', 'G', 'K', 'R', 'T', static_cast<char>(KeyUp), static_cast<char>(KeyDown)};
const char RotationControlKeys[] = {static_cast<char>(KeyCtrlA)};

const ConstructionMenu RotationConstruction{
    .Title = "Rotate Curve",
    .Lines = RotationLines,
    .Fields = AngleField,
    .OwnKeys = std::string_view(RotationKeys, sizeof RotationKeys),
    .ControlKeys = std::string_view(RotationControlKeys, sizeof RotationControlKeys),
    .HasLinkedCurve = false,
    .DrawExtras = nullptr,
    .Validate = nullptr,
    .BeforeWait = ShowSourceCurve,
    .AfterWait = nullptr,
    .Act = ActOnRotationKey,
    .Build = nullptr,
};

} // namespace

void RotationMenu() {
    RotationMenuStartUp();
    Construction.LinkedCurve = 0;
    RunConstructionMenu(RotationConstruction);
}
