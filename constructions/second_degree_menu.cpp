// The second-degree equation menu; see second_degree_menu.h.
#include "constructions/second_degree_menu.h"

#include <cmath>

#include "common/message.h"
#include "common/message_codes.h"
#include "constructions/construction_loop.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "curves/descriptions.h"
#include "ui/messages.h"
#include "ui/panels.h"

namespace {

// Edits the six coefficients of the working curve in place, starting from a copy of the current
// entry's. The menu fields point straight into the working curve, so an edit or a scaling changes
// its coefficients at once, while Build runs the analysis that brings its other data into line.
// Act handles the scaling keys and the factor they share; the construction loop gets the remaining
// keys.
Real (&Coef)[7] = Curves.CurveList[0].Coef;

constexpr PanelLine Lines[] = {
    {16, " @Graph @Keep @Rubout"},
    {18, "   @Mult  @Quot by"},
    {19, "  @N ="},
};

// The order matters: Scale shows Coef[i] through Fields[i - 1], and FactorField expects N at index
// 6.
constexpr MenuField Fields[] = {
    {'A', 6, 18, 9, 13, 11, &Curves.CurveList[0].Coef[1], true},
    {'B', 6, 18, 10, 13, 11, &Curves.CurveList[0].Coef[2], true},
    {'C', 6, 18, 11, 13, 11, &Curves.CurveList[0].Coef[3], true},
    {'D', 6, 18, 12, 13, 11, &Curves.CurveList[0].Coef[4], true},
    {'E', 6, 18, 13, 13, 11, &Curves.CurveList[0].Coef[5], true},
    {'F', 6, 18, 14, 13, 11, &Curves.CurveList[0].Coef[6], true},
    {'N', 7, 17, 19, 11, 8, &SecondDegree.Factor, false},
};
constexpr const MenuField& FactorField = Fields[6];

void DrawEquation() {
    MoveToCell(1, 3);
    ShowEquationPanel(true);
}

// Mult and Quot: all six products, or none when one of them would not be a
// finite number. A multiple of the equation is the same curve, so the linked
// curve stays.
void Scale(Real factor) {
    Real scaled[7];
    for (int i = 1; i <= 6; ++i) {
        scaled[i] = Coef[i] * factor;
        if (scaled[i] == 0) scaled[i] = 0; // -0 from a negative factor shows as 0
        if (!std::isfinite(scaled[i])) {
            PostMessage(MsgOverflow);
            return;
        }
    }
    for (int i = 1; i <= 6; ++i) {
        Coef[i] = scaled[i];
        ShowField(Fields[i - 1]);
    }
}

bool Act(KeyCode k) {
    switch (k) {
    case 'M': Scale(SecondDegree.Factor); return true;
    // A factor of 4 multiplies by 0.25. Case N keeps values near 0 out of this division.
    case 'Q': Scale(1 / SecondDegree.Factor); return true;
    case 'N':
        EditField(FactorField);
        // A factor near 0 would wipe out the equation with M and overflow with Q, so it becomes 1;
        // the field is then shown again with the value in force.
        if (std::fabs(SecondDegree.Factor) < ZeroTolerance) SecondDegree.Factor = 1;
        ShowField(FactorField);
        return true;
    default: return false;
    }
}

bool Build() {
    AnalyseEquation(WorkingCurve);
    return true;
}

constexpr ConstructionMenu Menu{
    .Title = "2nd Degree Menu",
    .Lines = Lines,
    .Fields = Fields,
    .OwnKeys = "ABCDEFGKMNQR",
    .ControlKeys = "",
    .HasLinkedCurve = true,
    .DrawExtras = DrawEquation,
    .Validate = nullptr,
    .BeforeWait = nullptr,
    .AfterWait = nullptr,
    .Act = Act,
    .Build = Build,
};

} // namespace

SecondDegreeState SecondDegree{1};

void SecondDegreeStartUp() {
    SecondDegree.Factor = 1;
}

void SecondDegreeMenu() {
    SecondDegree.Factor = 1;
    // With an empty list this is 0, meaning no link, and the loop below copies the working curve
    // onto itself.
    Construction.LinkedCurve = Curves.CurrentEntry;
    const CurveSlot& from = Curves.CurveList[Curves.CurrentEntry];
    for (int i = 1; i <= 6; ++i) Coef[i] = from.Coef[i];
    RunConstructionMenu(Menu);
}
