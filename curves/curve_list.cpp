// The curve list and its four operations; see curve_list.h.
#include "curves/curve_list.h"

#include "common/colour_roles.h"
#include "common/message.h"

namespace {

constexpr MessageCode NoMoreRoomMessage = 17; // "no more room"
constexpr MessageCode DoneMessage = 37;       // "done"

// The circle x^2 + y^2 = 8.41 of radius 2.9 about the origin, every field
// consistent with the coefficients.
CurveSlot DefaultSlot(std::int16_t colour) {
    CurveSlot slot{};
    slot.Coef[1] = 1.0L;
    slot.Coef[3] = 1.0L;
    slot.Coef[6] = -8.41L;
    slot.SemiA = 2.9L;
    slot.SemiB = 2.9L;
    slot.Kind = KindCircle;
    slot.Colour = colour;
    return slot;
}

// The next colour for a kept curve; only displays with 16 or more colours
// step through them, skipping the title colour and wrapping to 9.
void AdvanceCurveColour() {
    ColourRoleState& roles = ColourRoles;
    if (roles.MaxColour <= 14) return;
    ++roles.CurveColour;
    if (roles.CurveColour == roles.TitleColour) ++roles.CurveColour;
    if (roles.CurveColour > roles.MaxColour) roles.CurveColour = 9;
}

} // namespace

CurveListState Curves{};
constinit CurveSlot& WorkingCurve = Curves.CurveList[0];

void LoadEntry(int n) {
    if (n < 1 || n > MaxCurves) return;
    const CurveSlot& from = Curves.CurveList[n];
    CurveSlot& to = WorkingCurve;
    to.SemiA = from.SemiA;
    to.SemiB = from.SemiB;
    to.Kind = from.Kind;
    to.Angle = from.Angle;
    to.Line1 = from.Line1;
    to.FocalC = from.FocalC;
    to.Line2 = from.Line2;
    to.Centre = from.Centre;
    to.Focus = from.Focus;
    for (int i = 1; i <= 6; ++i) to.Coef[i] = from.Coef[i];
}

void KeepCurve() {
    if (Curves.CurveCount >= MaxCurves) {
        PostMessage(NoMoreRoomMessage);
        return;
    }
    ++Curves.CurveCount;
    CurveSlot& kept = Curves.CurveList[Curves.CurveCount];
    kept = WorkingCurve;
    kept.Colour = ColourRoles.CurveColour;
    Curves.CurrentEntry = Curves.CurveCount;
    Curves.ChangedSinceFile = true;
    PostMessage(DoneMessage);
    AdvanceCurveColour();
}

void DeleteEntry() {
    // The main menu offers Delete only for a non-empty list; an empty one is
    // left alone rather than letting the count wrap.
    if (Curves.CurveCount == 0 || Curves.CurrentEntry == 0) return;
    for (int i = Curves.CurrentEntry; i < Curves.CurveCount; ++i)
        Curves.CurveList[i] = Curves.CurveList[i + 1];
    --Curves.CurveCount;
    if (Curves.CurrentEntry > Curves.CurveCount) Curves.CurrentEntry = Curves.CurveCount;
    Curves.ChangedSinceFile = true;
}

namespace {

void EmptyList() {
    const CurveSlot fresh = DefaultSlot(ColourRoles.CurveColour);
    for (CurveSlot& slot : Curves.CurveList) slot = fresh;
    Curves.EraseMode = false;
    Curves.CurveCount = 0;
    Curves.CurrentEntry = 0;
    Curves.ChangedSinceFile = false;
}

} // namespace

void CurveListStartUp() {
    EmptyList();
}

void ResetCurveList() {
    EmptyList();
}
