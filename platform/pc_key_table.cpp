// The window back-ends' key table (pc_key_table.h): key-downs and typed
// text to the PC keyboard's bytes. backend_sdl.cpp and the browser's
// web_keys.cpp call it with the key's USB HID usage.
#include "platform/pc_key_table.h"

#include <cstdint>

#include "platform/pc_keys.h"

namespace {

// Code page 437 characters 128..175 as Unicode, for text typed on layouts
// with accented letters; other non-ASCII text is dropped.
const std::uint16_t HighChars[48] = {0xC7,   0xFC,   0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB,
                                     0xE8,   0xEF,   0xEE, 0xEC, 0xC4, 0xC5, 0xC9, 0xE6, 0xC6, 0xF4,
                                     0xF6,   0xF2,   0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5,
                                     0x20A7, 0x192,  0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA,
                                     0xBF,   0x2310, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB};

int Cp437(std::uint32_t cp) {
    if (cp >= 32 && cp < 127) return static_cast<int>(cp);
    for (int i = 0; i < 48; ++i)
        if (HighChars[i] == cp) return 128 + i;
    switch (cp) {
    case 0xDF: return 225; // sharp s
    case 0xB5: return 230; // micro
    case 0xB1: return 241; // plus-minus
    case 0xF7: return 246; // division
    case 0xB0: return 248; // degree
    case 0xB2: return 253; // superscript two
    default: return -1;
    }
}

// The navigation keys: plain and Ctrl scan codes, from the keypad too when
// Num Lock is off; -1 for another key.
int NavigationScan(int usage, bool numLock, bool ctrl) {
    struct Nav {
        int key, pad;
        int plain, withCtrl;
    };
    using namespace KeyUsage;
    static const Nav nav[] = {
        {Home, Pad1 + 6, 71, 119},    {Up, Pad1 + 7, 72, 141},       {PageUp, Pad9, 73, 132},
        {Left, Pad1 + 3, 75, 115},    {Right, Pad1 + 5, 77, 116},    {End, Pad1, 79, 117},
        {Down, Pad1 + 1, 80, 145},    {PageDown, Pad1 + 2, 81, 118}, {Insert, Pad0, 82, 146},
        {Delete, PadPeriod, 83, 147},
    };
    for (const Nav& n : nav)
        if (usage == n.key || (!numLock && usage == n.pad)) return ctrl ? n.withCtrl : n.plain;
    return -1;
}

} // namespace

std::vector<int> PcTextBytes(const char* text) {
    std::vector<int> bytes;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s != 0) {
        std::uint32_t cp = *s++;
        int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
        if (extra > 0) cp &= 0x3Fu >> extra;
        for (; extra > 0 && (*s & 0xC0) == 0x80; --extra) cp = (cp << 6) | (*s++ & 0x3Fu);
        const int b = Cp437(cp);
        if (b >= 0) bytes.push_back(b);
    }
    return bytes;
}

std::vector<int> PcKeyBytes(const WindowKey& k) {
    using namespace KeyUsage;
    const int u = k.Usage;
    const auto extended = [](int scan) { return std::vector<int>{0, scan}; };
    if (u == Enter || u == PadEnter) return {13};
    if (u == Escape) return {27};
    if (u == Backspace) return {8};
    if (u == Tab) return k.Shift ? extended(15) : std::vector<int>{9};
    if (u >= F1 && u <= F10)
        return extended((k.Alt ? 104 : k.Ctrl ? 94 : k.Shift ? 84 : 59) + u - F1);
    if (const int scan = NavigationScan(u, k.NumLock, k.Ctrl); scan >= 0) return extended(scan);
    if (!k.Ctrl && !k.Alt) return {}; // printable keys arrive as text
    const int letter = k.Letter >= 0 ? k.Letter : u >= A && u <= Z ? u - A : -1;
    if (letter >= 0)
        return k.Ctrl ? std::vector<int>{letter + 1} : extended(LetterScanCodes[letter]);
    if (!k.Alt) return {};
    if (u >= Digit1 && u <= Digit0) return extended(120 + (u - Digit1));
    if (u == Minus) return extended(130);
    if (u == Equals) return extended(131);
    return {};
}
