// Probes of the graph panel for the construction suites: whether a curve was
// drawn through a world point, and the panel's pixels for comparisons.
#pragma once

#include <cstdint>
#include <vector>

#include "common/types.h"
#include "graphwin/world_window.h"
#include "platform/platform.h"
#include "tests/support/program_run.h"
#include "ui/panels.h"

// True when a pixel of colour lies within one pixel of where the current
// graph window shows world point p.
inline bool DrawnNear(const WorldPoint& p, int colour) {
    SelectPanel(Panels.CurrentWindow);
    const int sx = ScreenX(p.x), sy = ScreenY(p.y);
    const PixelRect r = Panels.Panel[Panels.CurrentWindow].Outer;
    const FrameView f = CurrentFrame();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = r.x1 + sx + dx, y = r.y1 + sy + dy;
            if (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2 &&
                f.pixels[y * f.width + x] == colour)
                return true;
        }
    return false;
}

inline std::vector<std::uint8_t> GraphPanelPixels() {
    const PixelRect r = Panels.Panel[GraphPanelNumber].Outer;
    const FrameView f = CurrentFrame();
    std::vector<std::uint8_t> pixels;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) pixels.push_back(f.pixels[y * f.width + x]);
    return pixels;
}
