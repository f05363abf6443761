// The palette the program sets on 16-colour modes: the settings reader and
// the colour menu change the entries and call ApplyPalette.
#include "ui/palette.h"

#include "platform/bios.h"

PaletteState Palette{};

void PaletteStartUp() {
    for (int i = 0; i < PaletteSize; ++i) Palette.Entry[i] = PaletteStart[i];
}

void ApplyPalette() {
    for (int i = 0; i < PaletteSize; ++i) SetPaletteRegister(i, Palette.Entry[i]);
}
