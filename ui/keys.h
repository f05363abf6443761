// Key codes, the translation table and the hot-key wait of every menu. Keys
// are read through the platform (platform/crt.h) so the headless back-end
// drives them; an extended key becomes its scan code plus 100.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/types.h"

// A set of key codes: each char of the string is one KeyCode byte.
using KeySet = std::string;

inline constexpr KeyCode KeyBackspace = 8;
inline constexpr KeyCode KeyEnter = 13;
inline constexpr KeyCode KeyEsc = 27;
inline constexpr KeyCode KeyAltF = 133;
inline constexpr KeyCode KeyAltH = 135;
inline constexpr KeyCode KeyAltK = 137;
inline constexpr KeyCode KeyAltB = 148;
inline constexpr KeyCode KeyAltM = 150;
inline constexpr KeyCode KeyF1 = 159; // F1..F4 159..162
inline constexpr KeyCode KeyHome = 171;
inline constexpr KeyCode KeyUp = 172;
inline constexpr KeyCode KeyPgUp = 173;
inline constexpr KeyCode KeyLeft = 175;
inline constexpr KeyCode KeyRight = 177;
inline constexpr KeyCode KeyEnd = 179;
inline constexpr KeyCode KeyDown = 180;
inline constexpr KeyCode KeyPgDn = 181;
inline constexpr KeyCode KeyIns = 182;
inline constexpr KeyCode KeyDel = 183;
inline constexpr KeyCode KeyCtrlF1 = 194; // Ctrl-F1..Ctrl-F4 194..197
inline constexpr KeyCode KeyCtrlEnd = 217;

struct KeyboardState {
    std::uint8_t KeyTranslation[256]; // raw code -> KeyCode
    KeySet AcceptedKeys;    // control keys the current menu accepts (and the keys help lists)
    KeySet MenuControlKeys; // control keys every menu accepts
    KeySet RedrawKeys;      // keys after which a menu draws itself again
    KeySet NavigationKeys;  // Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del
};

extern KeyboardState Keyboard;

// Translation: identity except Alt-1..Alt-4 -> F1..F4, Alt-5..Alt-8 ->
// Ctrl-F1..Ctrl-F4, Alt-9 -> End, Alt-0 -> Ctrl-End, Alt-minus -> Ins,
// Alt-equals -> Home. Key sets: MenuControlKeys = AcceptedKeys = Ctrl-H,
// Ctrl-K, "?", Alt-K; RedrawKeys and NavigationKeys their start values.
// Called by InitUserInterface and tests.
void ResetKeys();

KeySet MakeKeySet(std::initializer_list<int> codes);
inline bool KeyIn(const KeySet& set, KeyCode k) {
    return set.find(static_cast<char>(k)) != KeySet::npos;
}

// The next key's code, or 0 at once when no key waits.
KeyCode ReadKeyCode();
// Polls until a key of keys, Esc, Alt-M or Ctrl-End is pressed; letters are
// upper-cased and Ctrl-C counts as Ctrl-E.
KeyCode WaitHotKey(const KeySet& keys);
