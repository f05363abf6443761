// The texts that describe a curve in the menu column: the description panel
// of the current list entry (main menu, rotation menu), the equation panel of
// Ctrl-A and the second-degree menu, and the point and line writers that the
// Extras use to label foci, vertices, directrices and asymptotes.
#pragma once

#include <string>

#include "common/types.h"
#include "curves/curve_list.h"

// The framed box over columns 1..19, rows 3..15 of the menu panel in which
// the description and equation panels are written.
void OpenDescriptionPanel();

// Writes the world coordinates of a curve-frame point as " x = " and " y = "
// lines. FrameCos and FrameSin must hold the frame of the curve described.
void ShowPoint(const WorldPoint& p);
// Writes the world equation of a curve-frame line as one or two lines
// ("identity", " y = c", " x = c" or " x +- m y" over "   = c").
void ShowLine(const LineRec& line);

// The general equation and the six coefficients. inMenu false (Ctrl-A): the
// current entry (the working curve when the list is empty) in the description
// panel, then "press any key"; inMenu true: the working curve below the title
// of the second-degree menu, with the letters A..F as hot keys.
void ShowEquationPanel(bool inMenu);
// The description panel of the current entry, with the Up/Down arrow hint.
void ShowCurvePanel();
// What the graph window shows of curve c after it was drawn, in one line for
// the screen's text channel (ui/screen_text): kind, centre, foci, semi-axes
// and eccentricity, or focus, vertex and directrix, or the lines; when
// nothing of it was visible, its kind and "nothing drawn: the curve is
// outside the window". Sets the frame to c. DrawCurve notes it.
std::string CurveDrawnSummary(const CurveSlot& c, bool visible);
