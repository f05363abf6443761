// The project's π, e^x and ln x against values known to 40 digits, on every
// build: the browser build's libc gives these only at double precision, so
// a platform that falls back to the double versions fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/real.h"
#include "common/real_maths.h"

namespace {

constexpr Real Ulp = std::numeric_limits<Real>::epsilon();

struct Known {
    Real X, Value;
};

// e^x; ln is checked on the same pairs the other way round.
const Known ExpTable[] = {
    {1.0L, 2.71828182845904523536028747135266249775724709369995957L},
    {-1.0L, 0.367879441171442321595523770161460867445811131031767835L},
    {0.5L, 1.64872127070012814684865078781416357165377610071014L},
    {10.0L, 22026.4657948067165169579006452842443663535126185567811L},
    {-10.0L, 4.539992976248485153559151556055061023791808886e-5L},
    {100.0L, 2.688117141816135448412625551580013587361111877374e43L},
};

TEST(RealMaths, ExpAndLogAreRightToAFewUnitsInTheLastPlace) {
    for (const Known& k : ExpTable) {
        SCOPED_TRACE(static_cast<double>(k.X));
        for (Real (*exp)(Real) : {RealExp, RealSeriesExp})
            EXPECT_LE(std::fabs(exp(k.X) - k.Value), 4 * Ulp * k.Value);
        for (Real (*log)(Real) : {RealLog, RealSeriesLog})
            EXPECT_LE(std::fabs(log(k.Value) - k.X), 4 * Ulp * std::fabs(k.X));
    }
    // Logarithms whose arguments are exact.
    const Real ln10 = 2.30258509299404568401799145468436420760110148862877297L;
    const Real ln2 = 0.693147180559945309417232121458176568075500134360255254L;
    for (Real (*log)(Real) : {RealLog, RealSeriesLog}) {
        EXPECT_LE(std::fabs(log(10.0L) - ln10), 4 * Ulp * ln10);
        EXPECT_LE(std::fabs(log(2.0L) - ln2), 4 * Ulp * ln2);
        EXPECT_LE(std::fabs(log(1024.0L) - 10 * ln2), 4 * Ulp * 10 * ln2);
        EXPECT_EQ(log(1.0L), 0.0L);
    }
}

TEST(RealMaths, ExpReachesFarBeyondDouble) {
    // The shared constants take 1 / e^2500: a double-only exp gives inf, and
    // the program's smallest real becomes 0.
    for (Real (*exp)(Real) : {RealExp, RealSeriesExp}) {
        const Real e = exp(2500.0L);
        ASSERT_TRUE(std::isfinite(e));
        EXPECT_NEAR(RealSeriesLog(e), 2500.0L, 1e-12L);
        EXPECT_EQ(exp(-1e6L), 0.0L);
        EXPECT_TRUE(std::isinf(exp(1e6L)));
        EXPECT_TRUE(std::isnan(exp(std::numeric_limits<Real>::quiet_NaN())));
    }
    for (Real (*log)(Real) : {RealLog, RealSeriesLog}) {
        EXPECT_TRUE(std::isnan(log(-1.0L)));
        EXPECT_EQ(log(0.0L), -std::numeric_limits<Real>::infinity());
    }
}

TEST(RealMaths, PiIsRightToTheLastPlace) {
    // A double π leaves cos(π/2) near 6e-17, far above the curve code's zero.
    EXPECT_EQ(Pi, std::acos(-1.0L));
    EXPECT_LT(std::fabs(std::cos(Pi / 2)), 4 * Ulp);
    EXPECT_LT(std::fabs(std::sin(Pi)), 4 * Ulp);
}

} // namespace
