// The random generator: seeded from the clock, or from --seed.
#pragma once

#include <cstdint>

#include "common/real.h"

void Randomize();                       // seed from the clock, or the --seed value
Real Random();                          // uniform in [0, 1)
std::int32_t Random(std::int32_t n);    // uniform integer in [0, n); 0 when n <= 0
void SetRandomSeed(std::uint64_t seed); // fixes what Randomize will use
