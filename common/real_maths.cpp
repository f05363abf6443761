// e^x and ln x at Real's precision (real_maths.h). The series are used where
// the platform's long double functions are not exact to Real.
#include "common/real_maths.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// ln 2 split so that k * Ln2High is exact for every |k| below 2^16 (it has
// 48 significant bits) and Ln2High + Ln2Low is ln 2 to far beyond Real.
constexpr Real Ln2High = 0x1.62e42fefa39ep-1L;
constexpr Real Ln2Low = 1.68852500507619780679039605677498525525412068e-15L;
constexpr Real Ln2 = 0.693147180559945309417232121458176568075500134360255254L;
constexpr Real SqrtHalf = 0.707106781186547524400844362104849039284835937688474036588L;
constexpr Real Epsilon = std::numeric_limits<Real>::epsilon();

} // namespace

Real RealSeriesExp(Real x) {
    if (std::isnan(x)) return x;
    if (x > (LDBL_MAX_EXP + 1) * Ln2) return std::numeric_limits<Real>::infinity();
    if (x < (LDBL_MIN_EXP - LDBL_MANT_DIG - 2) * Ln2) return 0.0L;
    // x = k ln 2 + r with |r| <= ln 2 / 2, then e^r by its Taylor series.
    const Real k = std::nearbyint(x / Ln2);
    const Real r = (x - k * Ln2High) - k * Ln2Low;
    Real term = 1.0L, sum = 1.0L;
    for (int n = 1; n < 100 && std::fabs(term) > sum * Epsilon / 8.0L; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

Real RealSeriesLog(Real x) {
    if (std::isnan(x) || x < 0.0L) return std::numeric_limits<Real>::quiet_NaN();
    if (x == 0.0L) return -std::numeric_limits<Real>::infinity();
    if (std::isinf(x)) return x;
    // x = m 2^e with m in [1/sqrt 2, sqrt 2); ln m = 2 atanh(s), s = (m-1)/(m+1).
    int e = 0;
    Real m = std::frexp(x, &e);
    if (m < SqrtHalf) {
        m *= 2.0L;
        --e;
    }
    const Real s = (m - 1.0L) / (m + 1.0L), s2 = s * s;
    Real power = s, sum = 0.0L;
    for (int n = 1; n < 200; n += 2) {
        const Real term = power / n;
        sum += term;
        if (std::fabs(term) <= std::fabs(sum) * Epsilon / 8.0L) break;
        power *= s2;
    }
    return e * Ln2High + (e * Ln2Low + 2.0L * sum);
}

#if defined(__EMSCRIPTEN__)
// emscripten's libc computes expl and logl at double precision.
Real RealExp(Real x) {
    return RealSeriesExp(x);
}
Real RealLog(Real x) {
    return RealSeriesLog(x);
}
#else
Real RealExp(Real x) {
    return std::exp(x);
}
Real RealLog(Real x) {
    return std::log(x);
}
#endif
