// Inside the platform layer only: the browser's key-downs as the PC
// keyboard's bytes, through the PC key table (common/pc_keys.h) as the
// window translates its own (backend_sdl.cpp). The browser back-end
// (backend_web.cpp) calls it from the page's keydown handler; it is built
// into every build so that the native tests check it.
#pragma once

#include <vector>

// The modifiers of a KeyboardEvent, as the page's script passes them.
enum WebModifier : unsigned {
    WebCtrl = 1,     // ctrlKey
    WebLeftAlt = 2,  // the left Alt is held (the page follows AltLeft's down and up)
    WebShift = 4,    // shiftKey
    WebNumLock = 8,  // getModifierState("NumLock")
    WebAltGraph = 16 // getModifierState("AltGraph"): AltGr, which types text
};

// The bytes for a key-down with KeyboardEvent.code code and .key key: a key
// the table knows (as the window gives it), or the character key names when
// it is typed text. Empty for a key the program has no code for.
std::vector<int> WebKeyBytes(const char* code, const char* key, unsigned modifiers);
