// Inside the platform layer only: the screen as a PNG file. WritePng
// (platform.h) serves --snap and snap:; WriteNumberedPng serves the window's
// F12. Neither ever removes or truncates a file it did not create: a regular
// file is replaced only once its new contents are complete.
#pragma once

#include <string>
#include <vector>

// Writes the screen to the first of verali-001.png ... verali-999.png in the
// current directory that does not exist (a symlink of that name counts as
// existing, dangling or not) and sets name to it. On failure returns false
// and sets why (all 999 names taken, or the system's reason).
bool WriteNumberedPng(std::string& name, std::string& why);

// The screen as the bytes of an indexed PNG with the palette shown now (16
// entries and 4 bits a pixel when every colour index is below 16, else 256
// and 8 bits), which decodes to the RGB the screen shows. false (and out empty) for a frame with no
// pixels. The file writers use it; the benchmark times it.
bool EncodeScreenPng(std::vector<unsigned char>& out);

// How long a pipe or device may take no bytes before a write gives up.
constexpr int PngStallMs = 5000;
