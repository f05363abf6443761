// World windows, the world-to-pixel mapping and the world drawing primitives.
// Plotting, axes, the window commands, the cursor and overlay texts call
// these; the state is Graph, with the current window's panel selected as the
// viewport by RecomputeWindow.
#include "graphwin/world_window.h"

#include <cmath>
#include <cstdlib>

#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "graphwin/axes.h"
#include "graphwin/pull_down.h"
#include "graphwin/window_contents.h"
#include "platform/graph.h"
#include "ui/graphics_startup.h"
#include "ui/panels.h"

GraphWindowState Graph{};

GraphWindowRec& CurrentGraphWindow() {
    return Graph.GraphWindow[Panels.CurrentWindow];
}

void WorldWindowStartUp() {
    for (GraphWindowRec& w : Graph.GraphWindow) {
        w = GraphWindowRec{Origin, 5.0L, 0.0L, 1.0L, {1.0L, 1.0L}, Ticks, "XYZ", 20.0L};
    }
    Graph.WindowBounds = WindowBoundsRec{0.0L, 0.0L, 0.0L, 0.0L};
    Graph.PlotStep = 0.0L;
    Graph.LabelsOn = 0;
    Graph.PlotDensity = 1.0L;
    Graph.CursorPoint = Origin;
    Graph.CursorHalfWidth = 0;
    Graph.CursorHalfHeight = 0;
    for (auto& b : Graph.HollowBoxImage) b = 0;
    for (auto& b : Graph.FilledBoxImage) b = 0;
    Panels.CurrentWindow = FirstWindow;
    PullDownStartUp();
    AxesStartUp();
}

void RecomputeWindow() {
    SelectPanel(Panels.CurrentWindow);
    GraphWindowRec& w = CurrentGraphWindow();
    const Real width = Panels.Width;
    const Real height = Panels.Height;
    w.HalfHeight = height * w.Stretch * w.HalfWidth / width;
    Graph.WindowBounds.XMin = w.ViewCentre.x - w.HalfWidth;
    Graph.WindowBounds.XMax = w.ViewCentre.x + w.HalfWidth;
    Graph.WindowBounds.YMin = w.ViewCentre.y - w.HalfHeight;
    Graph.WindowBounds.YMax = w.ViewCentre.y + w.HalfHeight;
    Graph.PlotStep = (2.0L * w.HalfWidth) / (width * Graph.PlotDensity);
}

void SetWindowFromBounds() {
    GraphWindowRec& w = CurrentGraphWindow();
    const WindowBoundsRec& b = Graph.WindowBounds;
    const Real width = Panels.Panel[Panels.CurrentWindow].Width;
    const Real height = Panels.Panel[Panels.CurrentWindow].Height;
    w.ViewCentre.x = (b.XMin + b.XMax) * 0.5L;
    w.ViewCentre.y = (b.YMax + b.YMin) * 0.5L;
    w.HalfWidth = (b.XMax - b.XMin) * 0.5L;
    w.Stretch = ((b.YMax - b.YMin) * width) / ((b.XMax - b.XMin) * height);
    RecomputeWindow();
}

// Rounds t (already in pixels) to the nearest pixel, a half to the even
// neighbour, within -1 .. extent + 1. A NaN (from a non-finite window or
// point) counts as off the low edge so that no undefined conversion happens.
static std::int16_t ClampToPixel(Real t, int extent) {
    if (!(t >= 0.0L)) return -1;
    if (t > extent) return static_cast<std::int16_t>(extent + 1);
    return static_cast<std::int16_t>(std::lrint(t)); // rounds to nearest, as nearbyint
}

std::int16_t ScreenX(Real x) {
    const Real t =
        (x - Graph.WindowBounds.XMin) * 0.5L * Panels.Width / CurrentGraphWindow().HalfWidth;
    return ClampToPixel(t, Panels.Width);
}

std::int16_t ScreenY(Real y) {
    const Real t =
        (Graph.WindowBounds.YMax - y) * 0.5L * Panels.Height / CurrentGraphWindow().HalfHeight;
    return ClampToPixel(t, Panels.Height);
}

bool IsInsideWindow(const WorldPoint& p) {
    const GraphWindowRec& w = CurrentGraphWindow();
    return std::fabs(p.x - w.ViewCentre.x) < w.HalfWidth &&
           std::fabs(p.y - w.ViewCentre.y) < w.HalfHeight;
}

void DrawWorldSegment(const WorldPoint& a, const WorldPoint& b) {
    Line(ScreenX(a.x), ScreenY(a.y), ScreenX(b.x), ScreenY(b.y));
}

void DrawWorldPoint(const WorldPoint& p) {
    PutPixel(ScreenX(p.x), ScreenY(p.y), ColourRoles.CurveColour);
}

void DrawWorldRectangle(const WorldPoint& a, const WorldPoint& b) {
    const WorldPoint ab{b.x, a.y};
    const WorldPoint ba{a.x, b.y};
    DrawWorldSegment(a, ab);
    DrawWorldSegment(ab, b);
    DrawWorldSegment(b, ba);
    DrawWorldSegment(ba, a);
}

void XorSpriteAt(const WorldPoint& p, const std::uint8_t* image) {
    PutImage(ScreenX(p.x) - Graph.CursorHalfWidth, ScreenY(p.y) - Graph.CursorHalfHeight, image,
             XorPut);
}

void MoveByCursorKey(KeyCode key, WorldPoint& p) {
    GraphWindowRec& w = CurrentGraphWindow();
    const Real s = w.CursorStep * Graph.PlotStep * Graph.PlotDensity;
    const int fx = 1 - std::abs(key % 4 - 1);
    const int fy = 1 - (key - (KeyHome - 1)) / 4;
    const Real dx = fx * s;
    const Real dy = fy * s * w.Stretch / Graphics.DefaultStretch;
    if (key == KeyIns) {
        w.CursorStep = 20.0L / w.CursorStep;
    } else if (key == KeyDel) {
        p = w.ViewCentre;
    } else if (key >= KeyHome && key <= KeyPgDn) {
        p.x += dx;
        p.y += dy;
    }
}

void ShowXYLabels() {
    WriteMenuText("@X =");
    WriteMenuText("@Y =");
}

void CreateCursorSprites() {
    Graph.CursorHalfWidth = static_cast<std::int16_t>(GetMaxX() / 160 + 1);
    Graph.CursorHalfHeight = static_cast<std::int16_t>(GetMaxY() / 50 - 1);
    const int w2 = 2 * Graph.CursorHalfWidth;
    const int h2 = 2 * Graph.CursorHalfHeight;
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    const bool fits = ImageSize(0, 0, w2, h2) <= SpriteBytes;
    SetColor(ColourRoles.TextColour);
    Rectangle(0, 0, w2, h2);
    if (fits) GetImage(0, 0, w2, h2, Graph.HollowBoxImage);
    SetFillStyle(SolidFill, ColourRoles.TextColour);
    Bar(0, 0, w2, h2);
    if (fits) GetImage(0, 0, w2, h2, Graph.FilledBoxImage);
    ClearDevice();
}

void SetWindowDefaults() {
    for (int n = LastWindow; n >= FirstWindow; --n) {
        GraphWindowRec& w = Graph.GraphWindow[n];
        w.ViewCentre = Origin;
        w.HalfWidth = 5.0L;
        w.Stretch = Graphics.DefaultStretch;
        Panels.CurrentWindow = static_cast<std::uint8_t>(n);
        RecomputeWindow();
        w.Marks = Ticks;
        w.TickUnits[0] = 1.0L;
        w.TickUnits[1] = 1.0L;
        w.CursorStep = 20.0L;
        w.AxisNames = "XYZ";
        ForgetWindowContents(n);
    }
}
