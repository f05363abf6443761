// Colours: palette register values to RGB, recolouring the screen at once,
// and the fixed palettes of the 4-, 2- and 256-colour modes.
#include <gtest/gtest.h>

#include "platform/bios.h"
#include "platform/framebuffer.h"
#include "platform/graph.h"
#include "raster_fixture.h"

namespace {

TEST(RasterPalette, RegisterValuesShowAsTheirRgbAtOnce) {
    EnterMode(VGA, 2);
    // Start values: the 16 standard colours, brown at 6.
    constexpr std::uint32_t standard[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ColourRGB(i), standard[i]) << "colour " << i;
    EXPECT_EQ(GetPaletteRegister(6), 20);

    struct Value {
        int Ega;
        std::uint32_t Rgb;
    };
    constexpr Value values[] = {{0, 0x000000},  {1, 0x0000AA},  {8, 0x000055},  {9, 0x0000FF},
                                {2, 0x00AA00},  {16, 0x005500}, {4, 0xAA0000},  {32, 0x550000},
                                {46, 0xFFAA55}, {43, 0x55AAFF}, {27, 0x00FFFF}, {63, 0xFFFFFF}};
    PutPixel(3, 3, 9);
    const auto pixels = ScreenPixels();
    for (const Value& v : values) {
        Frame.Dirty = false;
        SetPaletteRegister(9, v.Ega);
        EXPECT_EQ(ColourRGB(9), v.Rgb) << "value " << v.Ega;
        EXPECT_EQ(GetPaletteRegister(9), v.Ega);
        EXPECT_TRUE(Frame.Dirty);
    }
    EXPECT_EQ(ScreenPixels(), pixels); // indices stay; only their colour changed
    SetPaletteRegister(16, 1);         // no such register: nothing changes
    EXPECT_EQ(ColourRGB(0), 0u);
    // A new mode starts from the standard values again.
    EnterMode(EGA, 1);
    EXPECT_EQ(ColourRGB(9), 0x5555FFu);
}

TEST(RasterPalette, FixedPalettesOfTheOtherModes) {
    struct Case {
        int Driver, Mode;
        std::uint32_t Colours[4];
    };
    constexpr Case cases[] = {
        {CGA, 0, {0, 0x55FF55, 0xFF5555, 0xFFFF55}},
        {CGA, 1, {0, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
        {CGA, 2, {0, 0x00AA00, 0xAA0000, 0xAA5500}},
        {CGA, 3, {0, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
        {ATT400, 1, {0, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
        {HercMono, 0, {0, 0xFFFFFF}},
        {CGA, 4, {0, 0xFFFFFF}},
        {EGA64, 1, {0, 0x0000AA, 0x00AA00, 0x00AAAA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "driver " << c.Driver << " mode " << c.Mode);
        EnterMode(c.Driver, c.Mode);
        for (int i = 0; i <= GetMaxColor(); ++i) EXPECT_EQ(ColourRGB(i), c.Colours[i]) << i;
        if (c.Driver != EGA64) { // fixed: the register service changes nothing
            SetPaletteRegister(1, 4);
            EXPECT_EQ(ColourRGB(1), c.Colours[1]);
        }
    }

    EnterMode(IBM8514, 0);
    struct Entry {
        int Index;
        std::uint32_t Rgb;
    };
    // The grey ramp starts above black and the last eight repeat the bright
    // colours 8-15: only colour 0 is black, and 255 is white as 15 is.
    constexpr Entry table[] = {{1, 0x0000AA},   {6, 0xAA5500},   {15, 0xFFFFFF},  {16, 0x141414},
                               {31, 0xFFFFFF},  {23, 0x717171},  {32, 0x0000FF},  {36, 0xFF00FF},
                               {40, 0xFF0000},  {44, 0xFFFF00},  {48, 0x00FF00},  {52, 0x00FFFF},
                               {34, 0x7D00FF},  {104, 0x000071}, {176, 0x000041}, {247, 0x2D3141},
                               {248, 0x555555}, {254, 0xFFFF55}, {255, 0xFFFFFF}};
    for (const Entry& e : table) EXPECT_EQ(ColourRGB(e.Index), e.Rgb) << "entry " << e.Index;
    for (int i = 1; i <= 255; ++i) EXPECT_NE(ColourRGB(i), 0u) << "entry " << i;
}

} // namespace
