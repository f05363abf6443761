// Screen images: their size, and copy and XOR round trips as the pull-down
// windows, the saved boxes and the sprites use them.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/graph.h"
#include "raster_fixture.h"

namespace {

TEST(RasterImages, SizeIsHeaderPlusOneBytePerPixelBeyond64K) {
    EXPECT_EQ(ImageSize(0, 0, 0, 0), 5u);
    EXPECT_EQ(ImageSize(10, 20, 17, 35), 4u + 8u * 16u);
    EXPECT_EQ(ImageSize(17, 35, 10, 20), 4u + 8u * 16u);
    // A quarter of the 1024x768 screen does not fit in 64 KB.
    EXPECT_EQ(ImageSize(0, 0, 511, 383), 4u + 512u * 384u);
    EXPECT_GT(ImageSize(0, 0, 511, 383), 65536u);
    EXPECT_EQ(ImageSize(0, 0, 1023, 767), 4u + 1024u * 768u);
    // Beyond 32 bits the size saturates instead of wrapping to a small one.
    EXPECT_EQ(ImageSize(INT_MIN, INT_MIN, INT_MAX, INT_MAX), UINT32_MAX);
    EXPECT_EQ(ImageSize(0, 0, 99999, 99999), UINT32_MAX);
}

TEST(RasterImages, CopyRoundTripAndXorTwiceRestore) {
    EnterMode(IBM8514, 1);
    Scribble();
    const std::uint32_t size = ImageSize(0, 0, 511, 383);
    std::vector<std::uint8_t> block(size, 0xEE);
    SetViewPort(512, 384, 1023, 767, true); // a quarter, as a pull-down window
    GetImage(0, 0, 511, 383, block.data());
    SetViewPort(0, 0, 1023, 767, true);
    PutImage(0, 0, block.data(), CopyPut);
    for (int y = 0; y < 384; y += 7)
        for (int x = 0; x < 512; x += 5)
            ASSERT_EQ(GetPixel(x, y), GetPixel(x + 512, y + 384)) << x << "," << y;
    // Putting it back where it came from changes nothing.
    PutImage(512, 384, block.data(), CopyPut);
    std::vector<std::uint8_t> again(size);
    GetImage(512, 384, 1023, 767, again.data());
    EXPECT_EQ(again, block);

    Scribble();
    const auto scribbled = ScreenPixels();
    PutImage(100, 50, block.data(), XorPut);
    EXPECT_NE(ScreenPixels(), scribbled);
    PutImage(100, 50, block.data(), XorPut);
    EXPECT_EQ(ScreenPixels(), scribbled);
}

TEST(RasterImages, PutIsClippedToTheViewportAndCaptureOffScreenReadsZero) {
    EnterMode(VGA, 2);
    SetFillStyle(SolidFill, 5);
    Bar(0, 0, 15, 15);
    std::vector<std::uint8_t> sprite(ImageSize(0, 0, 15, 15));
    GetImage(0, 0, 15, 15, sprite.data());
    EXPECT_EQ(sprite[0], 15);
    EXPECT_EQ(sprite[2], 15);
    ClearDevice();
    SetViewPort(100, 100, 199, 199, true);
    for (const auto& [x, y] : {std::pair{-8, -8}, {92, 92}, {-8, 92}, {92, -8}, {40, -30}}) {
        PutImage(x, y, sprite.data(), XorPut);
        PutImage(x, y, sprite.data(), XorPut);
    }
    EXPECT_TRUE(LitBox().empty());
    PutImage(-8, -8, sprite.data(), CopyPut);
    PutImage(92, 92, sprite.data(), CopyPut);
    const Box b = LitBox();
    EXPECT_EQ(b.X1, 100);
    EXPECT_EQ(b.Y1, 100);
    EXPECT_EQ(b.X2, 199);
    EXPECT_EQ(b.Y2, 199);
    EXPECT_EQ(GetPixel(7, 7), 5);
    EXPECT_EQ(GetPixel(8, 8), 0);

    // A capture hanging off the screen's corner: the part off it reads 0.
    SetViewPort(0, 0, 639, 479, true);
    SetFillStyle(SolidFill, 3);
    Bar(636, 476, 639, 479);
    std::vector<std::uint8_t> corner(ImageSize(0, 0, 7, 7));
    GetImage(636, 476, 643, 483, corner.data());
    EXPECT_EQ(corner[4 + 0], 3);
    EXPECT_EQ(corner[4 + 3 * 8 + 3], 3);
    EXPECT_EQ(corner[4 + 3 * 8 + 4], 0);
    EXPECT_EQ(corner[4 + 7 * 8 + 7], 0);
}

} // namespace
