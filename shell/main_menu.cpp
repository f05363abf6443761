// The main menu and the New Example menu. The main loop runs MainMenu after
// every start of the display; its key sets come from the control-key table
// (commands/key_table), which ResetCurveList's hook applies.
#include "shell/main_menu.h"

#include "commands/dispatcher.h"
#include "commands/key_table.h"
#include "common/key_codes.h"
#include "constructions/circle_menu.h"
#include "constructions/extras_menu.h"
#include "constructions/five_point_menu.h"
#include "constructions/focus_directrix_menu.h"
#include "constructions/focus_focus_menu.h"
#include "constructions/rotation_menu.h"
#include "constructions/second_degree_menu.h"
#include "curves/curve_list.h"
#include "curves/descriptions.h"
#include "curves/plotting.h"
#include "ui/info_screens.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/panels.h"

namespace {

using Command = void (*)();

struct NewExampleEntry {
    char Key;
    Command Open;
};

// The six ways of defining a curve.
constexpr NewExampleEntry NewExamples[] = {
    {'5', FivePointMenu},      // five-point construction
    {'C', CircleMenu},         // circle construction
    {'F', FocusDirectrixMenu}, // focus-directrix construction
    {'R', RotationMenu},       // rotation of a curve
    {'S', SecondDegreeMenu},   // second-degree equation menu
    {'T', FocusFocusMenu},     // focus-focus construction ("Two foci")
};

void DrawMainMenuPanel() {
    OpenPanel(Panels.MenuPanel);
    DrawTitle("Main Menu");
    MoveToCell(1, 16);
    WriteMenuText(" @New @Graph @Delete");
    WriteMenuText("      @Extras");
    ShowKeysHint();
}

// Keys that leave the description panel to be drawn again.
bool ChangesDescription(KeyCode k) {
    return KeyIn(Keyboard.RedrawKeys, k) || ControlKeyHas(k, KeyDescribes) || k == 'D' ||
           k == 'E' || k == 'N' || k == KeyUp || k == KeyDown;
}

bool HasExtras(CurveKind kind) {
    return kind == KindEllipse || kind == KindHyperbola || kind == KindParabola;
}

} // namespace

void MainMenu() {
    KeyCode k = KeyCtrlK; // the first pass draws everything
    for (;;) {
        if (KeyIn(Keyboard.RedrawKeys, k) || k == 'E' || k == 'N') DrawMainMenuPanel();
        ShowMessage();
        if (ChangesDescription(k)) ShowCurvePanel();
        Keyboard.AcceptedKeys = MainMenuControlKeys();
        k = WaitHotKey(Keyboard.AcceptedKeys + "NGDE" + MakeKeySet({KeyHome, KeyUp, KeyDown}));
        const bool needsEntry = k == 'D' || k == 'E' || k == 'G' || k == KeyUp || k == KeyDown;
        if (Curves.CurveCount == 0 && needsEntry) k = 0; // nothing to act on
        switch (k) {
        case 'D': DeleteEntry(); break;
        case 'G': DrawCurve(Curves.CurrentEntry); break;
        case 'N': NewExampleMenu(); break;
        case 'E':
            if (!HasExtras(Curves.CurveList[Curves.CurrentEntry].Kind)) {
                k = 0;
            } else {
                ExtrasMenu();
            }
            break;
        case KeyUp:
            Curves.CurrentEntry =
                Curves.CurrentEntry > 1 ? Curves.CurrentEntry - 1 : Curves.CurveCount;
            break;
        case KeyDown:
            Curves.CurrentEntry =
                Curves.CurrentEntry < Curves.CurveCount ? Curves.CurrentEntry + 1 : 1;
            break;
        default: {
            // A restart may also be picked from the keys lists.
            if (DispatchControlKey(k) == KeyCtrlG) return;
            break;
        }
        }
    }
}

void NewExampleMenu() {
    OpenPanel(Panels.MenuPanel);
    DrawTitle("New Example");
    WriteMenuText(" @Second-degree eq");
    WriteMenuText("  @Focus/directrix");
    WriteMenuText("     @Two foci");
    WriteMenuText("      @Circle");
    WriteMenuText("     @5 points");
    WriteMenuText("     @Rotation");
    const KeyCode k = WaitHotKey("5CFRST");
    for (const NewExampleEntry& entry : NewExamples)
        if (entry.Key == k && entry.Open != nullptr) entry.Open();
}
