// The screen as the PNG that --snap, snap: and F12 write: an indexed picture
// with the palette shown now, 4 bits a pixel where 16 colours suffice and 8
// otherwise, that decodes (with libpng's simplified reader) to exactly the
// RGB pixels the screen shows, in modes of 2, 16 and 256 colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_dir.h"

namespace {

struct ModeCase {
    const char* name;
    std::int16_t driver, mode;
    int coloursDrawn;  // colour indices 0 .. coloursDrawn-1 appear on screen
    int expectedDepth; // bits a pixel in the file
};

const ModeCase Cases[] = {
    {"CGA 640x200, 2 colours", CGA, 4, 2, 4},
    {"EGA 640x350, 16 colours", EGA, 1, 16, 4},
    {"VGA 640x480, 16 colours", VGA, 2, 16, 4},
    {"IBM 8514 640x480, 256 colours", IBM8514, 0, 256, 8},
    {"IBM 8514 1024x768 showing 16 of its colours", IBM8514, 1, 16, 4},
};

class PngEncoding : public InTempDir {
  protected:
    void TearDown() override {
        CloseGraph();
        InTempDir::TearDown();
    }
};

// A strip of bars in every colour drawn, text over them and a fan of lines:
// runs, single pixels and an odd number of pixels between colour changes.
void DrawPicture(int colours) {
    const int maxX = GetMaxX(), maxY = GetMaxY();
    for (int c = 0; c < colours; ++c) {
        SetFillStyle(SolidFill, c);
        Bar(c * (maxX + 1) / colours, 0, (c + 1) * (maxX + 1) / colours - 1, maxY / 3);
        SetColor((c * 7 + 3) % colours);
        Line(0, maxY, maxX - c * 3, maxY / 3 + 1);
        PutPixel((c * 37) % (maxX + 1), maxY / 2 + c % (maxY / 2), (colours - 1 - c) % colours);
    }
    SetColor(colours - 1);
    OutTextXY(3, maxY / 6, "y = 2x^2 - 3x + 1");
}

// The bit depth and colour type bytes of the IHDR chunk.
void HeaderOf(const std::string& bytes, int& depth, int& colourType) {
    ASSERT_GE(bytes.size(), 26u);
    depth = static_cast<unsigned char>(bytes[24]);
    colourType = static_cast<unsigned char>(bytes[25]);
}

TEST_F(PngEncoding, EachModeDecodesToTheScreenItShows) {
    for (const ModeCase& c : Cases) {
        SCOPED_TRACE(c.name);
        std::int16_t driver = c.driver, mode = c.mode;
        InitGraph(driver, mode, "");
        ASSERT_EQ(GraphResult(), grOk);
        DrawPicture(c.coloursDrawn);
        std::string why;
        ASSERT_TRUE(WritePng("screen.png", &why)) << why;
        int depth = 0, colourType = 0;
        HeaderOf(ReadFile("screen.png"), depth, colourType);
        EXPECT_EQ(colourType, 3); // indexed
        EXPECT_EQ(depth, c.expectedDepth);
        int w = 0, h = 0;
        const std::vector<std::uint32_t> rgb = ReadPngRgb("screen.png", w, h);
        ASSERT_EQ(w, GetMaxX() + 1);
        ASSERT_EQ(h, GetMaxY() + 1);
        ASSERT_EQ(rgb.size(), static_cast<std::size_t>(w) * h);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (rgb[static_cast<std::size_t>(y) * w + x] != ColourRGB(GetPixel(x, y)))
                    ++differing;
        EXPECT_EQ(differing, 0);
        CloseGraph();
    }
}

// The palette is the one shown when the screen is written: a palette register
// set after drawing recolours the picture in the file too.
TEST_F(PngEncoding, APaletteChangeShowsInTheFile) {
    std::int16_t driver = VGA, mode = 2;
    InitGraph(driver, mode, "");
    SetFillStyle(SolidFill, 1);
    Bar(0, 0, 9, 9);
    std::string why;
    ASSERT_TRUE(WritePng("before.png", &why)) << why;
    SetPaletteRegister(1, 4); // EGA red for colour 1
    ASSERT_TRUE(WritePng("after.png", &why)) << why;
    int w = 0, h = 0;
    const std::vector<std::uint32_t> before = ReadPngRgb("before.png", w, h);
    const std::vector<std::uint32_t> after = ReadPngRgb("after.png", w, h);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(before[0], 0x0000AAu);
    EXPECT_EQ(after[0], 0xAA0000u);
    EXPECT_EQ(after[0], ColourRGB(1));
    EXPECT_EQ(after[static_cast<std::size_t>(w) * 20 + 20], ColourRGB(0));
}

} // namespace
