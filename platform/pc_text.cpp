// Typed text to code page 437 (pc_text.h), for the window's text input and
// the browser's key-downs.
#include "platform/pc_text.h"

#include <cstdint>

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
