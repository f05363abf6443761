// The 10-byte file form of a Real: the x87 extended layout, little-endian
// (8-byte significand with explicit integer bit, then sign and 15-bit
// exponent biased by 16383). Encoded from the value, never by copying memory,
// so it stays right where long double is another type.
#pragma once

#include <array>
#include <cstdint>

#include "common/real.h"

using RealBytes = std::array<std::uint8_t, 10>;

RealBytes EncodeReal10(Real value);

// Unnormal and pseudo patterns (integer bit clear with a non-zero exponent,
// or set with a zero exponent) read as NaN.
Real DecodeReal10(const RealBytes& bytes);
