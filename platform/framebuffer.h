// Inside the platform layer only: the framebuffer that the raster layer draws
// into and the back-ends show. Colour indices are kept (XOR works on them);
// the palette is looked up only when a back-end presents or writes a PNG.
#pragma once

#include <cstdint>
#include <vector>

struct FrameBufferState {
    int Width; // pixels; 640x400 in text mode
    int Height;
    bool TextMode;                    // after CloseGraph, before InitGraph
    std::vector<std::uint8_t> Pixels; // Width * Height colour indices
    std::uint32_t Rgb[256];           // 0xRRGGBB shown for each colour index now
    bool Dirty;                       // pixels or palette changed since the last present
    int Driver;                       // current adapter and mode (0, 0 in text mode)
    int Mode;
};

extern FrameBufferState Frame;

// Set by the raster layer after every change; the back-end presents (at most
// once per display refresh) and always before a key wait or Delay returns.
inline void MarkFrameDirty() {
    Frame.Dirty = true;
}
