// The 10-byte x87 extended form of a Real, used by the saved curve file and
// any record file of reals. Built from frexp/ldexp and integer arithmetic on
// the value, so it is the same on any host whatever long double is there.
#include "common/real_codec.h"

#include <cmath>
#include <limits>

namespace {

constexpr int ExponentBias = 16383;
constexpr unsigned MaxExponentField = 0x7FFF;
constexpr std::uint64_t IntegerBit = 0x8000000000000000ull;
constexpr std::uint64_t QuietNaNSignificand = 0xC000000000000000ull;
// A denormal's value is significand * 2^-(16382 + 63).
constexpr int DenormalScale = ExponentBias - 1 + 63;

RealBytes Pack(bool negative, unsigned exponentField, std::uint64_t significand) {
    RealBytes bytes{};
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    const unsigned top = exponentField | (negative ? 0x8000u : 0u);
    bytes[8] = static_cast<std::uint8_t>(top & 0xFF);
    bytes[9] = static_cast<std::uint8_t>(top >> 8);
    return bytes;
}

// Rounds a non-negative value below 2^64 (after rounding it may reach 2^64,
// which the caller handles) to the nearest integer, ties to even.
Real RoundToInteger(Real value) {
    return std::nearbyint(value);
}

std::uint64_t ToUnsigned(Real integral) {
    // integral is a whole number in [0, 2^64): split it so that the
    // conversion never sees a value outside the target's range.
    const Real high = std::floor(std::ldexp(integral, -32));
    const Real low = integral - std::ldexp(high, 32);
    return (static_cast<std::uint64_t>(high) << 32) | static_cast<std::uint64_t>(low);
}

Real FromUnsigned(std::uint64_t value) {
    // Two exact 32-bit halves, so that a narrower Real rounds only once.
    return std::ldexp(static_cast<Real>(value >> 32), 32) +
           static_cast<Real>(value & 0xFFFFFFFFull);
}

} // namespace

RealBytes EncodeReal10(Real value) {
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return Pack(negative, MaxExponentField, QuietNaNSignificand);
    if (std::isinf(value)) return Pack(negative, MaxExponentField, IntegerBit);
    if (value == 0) return Pack(negative, 0, 0);

    const Real magnitude = std::fabs(value);
    int exponent = 0;
    const Real fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent
    // fraction is in [0.5, 1): the x87 form is (2 * fraction) * 2^(exponent - 1).
    int field = exponent - 1 + ExponentBias;
    if (field >= 1) {
        Real significand = RoundToInteger(std::ldexp(fraction, 64));
        if (significand >= std::ldexp(Real{1}, 64)) { // rounding carried into a new bit
            significand = std::ldexp(Real{1}, 63);
            ++field;
        }
        if (field >= static_cast<int>(MaxExponentField))
            return Pack(negative, MaxExponentField, IntegerBit); // beyond the x87 range
        return Pack(negative, static_cast<unsigned>(field), ToUnsigned(significand));
    }
    // Below the normal range: exponent field 0, integer bit clear.
    const Real significand = RoundToInteger(std::ldexp(magnitude, DenormalScale));
    if (significand >= std::ldexp(Real{1}, 63)) // rounded up to the smallest normal
        return Pack(negative, 1, IntegerBit);
    return Pack(negative, 0, ToUnsigned(significand));
}

Real DecodeReal10(const RealBytes& bytes) {
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) significand = (significand << 8) | bytes[i];
    const unsigned top = static_cast<unsigned>(bytes[8]) | (static_cast<unsigned>(bytes[9]) << 8);
    const bool negative = (top & 0x8000u) != 0;
    const unsigned field = top & MaxExponentField;
    const bool integerBit = (significand & IntegerBit) != 0;
    const Real sign = negative ? Real{-1} : Real{1};
    const Real nan = std::copysign(std::numeric_limits<Real>::quiet_NaN(), sign);

    if (field == MaxExponentField) {
        if (!integerBit) return nan; // pseudo-infinity or pseudo-NaN
        if ((significand & ~IntegerBit) == 0) return sign * std::numeric_limits<Real>::infinity();
        return nan;
    }
    if (field == 0) {
        if (integerBit) return nan; // pseudo-denormal
        return std::copysign(std::ldexp(FromUnsigned(significand), -DenormalScale), sign);
    }
    if (!integerBit) return nan; // unnormal
    const int exponent = static_cast<int>(field) - ExponentBias - 63;
    return std::copysign(std::ldexp(FromUnsigned(significand), exponent), sign);
}
