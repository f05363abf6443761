// Click targets and the last click (pointer.h). The raster layer forgets
// targets as it paints; the SDL back-end and the key script's click: tokens
// ask ClickBytes what a press means.
#include "platform/pointer.h"

#include <algorithm>

#include "common/pc_keys.h"
#include "platform/framebuffer.h"
#include "platform/graph.h"
#include "platform/raster.h"

PointerState Pointer{{}, -1, -1};

void PointerStartUp() {
    Pointer.Targets.clear();
    Pointer.ClickX = -1;
    Pointer.ClickY = -1;
}

void AddClickTarget(int x1, int y1, int x2, int y2, int code) {
    if (Frame.TextMode) return;
    long long ax1 = static_cast<long long>(std::min(x1, x2)) + Raster.ViewX1;
    long long ay1 = static_cast<long long>(std::min(y1, y2)) + Raster.ViewY1;
    long long ax2 = static_cast<long long>(std::max(x1, x2)) + Raster.ViewX1;
    long long ay2 = static_cast<long long>(std::max(y1, y2)) + Raster.ViewY1;
    const ClipBox c = CurrentClip();
    ax1 = std::max<long long>(ax1, c.X1);
    ay1 = std::max<long long>(ay1, c.Y1);
    ax2 = std::min<long long>(ax2, c.X2);
    ay2 = std::min<long long>(ay2, c.Y2);
    if (ax1 > ax2 || ay1 > ay2) return;
    // A target written again in the same place replaces the old one.
    std::erase_if(Pointer.Targets, [&](const ClickTarget& t) {
        return t.X1 == ax1 && t.Y1 == ay1 && t.X2 == ax2 && t.Y2 == ay2;
    });
    Pointer.Targets.push_back({static_cast<int>(ax1), static_cast<int>(ay1), static_cast<int>(ax2),
                               static_cast<int>(ay2), code});
}

void ForgetClickTargets(long long x1, long long y1, long long x2, long long y2) {
    if (Pointer.Targets.empty()) return;
    // The middle decides: a neighbour's fill that reaches over a cell's
    // margin leaves the word clickable, a clear of its panel does not.
    std::erase_if(Pointer.Targets, [&](const ClickTarget& t) {
        const long long cx = (static_cast<long long>(t.X1) + t.X2) / 2;
        const long long cy = (static_cast<long long>(t.Y1) + t.Y2) / 2;
        return cx >= x1 && cx <= x2 && cy >= y1 && cy <= y2;
    });
}

std::vector<int> ClickBytes(int x, int y) {
    if (Frame.TextMode || x < 0 || y < 0 || x >= Frame.Width || y >= Frame.Height) return {};
    for (auto t = Pointer.Targets.rbegin(); t != Pointer.Targets.rend(); ++t)
        if (x >= t->X1 && x <= t->X2 && y >= t->Y1 && y <= t->Y2) return CodeBytes(t->Code);
    Pointer.ClickX = x;
    Pointer.ClickY = y;
    return CodeBytes(Scan(ClickScan));
}

bool LastClick(int& x, int& y) {
    if (Pointer.ClickX < 0) return false;
    x = Pointer.ClickX;
    y = Pointer.ClickY;
    return true;
}
