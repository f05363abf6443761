// The printer model table, the ink tables and the print settings' start.
// The printing menu changes the settings; the dump reads them.
#include "printing/printing.h"

#include <algorithm>
#include <iterator>

// Static tables, and the functions that turn the chosen model and plane count into the inks used
// for printing. PrintingStartUp puts the shared Printing state in its first condition, and
// ResetInks rebuilds the ink part of it from ColourPlanes, so code that changes the plane count
// calls ResetInks next.
PrintingState Printing{};

// Row order must match PrinterTypeText. A row with BandHeight 0 has to be flagged T there, since
// the dot-matrix loop steps by BandHeight and would not advance.
const PrinterModelRec PrinterModels[PrinterModelCount + 1] = {
    {"", 0, -1, 0, 1, 8},
    {"    IBM 72x120", 'L', -1, 0, 1, 8},
    {"     IBM 72x60", 'K', -1, 0, 1, 8},
    {"  LaserJet 75x75", 0, -1, 75, 1, 0},
    {" LaserJet 100x100", 0, -1, 100, 1, 0},
    {" LaserJet 150x150", 0, -1, 150, 1, 0},
    {" LaserJet 300x300", 0, -1, 300, 1, 0},
    {"   DeskJet 75x75", 0, -1, 75, 1, 0},
    {"  DeskJet 100x100", 0, -1, 100, 1, 0},
    {"  DeskJet 150x150", 0, -1, 150, 1, 0},
    {"  DeskJet 300x300", 0, -1, 300, 1, 0},
    {"  PaintJet 90x90", 0, -1, 90, 4, 0},
    {" PaintJet 180x180", 0, -1, 180, 3, 0},
    {"   Epson 180x180", '*', 39, 0, 1, 24},
    {"   Epson 60x180", '*', 0, 0, 1, 8},
};

// With one plane the dump indexes this table by ink without a check, so inks must then stay within
// 0..5.
const std::uint8_t DitherTiles[GreyLevelCount][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // no ink
    {0x40, 0x04, 0x10, 0x01, 0x80, 0x08, 0x20, 0x02}, // gray 12
    {0x22, 0x88, 0x11, 0x44, 0x22, 0x88, 0x11, 0x44}, // gray 25
    {0x26, 0xA8, 0x91, 0x4C, 0x23, 0xC8, 0x13, 0x54}, // gray 37
    {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}, // gray 50
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, // black
};

namespace {

// Which models print raster rows in printer command language.
constexpr char PrinterTypeText[] = "FFTTTTTTTTTTFF";
// sizeof counts the terminating zero, hence the - 1; a model added without its letter stops the
// build.
static_assert(sizeof PrinterTypeText - 1 == PrinterModelCount);

// LastInk by plane count 1..4.
constexpr std::uint8_t LastInkOfPlanes[5] = {0, 5, 3, 7, 15};

// The ink of each screen colour 0..15 by plane count 1..4.
constexpr std::uint8_t DefaultInks[5][ScreenColourCount] = {
    {},
    {0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
    {3, 0, 2, 2, 1, 1, 0, 2, 2, 0, 2, 0, 1, 1, 2, 0},
    {7, 4, 2, 6, 1, 5, 3, 0, 0, 4, 2, 6, 1, 5, 3, 0},
    {15, 4, 2, 6, 1, 5, 9, 0, 10, 13, 7, 3, 12, 8, 14, 11},
};

constexpr const char* GreyNames[GreyLevelCount] = {"no ink",  "gray 12", "gray 25",
                                                   "gray 37", "gray 50", "black"};
constexpr const char* ColourNames[InkCount] = {
    "black",  "dk red", "dk green", "yellow",  "dk blue", "magenta", "cyan",    "orange",
    "purple", "brown",  "dk gray",  "lt gray", "pink",    "lt blue", "lt yell", "no ink"};

// Eight characters fill the menu's ink field, columns 12 to 19.
std::string Padded(const char* name) {
    std::string s = name;
    s.resize(8, ' ');
    return s;
}

} // namespace

// PrinterPort is left alone here; PrinterDeviceStartUp sets it.
void PrintingStartUp() {
    Printing.SelectedPrinter = 1;
    Printing.PrintWholeScreen = false;
    Printing.ColourPlanes = 1;
    Printing.PrintRequested = false;
    Printing.PrinterTypeFlags[0] = false;
    for (int i = 1; i <= PrinterModelCount; ++i)
        Printing.PrinterTypeFlags[i] = PrinterTypeText[i - 1] == 'T';
    ResetInks();
}

// Discards the associations the user made in the menu. The clamp keeps the index off the empty row
// 0.
void ResetInks() {
    const int planes = std::clamp<int>(Printing.ColourPlanes, 1, 4);
    Printing.LastInk = LastInkOfPlanes[planes];
    std::copy(std::begin(DefaultInks[planes]), std::end(DefaultInks[planes]), Printing.InkOfColour);
    // One plane names only inks 0..5, so colour names would otherwise linger in 6..15.
    for (std::string& name : Printing.InkNames) name.clear();
    if (planes == 1) {
        for (int i = 0; i < GreyLevelCount; ++i) Printing.InkNames[i] = Padded(GreyNames[i]);
    } else {
        for (int i = 0; i < InkCount; ++i) Printing.InkNames[i] = Padded(ColourNames[i]);
        // The blank ink moves with the plane count: with 3 planes LastInk is 7, so "orange" is
        // replaced there.
        Printing.InkNames[Printing.LastInk] = Padded("no ink");
    }
}

// With several planes ink 0 is black, so zero can't stand for blank.
std::uint8_t NoInk() {
    return Printing.ColourPlanes == 1 ? 0 : Printing.LastInk;
}

// Falls back without changing SelectedPrinter; CheckPrintSettings does the repair.
const PrinterModelRec& SelectedModel() {
    const int model = Printing.SelectedPrinter;
    return PrinterModels[model >= 1 && model <= PrinterModelCount ? model : 1];
}

bool SelectedModelIsPcl() {
    const int model = Printing.SelectedPrinter;
    return Printing.PrinterTypeFlags[model >= 1 && model <= PrinterModelCount ? model : 1];
}

void CheckPrintSettings() {
    if (Printing.SelectedPrinter < 1 || Printing.SelectedPrinter > PrinterModelCount)
        Printing.SelectedPrinter = 1;
    // Tested after the model is repaired, because the limit is that model's: 4 planes on model 12,
    // which allows 3, drop to 1.
    if (Printing.ColourPlanes < 1 || Printing.ColourPlanes > SelectedModel().MaxPlanes) {
        Printing.ColourPlanes = 1;
        // Inks left from several planes can reach 15, past the six dither tiles.
        ResetInks();
    }
}
