// The browser's key-downs to the PC keyboard's bytes (web_keys.h): the
// KeyboardEvent.code names of the PC keys, then the PC key table.
#include "platform/web_keys.h"

#include <cstring>
#include <string>

#include "common/pc_keys.h"
#include "platform/pc_text.h"

namespace {

// The PC key (common/pc_keys.h) of a key-down: the keypad's navigation keys
// only while Num Lock is off, a letter as the layout names it (key), else as
// it sits on the keyboard (code); nullptr for a key the PC keyboard lacks.
const PcKey* WebPcKey(const std::string& code, const char* key, bool numLock) {
    static const struct {
        const char* code;
        const char* name;
        bool pad; // a keypad key that types a digit while Num Lock is on
    } named[] = {
        {"Escape", "Esc", false},        {"Enter", "Enter", false},
        {"NumpadEnter", "Enter", false}, {"Backspace", "Backspace", false},
        {"Tab", "Tab", false},           {"Space", "Space", false},
        {"Minus", "Minus", false},       {"Equal", "Equals", false},
        {"Home", "Home", false},         {"Numpad7", "Home", true},
        {"ArrowUp", "Up", false},        {"Numpad8", "Up", true},
        {"PageUp", "PgUp", false},       {"Numpad9", "PgUp", true},
        {"ArrowLeft", "Left", false},    {"Numpad4", "Left", true},
        {"ArrowRight", "Right", false},  {"Numpad6", "Right", true},
        {"End", "End", false},           {"Numpad1", "End", true},
        {"ArrowDown", "Down", false},    {"Numpad2", "Down", true},
        {"PageDown", "PgDn", false},     {"Numpad3", "PgDn", true},
        {"Insert", "Ins", false},        {"Numpad0", "Ins", true},
        {"Delete", "Del", false},        {"NumpadDecimal", "Del", true},
    };
    for (const auto& n : named)
        if (code == n.code && !(n.pad && numLock)) return FindPcKey(n.name);
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        const PcKey* f = FindPcKey(code); // F1..F10; F11 and F12 are not the PC's
        if (f != nullptr) return f;
    }
    if (key[0] != 0 && key[1] == 0 && (key[0] | 0x20) >= 'a' && (key[0] | 0x20) <= 'z')
        return FindPcKey(std::string(1, static_cast<char>(key[0] & ~0x20)));
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0) return FindPcKey(code.substr(3));
    if (code.size() == 6 && code.compare(0, 5, "Digit") == 0) return FindPcKey(code.substr(5));
    return nullptr;
}

// A key name of one character (a code point of one to four UTF-8 bytes):
// typed text. Longer names ("Shift", "Dead", "Unidentified") are not.
bool OneCharacter(const char* key) {
    const auto* s = reinterpret_cast<const unsigned char*>(key);
    if (*s == 0) return false;
    const int length = *s >= 0xF0 ? 4 : *s >= 0xE0 ? 3 : *s >= 0xC0 ? 2 : 1;
    return std::strlen(key) == static_cast<std::size_t>(length);
}

} // namespace

std::vector<int> WebKeyBytes(const char* code, const char* key, unsigned modifiers) {
    const bool altGraph = (modifiers & WebAltGraph) != 0;
    // AltGr reports Ctrl and Alt too on some systems: it only types text.
    const bool ctrl = (modifiers & WebCtrl) != 0 && !altGraph;
    const bool alt = (modifiers & WebLeftAlt) != 0 && !altGraph;
    const bool shift = (modifiers & WebShift) != 0;
    if (const PcKey* k = WebPcKey(code, key, (modifiers & WebNumLock) != 0); k != nullptr) {
        const int c = CodeWith(*k, ctrl, alt, shift);
        if (IsExtended(c) || c < ' ') return CodeBytes(c);
        if (ctrl || alt) return {}; // Ctrl or Alt with a key that has no code of its own
    } else if (ctrl || alt) {
        return {};
    }
    // A printable key: its character, as the window's text input gives it.
    return OneCharacter(key) ? PcTextBytes(key) : std::vector<int>{};
}
