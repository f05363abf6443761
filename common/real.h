// The real number type of all geometry, coefficients and saved files, and the
// shared constants computed once at start-up by SharedConstantsStartUp (called
// first by the program reset; tests call it directly).
#pragma once

#include <cfloat>

using Real = long double;

// 1/e^2500 (TinyReal) must be representable: at least the x87 extended type's
// 64-bit significand and 15-bit exponent range.
static_assert(LDBL_MANT_DIG >= 64, "Real needs a 64-bit significand");
static_assert(LDBL_MAX_EXP >= 16384, "Real needs a 15-bit exponent range");

struct SharedConstants {
    Real HalfPi;
    Real TwoPi;
    Real TinyReal; // 1 / exp(2500), about 1e-1086
};

extern SharedConstants Constants;

// Fills Constants; safe to call more than once.
void SharedConstantsStartUp();
