// The world window of each graph panel and its mapping to pixels: which
// rectangle of the plane a window shows, world-to-screen conversion, and the
// drawing primitives in world coordinates that plotting, axes, cursors and
// overlay texts all go through. A window uses its panel's number (2 the whole
// graph area, 5..8 the pull-down quarters, 9 the animation panel; 3 and 4
// carry parameters but are never drawn into). The current window is
// Panels.CurrentWindow (ui/panels.h); whether its axes are drawn is that
// panel's AxesDrawn flag, which OpenPanel clears.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "common/types.h"

// What marks the axes of a window carry (GraphWindowRec::Marks).
enum TickMarks : std::uint8_t { NoMarks = 0, Ticks = 1, Dots = 2, Both = 3 };

struct GraphWindowRec {
    WorldPoint ViewCentre; // world point at the middle of the panel
    Real HalfWidth;        // the window spans ViewCentre.x +- HalfWidth
    Real HalfHeight;       // derived by RecomputeWindow, never entered
    Real Stretch;          // vertical / horizontal world units per pixel
    Real TickUnits[2];     // world distance between ticks: [0] x axis, [1] y axis
    std::uint8_t Marks;    // TickMarks
    std::string AxisNames; // [0] names the x axis, [1] the y axis
    Real CursorStep;       // cursor step in pixels, 20 or 1
};

struct WindowBoundsRec {
    Real XMin;
    Real XMax;
    Real YMin;
    Real YMax;
};

// Room for one cursor sprite in the platform's image format; the largest
// mode (1024 x 768) needs 15 x 29 pixels plus the header.
inline constexpr int SpriteBytes = 1024;

inline constexpr int FirstWindow = 2;
inline constexpr int LastWindow = 9;

struct GraphWindowState {
    GraphWindowRec GraphWindow[LastWindow + 1]; // indexed by window number 2..9
    WindowBoundsRec WindowBounds;               // rectangle of the current window
    Real PlotStep;                              // world x distance between plotted samples
    Real PlotDensity;                           // samples per pixel column; 1 is nominal
    std::uint8_t LabelsOn;                      // axis letters drawn, for all windows
    WorldPoint CursorPoint;                     // the XY cursor, kept between uses
    std::int16_t CursorHalfWidth;               // half size of the cursor sprites in pixels
    std::int16_t CursorHalfHeight;
    std::uint8_t HollowBoxImage[SpriteBytes];
    std::uint8_t FilledBoxImage[SpriteBytes];
};

extern GraphWindowState Graph;

// The graph window unit's start-up, from the program reset before graphics
// start (and by tests): LabelsOn 0, density 1, cursor at the origin, window
// 2 current. The pull-downs and the axes have start-ups of their own, which
// the program reset calls next. The window records get their real defaults
// from SetWindowDefaults.
void WorldWindowStartUp();
// Main loop, after graphics start-up, layout and settings: windows 9 down to
// 2 at their defaults, each recomputed; window 2 current afterwards.
void SetWindowDefaults();
// Main loop, after the layout: the hollow and filled cursor boxes, captured
// from the top-left corner of the screen, which is cleared afterwards.
void CreateCursorSprites();

// Selects the current window's panel and derives HalfHeight, WindowBounds
// and PlotStep. Run after every change of a window parameter.
void RecomputeWindow();
// The Flex zoom sets WindowBounds and calls this: centre, half width and
// stretch follow from the rectangle, which is then shown exactly.
void SetWindowFromBounds();

// The current window's mapping from the world to its panel's pixels, read
// from Graph and Panels at once: the one copy of that arithmetic. ScreenX,
// ScreenY, IsInsideWindow and DrawWorldSegment make one at each call; the
// drawers' pen (curves/plot_walk.cpp) keeps one for a whole walk.
struct PixelMap {
    WorldPoint Centre; // the window's inside box: |x - Centre.x| < HalfWidth,
    Real HalfWidth;    // |y - Centre.y| < HalfHeight
    Real HalfHeight;
    Real XMin;  // world x of pixel column 0's centre
    Real YMax;  // world y of pixel row 0's centre
    Real Width; // the panel's size in pixels
    Real Height;
    Real PixelWidth; // world size of one pixel
    Real PixelHeight;
    Real InvHalfWidth; // 1 / HalfWidth, 1 / HalfHeight
    Real InvHalfHeight;

    // World to pixel, rounded half to even, clamped to -1 and W + 1 (H + 1)
    // so far points land just beyond the panel edge.
    std::int16_t X(Real x) const;
    std::int16_t Y(Real y) const;
    // The same before rounding and clamping: where x or y falls in pixels,
    // for the walk's measures of how far apart two points lie.
    Real Column(Real x) const { return (x - XMin) * 0.5L * Width * InvHalfWidth; }
    Real Row(Real y) const { return (YMax - y) * 0.5L * Height * InvHalfHeight; }
    // Strictly inside the window by more than by (0: the border is outside).
    bool Inside(const WorldPoint& p, Real by = 0.0L) const {
        return std::fabs(p.x - Centre.x) < HalfWidth - by &&
               std::fabs(p.y - Centre.y) < HalfHeight - by;
    }
    // The world box of the pixel block px1..px2 by py1..py2, edges halfway
    // between pixel centres (X and Y decide exactly at an edge).
    void BlockBox(int px1, int px2, int py1, int py2, Real& x1, Real& x2, Real& y1, Real& y2) const;
};

// The mapping of the current window into the current viewport.
PixelMap CurrentPixelMap();

// CurrentPixelMap().X and .Y, .Inside.
std::int16_t ScreenX(Real x);
std::int16_t ScreenY(Real y);
bool IsInsideWindow(const WorldPoint& p);

// Drawing in world coordinates with the current colour and write mode.
void DrawWorldSegment(const WorldPoint& a, const WorldPoint& b);
void DrawWorldPoint(const WorldPoint& p); // in CurveColour
void DrawWorldRectangle(const WorldPoint& a, const WorldPoint& b);
// A cursor sprite in XOR centred on p; the same call again erases it.
void XorSpriteAt(const WorldPoint& p, const std::uint8_t* image);

// One cursor-key step of p (Home..PgDn move, Ins toggles the step between 20
// and 1 pixels, Del goes to the window centre); the cursor, zooms and the
// overlay editor share it.
void MoveByCursorKey(KeyCode key, WorldPoint& p);
// The world point of the last pointer click on no click target
// (platform/pointer.h), when it lies in the current graph window's panel.
bool ClickedWorldPoint(WorldPoint& at);
// A cursor loop read KeyClick: p moves by the whole cursor steps of
// MoveByCursorKey that bring it nearest the click, as the keys would have;
// false (p unchanged) when the click was outside the graph window.
bool MoveToClick(WorldPoint& p);
// The two menu lines "@X =" and "@Y =" at the menu panel's current position.
void ShowXYLabels();

// The record of the current window.
GraphWindowRec& CurrentGraphWindow();
