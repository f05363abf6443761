// The two demonstrations the Extras menu starts, drawn in the current graph
// window from the curve they are given (the menu's copy of the current
// entry): the string construction of an ellipse and the reflection property
// of a parabola. The caller sets the curve frame (SetFrame of its Angle).
// They keep no state of their own: the trace's speed and direction are the
// animation state of ui/messages.h, which outlives one trace.
#pragma once

#include "curves/curve_list.h"

// The string tied to both foci, held taut by a pencil running along the
// ellipse c, animated until Esc: +/Up faster, -/Down slower, Space or S
// reverses, P pauses. Hides the axes while it runs and draws the two string
// segments in XOR, so that the window is left as it was found.
void TraceWithString(const CurveSlot& c);

// Dotted rays of the parabola c from its focus to the curve and on parallel
// to its axis, pair after pair, until the rays leave the window. Draws
// nothing when the vertex is outside the window; reads no keys.
void DrawReflection(const CurveSlot& c);
