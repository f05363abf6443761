// The construction-menu loop and the Graph, Keep and Rubout commands that the
// construction menus and the rotation menu share; see construction_loop.h.
#include "constructions/construction_loop.h"

#include <string>

#include "commands/dispatcher.h"
#include "common/key_codes.h"
#include "common/message.h"
#include "curves/curve_list.h"
#include "curves/plotting.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

namespace {

void DrawMenuPanel(const ConstructionMenu& menu) {
    OpenPanel(Panels.MenuPanel);
    DrawTitle(menu.Title);
    for (const PanelLine& line : menu.Lines) {
        MoveToCell(1, line.Row);
        WriteMenuText(line.Text);
    }
    if (menu.DrawExtras != nullptr) menu.DrawExtras();
    for (const MenuField& field : menu.Fields) ShowField(field);
}

// The common meaning of an own key that the menu's Act left alone.
void CommonAction(const ConstructionMenu& menu, KeyCode k) {
    // Fields are searched before the switch, so a field keyed G, K or R would take that key from
    // the common command. Key 0 marks a display-only field and is skipped.
    for (const MenuField& field : menu.Fields) {
        if (field.Key == 0 || static_cast<KeyCode>(field.Key) != k) continue;
        EditField(field);
        if (field.DefinesCurve) Construction.LinkedCurve = 0;
        return;
    }
    switch (k) {
    case 'G':
        // A menu without Build graphs the working curve as it stands. When Build returns false
        // nothing is drawn, and a message it posted appears at the next pass's ShowMessage.
        if (menu.Build == nullptr || menu.Build()) GraphLinkedCurve();
        break;
    case 'K':
        if (menu.Build == nullptr || menu.Build()) KeepWorkingCurve(menu.HasLinkedCurve);
        break;
    case 'R': RuboutWorkingCurve(); break;
    default: break;
    }
}

} // namespace

ConstructionState Construction{0, KeyCtrlK};

void ConstructionStartUp() {
    Construction.LinkedCurve = 0;
    Construction.LastKey = KeyCtrlK;
}

void RunConstructionMenu(const ConstructionMenu& menu) {
    const KeySet own(menu.OwnKeys);
    KeyCode k = KeyCtrlK; // the first pass draws the panel
    for (;;) {
        // Stored before the hooks run, so they can read in Construction.LastKey the same key that
        // BeforeWait receives.
        Construction.LastKey = k;
        if (KeyIn(Keyboard.RedrawKeys, k)) DrawMenuPanel(menu);
        // Runs ahead of ShowMessage so that a message posted here is shown in this pass, before
        // the wait.
        if (menu.Validate != nullptr) menu.Validate();
        ShowMessage();
        if (menu.BeforeWait != nullptr) menu.BeforeWait(k);
        Keyboard.AcceptedKeys = Keyboard.MenuControlKeys + KeySet(menu.ControlKeys);
        k = WaitHotKey(Keyboard.AcceptedKeys + own);
        // Comes before the Esc test, so the hook also runs when the menu is about to close.
        if (menu.AfterWait != nullptr) menu.AfterWait();
        if (k == KeyEsc) break;
        // A key that is in both sets counts as the menu's own and does not reach
        // DispatchControlKey.
        if (!KeyIn(own, k)) {
            DispatchControlKey(k);
        } else if (menu.Act == nullptr || !menu.Act(k)) {
            CommonAction(menu, k);
        }
    }
    // Esc leaves the loop before the assignment at its top, so the closing key is recorded here.
    Construction.LastKey = k;
}

void GraphLinkedCurve() {
    DrawCurve(Construction.LinkedCurve);
}

void KeepWorkingCurve(bool link) {
    const int before = Curves.CurveCount;
    KeepCurve();
    // An unchanged count means that no curve was added, and the earlier link then stays.
    if (link && Curves.CurveCount != before) Construction.LinkedCurve = Curves.CurrentEntry;
}

void RuboutWorkingCurve() {
    EraseWorkingCurve();
}

void ShowField(const MenuField& field) {
    ShowReal(field.FirstColumn, field.LastColumn, field.Row, field.Width, field.Decimals,
             *field.Value);
}

void EditField(const MenuField& field) {
    OpenField(field.FirstColumn, field.Row, field.LastColumn, field.Row);
    ReadReal(*field.Value);
    ShowField(field);
}
