// The 10-byte real codec: known encodings, special values, invalid x87
// patterns and bit-exact round trips of random patterns.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "common/real.h"
#include "common/real_codec.h"
#include "common/real_maths.h"
#include "tests/support/build_limits.h"

namespace {

// Lays the number out low byte first: eight significand bytes, then the 16-bit sign and exponent
// word. With 0xC0E4000000000000 and 0x400C, bytes 6 to 9 become E4 C0 0C 40.
RealBytes Bytes(std::uint64_t significand, unsigned top) {
    RealBytes b{};
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    b[8] = static_cast<std::uint8_t>(top & 0xFF);
    b[9] = static_cast<std::uint8_t>(top >> 8);
    return b;
}

// Comparing text instead of arrays makes a failed check print the bytes. Every byte leaves a space
// after it, so an expected literal must end in a space too.
std::string Hex(const RealBytes& b) {
    std::string s;
    char buf[4];
    for (auto v : b) {
        std::snprintf(buf, sizeof buf, "%02X ", v);
        s += buf;
    }
    return s;
}

struct KnownCase {
    Real value;
    std::uint64_t significand;
    // Bit 15 is the sign, the low 15 bits the exponent plus 16383: -2.0 has 0x8000 | 0x4000.
    unsigned top; // sign and exponent field
};

void ExpectBothWays(const KnownCase& c) {
    const RealBytes expected = Bytes(c.significand, c.top);
    EXPECT_EQ(Hex(EncodeReal10(c.value)), Hex(expected)) << "value " << c.value;
    const Real back = DecodeReal10(expected);
    EXPECT_EQ(back, c.value) << Hex(expected);
    EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << Hex(expected);
}

TEST(RealCodec, KnownValuesEncodeAndDecodeBothWays) {
    const Real inf = std::numeric_limits<Real>::infinity();
    const KnownCase cases[] = {
        {12345.0L, 0xC0E4000000000000ull, 0x400C}, // the saved curve file's signature
        {1.0L, 0x8000000000000000ull, 0x3FFF},
        {-2.0L, 0x8000000000000000ull, 0xC000},
        {0.0L, 0, 0x0000},
        {-0.0L, 0, 0x8000},
        {inf, 0x8000000000000000ull, 0x7FFF},
        {-inf, 0x8000000000000000ull, 0xFFFF},
        {std::ldexp(1.0L, -16382), 0x8000000000000000ull, 0x0001},  // smallest normal
        {std::ldexp(1.0L, -16445), 0x0000000000000001ull, 0x0000},  // smallest denormal
        {-std::ldexp(3.0L, -16400), 0x0000600000000000ull, 0x8000}, // a negative denormal
        {std::ldexp(1.0L, -16382) - std::ldexp(1.0L, -16445), 0x7FFFFFFFFFFFFFFFull, 0}, // largest
    };
    for (const auto& c : cases) ExpectBothWays(c);
    EXPECT_EQ(Hex(EncodeReal10(12345.0L)), "00 00 00 00 00 00 E4 C0 0C 40 ");
}

// Values a wider long double holds more exactly than ten bytes do: 0.1 has
// more bits, and binary128's largest value is beyond the 10-byte range.
TEST(RealCodec, ValuesOfThe80BitTypeEncodeExactly) {
    SKIP_UNLESS_X87("0.1 and the largest value are exact in ten bytes only there");
    ExpectBothWays({0.1L, 0xCCCCCCCCCCCCCCCDull, 0x3FFB});
    ExpectBothWays({LDBL_MAX, 0xFFFFFFFFFFFFFFFFull, 0x7FFE});
}

TEST(RealCodec, NaNAndInvalidPatternsReadAsNaN) {
    const RealBytes nan = EncodeReal10(std::numeric_limits<Real>::quiet_NaN());
    // The mask drops the sign bit; the other 15 bits, all ones, mark a NaN or an infinity.
    EXPECT_EQ(nan[9] & 0x7F, 0x7F);
    EXPECT_EQ(nan[8], 0xFF);
    EXPECT_NE(nan[7] & 0x80, 0) << "integer bit of a NaN";
    EXPECT_TRUE(std::isnan(DecodeReal10(nan)));
    EXPECT_TRUE(std::signbit(DecodeReal10(EncodeReal10(-std::numeric_limits<Real>::quiet_NaN()))));

    const RealBytes invalid[] = {
        Bytes(0x4000000000000000ull, 0x3FFF), // unnormal: integer bit clear, exponent non-zero
        Bytes(0x0000000000000000ull, 0x4000), // unnormal zero
        Bytes(0x8000000000000001ull, 0x0000), // pseudo-denormal
        Bytes(0x8000000000000000ull, 0x8000), // negative pseudo-denormal
        Bytes(0x0000000000000000ull, 0x7FFF), // pseudo-infinity
        Bytes(0x4000000000000000ull, 0xFFFF), // pseudo-NaN
        Bytes(0xC000000000000000ull, 0x7FFF), // a real quiet NaN
        Bytes(0x8000000000000001ull, 0xFFFF), // a real signalling NaN
    };
    for (const auto& b : invalid) EXPECT_TRUE(std::isnan(DecodeReal10(b))) << Hex(b);
}

// Every valid normal and denormal pattern decodes to a value that encodes to
// the same ten bytes.
TEST(RealCodec, RandomPatternsRoundTripBitExactly) {
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = rng();
        const bool denormal = i % 10 == 0;
        // The remainder is 0..0x7FFD, so the field is 1..0x7FFE: never 0 (denormals) nor 0x7FFF
        // (infinities and NaNs).
        const unsigned field = denormal ? 0 : 1 + static_cast<unsigned>(rng() % 0x7FFE);
        // The integer bit must agree with the field: the shift clears bit 63 for a denormal, the
        // OR sets it for a normal number. Otherwise the pattern would be invalid and decode to
        // NaN.
        const std::uint64_t significand = denormal ? bits >> 1 : bits | 0x8000000000000000ull;
        const RealBytes b = Bytes(significand, field | ((rng() & 1) ? 0x8000u : 0u));
        const Real v = DecodeReal10(b);
        ASSERT_TRUE(std::isfinite(v)) << Hex(b);
        ASSERT_EQ(Hex(EncodeReal10(v)), Hex(b));
    }
}

// On an x87 host the native layout is an independent check of both ways.
TEST(RealCodec, AgreesWithTheNativeX87Layout) {
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
    std::mt19937_64 rng(7);
    for (int i = 0; i < 100000; ++i) {
        // The difference is below 2^64 in size and the exponent runs from -16064 to 15935, so
        // results stay under 2^15999 and, unless zero, at or above 2^-16064: no infinities or
        // denormals arise here.
        const Real v = std::ldexp(static_cast<Real>(rng()) - static_cast<Real>(rng()),
                                  static_cast<int>(rng() % 32000) - 16000 - 64);
        unsigned char native[sizeof(Real)];
        std::memcpy(native, &v, sizeof v);
        const RealBytes encoded = EncodeReal10(v);
        // Only the first 10 bytes hold the value; the rest of the native type is padding with no
        // defined content.
        ASSERT_EQ(std::memcmp(native, encoded.data(), 10), 0) << v;
        ASSERT_EQ(DecodeReal10(encoded), v);
    }
#else
    GTEST_SKIP() << "long double is not the x87 type here";
#endif
}

TEST(SharedConstants, TinyRealIsPositiveAndAbout1e1086) {
    SharedConstantsStartUp();
    EXPECT_GT(Constants.TinyReal, 0.0L);
    EXPECT_NEAR(RealLog(Constants.TinyReal), -2500.0L, 1e-9L);
    EXPECT_TRUE(Constants.HalfPi * 4 == Constants.TwoPi);
    EXPECT_TRUE(std::fabs(Constants.TwoPi - 6.28318530717958647692528676655900577L) < 1e-18L);
}

} // namespace
