// The state of the pull-down graph windows (the four quarters of the graph
// area, windows 5..8): which are open and the keys that reach them. The
// graph window unit's start-up resets it; the menus append PullDownKeys to
// their hot keys.
#pragma once

#include <cstdint>

#include "ui/keys.h"

struct PullDownState {
    std::uint8_t WindowOpen[9]; // panels 1..8; 1 while shown (1..3 always)
    KeySet PullDownKeys;        // F key and Ctrl-F key of each configured window
};

extern PullDownState PullDown;

// Panels 1 to 3 open, 4 to 8 closed, no pull-down keys.
void PullDownStartUp();
