// Shared by the raster tests: a headless back-end, the raster layer from its
// start-up, and a graphics mode; plus small readers of the framebuffer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graph.h"
#include "platform/platform.h"
#include "tests/support/adapter_modes.h"
#include "tests/support/frame_pixels.h"

inline void EnterMode(int driver, int mode) {
    ASSERT_TRUE(StartHeadless(""));
    StartGraph();
    std::int16_t d = static_cast<std::int16_t>(driver), m = static_cast<std::int16_t>(mode);
    InitGraph(d, m, "");
    ASSERT_EQ(GraphResult(), grOk);
}

// Bounding box of the pixels that are not colour 0; empty() when none are.
struct Box {
    int X1 = 1 << 30, Y1 = 1 << 30, X2 = -1, Y2 = -1;
    bool empty() const { return X2 < 0; }
};
inline Box LitBox() {
    const FrameView f = CurrentFrame();
    Box b;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.pixels[static_cast<std::size_t>(y) * f.width + x] != 0) {
                b.X1 = std::min(b.X1, x);
                b.Y1 = std::min(b.Y1, y);
                b.X2 = std::max(b.X2, x);
                b.Y2 = std::max(b.Y2, y);
            }
    return b;
}

// Fills the screen with a fixed pseudo-random pattern of every colour.
inline void Scribble() {
    const FrameView f = CurrentFrame();
    std::uint32_t s = 12345;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            s = s * 1103515245u + 12345u;
            PutPixel(x, y, static_cast<int>(s >> 16) & GetMaxColor());
        }
}
