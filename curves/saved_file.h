// The saved curve file: the stored curves' coefficients with the view of the
// current graph window, in the SPX member of a data-file set. Ctrl-S saves
// (through the control-key dispatcher); Ctrl-R retrieves (the main menu,
// which then draws the current entry). Both report through the pending
// message only.
//
// The file is nothing but 10-byte x87 extended reals: the signature 12345.0,
// the number of curves n (0..50), the window's ViewCentre.x, ViewCentre.y,
// HalfWidth and Stretch, then A..F of each curve in list order: 10 * (6 + 6n)
// bytes. Kinds, geometry and colours are not stored; retrieval rebuilds them.
#pragma once

#include "common/real.h"

inline constexpr Real CurveFileSignature = 12345.0L;

// "File as", then writes the file; 37 ("done") or 28 ("i/o error"), or the
// dialog's own message (27, 14, or nothing visible when the user declined to
// overwrite). A failed save leaves the file that was there untouched.
void SaveCurves();

// The browser, then reads the file: a file without the signature, or whose
// count is above 50 or not a number, is closed with nothing changed and no
// message. Otherwise the view replaces the current window's at once, and the
// curves are analysed and kept after the entries already in the list (17,
// "no more room", when it fills up); a file that ends early gives 28 and no
// curve.
void RetrieveCurves();
