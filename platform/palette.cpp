// Colours of the frame: the 16 palette registers of the EGA and VGA modes,
// the fixed palettes of the 4- and 2-colour modes and the 256-colour table of
// the IBM 8514 modes. InitGraph and CloseGraph load a mode's colours; the
// colour menu sets registers through the video BIOS call of bios.h; the
// back-ends read Frame.Rgb (ColourRGB) when they present or write a PNG.
#include <algorithm>
#include <cstdint>

#include "platform/bios.h"
#include "platform/framebuffer.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "platform/raster.h"

namespace {

// Register values after a mode set: the 16 colours of the colour text modes.
constexpr std::uint8_t DefaultRegisters[16] = {0,  1,  2,  3,  4,  5,  20, 7,
                                               56, 57, 58, 59, 60, 61, 62, 63};

// The three colours of the CGA palettes C0 to C3 (colour 0 is black), as EGA
// values: light green, red, yellow; light cyan, magenta, white; green, red,
// brown; cyan, magenta, light grey. The mode number picks the palette.
constexpr std::uint8_t CgaPalettes[4][3] = {{58, 60, 62}, {59, 61, 63}, {2, 4, 20}, {3, 5, 7}};

bool RegisterMode() {
    // The 16-colour modes, and the 4-colour EGA64 mode, whose colours 0-3
    // show through registers 0-3.
    return !Frame.TextMode && (Raster.MaxColour == 15 || Frame.Driver == EGA64);
}

std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b);
}

// A 6-bit DAC level to 8 bits, rounded.
int Dac(int level) {
    return (level * 255 + 31) / 63;
}

// The 256-colour start table: 0-15 the 16 EGA colours; 16-31 a grey ramp
// from dark grey to white; 32-247 nine runs of a 24-step colour wheel (blue,
// magenta, red, yellow, green, cyan, back to blue) at three intensities
// (full, 28/63, 16/63) times three saturations, each run built from five DAC
// levels: the channel at rest, three steps, and full; 248-255 the bright EGA
// colours 8-15 again, so that 255, the highest colour, is white as 15 is.
// Only colour 0 is black: the program draws its text in the highest colour
// and a role may take any colour from 1 up.
void Load256() {
    for (int i = 0; i < 16; ++i) Frame.Rgb[i] = EgaValueRgb(DefaultRegisters[i]);
    constexpr int Greys[16] = {5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 60, 63};
    for (int i = 0; i < 16; ++i)
        Frame.Rgb[16 + i] = Rgb(Dac(Greys[i]), Dac(Greys[i]), Dac(Greys[i]));
    constexpr int Levels[9][5] = {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                  {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                  {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
    // The wheel as level indices (0 rest .. 4 full) of red, green and blue.
    int wheel[24][3];
    for (int k = 0; k < 24; ++k) {
        const int seg = k / 4, pos = k % 4;
        // Rising and falling ramps of the six segments.
        const int up = pos, down = 4 - pos;
        const int table[6][3] = {{up, 0, 4},   {4, 0, down}, {4, up, 0},
                                 {down, 4, 0}, {0, 4, up},   {0, down, 4}};
        std::copy(std::begin(table[seg]), std::end(table[seg]), wheel[k]);
    }
    int index = 32;
    for (const auto& run : Levels)
        for (const auto& w : wheel)
            Frame.Rgb[index++] = Rgb(Dac(run[w[0]]), Dac(run[w[1]]), Dac(run[w[2]]));
    for (int i = 8; i < 16; ++i) Frame.Rgb[index++] = Frame.Rgb[i];
}

} // namespace

std::uint32_t EgaValueRgb(int value) {
    auto channel = [value](int twoThirds, int oneThird) {
        return ((value >> twoThirds) & 1) * 0xAA + ((value >> oneThird) & 1) * 0x55;
    };
    return Rgb(channel(2, 5), channel(1, 4), channel(0, 3));
}

void ResetPaletteRegisters() {
    std::copy(std::begin(DefaultRegisters), std::end(DefaultRegisters), Raster.PaletteRegs);
}

void ApplyModePalette() {
    std::fill(std::begin(Frame.Rgb), std::end(Frame.Rgb), 0);
    if (Frame.TextMode || RegisterMode()) {
        for (int i = 0; i < 16; ++i) Frame.Rgb[i] = EgaValueRgb(Raster.PaletteRegs[i]);
    } else if (Raster.MaxColour == 255) {
        Load256();
    } else if (Raster.MaxColour == 3) {
        for (int i = 0; i < 3; ++i) Frame.Rgb[i + 1] = EgaValueRgb(CgaPalettes[Frame.Mode & 3][i]);
    } else {
        Frame.Rgb[1] = 0xFFFFFF;
    }
    MarkFrameDirty();
}

// Takes effect on the screen at once where the mode shows its colours
// through the registers; elsewhere the value is kept and has no effect.
void SetPaletteRegister(int reg, int value) {
    if (reg < 0 || reg > 15) return;
    Raster.PaletteRegs[reg] = static_cast<std::uint8_t>(value & 0x3F);
    if (!RegisterMode()) return;
    Frame.Rgb[reg] = EgaValueRgb(Raster.PaletteRegs[reg]);
    MarkFrameDirty();
}

int GetPaletteRegister(int reg) {
    return reg >= 0 && reg <= 15 ? Raster.PaletteRegs[reg] : 0;
}

bool GraphicsCharTablePresent() {
    return true;
}

std::uint32_t ColourRGB(int index) {
    return Frame.Rgb[index & 0xFF];
}
