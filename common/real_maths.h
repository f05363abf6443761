// π and the long double functions the program uses, at the full precision
// of Real on every platform. The curve code and the shared constants call
// these instead of <numbers> and <cmath>: where the platform's long double
// is IEEE binary128 (the browser build), its libc++ gives only the double π
// and its libc computes expl and logl at double precision.
#pragma once

#include "common/real.h"

// π to more digits than any Real holds.
inline constexpr Real Pi = 3.14159265358979323846264338327950288419716939937510582L;

// e^x and the natural logarithm: the platform's where it is exact to Real
// (glibc on x87), else RealSeriesExp and RealSeriesLog.
Real RealExp(Real x);
Real RealLog(Real x);

// e^x and ln x by argument reduction and a series summed to Real's
// precision (within a few units in the last place); built on every platform,
// so that the tests check them against known values on each.
Real RealSeriesExp(Real x);
Real RealSeriesLog(Real x);
