// The settings file VERALI.INI in the current directory: 22 records of 16
// bits (the four colour roles, the printer model, the print region, the
// number of pull-down windows and palette entries 1 to 15), written on demand
// with Alt-H and read at every start of the display.
#pragma once

#include <cstdint>

inline constexpr int SettingsRecordCount = 22; // 44 bytes

struct SettingsFileState {
    const char* FileName;     // "VERALI.INI": no directory is added
    std::uint8_t RecordsRead; // records the last LoadSettings applied, 0..22
};

extern SettingsFileState SettingsFile;

// The file name, nothing read yet. Called by the program reset.
void SettingsFileStartUp();

// Main loop, after graphics start-up and the layout: the file's values
// override the start values just set. A missing or unreadable file changes
// nothing and posts nothing; a FIFO, device or folder of that name is not
// waited for and posts 14 ("cannot open file"); a short file or a read error
// posts 49 ("VERALI.INI damaged") and keeps the records read before it. A
// file whose colours would show the menu text, the frames and the background
// alike on a 16-colour display is refused whole with the same message: every
// value keeps what it had. Values out of range are not taken as they are: a
// colour outside 1..MaxColour keeps the mode's start value, a printer model
// outside 1..14 becomes 1, a pull-down count above 4 becomes 4, a palette
// value outside 0..63 keeps the entry's start value. The pull-down count is
// taken only before the first restart (Ctrl-G), whose dialogue asks for it.
// On a palette-settable display the palette is then loaded into the
// registers, file or no file.
void LoadSettings();
// Alt-H, "Hold setup data": writes the 22 records, replacing the file as a
// whole (platform/files.h: a device or FIFO of the name is written, never
// replaced; owners and links are kept). A file that cannot be created posts
// nothing, but a device or FIFO that takes nothing now (a FIFO nobody reads)
// posts message 14; a failed write or close posts message 28, success 37.
void SaveSettings();
