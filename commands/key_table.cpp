// The rows of the control-key table and the key sets and labels derived from
// them. The dispatcher looks commands up here; the program reset and the
// curve list's reset hook derive the labels and key sets.
#include "commands/key_table.h"

#include "colours/colour_menu.h"
#include "common/key_codes.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "curves/curve_list.h"
#include "curves/descriptions.h"
#include "curves/plotting.h"
#include "datafiles/curve_files.h"
#include "graphwin/axes.h"
#include "graphwin/pull_down.h"
#include "graphwin/window_commands.h"
#include "help/help_viewer.h"
#include "overlay/overlay_text.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "printing/print_screen.h"
#include "printing/printing.h"
#include "ui/graphics_startup.h"
#include "ui/info_screens.h"
#include "ui/keys.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/panels.h"
#include "ui/screen_text.h"

namespace {

void EquationPanel() {
    ShowEquationPanel(false);
}

// The main menu sees Ctrl-G come back from the dispatcher and returns; the
// main loop then asks for the card.
void RestartDisplay() {
    Graphics.RestartFlag = true;
}

// Ctrl-W: a window that changed is cleared and given its axes again.
void WindowChange() {
    if (WindowChangeCommand()) ClearAndRedrawAxes();
}

// Ctrl-P: the printing menu, then the dump when its Print key asked for it.
void PrintingCommand() {
    PrintingMenu();
    if (Printing.PrintRequested) PrintScreen();
}

void EndProgram() {
    CloseGraph();
    Halt(0);
}

// The window's close button (Alt-F4), from inside whichever hot-key wait
// runs: ends at once when no curve was kept or deleted since the last save
// or retrieve, else asks on the message line and ends only on Y. The wait's
// drawing settings, panel and pending message are left as they were.
void AskBeforeClosing() {
    if (!Curves.ChangedSinceFile) EndProgram();
    const DrawingSettings drawing = GetDrawingSettings();
    const PanelState panels = Panels;
    const MessageCode pending = Pending.PendingMessage;
    PostMessage(MsgEndUnsaved);
    ShowMessage();
    const KeyCode answer = WaitHotKey("NY");
    if (answer == 'Y' || answer == KeyCtrlEnd) EndProgram(); // Ctrl-End ends as ever
    ShowMessage(); // nothing pending: the question is wiped
    Panels = panels;
    SetDrawingSettings(drawing);
    Pending.PendingMessage = pending;
}

// Ctrl-R: the current entry is drawn afterwards (the working curve while the
// list is empty), also when the browser was cancelled.
void RetrieveAndDraw() {
    RetrieveCurves();
    DrawCurve(Curves.CurrentEntry);
}

// Alt-H runs what the shell installed: the settings file sits above this table.
ControlCommand HoldSetupCommand = nullptr;

void HoldSetup() {
    if (HoldSetupCommand != nullptr) HoldSetupCommand();
}

constexpr std::uint8_t Redraws = KeyRedraws, Every = KeyEveryMenu, Main = KeyMainMenu,
                       AtStart = KeyLabelAtStart, Describes = KeyDescribes;

// Ctrl-K and Alt-K show the keys lists before the dispatcher looks a key up;
// Ctrl-C reaches menus as Ctrl-E. A nullptr command is one the program does
// not carry yet.
constexpr ControlKeyRow Rows[] = {
    {KeyCtrlA, "Ctrl-@Analytic geom", Main | Describes, EquationPanel},
    {KeyCtrlC, "Ctrl-@Clear", AtStart, ClearAndRedrawAxes},
    {KeyCtrlD, "Ctrl-@Density", Redraws | Every | AtStart, PlottingDensityCommand},
    {KeyCtrlE, "Ctrl-@Erase", Every | AtStart, ClearAndRedrawAxes},
    {KeyCtrlF, "", Redraws, nullptr},
    {KeyCtrlG, "Ctrl-@Graphics card", Main | AtStart, RestartDisplay},
    {KeyCtrlH, "Ctrl-@Hues", Redraws | Every | AtStart, ColourMenu},
    {KeyCtrlK, "Ctrl-@Keys", Redraws | Every | AtStart, nullptr},
    {KeyCtrlO, "Ctrl-@Overlay text", Redraws | Every | AtStart, OverlayTextMenu},
    {KeyCtrlP, "Ctrl-@Printer", Redraws | Every | AtStart, PrintingCommand},
    {KeyCtrlR, "Ctrl-@Retrieve data", Main | Describes, RetrieveAndDraw},
    {KeyCtrlS, "Ctrl-@Save data", Every, SaveCurves},
    {KeyCtrlW, "Ctrl-@Windows", Redraws | Every | AtStart, WindowChange},
    {KeyCtrlX, "Ctrl-@XY cursor", Redraws | Every, CursorCommand},
    {KeyHelp, "", Redraws | Every,
     [] {
         ShowHelpDocument("VERALI");
         ClearAndRedrawAxes();
     }},
    {KeyAltS, "Alt-@Speech sw", Every | AtStart, ToggleSpeech},
    {KeyAltF, "Alt-@Floating pt sw", Every | AtStart, ToggleFloatFormat},
    {KeyAltH, "Alt-@Hold setup data", Every | AtStart, HoldSetup},
    {KeyAltK, "Alt-@Keys", Redraws | Every | AtStart, nullptr},
    {KeyAltL, "Alt-@Last said again", Every | AtStart, RepeatLastSaid},
    {KeyAltB, "Alt-@Big label sw", Every | AtStart, ToggleLabelSize},
    {KeyAltM, "Alt-@Memory info", Redraws | AtStart, ShowSizes},
    {KeyHome, "", 0, ShowCredits},
    {KeyCtrlEnd, "", 0, EndProgram},
};

// The keys of the rows with every bit of flags, in table order.
KeySet KeysWith(std::uint8_t flags) {
    KeySet set;
    for (const ControlKeyRow& row : Rows)
        if ((row.Flags & flags) == flags) set.push_back(static_cast<char>(row.Key));
    return set;
}

// The labels of the rows whose KeyLabelAtStart bit equals atStart.
void SetLabels(bool atStart) {
    for (const ControlKeyRow& row : Rows)
        if (((row.Flags & KeyLabelAtStart) != 0) == atStart && row.Key <= MaxKeyLabel &&
            row.Label[0] != '\0')
            KeyLabels[row.Key] = row.Label;
}

} // namespace

std::span<const ControlKeyRow> ControlKeyTable() {
    return Rows;
}

const ControlKeyRow* FindControlKey(KeyCode k) {
    for (const ControlKeyRow& row : Rows)
        if (row.Key == k) return &row;
    return nullptr;
}

bool ControlKeyHas(KeyCode k, std::uint8_t flags) {
    const ControlKeyRow* row = FindControlKey(k);
    return row != nullptr && (row->Flags & flags) == flags;
}

void SetHoldSetupCommand(ControlCommand command) {
    HoldSetupCommand = command;
}

void CommandsStartUp() {
    HoldSetupCommand = nullptr;
    SetLabels(true);
    Keyboard.CloseRequest = AskBeforeClosing;
}

void SetMenuKeys() {
    Keyboard.RedrawKeys = KeysWith(KeyRedraws);
    Keyboard.MenuControlKeys = KeysWith(KeyEveryMenu) + PullDown.PullDownKeys;
    SetLabels(false);
}

std::string MainMenuControlKeys() {
    return Keyboard.MenuControlKeys + KeysWith(KeyMainMenu);
}
