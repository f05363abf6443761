// The window commands of the control keys: the XY cursor (Ctrl-X), Window
// Change (Ctrl-W) with its Zoom X 10, Zoom Window and Vertical stretch
// dialogs, and Plotting Density (Ctrl-D). Each is a small modal panel in the
// menu column. They keep no state of their own: they change the record of
// the window that is current when they start, and the shared PlotDensity,
// LabelsOn and CursorPoint (graphwin/world_window.h).
#pragma once

#include "common/types.h"

// Moves CursorPoint over the current window with the cursor keys, showing
// its coordinates, until Esc. Starts at the window's centre when the point
// is outside the window.
void CursorCommand();
// Edits the current window's centre, width, tick units, marks and the labels
// switch; Z, F and S zoom or stretch and leave at once. True when the window
// changed so that the caller must clear it and draw its axes again.
bool WindowChangeCommand();
// A box a tenth of the window's size moved over it from p; true for Enter,
// with p the box's centre.
bool ZoomByTen(WorldPoint& p);
// A rectangle from the marked corner q (M marks; the centre until then) to
// the moving corner p; true for Enter on a rectangle of some width and height.
bool ZoomToRectangle(WorldPoint& p, WorldPoint& q);
// Divides the current window's Stretch by a typed factor (D: back to the
// default); true when that changed it.
bool VerticalStretchDialog();
// Edits PlotDensity; a density that is not positive becomes 1 on leaving.
void PlottingDensityCommand();
// The two lines of cursor-key help at the menu panel's current line; the
// overlay text editor shows them too.
void ShowCursorKeyHelp();
