// Every display mode the program can start in, for the suites that check a
// screen in all of them: the card dialogue's letters with each of their
// modes, and the two EGA variants that only detection (--adapter) selects.
#pragma once

#include <string>
#include <vector>

#include "platform/graph.h"

struct AdapterMode {
    int Driver;
    int Mode;
};

inline std::vector<AdapterMode> EveryAdapterMode() {
    std::vector<AdapterMode> modes;
    const AdapterMode highest[] = {{CGA, 4},      {MCGA, 5},   {EGA, 1}, {EGA64, 1}, {IBM8514, 1},
                                   {HercMono, 0}, {ATT400, 5}, {VGA, 2}, {PC3270, 0}};
    for (const AdapterMode& h : highest)
        for (int mode = 0; mode <= h.Mode; ++mode) modes.push_back({h.Driver, mode});
    modes.push_back({EGAMono, 3});
    return modes;
}

inline std::string ModeName(const AdapterMode& m) {
    return std::to_string(m.Driver) + ":" + std::to_string(m.Mode);
}
