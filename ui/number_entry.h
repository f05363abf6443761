// Typed numbers and their display. A menu reads a value with OpenField over
// some columns of a row, then ReadReal or ReadInteger, and shows the stored
// value again with ShowReal or ShowInteger over the same columns. Numbers are
// plain decimal numerals (an optional minus sign, digits, at most one point),
// or the arithmetic of ui/number_expression.h (1/3, 1e-9, pi, sqrt(2)).
#pragma once

#include <cstdint>
#include <string>

#include "common/real.h"
#include "ui/line_editor.h" // FloatFormat and ToggleFloatFormat, the display switch

struct NumberEntryState {
    std::string NumberText; // the text a number is typed in; empty for each entry
};

extern NumberEntryState NumberEntry;

void NumberEntryStartUp(); // called by the program reset and tests

// Edits text and checks it is a numeral: leading minus signs fold into one
// sign, spaces are dropped, only digits and points may remain. pointCount is
// the number of points. Posts 1 for a bad numeral (two points too), 12 when
// the entry was empty.
void ReadNumberText(std::string& text, int& pointCount);
// Reads a Real: a plain numeral by ConvertNumeral, anything else as
// arithmetic; x is 0 whenever a message was posted (an empty entry gives 0
// with nothing visible, text that is neither posts 1).
void ReadReal(Real& x);
// The decimal conversion of ReadReal for a checked numeral ("-3.5", ".5", a
// lone point as 0). False when the numeral is too large for a Real.
bool ConvertNumeral(const std::string& text, Real& x);
// Reads a whole number within lo..hi, typed plainly or as arithmetic whose
// value is whole; posts 1, 3 ("out of bounds") or 12.
void ReadLongInRange(std::int32_t lo, std::int32_t hi, std::int32_t& v);
// The same for 16 bits; v keeps its old value when a message was posted.
void ReadInteger(std::int16_t lo, std::int16_t hi, std::int16_t& v);

// x right-aligned in width w with up to d decimals, switching to the exponent
// form ("1.23457E+11") when it does not fit, or with FloatFormat on when that
// is shorter than the leading zeros it saves.
// A value that shows as zero is written without its sign, in both forms.
std::string FormatReal(Real x, int w, int d);
// Whether FormatReal(x, w, d) shows x as zero: the line writer then gives a
// coefficient that is only a rounding leftover no minus sign of its own.
bool ShowsAsZero(Real x, int w, int d);
// Clears columns c1..c2 of row and writes FormatReal(x, w, d) there.
void ShowReal(int c1, int c2, int row, int w, int d, Real x);
// Clears columns c1..c2 of row and writes the digits of value, cut to the
// field's width.
void ShowInteger(int c1, int c2, int row, std::int32_t value);
