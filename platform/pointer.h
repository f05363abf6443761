// The pointer's left button. The program's screens say where a click means a
// key (AddClickTarget, in the current viewport's pixels, as they write a hot
// letter); a target lives until something is painted over it (every fill,
// clear and restored block forgets the targets whose middle it covers). The
// back-ends turn
// a press at a screen pixel into key bytes with ClickBytes: the bytes of
// the newest target under it, else the click key (0 then ClickScan, see
// common/pc_keys.h) with the pixel kept for whoever reads that key.
#pragma once

#include <vector>

struct ClickTarget {
    int X1, Y1, X2, Y2; // screen pixels, inclusive
    int Code;           // a PC code (common/pc_keys.h)
};

struct PointerState {
    std::vector<ClickTarget> Targets; // oldest first
    int ClickX, ClickY;               // the last click that hit no target; -1 before one
};

extern PointerState Pointer;

// Forgets every target and click; StartPlatform and every mode change call it.
void PointerStartUp();

// A click on the rectangle x1..x2, y1..y2 of the current viewport (clipped to
// it when clipping is on) gives code. Does nothing when no graphics mode is on.
void AddClickTarget(int x1, int y1, int x2, int y2, int code);

// The raster layer painted screen pixels x1..x2, y1..y2: the targets whose
// middle pixel lies there are gone.
void ForgetClickTargets(long long x1, long long y1, long long x2, long long y2);

// The key bytes of a left press at screen pixel (x, y); empty when the pixel
// is off the screen.
std::vector<int> ClickBytes(int x, int y);

// The screen pixel of the last click that hit no target; false before one.
bool LastClick(int& x, int& y);
