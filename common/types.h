// Shared small types: world points, key codes and message codes.
#pragma once

#include <cstdint>

#include "common/real.h"

// A point of the plane in world coordinates, or in a curve's own frame
// (u in x, v in y) where the caller says so.
struct WorldPoint {
    Real x;
    Real y;
};

inline constexpr WorldPoint Origin{0.0L, 0.0L};

// One byte: a character code, or an extended key's scan code plus 100,
// after the key translation table.
using KeyCode = std::uint8_t;

// One byte naming an entry of the message table; 0 means none.
using MessageCode = std::uint8_t;
