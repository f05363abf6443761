// The settings file: the main loop reads it after each graphics start-up and
// the Alt-H row of the control-key table (installed by the program reset)
// writes it. Records are 16-bit signed little-endian integers in a fixed
// order; the order below is the file's.
#include "shell/settings_file.h"

#include <array>

#include "common/colour_roles.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "platform/files.h"
#include "printing/printing.h"
#include "ui/graphics_startup.h"
#include "ui/palette.h"

SettingsFileState SettingsFile{};

namespace {

constexpr int FirstPaletteRecord = 8; // records 8..22: palette entries 1..15
constexpr int LargestPullDownCount = 4;
constexpr int LargestPaletteValue = 63;

using Record = std::array<std::uint8_t, 2>;

Record Encode(int value) {
    const auto bits = static_cast<std::uint16_t>(value);
    return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)};
}

std::int16_t Decode(const Record& r) {
    return static_cast<std::int16_t>(r[0] | (r[1] << 8));
}

// The value of record n (1..22) as SaveSettings writes it.
int SavedValue(int n) {
    switch (n) {
    case 1: return ColourRoles.TextColour;
    case 2: return ColourRoles.HighlightColour;
    case 3: return ColourRoles.TitleColour;
    case 4: return ColourRoles.CurveColour;
    case 5: return Printing.SelectedPrinter;
    case 6: return Printing.PrintWholeScreen ? 1 : 0;
    case 7: return Graphics.PullDownCount;
    default: return Palette.Entry[n - FirstPaletteRecord + 1];
    }
}

// A colour role keeps the start value of the mode unless v is a colour of it.
void ApplyColour(std::int16_t& role, int v) {
    if (v >= 1 && v <= ColourRoles.MaxColour) role = static_cast<std::int16_t>(v);
}

// Record n (1..22) read as v.
void Apply(int n, int v) {
    switch (n) {
    case 1: ApplyColour(ColourRoles.TextColour, v); break;
    case 2: ApplyColour(ColourRoles.HighlightColour, v); break;
    case 3: ApplyColour(ColourRoles.TitleColour, v); break;
    case 4: ApplyColour(ColourRoles.CurveColour, v); break;
    case 5:
        Printing.SelectedPrinter =
            static_cast<std::int16_t>(v >= 1 && v <= PrinterModelCount ? v : 1);
        CheckPrintSettings(); // the plane count must suit the model
        break;
    case 6: Printing.PrintWholeScreen = v == 1; break;
    case 7:
        // After a restart the card dialogue's answer stands.
        if (!Graphics.RestartFlag)
            Graphics.PullDownCount = static_cast<std::uint8_t>(
                v >= 0 && v <= LargestPullDownCount ? v : LargestPullDownCount);
        break;
    default: {
        const int entry = n - FirstPaletteRecord + 1;
        Palette.Entry[entry] =
            static_cast<std::uint8_t>(v >= 0 && v <= LargestPaletteValue ? v : PaletteStart[entry]);
        break;
    }
    }
}

// What a settings file can change, kept so that a refused file changes
// nothing.
struct SettingsSnapshot {
    ColourRoleState Roles;
    PrintingState Print;
    std::uint8_t PullDownCount;
    PaletteState Colours;
};

SettingsSnapshot TakeSnapshot() {
    return {ColourRoles, Printing, Graphics.PullDownCount, Palette};
}

void PutBack(const SettingsSnapshot& s) {
    ColourRoles = s.Roles;
    Printing = s.Print;
    Graphics.PullDownCount = s.PullDownCount;
    Palette = s.Colours;
}

// The menu text, the frames and the background would show in one colour:
// nothing on the screen could be read. Only the palette of a 16-colour
// display can do that; other modes keep their colours apart.
bool Unreadable() {
    if (!Graphics.PaletteSettable) return false;
    const int text = ColourRoles.TextColour, frame = ColourRoles.HighlightColour;
    if (text >= PaletteSize || frame >= PaletteSize) return false;
    return Palette.Entry[text] == Palette.Entry[0] && Palette.Entry[frame] == Palette.Entry[0];
}

} // namespace

void SettingsFileStartUp() {
    SettingsFile = SettingsFileState{"VERALI.INI", 0};
}

void LoadSettings() {
    SettingsFile.RecordsRead = 0;
    RecordFile file;
    file.Assign(SettingsFile.FileName, 2);
    file.Reset();
    const int opened = file.IOResult();
    if (opened == IoNotAFile) PostMessage(MsgCannotOpenFile); // a FIFO, device or folder
    if (opened == 0) {
        const SettingsSnapshot before = TakeSnapshot();
        bool failed = false;
        for (int n = 1; n <= SettingsRecordCount; ++n) {
            Record r{};
            file.Read(r.data());
            failed = file.IOResult() != 0; // a short file ends here
            if (failed) break;
            Apply(n, Decode(r));
            SettingsFile.RecordsRead = static_cast<std::uint8_t>(n);
        }
        file.Close();
        failed = file.IOResult() != 0 || failed;
        if (Unreadable()) { // refused whole
            PutBack(before);
            SettingsFile.RecordsRead = 0;
            failed = true;
        }
        if (failed) PostMessage(MsgSettingsDamaged);
    }
    if (Graphics.PaletteSettable) ApplyPalette();
}

void SaveSettings() {
    RecordFile file;
    file.Assign(SettingsFile.FileName, 2);
    file.Rewrite();
    const int opened = file.IOResult();
    // Nothing could be created: no message, but for a device or FIFO of the
    // name that takes nothing now (a FIFO nobody reads), which is refused.
    if (opened == IoNotAFile) PostMessage(MsgCannotOpenFile);
    if (opened != 0) return;
    for (int n = 1; n <= SettingsRecordCount; ++n) {
        const Record r = Encode(SavedValue(n));
        file.Write(r.data());
    }
    file.Close();
    PostMessage(file.IOResult() == 0 ? MsgDone : MsgIoError);
}
