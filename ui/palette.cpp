// The palette the program sets on 16-colour modes: the settings reader and
// the colour menu change the entries and call ApplyPalette.
#include "ui/palette.h"

#include "platform/bios.h"

PaletteState Palette{};

void PaletteStartUp() {
    static constexpr std::uint8_t Start[PaletteSize] = {0,  1,  2,  3,  4,  5,  6,  7,
                                                        46, 43, 58, 59, 60, 61, 62, 63};
    for (int i = 0; i < PaletteSize; ++i) Palette.Entry[i] = Start[i];
}

void ApplyPalette() {
    for (int i = 0; i < PaletteSize; ++i) SetPaletteRegister(i, Palette.Entry[i]);
}
