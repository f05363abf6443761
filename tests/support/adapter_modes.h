// Every mode of every adapter the raster layer offers, with its size and its
// highest colour: the suites that must hold in all 29 modes loop over it.
#pragma once

#include "platform/graph.h"

// Every mode of every adapter, with its size and highest colour.
struct ModeCase {
    int Driver, Mode, Width, Height, MaxColor;
};

inline constexpr ModeCase AllModes[] = {
    {CGA, 0, 320, 200, 3},      {CGA, 1, 320, 200, 3},       {CGA, 2, 320, 200, 3},
    {CGA, 3, 320, 200, 3},      {CGA, 4, 640, 200, 1},       {MCGA, 0, 320, 200, 3},
    {MCGA, 1, 320, 200, 3},     {MCGA, 2, 320, 200, 3},      {MCGA, 3, 320, 200, 3},
    {MCGA, 4, 640, 200, 1},     {MCGA, 5, 640, 480, 1},      {EGA, 0, 640, 200, 15},
    {EGA, 1, 640, 350, 15},     {EGA64, 0, 640, 200, 15},    {EGA64, 1, 640, 350, 3},
    {EGAMono, 3, 640, 350, 1},  {IBM8514, 0, 640, 480, 255}, {IBM8514, 1, 1024, 768, 255},
    {HercMono, 0, 720, 348, 1}, {ATT400, 0, 320, 200, 3},    {ATT400, 1, 320, 200, 3},
    {ATT400, 2, 320, 200, 3},   {ATT400, 3, 320, 200, 3},    {ATT400, 4, 640, 200, 1},
    {ATT400, 5, 640, 400, 1},   {VGA, 0, 640, 200, 15},      {VGA, 1, 640, 350, 15},
    {VGA, 2, 640, 480, 15},     {PC3270, 0, 720, 350, 1},
};
