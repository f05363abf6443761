// What each graph window shows besides its axes, in the order it was drawn:
// the curves DrawCurve drew, the points and lines of the Extras, and the
// texts placed with DrawTextAtPoint (axis letters, overlay texts). The
// figure export (figures/) draws a window again from it as vectors. Clearing
// a window with its axes (ClearAndRedrawAxes) or starting the display
// (SetWindowDefaults) empties it; drawing an item in colour 0 (rubout,
// erasing a text) takes it out again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/types.h"
#include "curves/curve_list.h"
#include "graphwin/world_window.h"

enum class ShownKind : std::uint8_t { Curve, Point, Line, Text };

struct ShownItem {
    ShownKind Kind;
    std::int16_t Colour;
    CurveSlot Curve;        // Curve: the slot as drawn; Line: Line1 and Angle give the line
    WorldPoint Point;       // Point: world point; Text: the reference point
    std::string Text;       // Text
    std::int8_t Justify[2]; // Text: horizontal, vertical justification
    std::int16_t Size;      // Text: character size, 1 or 2
};

// More than this many items in one window are not kept (the figure then
// lacks the latest of them); a full curve list with its extras and texts
// stays far below it.
inline constexpr std::size_t MaxShownItems = 4096;

struct WindowContentsState {
    std::vector<ShownItem> Items[LastWindow + 1]; // indexed by window number
};

extern WindowContentsState WindowContents;

// Every window empty; the program reset calls it.
void WindowContentsStartUp();
// Window w shows nothing but what its next drawing adds.
void ForgetWindowContents(int w);

// Each records one drawing into the current window. Colour 0 erases: the
// latest equal item is taken out and nothing is added. Drawing an equal
// item again moves it to the top with its new colour.
void RecordCurve(const CurveSlot& c, int colour);
void RecordPoint(const WorldPoint& p, int colour);
void RecordLine(const LineRec& line, Real angle, int colour);
void RecordText(const std::string& text, const WorldPoint& p, int colour, int h, int v, int size);
