// The character-cell metrics and the frame of the screen layout, which every
// panel operation uses. Graphics start-up (ui/graphics_startup) computes them
// and owns the storage; panels and the block stack only read them here, so
// that they need not see the start-up.
#pragma once

#include <cstdint>

struct CellMetricsState {
    std::int16_t CellWidth;  // W
    std::int16_t CellHeight; // H
    std::int16_t CellMargin; // m: inset of text from a panel's top and left
    std::int16_t FrameGapX;  // gx
    std::int16_t FrameGapY;  // gy
    std::int16_t DividerX;
    std::int16_t DividerY;
    void* CursorImage; // one cell's image, for the editor's cursor
};

// The metrics part of the graphics start-up's state (Graphics).
extern CellMetricsState& CellMetrics;
