// The title line, the hint lines, the keys lists, the sizes screen, the
// credits box and the printer-ready test. The dispatcher opens the screens
// for Ctrl-K, Alt-K, Alt-M and Home; the main loop shows the title.
#include "ui/info_screens.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "common/colour_roles.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "platform/bios.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/random.h"
#include "ui/block_stack.h"
#include "ui/graphics_startup.h"
#include "ui/keys.h"
#include "ui/panels.h"

// Draws the framework's small text screens in the current panels and tests the printer. The sizes
// and credits screens wait for one key, while the keys list hands the picked key back to its
// caller. Only the credits save what they cover; the title and the two menu screens open their
// panel afresh. The labels, version and credits shown are read from InfoScreens, which must be
// filled after InfoScreensStartUp has emptied it.
InfoScreenState InfoScreens{};

namespace {

// The key byte of column j (1..36): a short linear recurrence, small enough
// that every scrambled code stays a byte.
constexpr std::uint8_t CreditKeyByte(int j) {
    int k = 11;
    for (int i = 1; i < j; ++i) k = (k * 7 + 5) % 29 + 1;
    return static_cast<std::uint8_t>(k);
}

// What the Home key shows: what the program is, what it does and where its
// help is.
constexpr std::string_view PlainCredits[CreditLineCount] = {
    "   VERALI: conic sections on screen",
    "",
    "Define a curve by its equation, by",
    "focus and directrix, by two foci,",
    "as a circle, through five points,",
    "or turn a kept curve about (0,0).",
    "Its kind, centre, axes, foci and",
    "asymptotes are drawn and described.",
    "",
    "Help: press ? to read VERALI.DOC",
    "Keys: Ctrl-K and Alt-K list them",
};

using ScrambledLine = std::array<std::uint8_t, CreditLineLength + 1>; // length, then codes

// The lines as the program holds them: each code raised by its column's key.
constexpr std::array<ScrambledLine, CreditLineCount> Scramble() {
    std::array<ScrambledLine, CreditLineCount> out{};
    for (int i = 0; i < CreditLineCount; ++i) {
        const std::string_view line = PlainCredits[i];
        if (line.size() > static_cast<std::size_t>(CreditLineLength)) throw "credit line too long";
        out[i][0] = static_cast<std::uint8_t>(line.size());
        for (std::size_t j = 0; j < line.size(); ++j)
            out[i][j + 1] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(line[j]) +
                                                      CreditKeyByte(static_cast<int>(j) + 1));
    }
    return out;
}

constexpr std::array<ScrambledLine, CreditLineCount> StoredCredits = Scramble();

} // namespace

namespace {

// Waits for one key and takes it whole: an extended key's scan code is read
// too, so that nothing is left for the menu.
void ConsumeOneKey() {
    if (ReadKey() == 0) ReadKey();
}

} // namespace

void InfoScreensStartUp() {
    for (std::string& label : InfoScreens.KeyLabels) label.clear();
    for (std::string& line : InfoScreens.CreditLines) line.clear();
    InfoScreens.CreditKey[0] = 0;
    for (int j = 1; j <= CreditLineLength; ++j) InfoScreens.CreditKey[j] = CreditKeyByte(j);
    for (int i = 0; i < CreditLineCount; ++i) {
        const ScrambledLine& line = StoredCredits[i];
        InfoScreens.CreditLines[i + 1].assign(reinterpret_cast<const char*>(&line[1]), line[0]);
    }
    Randomize();
    InfoScreens.VersionNumber = 2 + 8 * Random();
}

void UnscrambleCredits() {
    for (int i = 1; i <= CreditLineCount; ++i) {
        std::string& line = InfoScreens.CreditLines[i];
        for (std::size_t j = 0; j < line.size() && j < static_cast<std::size_t>(CreditLineLength);
             ++j)
            line[j] = static_cast<char>(static_cast<std::uint8_t>(line[j]) -
                                        InfoScreens.CreditKey[j + 1]);
    }
}

void ShowTitle(const std::string& name) {
    char version[32];
    std::snprintf(version, sizeof version, "%4.2Lf", InfoScreens.VersionNumber);
    const std::string t = name.substr(0, 20) + " ver " + version;
    // The double size must be set before the text is measured for centring. It is set back at the
    // end even when the title did not fit, as other text relies on size 1.
    SetTextStyle(0, 0, 2);
    OpenPanel(2);
    const int y = (Panels.Height - TextHeight(t)) / 2;
    const int x = (Panels.Width - TextWidth(t)) / 2;
    if (x > 0) {
        MoveTo(x, y);
        WriteMenuText(t);
    }
    SetTextStyle(0, 0, 1);
}

void ShowKeysHint() {
    // With 29 rows the hints take rows 26 to 28 and leave row 29 to the message line.
    MoveToCell(1, Panels.Rows - 3);
    WriteMenuText("Ctrl-@Keys  Alt-@Keys");
    WriteMenuText("       Help@?");
    WriteMenuText("  Ctrl-@E@n@d program");
}

void ShowKeysHelp(KeyCode& key) {
    const bool ctrlKeys = key == KeyCtrlK;
    OpenPanel(Panels.MenuPanel);
    DrawTitle(ctrlKeys ? "Ctrl-Keys" : "Alt-Keys");
    const KeySet& offered = Keyboard.AcceptedKeys;
    if (ctrlKeys) {
        // The control codes 1..26 serve directly as indexes into KeyLabels, as do the Alt codes
        // below.
        for (int i = KeyCtrlA; i <= KeyCtrlZ; ++i)
            if (KeyIn(offered, static_cast<KeyCode>(i))) WriteMenuText(InfoScreens.KeyLabels[i]);
        WriteMenuText("Ctrl-@E@n@d program");
    } else {
        for (int i = KeyAltI; i <= KeyAltM; ++i)
            if (KeyIn(offered, static_cast<KeyCode>(i)) || i == KeyAltM)
                WriteMenuText(InfoScreens.KeyLabels[i]);
    }
    WriteMenuText("Help@?");
    const KeyCode k = WaitHotKey(offered);
    if (k != KeyEsc) key = k;
}

void ShowSizes() {
    OpenPanel(Panels.MenuPanel);
    DrawTitle("Sizes");
    const PanelRec& window = Panels.Panel[Panels.CurrentWindow];
    const std::int32_t w = window.Width;
    const std::int32_t h = window.Height;
    WriteMenuText("Heap: " + std::to_string(MemAvail()));
    WriteMenuText("Disk: " + std::to_string(DiskFree(0)));
    NextLine();
    // Width and Height are one less than the pixel counts: 455 and 463 stand for 456 * 464 =
    // 211584 pixels, which needs the 32-bit type.
    WriteMenuText("Tot pixels: " + std::to_string(static_cast<std::int32_t>((w + 1) * (h + 1))));
    WriteMenuText("[" + std::to_string(h + 1) + " x " + std::to_string(w + 1) + "]");
    NextLine();
    WriteMenuText("Animation: " + std::to_string(Graphics.AnimationBlockSize));
    ConsumeOneKey();
}

void ShowCredits() {
    int p = 2;
    SelectPanel(p);
    if (Panels.Columns < CreditLineLength) {
        p = 1;
        SelectPanel(p);
    }
    // In a panel of 56 columns and 29 rows the text fills columns 11..46 and rows 10..20; the box
    // is one cell larger on each side.
    const int top = (Panels.Rows - CreditLineCount) / 2 + 1;
    const int left = (Panels.Columns - CreditLineLength) / 2 + 1;
    const int right = left + CreditLineLength - 1;
    const int bottom = top + CreditLineCount - 1;
    const int depth = BlockStack.Depth;
    SaveBlock(p, left - 1, top - 1, right + 1, bottom + 1);
    // SaveBlock returns nothing, so an unchanged depth is the sign of failure. Going on would make
    // RestoreBlock pop a block that belongs to another box, or leave the credits on the screen.
    if (BlockStack.Depth == depth) return; // not saved: message 38 stays pending
    DrawBox(left - 1, top - 1, right + 1, bottom + 1, 0, ColourRoles.HighlightColour);
    SetColor(ColourRoles.TextColour);
    for (int i = 1; i <= CreditLineCount; ++i) {
        MoveToCell(left, top + i - 1);
        WriteMenuText(InfoScreens.CreditLines[i]);
    }
    ConsumeOneKey();
    RestoreBlock(p);
}

bool PrinterStatusReady(std::uint8_t status) {
    constexpr std::uint8_t mustBeSet = 0x80 | 0x10;          // not busy, selected
    constexpr std::uint8_t mustBeClear = 0x20 | 0x08 | 0x01; // paper out, I/O error, time-out
    // Status 0x90 is ready; 0xB0 fails on the paper bit and 0x10 because bit 7 is clear.
    return (status & mustBeSet) == mustBeSet && (status & mustBeClear) == 0;
}

bool PrinterReady(int port) {
    const bool ready = PrinterStatusReady(PrinterService(2, port, 0));
    if (!ready) PostMessage(MsgCheckPrinter);
    return ready;
}
