// The browser's key-downs to the PC keyboard's bytes (web_keys.h): the
// KeyboardEvent.code names of the keys the window's table knows, as USB HID
// usages, then the same table the SDL window uses.
#include "platform/web_keys.h"

#include <cctype>
#include <cstring>
#include <string>

#include "platform/pc_key_table.h"

namespace {

struct NamedUsage {
    const char* code;
    int usage;
};

const NamedUsage Named[] = {
    {"Enter", KeyUsage::Enter},
    {"Escape", KeyUsage::Escape},
    {"Backspace", KeyUsage::Backspace},
    {"Tab", KeyUsage::Tab},
    {"Space", KeyUsage::Space},
    {"Minus", KeyUsage::Minus},
    {"Equal", KeyUsage::Equals},
    {"F11", KeyUsage::F11},
    {"F12", KeyUsage::F12},
    {"Insert", KeyUsage::Insert},
    {"Home", KeyUsage::Home},
    {"PageUp", KeyUsage::PageUp},
    {"Delete", KeyUsage::Delete},
    {"End", KeyUsage::End},
    {"PageDown", KeyUsage::PageDown},
    {"ArrowRight", KeyUsage::Right},
    {"ArrowLeft", KeyUsage::Left},
    {"ArrowDown", KeyUsage::Down},
    {"ArrowUp", KeyUsage::Up},
    {"NumpadEnter", KeyUsage::PadEnter},
    {"NumpadDecimal", KeyUsage::PadPeriod},
};

// "KeyA".."KeyZ", "Digit0".."Digit9", "Numpad0".."Numpad9", "F1".."F10"
// with their number: the usage, or -1.
int Numbered(const std::string& c) {
    const auto digit = [&](std::size_t at) {
        return c.size() == at + 1 && c[at] >= '0' && c[at] <= '9' ? c[at] - '0' : -1;
    };
    if (c.size() == 4 && c.compare(0, 3, "Key") == 0 && c[3] >= 'A' && c[3] <= 'Z')
        return KeyUsage::A + (c[3] - 'A');
    if (c.compare(0, 5, "Digit") == 0 && digit(5) >= 0)
        return digit(5) == 0 ? KeyUsage::Digit0 : KeyUsage::Digit1 + digit(5) - 1;
    if (c.compare(0, 6, "Numpad") == 0 && digit(6) >= 0)
        return digit(6) == 0 ? KeyUsage::Pad0 : KeyUsage::Pad1 + digit(6) - 1;
    if (c.size() >= 2 && c.size() <= 3 && c[0] == 'F') {
        const int n = c.size() == 2 ? c[1] - '0' : c[1] == '1' ? 10 + c[2] - '0' : -1;
        if (n >= 1 && n <= 10 && std::isdigit(static_cast<unsigned char>(c.back())))
            return KeyUsage::F1 + n - 1;
    }
    return -1;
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

int WebKeyUsage(const char* code) {
    for (const NamedUsage& n : Named)
        if (std::strcmp(code, n.code) == 0) return n.usage;
    return Numbered(code);
}

std::vector<int> WebKeyBytes(const char* code, const char* key, unsigned modifiers) {
    const bool altGraph = (modifiers & WebAltGraph) != 0;
    // AltGr reports Ctrl and Alt too on some systems: it only types text.
    const bool ctrl = (modifiers & WebCtrl) != 0 && !altGraph;
    const bool alt = (modifiers & WebLeftAlt) != 0 && !altGraph;
    const int usage = WebKeyUsage(code);
    const int letter =
        key[0] != 0 && key[1] == 0 && ((key[0] | 0x20) >= 'a' && (key[0] | 0x20) <= 'z')
            ? (key[0] | 0x20) - 'a'
            : -1;
    if (usage >= 0) {
        std::vector<int> bytes = PcKeyBytes(
            {usage, letter, ctrl, alt, (modifiers & WebShift) != 0, (modifiers & WebNumLock) != 0});
        if (!bytes.empty() || ctrl || alt) return bytes;
    } else if (ctrl || alt) {
        return {};
    }
    // A printable key: its character, as the window's text input gives it.
    return OneCharacter(key) ? PcTextBytes(key) : std::vector<int>{};
}
