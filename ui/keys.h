// Key codes, the translation table and the hot-key wait of every menu. Keys
// are read through the platform (platform/crt.h) so the headless back-end
// drives them; an extended key becomes its scan code plus 100.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/key_codes.h"
#include "common/types.h"

// A set of key codes: each char of the string is one KeyCode byte.
using KeySet = std::string;

struct KeyboardState {
    std::uint8_t KeyTranslation[256]; // raw code -> KeyCode
    KeySet AcceptedKeys;    // control keys the current menu accepts (and the keys help lists)
    KeySet MenuControlKeys; // control keys every menu accepts
    KeySet RedrawKeys;      // keys after which a menu draws itself again
    KeySet NavigationKeys;  // Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del
    // Called with the keys of every hot-key wait before each key is read (the
    // key storm checks the program's state there); nullptr in the program.
    void (*WaitObserver)(const KeySet& keys);
    // The window's close request (Alt-F4, which the close button sends),
    // answered inside every hot-key wait and never returned to the menu: it
    // ends the program or, when the user says no, the wait goes on. Set by
    // the commands' start-up; nullptr: Alt-F4 is an ordinary key.
    void (*CloseRequest)();
};

extern KeyboardState Keyboard;

// Translation: identity except Alt-1..Alt-4 -> F1..F4, Alt-5..Alt-8 ->
// Ctrl-F1..Ctrl-F4, Alt-9 -> End, Alt-0 -> Ctrl-End, Alt-minus -> Ins,
// Alt-equals -> Home. Key sets: MenuControlKeys = AcceptedKeys = Ctrl-H,
// Ctrl-K, "?", Alt-K; RedrawKeys and NavigationKeys their start values.
// Called by the framework's start-up and tests.
void KeysStartUp();

KeySet MakeKeySet(std::initializer_list<int> codes);
inline bool KeyIn(const KeySet& set, KeyCode k) {
    return set.find(static_cast<char>(k)) != KeySet::npos;
}

// The next key's code, or 0 at once when no key waits (after the back-end's
// short idle wait, which the menus' polling loops rely on).
KeyCode ReadKeyCode();
// ReadKeyCode without that idle wait: the animation keys between two steps.
KeyCode ReadKeyCodeAtOnce();
// Runs CloseRequest (not again while it runs) when k is Alt-F4 and one is
// set, and says so: the key is then used up. WaitHotKey and the line editor
// call it, so the close button is answered in every wait for a key.
bool AnsweredCloseRequest(KeyCode k);
// Polls until a key of keys, Esc, Alt-M or Ctrl-End is pressed; letters are
// upper-cased and Ctrl-C counts as Ctrl-E. Alt-F4 runs CloseRequest (not
// again while it runs) and the wait goes on; so do Alt-S and Alt-L, when not
// among keys: they switch speech and repeat the last thing said
// (ui/screen_text).
KeyCode WaitHotKey(const KeySet& keys);
