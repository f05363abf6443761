// The Printing Menu: model, region, port, planes and the ink of each screen
// colour; its Print key asks for the dump that the Ctrl-P command then runs.
#include <string>

#include "colours/colour_menu.h"
#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "common/message.h"
#include "platform/graph.h"
#include "printing/printer_device.h"
#include "printing/printing.h"
#include "ui/info_screens.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

namespace {

// A key after which nothing is drawn again: C on a one-plane model, N with
// SelectedInk already NoInk, keys without a command here.
constexpr KeyCode NothingChanged = 0xFF;

struct MenuState {
    std::uint8_t SelectedInk; // the ink the association keys work with; 0 on entry
};

MenuState Menu;

void DrawPrintingMenu() {
    OpenPanel(Panels.MenuPanel);
    DrawTitle("Printing Menu");
    MoveToCell(1, 3);
    WriteMenuText("       @Print");
    WriteMenuText("   @Region:");
    WriteMenuText("  @\x18 printer/dpi @\x19");
    MoveToCell(1, 7);
    WriteMenuText("       @LPT");
    MoveToCell(1, 9);
    WriteMenuText("  @Color planes:");
    MoveToCell(1, 11);
    WriteMenuText("@Ink color:");
    WriteMenuText("Assoc screen colors");
    MoveToCell(1, 15);
    WriteMenuText(" @One:     @All");
    MoveToCell(1, 17);
    WriteMenuText(" Screen-color guide");
    // The guide ends above the message line, the panel's last row.
    constexpr int GuideRow = 18;
    MoveToCell(1, GuideRow);
    ShowColourGuide(Panels.Rows - GuideRow);
}

// Clears columns c1..c2 of row and writes text there in colour.
void ShowText(int c1, int c2, int row, const std::string& text, int colour) {
    ClearField(c1, row, c2, row);
    SetColor(colour);
    OutText(text);
    SetColor(ColourRoles.TextColour);
}

// The screen colours printed with SelectedInk show in TextColour, the others
// in colour 0; "@None" is offered while SelectedInk prints something.
void ShowAssociations() {
    ClearField(1, 13, 19, 14);
    for (int c = 0; c < ScreenColourCount; ++c) {
        const int colour = Printing.InkOfColour[c] == Menu.SelectedInk ? ColourRoles.TextColour : 0;
        const int column = c < 10 ? 1 + 2 * c : 1 + 3 * (c - 10);
        MoveToCell(column, c < 10 ? 13 : 14);
        SetColor(colour);
        OutText(std::to_string(c) + " ");
    }
    SetColor(ColourRoles.TextColour);
    ClearField(16, 15, 19, 15);
    if (Menu.SelectedInk != NoInk()) WriteMenuText("@None");
}

void Redraw(KeyCode last) {
    const bool model = last == 0 || last == KeyUp || last == KeyDown;
    if (model) ShowText(1, 19, 6, SelectedModel().Name, ColourRoles.TitleColour);
    if (last == 0 || last == 'R')
        ShowText(12, 19, 4, Printing.PrintWholeScreen ? "Whole" : "Graphs", ColourRoles.TextColour);
    if (model || last == 'A' || last == 'C' || last == 'I' || last == 'N' || last == 'O')
        ShowAssociations();
    if (model || last == 'C')
        ShowText(17, 17, 9, std::to_string(Printing.ColourPlanes), ColourRoles.TextColour);
    if (model || last == 'I' || last == 'C')
        ShowText(12, 19, 11, Printing.InkNames[Menu.SelectedInk], ColourRoles.TextColour);
    if (last == 0 || last == 'L')
        ShowText(12, 12, 7, std::to_string(Printing.PrinterPort), ColourRoles.TextColour);
}

// Every screen colour printed with ink `from` prints with `to` instead, or
// all of them when from is negative.
void Assign(int from, std::uint8_t to) {
    for (std::uint8_t& ink : Printing.InkOfColour)
        if (from < 0 || ink == from) ink = to;
}

// O: one screen colour, typed in columns 7-8 of row 15, gets SelectedInk, or
// NoInk when it already has it.
void AssignOne() {
    OpenField(7, 15, 8, 15);
    std::int16_t colour = -1;
    ReadInteger(0, ScreenColourCount - 1, colour);
    if (!MessagePending() && colour >= 0) {
        std::uint8_t& ink = Printing.InkOfColour[colour];
        ink = ink == Menu.SelectedInk ? NoInk() : Menu.SelectedInk;
    }
    ClearField(7, 15, 8, 15);
}

void NewModel(int model) {
    Printing.SelectedPrinter = static_cast<std::int16_t>(model);
    Menu.SelectedInk = 0;
    Printing.ColourPlanes = 1;
    ResetInks();
}

} // namespace

void PrintingMenu() {
    CheckPrintSettings();
    Menu.SelectedInk = 0;
    DrawPrintingMenu();
    KeyCode last = 0;
    for (;;) {
        ShowMessage();
        Redraw(last);
        last = WaitHotKey("ACILNOPR" + MakeKeySet({KeyUp, KeyDown}));
        switch (last) {
        case 'A': Assign(-1, Menu.SelectedInk); break;
        case 'C':
            if (SelectedModel().MaxPlanes == 1) {
                last = NothingChanged;
                break;
            }
            Printing.ColourPlanes =
                static_cast<std::uint8_t>(Printing.ColourPlanes % SelectedModel().MaxPlanes + 1);
            Menu.SelectedInk = 0;
            ResetInks();
            break;
        case 'I':
            Menu.SelectedInk =
                static_cast<std::uint8_t>((Menu.SelectedInk + 1) % (Printing.LastInk + 1));
            break;
        case 'L':
            Printing.PrinterPort = static_cast<std::uint8_t>(3 - Printing.PrinterPort);
            SetPrinterPort();
            break;
        case 'N':
            if (Menu.SelectedInk == NoInk()) {
                last = NothingChanged;
                break;
            }
            Assign(Menu.SelectedInk, NoInk());
            break;
        case 'O': AssignOne(); break;
        case 'P': Printing.PrintRequested = PrinterReady(Printing.PrinterPort - 1); return;
        case 'R': Printing.PrintWholeScreen = !Printing.PrintWholeScreen; break;
        case KeyDown: NewModel(Printing.SelectedPrinter % PrinterModelCount + 1); break;
        case KeyUp:
            NewModel(Printing.SelectedPrinter > 1 ? Printing.SelectedPrinter - 1
                                                  : PrinterModelCount);
            break;
        case KeyEsc: return;
        default: last = NothingChanged; break; // Alt-M and Ctrl-End have no command here
        }
    }
}
