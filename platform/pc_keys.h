// Inside the platform layer only: the PC keyboard's scan codes of the letter
// keys, which both the window's key table (sdl_keys.h) and the key-script
// parser (key_script.h) give for Alt-letter, so that the two agree.
#pragma once

// Scan codes of the letter keys A..Z, in alphabetical order.
inline constexpr int LetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
