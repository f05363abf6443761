// The framebuffer's colour indices as tests read them, for the suites of
// every layer (header only: the raster suites link the platform alone).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

// The whole frame, row-major: a copy to compare before and after.
inline std::vector<std::uint8_t> ScreenPixels() {
    const FrameView f = CurrentFrame();
    return {f.pixels,
            f.pixels + static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height)};
}

// The colour index of screen pixel (x, y).
inline int ScreenPixel(int x, int y) {
    const FrameView f = CurrentFrame();
    return f.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.width) +
                    static_cast<std::size_t>(x)];
}
