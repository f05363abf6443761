// Inside the platform layer only: the window back-ends' one key table, which
// turns a key pressed in a window into the bytes the PC keyboard gave
// ReadKey. A key is named by its place on the keyboard as a USB HID usage:
// SDL's scancodes are these numbers (backend_sdl.cpp passes them on), and the
// browser's KeyboardEvent.code names map to them (web_keys.cpp).
#pragma once

#include <vector>

// The USB HID usages of the keys the table knows.
namespace KeyUsage {
inline constexpr int A = 4, Z = 29, Digit1 = 30, Digit0 = 39, Enter = 40, Escape = 41,
                     Backspace = 42, Tab = 43, Space = 44, Minus = 45, Equals = 46, F1 = 58,
                     F10 = 67, F11 = 68, F12 = 69, Insert = 73, Home = 74, PageUp = 75, Delete = 76,
                     End = 77, PageDown = 78, Right = 79, Left = 80, Down = 81, Up = 82,
                     PadEnter = 88, Pad1 = 89, Pad9 = 97, Pad0 = 98, PadPeriod = 99;
}

struct WindowKey {
    int Usage;    // the key's place (KeyUsage)
    int Letter;   // 0..25 when the keyboard layout names the key a letter, else -1
    bool Ctrl;    // either Ctrl
    bool Alt;     // the left Alt alone: the right one is AltGr on many layouts, which types text
    bool Shift;   // either Shift
    bool NumLock; // the keypad gives digits
};

// The bytes for a key-down: an ordinary key's code, or 0 then the scan code
// of an extended key. Empty for a key whose character arrives as typed text
// instead, and for a key with no PC code. A letter with Ctrl or Alt is the
// layout's letter when it names one, else the letter at that place.
std::vector<int> PcKeyBytes(const WindowKey& key);

// The bytes of typed text (UTF-8): each character as its code page 437 code;
// characters that code page lacks are dropped.
std::vector<int> PcTextBytes(const char* text);
