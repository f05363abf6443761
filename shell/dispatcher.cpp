// The control-key table: which command each control or Alt key carries out
// from any menu. The main menu and the construction menus call
// DispatchControlKey for every key they do not handle themselves.
#include "shell/dispatcher.h"

#include "curves/descriptions.h"
#include "graphwin/axes.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "ui/graphics_startup.h"
#include "ui/info_screens.h"
#include "ui/keys.h"
#include "ui/number_entry.h"

namespace {

using Command = void (*)();

struct ControlKeyEntry {
    KeyCode Key;
    Command Run; // nullptr: the command is not in the program yet; the key does nothing
};

void EquationPanel() {
    ShowEquationPanel(false);
}

// The main menu sees k = 7 and returns; the main loop then asks for the card.
void RestartDisplay() {
    Graphics.RestartFlag = true;
}

void EndProgram() {
    CloseGraph();
    Halt(0);
}

constexpr ControlKeyEntry ControlKeys[] = {
    {1, EquationPanel},      // Ctrl-A: the current entry's equation
    {3, ClearAndRedrawAxes}, // Ctrl-C (the hot-key wait gives 5 for it)
    {4, nullptr},            // Ctrl-D: plotting density dialog
    {5, ClearAndRedrawAxes}, // Ctrl-E: erase the graph window
    {7, RestartDisplay},     // Ctrl-G: another graphics card
    {8, nullptr},            // Ctrl-H: colour menu
    {15, nullptr},           // Ctrl-O: overlay text menu
    {16, nullptr},           // Ctrl-P: printing menu, then print the screen if asked
    {19, nullptr},           // Ctrl-S: save the curves
    {23, nullptr},           // Ctrl-W: window change, then clear and redraw if changed
    {24, nullptr},           // Ctrl-X: XY cursor
    {63, nullptr},           // "?": help document "VERALI", then clear and redraw
    {KeyAltF, ToggleFloatFormat},
    {KeyAltH, nullptr}, // Alt-H: save the settings
    {KeyAltB, ToggleLabelSize},
    {KeyAltM, ShowSizes},
    {KeyHome, ShowCredits},
    {KeyCtrlEnd, EndProgram},
};

// Every other key goes to the graph window: its window keys and the
// pull-down window keys. Nothing here handles them yet.
void OtherGraphWindowKey(KeyCode) {}

} // namespace

KeyCode DispatchControlKey(KeyCode k) {
    if (k == 11 || k == KeyAltK) ShowKeysHelp(k);
    for (const ControlKeyEntry& entry : ControlKeys) {
        if (entry.Key != k) continue;
        if (entry.Run != nullptr) entry.Run();
        return k;
    }
    OtherGraphWindowKey(k);
    return k;
}
