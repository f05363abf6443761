// Axes, ticks, grid dots, axis letters and texts at world points. Called by
// plotting before it draws into a window without axes, by the dispatcher for
// Ctrl-E, after the help viewer and a window change, and by overlay texts.
#include "graphwin/axes.h"

#include <cmath>
#include <cstdint>

#include "common/colour_roles.h"
#include "common/message.h"
#include "graphwin/window_contents.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/text_layer.h"
#include "ui/messages.h"
#include "ui/panels.h"

AxesState Axes{};

void AxesStartUp() {
    Axes.TickRange = TickRangeRec{0, 0, 0, 0};
    Axes.LabelSize = 1;
}

void ToggleLabelSize() {
    Axes.LabelSize = static_cast<std::int16_t>(3 - Axes.LabelSize);
}

// The tick index of bound b for units u, truncated towards zero; false (and
// message 38) when it does not fit 32 bits. A NaN index counts as too large.
static bool TickIndex(Real b, Real u, std::int32_t& entry) {
    const Real q = b / u;
    if (!(std::fabs(q) <= 2147483647.0L)) {
        PostMessage(MsgOverflow);
        return false;
    }
    entry = static_cast<std::int32_t>(q);
    return true;
}

void DrawAxes() {
    GraphWindowRec& w = CurrentGraphWindow();
    const WindowBoundsRec& b = Graph.WindowBounds;
    SetColor(ColourRoles.TitleColour);
    Real e = 0.001L * w.HalfWidth;
    DrawWorldSegment(WorldPoint{b.XMin + e, 0.0L}, WorldPoint{b.XMax - e, 0.0L});
    e = 0.001L * w.HalfHeight;
    DrawWorldSegment(WorldPoint{0.0L, b.YMin + e}, WorldPoint{0.0L, b.YMax - e});

    bool overflow = false;
    for (int axis = 0; axis < 2; ++axis) {
        const Real half = axis == 0 ? w.HalfWidth : w.HalfHeight;
        Real& u = w.TickUnits[axis];
        Real r = 2.0L * half / u;
        // An infinite ratio (zero units or an infinite window) would never
        // shrink; its bounds then overflow below instead.
        while (r > 60.0L && std::isfinite(r)) {
            PostMessage(MsgTicksChanged);
            u = u * 10.0L;
            r = r * 0.1L;
        }
        const Real low = axis == 0 ? b.XMin : b.YMin;
        const Real high = axis == 0 ? b.XMax : b.YMax;
        std::int32_t& first = axis == 0 ? Axes.TickRange.XFirst : Axes.TickRange.YFirst;
        std::int32_t& last = axis == 0 ? Axes.TickRange.XLast : Axes.TickRange.YLast;
        if (!TickIndex(low, u, first)) overflow = true;
        if (!TickIndex(high, u, last)) overflow = true;
    }
    // Only ranges computed in this call are used: a later "ticks changed"
    // may have replaced the overflow message, and stale ranges could be wide.
    if (!overflow) {
        if (w.Marks == Ticks || w.Marks == Both) DrawTicks();
        if (w.Marks == Dots || w.Marks == Both) DrawGridDots();
    }
    if (Graph.LabelsOn == 1) DrawAxisLetters();
    SetColor(ColourRoles.TextColour);
    Panels.Panel[Panels.CurrentWindow].AxesDrawn = true;
}

void DrawTicks() {
    const GraphWindowRec& w = CurrentGraphWindow();
    const TickRangeRec& t = Axes.TickRange;
    Real len = 0.02L * w.HalfHeight;
    for (std::int64_t n = t.XFirst; n <= t.XLast; ++n) {
        if (n == 0) continue;
        const Real x = n * w.TickUnits[0];
        DrawWorldSegment(WorldPoint{x, len}, WorldPoint{x, -len});
    }
    len = 0.02L * w.HalfWidth;
    for (std::int64_t n = t.YFirst; n <= t.YLast; ++n) {
        if (n == 0) continue;
        const Real y = n * w.TickUnits[1];
        DrawWorldSegment(WorldPoint{len, y}, WorldPoint{-len, y});
    }
}

void DrawGridDots() {
    const GraphWindowRec& w = CurrentGraphWindow();
    const TickRangeRec& t = Axes.TickRange;
    for (std::int64_t n = t.XFirst; n <= t.XLast; ++n) {
        if (n == 0) continue;
        const std::int16_t sx = ScreenX(n * w.TickUnits[0]);
        for (std::int64_t m = t.YFirst; m <= t.YLast; ++m) {
            if (m == 0) continue;
            PutPixel(sx, ScreenY(m * w.TickUnits[1]), ColourRoles.TitleColour);
        }
    }
}

void DrawAxisLetters() {
    SelectPanel(Panels.CurrentWindow);
    const GraphWindowRec& w = CurrentGraphWindow();
    const std::string& names = w.AxisNames;
    const std::string xName = names.size() > 0 ? names.substr(0, 1) : "";
    const std::string yName = names.size() > 1 ? names.substr(1, 1) : "";
    SetTextAttribute(TextLabel); // the screen's text channel leaves the axis names out
    DrawTextAtPoint(xName, WorldPoint{w.ViewCentre.x + 0.9L * w.HalfWidth, 0.0L},
                    ColourRoles.TextColour, 1, 1);
    DrawTextAtPoint(yName, WorldPoint{0.0L, w.ViewCentre.y + 0.9L * w.HalfHeight},
                    ColourRoles.TextColour, 1, 1);
    SetTextAttribute(TextPlain);
}

void ClearAndRedrawAxes() {
    RecomputeWindow();
    OpenPanel(Panels.CurrentWindow);
    ForgetWindowContents(Panels.CurrentWindow);
    DrawAxes();
}

void DrawTextAtPoint(const std::string& text, const WorldPoint& p, int colour, int h, int v) {
    SetTextStyle(0, 0, Axes.LabelSize);
    const int hw = TextWidth(text) / 2 + 1;
    const int hh = TextHeight(text) / 2 + 1;
    const int sx = ScreenX(p.x);
    const int sy = ScreenY(p.y);
    const int x1 = sx - h * hw;
    const int y1 = sy - (2 - v) * hh - 1;
    const int x2 = x1 + 2 * hw;
    const int y2 = y1 + 2 * hh;
    if (x1 >= 0 && y1 >= 0 && x2 <= Panels.Width && y2 <= Panels.Height) {
        SetFillStyle(SolidFill, 0);
        Bar(x1, y1, x2, y2);
        SetColor(colour);
        SetTextJustify(h, v);
        OutTextXY(sx, sy, text);
        SetTextJustify(LeftText, TopText);
        RecordText(text, p, colour, h, v, Axes.LabelSize);
    }
    SetTextStyle(0, 0, 1);
}
