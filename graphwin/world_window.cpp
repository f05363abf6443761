// World windows, the world-to-pixel mapping and the world drawing primitives.
// Plotting, axes, the window commands, the cursor and overlay texts call
// these; the state is Graph, with the current window's panel selected as the
// viewport by RecomputeWindow.
#include "graphwin/world_window.h"

#include <cmath>
#include <cstdlib>

#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "graphwin/window_contents.h"
#include "platform/graph.h"
#include "platform/pointer.h"
#include "ui/graphics_startup.h"
#include "ui/panels.h"

// Converts between a window's world rectangle and its panel's pixels, and draws and moves cursors
// through that mapping. A window record holds centre, half width and stretch; RecomputeWindow
// selects the panel and derives half height, bounds and plot step from them. CurrentPixelMap then
// combines these with the selected panel's size, and the drawing functions go through it. After a
// change of a window parameter or of the current window, RecomputeWindow must therefore run before
// anything is drawn.
GraphWindowState Graph{};

GraphWindowRec& CurrentGraphWindow() {
    return Graph.GraphWindow[Panels.CurrentWindow];
}

void WorldWindowStartUp() {
    for (GraphWindowRec& w : Graph.GraphWindow) {
        // HalfHeight starts at 0, which CurrentPixelMap would divide by; the window can be mapped
        // only after RecomputeWindow.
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
}

void RecomputeWindow() {
    SelectPanel(Panels.CurrentWindow);
    GraphWindowRec& w = CurrentGraphWindow();
    const Real width = Panels.Width;
    const Real height = Panels.Height;
    // On a panel of 400 by 300 pixels, HalfWidth 5 and Stretch 1 give 300 * 1 * 5 / 400 = 3.75.
    w.HalfHeight = height * w.Stretch * w.HalfWidth / width;
    Graph.WindowBounds.XMin = w.ViewCentre.x - w.HalfWidth;
    Graph.WindowBounds.XMax = w.ViewCentre.x + w.HalfWidth;
    Graph.WindowBounds.YMin = w.ViewCentre.y - w.HalfHeight;
    Graph.WindowBounds.YMax = w.ViewCentre.y + w.HalfHeight;
    // With HalfWidth 5, 400 pixels and density 2 the step is 10 / 800 = 0.0125, two samples per
    // column.
    Graph.PlotStep = (2.0L * w.HalfWidth) / (width * Graph.PlotDensity);
}

void SetWindowFromBounds() {
    GraphWindowRec& w = CurrentGraphWindow();
    const WindowBoundsRec& b = Graph.WindowBounds;
    // Read from the panel's own record, because the panel is not selected until RecomputeWindow
    // runs below.
    const Real width = Panels.Panel[Panels.CurrentWindow].Width;
    const Real height = Panels.Panel[Panels.CurrentWindow].Height;
    w.ViewCentre.x = (b.XMin + b.XMax) * 0.5L;
    w.ViewCentre.y = (b.YMax + b.YMin) * 0.5L;
    w.HalfWidth = (b.XMax - b.XMin) * 0.5L;
    // The inverse of the HalfHeight formula. Bounds 8 wide and 3 high on 400 by 300 pixels give 3
    // * 400 / (8 * 300) = 0.5, from which RecomputeWindow gets back HalfHeight 1.5. The bounds
    // must have a width, as it is a divisor.
    w.Stretch = ((b.YMax - b.YMin) * width) / ((b.XMax - b.XMin) * height);
    RecomputeWindow();
}

PixelMap CurrentPixelMap() {
    const GraphWindowRec& w = CurrentGraphWindow();
    PixelMap m;
    m.Centre = w.ViewCentre;
    m.HalfWidth = w.HalfWidth;
    m.HalfHeight = w.HalfHeight;
    m.XMin = Graph.WindowBounds.XMin;
    m.YMax = Graph.WindowBounds.YMax;
    m.Width = Panels.Width;
    m.Height = Panels.Height;
    // Panels.Width is the selected panel's, so the current window's panel must be selected here.
    // The map is a copy and goes stale when the window changes.
    m.PixelWidth = 2.0L * w.HalfWidth / Panels.Width;
    m.PixelHeight = 2.0L * w.HalfHeight / Panels.Height;
    m.InvHalfWidth = 1.0L / w.HalfWidth;
    m.InvHalfHeight = 1.0L / w.HalfHeight;
    return m;
}

namespace {

// Rounds t (already in pixels) to the nearest pixel, a half to the even
// neighbour, within -1 .. extent + 1. A NaN (from a non-finite window or
// point) counts as off the low edge so that no undefined conversion happens.
std::int16_t ClampToPixel(Real t, Real extent) {
    // Written as a negation so that a NaN, which fails every comparison, also takes this exit.
    if (!(t >= 0.0L)) return -1;
    if (t > extent) return static_cast<std::int16_t>(extent + 1);
    return static_cast<std::int16_t>(std::lrint(t)); // rounds to nearest, as nearbyint
}

// The pixel of fast, the product with the reciprocal of the half extent,
// where that certainly rounds as the quotient would (they differ by under
// 1e-16 pixel): well inside the panel and not within 2^-40 of a half.
bool Certain(Real fast, Real extent, std::int16_t& pixel) {
    if (!(fast > 0x1p-20L && fast < extent - 0x1p-20L)) return false;
    const long r = std::lrint(fast);
    // A product of exactly 12.5 is 0.5 from its rounded value and is refused; the caller then
    // divides to settle the tie. pixel is set only on true.
    if (!(std::fabs(fast - static_cast<Real>(r)) < 0.5L - 0x1p-40L)) return false;
    pixel = static_cast<std::int16_t>(r);
    return true;
}

} // namespace

std::int16_t PixelMap::X(Real x) const {
    std::int16_t pixel;
    // Tries the cheaper multiplication first. With XMin -5, HalfWidth 5 and Width 400, x = 0 gives
    // 5 * 0.5 * 400 / 5 = column 200.
    if (Certain((x - XMin) * 0.5L * Width * InvHalfWidth, Width, pixel)) return pixel;
    return ClampToPixel((x - XMin) * 0.5L * Width / HalfWidth, Width);
}

std::int16_t PixelMap::Y(Real y) const {
    std::int16_t pixel;
    if (Certain((YMax - y) * 0.5L * Height * InvHalfHeight, Height, pixel)) return pixel;
    return ClampToPixel((YMax - y) * 0.5L * Height / HalfHeight, Height);
}

void PixelMap::BlockBox(int px1, int px2, int py1, int py2, Real& x1, Real& x2, Real& y1,
                        Real& y2) const {
    x1 = XMin + (px1 - 0.5L) * PixelWidth;
    x2 = XMin + (px2 + 0.5L) * PixelWidth;
    // Rows count downwards, so the first row py1 gives the upper edge y2 and the last row py2 the
    // lower edge y1.
    y2 = YMax - (py1 - 0.5L) * PixelHeight;
    y1 = YMax - (py2 + 0.5L) * PixelHeight;
}

std::int16_t ScreenX(Real x) {
    return CurrentPixelMap().X(x);
}

std::int16_t ScreenY(Real y) {
    return CurrentPixelMap().Y(y);
}

bool IsInsideWindow(const WorldPoint& p) {
    return CurrentPixelMap().Inside(p);
}

void DrawWorldSegment(const WorldPoint& a, const WorldPoint& b) {
    const PixelMap m = CurrentPixelMap();
    Line(m.X(a.x), m.Y(a.y), m.X(b.x), m.Y(b.y));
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
    // PlotDensity cancels the divisor inside PlotStep, leaving CursorStep pixels in world units:
    // 20 pixels of 0.025 make 0.5. This holds only if RecomputeWindow has run since the density
    // changed.
    const Real s = w.CursorStep * Graph.PlotStep * Graph.PlotDensity;
    // The key code modulo 4 gives the column: remainder 3 moves left, 1 right, 0 and 2 not
    // sideways.
    const int fx = 1 - std::abs(key % 4 - 1);
    // Integer division gives the row: the first three codes from KeyHome move up, the next four
    // stay level, those after them move down.
    const int fy = 1 - (key - (KeyHome - 1)) / 4;
    const Real dx = fx * s;
    // At the default stretch both axes step the same world distance; at twice that stretch the
    // vertical step doubles.
    const Real dy = fy * s * w.Stretch / Graphics.DefaultStretch;
    if (key == KeyIns) {
        // Swaps the two step sizes: 20 / 20 = 1 and 20 / 1 = 20.
        w.CursorStep = 20.0L / w.CursorStep;
    } else if (key == KeyDel) {
        p = w.ViewCentre;
    } else if (key >= KeyHome && key <= KeyPgDn) {
        p.x += dx;
        p.y += dy;
    }
}

bool ClickedWorldPoint(WorldPoint& at) {
    int x = 0, y = 0;
    if (!LastClick(x, y)) return false;
    // The graph panel's pixels count from its outer rectangle, its viewport.
    const PanelRec& panel = Panels.Panel[Panels.CurrentWindow];
    const int px = x - panel.Outer.x1;
    const int py = y - panel.Outer.y1;
    if (px < 0 || py < 0 || px > panel.Width || py > panel.Height) return false;
    const GraphWindowRec& w = CurrentGraphWindow();
    // Uses the panel's record instead of CurrentPixelMap, so the result does not depend on which
    // panel is selected.
    const Real pixelWidth = 2.0L * w.HalfWidth / panel.Width;
    const Real pixelHeight = 2.0L * w.HalfHeight / panel.Height;
    at = {Graph.WindowBounds.XMin + px * pixelWidth, Graph.WindowBounds.YMax - py * pixelHeight};
    // at has already been overwritten when this returns false, so callers must not use it then.
    return std::isfinite(at.x) && std::isfinite(at.y);
}

bool MoveToClick(WorldPoint& p) {
    WorldPoint at;
    if (!ClickedWorldPoint(at)) return false;
    // The whole steps of MoveByCursorKey that come nearest, along each axis.
    const GraphWindowRec& w = CurrentGraphWindow();
    const Real sx = w.CursorStep * Graph.PlotStep * Graph.PlotDensity;
    const Real sy = sx * w.Stretch / Graphics.DefaultStretch;
    // Turns away zero and NaN steps before they are used as divisors.
    if (!(sx > 0) || !(sy > 0)) return false;
    // With p.x = 0, a step of 0.5 and a click at 1.3, 2.6 steps round to 3 and p.x becomes 1.5.
    const WorldPoint q{p.x + std::nearbyint((at.x - p.x) / sx) * sx,
                       p.y + std::nearbyint((at.y - p.y) / sy) * sy};
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
    p = q;
    return true;
}

void ShowXYLabels() {
    WriteMenuText("@X =");
    WriteMenuText("@Y =");
}

void CreateCursorSprites() {
    // At 1024 by 768 the halves are 1023 / 160 + 1 = 7 and 767 / 50 - 1 = 14, so a sprite covers
    // 15 by 29 pixels.
    Graph.CursorHalfWidth = static_cast<std::int16_t>(GetMaxX() / 160 + 1);
    Graph.CursorHalfHeight = static_cast<std::int16_t>(GetMaxY() / 50 - 1);
    const int w2 = 2 * Graph.CursorHalfWidth;
    const int h2 = 2 * Graph.CursorHalfHeight;
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    // An image too big for the arrays is not captured, and they keep their previous contents.
    const bool fits = ImageSize(0, 0, w2, h2) <= SpriteBytes;
    SetColor(ColourRoles.TextColour);
    Rectangle(0, 0, w2, h2);
    // Must be taken before Bar paints over the outline.
    if (fits) GetImage(0, 0, w2, h2, Graph.HollowBoxImage);
    SetFillStyle(SolidFill, ColourRoles.TextColour);
    Bar(0, 0, w2, h2);
    if (fits) GetImage(0, 0, w2, h2, Graph.FilledBoxImage);
    ClearDevice();
}

void SetWindowDefaults() {
    // Counts down so that window 2 is the one left current and selected.
    for (int n = LastWindow; n >= FirstWindow; --n) {
        GraphWindowRec& w = Graph.GraphWindow[n];
        w.ViewCentre = Origin;
        w.HalfWidth = 5.0L;
        w.Stretch = Graphics.DefaultStretch;
        // RecomputeWindow works on the current window, so this and the centre, width and stretch
        // must be set before it.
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
