// Inside the platform layer only: typed text as the PC keyboard's bytes.
// The window (backend_sdl.cpp) and the browser's key-downs (web_keys.cpp)
// both deliver characters as UTF-8; the program reads code page 437.
#pragma once

#include <vector>

// Each character of text (UTF-8) as its code page 437 code; characters that
// code page lacks are dropped.
std::vector<int> PcTextBytes(const char* text);
