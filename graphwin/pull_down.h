// The pull-down graph windows: the four quarters of the graph area (windows
// 5..8), each opened over the picture beneath it and closed again without
// losing either. Every window's drawing and the picture it covers are
// swapped through screen images on the platform heap. The main loop builds
// the buffers at every start of the display; the menus append PullDownKeys
// to their hot keys and the dispatcher hands the keys to PullDownKey.
#pragma once

#include <cstdint>

#include "ui/keys.h"

inline constexpr int FirstPullDown = 5;
inline constexpr int LastPullDown = 8;

struct PullDownState {
    std::uint8_t WindowOpen[9]; // panels 1..8; 1 while shown (1..3 always)
    KeySet PullDownKeys;        // F key and Ctrl-F key of each configured window
    // Windows 5..8: while closed its drawing, while open the picture it
    // covers; nullptr for a window that is not configured.
    void* WindowImage[LastPullDown + 1];
    void* ScratchImage; // used during a swap
};

extern PullDownState PullDown;

// Panels 1 to 3 open, 4 to 8 closed, no pull-down keys, no buffers.
void PullDownStartUp();
// Main loop, after the window defaults and before the screen is framed:
// the buffers of Graphics.PullDownCount windows (each starting empty), and
// their keys. Too little heap sets PullDownCount to 0 and builds none;
// with a count of 0 the keys are simply left empty. Every window starts
// closed.
void AllocatePullDownWindows();
// F1..F4 open (or only select) windows 5..8, Ctrl-F1..Ctrl-F4 close them;
// the highest open window, or the graph area, is then current. Other codes
// and windows that are not configured do nothing.
void PullDownKey(KeyCode key);
