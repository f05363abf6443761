// The 16 palette registers of the 16-colour modes as the program wants them.
// The settings file reads and writes them and the colour menu changes them;
// ApplyPalette loads them into the video hardware.
#pragma once

#include <cstdint>

inline constexpr int PaletteSize = 16;

struct PaletteState {
    std::uint8_t Entry[PaletteSize]; // 6-bit EGA values
};

extern PaletteState Palette;

// The start values; the settings file falls back on them for a damaged entry.
inline constexpr std::uint8_t PaletteStart[PaletteSize] = {0,  1,  2,  3,  4,  5,  6,  7,
                                                           46, 43, 58, 59, 60, 61, 62, 63};

// Every entry its start value. Called by the program reset and tests.
void PaletteStartUp();
// Loads all 16 registers through the video BIOS palette service.
void ApplyPalette();
