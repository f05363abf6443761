// The random generator behind the colours and the version number the
// information screens draw. Randomize seeds it from the clock unless
// PlatformStart passed the --seed value through SetRandomSeed, which makes a
// run reproducible.
#include "platform/random.h"

#include <cfloat>
#include <chrono>
#include <cmath>

namespace {

struct RandomState {
    std::uint64_t Word = 0; // splitmix64 state; 0 until seeded, as at start-up
    bool FixedSeed = false;
    std::uint64_t Seed = 0;
};

RandomState Generator;

std::uint64_t NextWord() {
    std::uint64_t z = (Generator.Word += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void SetRandomSeed(std::uint64_t seed) {
    Generator.FixedSeed = true;
    Generator.Seed = seed;
    Generator.Word = seed;
}

void Randomize() {
    if (Generator.FixedSeed) {
        Generator.Word = Generator.Seed;
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto fine = std::chrono::steady_clock::now().time_since_epoch();
    Generator.Word =
        static_cast<std::uint64_t>(now.count()) ^ (static_cast<std::uint64_t>(fine.count()) << 17);
}

Real Random() {
    // The top bits of one word, as many as a Real holds exactly: always < 1.
    constexpr int bits = LDBL_MANT_DIG < 64 ? LDBL_MANT_DIG : 64;
    return std::ldexp(static_cast<Real>(NextWord() >> (64 - bits)), -bits);
}

std::int32_t Random(std::int32_t n) {
    if (n <= 0) return 0;
    const auto range = static_cast<std::uint64_t>(n);
    // Reject the top partial range so that every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t word;
    do word = NextWord();
    while (word >= limit);
    return static_cast<std::int32_t>(word % range);
}
