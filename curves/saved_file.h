// The content of the saved curve file: the stored curves' coefficients with
// the view of the current graph window. The file is the SPX member of a
// data-file set, opened by the caller (Save data and Retrieve data,
// datafiles/curve_files) and handed in here; both operations close it and
// report through the pending message only.
//
// The file is nothing but 10-byte x87 extended reals: the signature 12345.0,
// the number of curves n (0..50), the window's ViewCentre.x, ViewCentre.y,
// HalfWidth and Stretch, then A..F of each curve in list order: 10 * (6 + 6n)
// bytes. Kinds, geometry and colours are not stored; retrieval rebuilds them.
#pragma once

#include "common/real.h"

class RecordFile;

inline constexpr Real CurveFileSignature = 12345.0L;

// Writes the file opened for writing and closes it: 37 ("done"), or 28
// ("i/o error") when a write or the close failed, in which case the file that
// was there before is left untouched.
void WriteCurveFile(RecordFile& file);

// Reads the file opened for reading and closes it. A file without the
// signature, or whose count is above 50 or not a number, changes nothing and
// posts nothing. Otherwise the view replaces the current window's at once
// (unless it is not finite or its width, stretch or height not positive),
// and the curves are analysed and kept after the entries already in the list
// (17, "no more room", when it fills up); a file that ends early gives 28 and
// no curve.
void ReadCurveFile(RecordFile& file);
