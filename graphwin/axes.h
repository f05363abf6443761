// Axes, tick marks, grid dots and axis letters of the current graph window,
// and the one text primitive that places a short text at a world point on an
// erased background (axis letters and overlay texts). Plotting clears and
// redraws a window without axes before it draws; the dispatcher does it for
// Ctrl-E.
#pragma once

#include <cstdint>
#include <string>

#include "common/message_codes.h"
#include "common/types.h"

// Index range of the tick positions of the current window: a tick sits at
// n * TickUnits for n from first to last. Set by DrawAxes.
struct TickRangeRec {
    std::int32_t XFirst;
    std::int32_t XLast;
    std::int32_t YFirst;
    std::int32_t YLast;
};

struct AxesState {
    TickRangeRec TickRange;
    std::int16_t LabelSize; // character size of DrawTextAtPoint texts, 1 or 2
};

extern AxesState Axes;

// LabelSize 1, TickRange empty; part of the graph window unit's start-up.
void AxesStartUp();
// Alt-B and the overlay editor: LabelSize := 3 - LabelSize.
void ToggleLabelSize();

// Axes in TitleColour, then ticks and/or dots as the window's Marks say, and
// the letters when LabelsOn. Enlarges the tick units tenfold while more than
// 60 spacings would show (posting message 7 each time); a bound whose tick
// index does not fit 32 bits posts 38 and leaves out ticks and dots. The
// window's panel must be selected. Marks the panel's axes as drawn.
void DrawAxes();
void DrawTicks();
void DrawGridDots();
void DrawAxisLetters();
// Recomputes the current window, opens (clears) its panel and draws the axes.
void ClearAndRedrawAxes();
// text with its reference point at p (h: 0 left, 1 centre, 2 right; v: 0
// bottom, 1 centre, 2 top) at LabelSize on a box of colour 0; left out
// entirely when the box would cross the panel edge.
void DrawTextAtPoint(const std::string& text, const WorldPoint& p, int colour, int h, int v);
