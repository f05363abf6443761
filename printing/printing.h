// The printing settings and the Printing Menu (Ctrl-P): the printer model
// table, the region, the port, the colour planes and the ink each screen
// colour prints with. The dump (printing/print_screen.h) reads them; the
// settings file keeps SelectedPrinter and PrintWholeScreen.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int PrinterModelCount = 14;
inline constexpr int ScreenColourCount = 16; // screen colours that have an ink
inline constexpr int InkCount = 16;          // ink indexes 0..15
inline constexpr int GreyLevelCount = 6;     // monochrome inks: grey levels 0..5

struct PrinterModelRec {
    const char* Name;       // the menu text, leading blanks included
    char Command;           // dot matrix: the graphics command after ESC
    int CommandArgument;    // a byte sent after Command, or -1 for none
    int Resolution;         // raster: the dots per inch of ESC *t
    std::uint8_t MaxPlanes; // the largest choosable plane count
    int BandHeight;         // dot matrix: 8 or 24 dot rows per pass
};

// Entries 1..14 (0 unused).
extern const PrinterModelRec PrinterModels[PrinterModelCount + 1];
// One 8 x 8 tile of dots per grey level; byte i is row i of the tile in a
// raster row and column i in a dot-matrix band.
extern const std::uint8_t DitherTiles[GreyLevelCount][8];

struct PrintingState {
    std::int16_t SelectedPrinter; // 1..14
    bool PrintWholeScreen;        // true: panel 1; false: the graph area, panel 2
    std::uint8_t PrinterPort;     // 1 (LPT1) or 2 (LPT2)
    std::uint8_t ColourPlanes;    // 1..4; 1 is monochrome with dithering
    std::uint8_t InkOfColour[ScreenColourCount];
    std::string InkNames[InkCount]; // each 8 characters
    std::uint8_t LastInk;           // highest ink index for ColourPlanes
    bool PrintRequested;            // set by the Print key, cleared by the dump
    // Per model (1..14): true where it prints printer-command-language raster
    // rows, false for dot-matrix bands.
    bool PrinterTypeFlags[PrinterModelCount + 1];
};

extern PrintingState Printing;

// Model 1, 1 plane, nothing requested, the monochrome inks, the type flags;
// called once at start-up (before the settings file is read) and by tests.
void PrintingStartUp();
// LastInk, InkOfColour and InkNames for the current ColourPlanes.
void ResetInks();
// The ink that prints nothing: 0 with one plane, LastInk with more.
std::uint8_t NoInk();
// The selected model's entry; a SelectedPrinter outside 1..14 (a damaged
// settings file) counts as model 1.
const PrinterModelRec& SelectedModel();
bool SelectedModelIsPcl();
// Makes the settings printable: a model outside 1..14 becomes 1, and a plane
// count above the model's maximum returns to 1 plane and its default inks.
void CheckPrintSettings();

// The Ctrl-P command. Returns with PrintRequested true when the user pressed
// P and the printer was ready; the caller then runs PrintScreen.
void PrintingMenu();
