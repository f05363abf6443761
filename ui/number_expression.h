// Numbers as people write them: the arithmetic a number field accepts
// beside the plain numeral. Number entry (ui/number_entry.cpp) calls it when
// the typed text is not a plain numeral; a plain numeral never comes here, so
// it keeps exactly the value its decimal conversion gives.
//
// The text may hold, with spaces anywhere:
//   numbers      12, 0.5, .5, 5., 1e-9, 2.5E3
//   constants    pi (any case), and the editor's pi character (227)
//   roots        sqrt x, and the editor's root character (251), of the
//                factor that follows: sqrt(2), sqrt 2, a root char then "(2)"
//   squares      the editor's square character (253) after a factor: 3 then 253
//   operations   + - * / and parentheses, with the usual precedence; a sign
//                before a factor; a parenthesis, pi or a root written after
//                a factor multiplies it (2pi, 3(1+2), 2sqrt(3))
// evaluated in Real from left to right within a precedence level.
#pragma once

#include <string_view>

#include "common/real.h"

// The editor's characters for pi, the square root and the square.
inline constexpr char PiChar = static_cast<char>(227);
inline constexpr char RootChar = static_cast<char>(251);
inline constexpr char SquareChar = static_cast<char>(253);

// x := the value of text when it is one whole expression of the above whose
// value and every step's value are finite (no division by zero, no root of a
// negative number, no overflow); true then. False otherwise, and x is 0.
bool EvaluateNumberExpression(std::string_view text, Real& x);
