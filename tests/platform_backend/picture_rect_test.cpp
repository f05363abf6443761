// The picture's rectangle in the window for a table of window and screen
// sizes: the largest 4:3 rectangle that fits, centred; with --scale the
// largest whole multiple; the whole factor of the sharp step; the size a
// window opens at on a desktop.
#include <gtest/gtest.h>

#include "platform/picture_rect.h"

namespace {

TEST(PictureRectTest, TheLargestFourByThreeRectangleCentredOrTheLargestWholeMultiple) {
    const struct {
        int outW, outH, frameWidth, wholeScale;
        PictureRect want;
    } cases[] = {
        {640, 480, 640, 0, {0, 0, 640, 480}},
        {1024, 768, 640, 0, {0, 0, 1024, 768}},   // a projector: fills it
        {1366, 768, 640, 0, {171, 0, 1024, 768}}, // wide: bars left and right
        {1920, 1080, 640, 0, {240, 0, 1440, 1080}},
        {1000, 1000, 640, 0, {0, 125, 1000, 750}}, // tall: bars above and below
        {641, 481, 640, 0, {0, 0, 640, 480}},      // odd pixels go to the far edge
        {643, 482, 640, 0, {1, 1, 640, 480}},
        {300, 200, 640, 0, {18, 1, 264, 198}}, // smaller than the mode: still 4:3
        {3, 2, 640, 0, {1, 1, 0, 0}},          // too small for any picture
        {0, 0, 640, 0, {0, 0, 0, 0}},
        {1366, 768, 320, 0, {171, 0, 1024, 768}}, // a 320-pixel mode fills the same
        // --scale: whole multiples of the mode's 4:3 picture only.
        {1366, 768, 640, 1, {363, 144, 640, 480}},
        {1920, 1080, 640, 1, {320, 60, 1280, 960}},
        {1366, 768, 320, 1, {203, 24, 960, 720}},
        {1024, 768, 640, 1, {192, 144, 640, 480}},
        {600, 400, 640, 1, {34, 0, 532, 399}}, // not even once: the 4:3 fit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outW << "x" << c.outH << " frame " << c.frameWidth
                                        << " scale " << c.wholeScale);
        const PictureRect r = FitPicture(c.outW, c.outH, c.frameWidth, c.wholeScale);
        EXPECT_EQ(r.X, c.want.X);
        EXPECT_EQ(r.Y, c.want.Y);
        EXPECT_EQ(r.W, c.want.W);
        EXPECT_EQ(r.H, c.want.H);
        // Always 4:3 and inside the output.
        EXPECT_EQ(r.W * 3, r.H * 4);
        EXPECT_GE(r.X, 0);
        EXPECT_GE(r.Y, 0);
        EXPECT_LE(r.X + r.W, c.outW);
        EXPECT_LE(r.Y + r.H, c.outH);
    }
}

TEST(PictureRectTest, TheSharpFactorIsTheNextWholeFactorAtOrAboveTheShownSize) {
    const struct {
        int shown, source, want;
    } cases[] = {
        {480, 480, 1},  {768, 480, 2}, {960, 480, 2}, {961, 480, 3}, {1080, 480, 3},
        {1024, 640, 2}, {768, 200, 4}, {300, 480, 1}, {100, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SharpFactor(c.shown, c.source), c.want) << c.shown << " from " << c.source;
        // The enlarged picture is never smaller than the shown one.
        if (c.source > 0 && c.shown > c.source) {
            EXPECT_GE(c.want * c.source, c.shown);
        }
    }
}

TEST(PictureRectTest, AWindowOpensAsLargeAsTheDesktopAllowsBelowATitleBar) {
    const struct {
        int usableW, usableH, frameWidth, wholeScale, wantW, wantH;
    } cases[] = {
        {1366, 768, 640, 0, 960, 720},
        {1024, 768, 640, 0, 960, 720},
        {1920, 1080, 640, 0, 1376, 1032},
        {640, 480, 640, 0, 640, 480}, // never below the mode's own picture
        {1920, 1080, 640, 2, 1280, 960},
        {1920, 1080, 320, 1, 320, 240},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        WindowSizeFor(c.usableW, c.usableH, c.frameWidth, c.wholeScale, w, h);
        EXPECT_EQ(w, c.wantW) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(h, c.wantH) << c.usableW << "x" << c.usableH;
    }
}

} // namespace
