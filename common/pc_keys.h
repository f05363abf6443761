// The PC keyboard as the BIOS hands its keys to ReadKey: one row per key,
// with the code it gives plain, with Shift, with Ctrl and with Alt. It is
// the one statement of those codes: the window back-end translates its
// key-downs by it (platform/backend_sdl.cpp), the key-script parser takes
// its key names from it (platform/key_script.cpp), and the program's key
// codes are derived from it (common/key_codes.h).
#pragma once

#include <string_view>
#include <vector>

// A code as ReadKey gives it: a character (1..255, one byte), or Scan(n) for
// an extended key, read as 0 then its scan code n; NoCode where the key with
// that shift gives nothing of its own, and so its plain code.
inline constexpr int NoCode = 0;
inline constexpr int ExtendedFlag = 0x100;
// The scan code of a pointer click that hit no click target
// (platform/pointer.h): no PC key has it, and plus 100 it is none of the
// characters the line editor takes (so the editor ignores a click).
inline constexpr int ClickScan = 0x94;
constexpr int Scan(int n) {
    return ExtendedFlag | n;
}
constexpr bool IsExtended(int code) {
    return (code & ExtendedFlag) != 0;
}

// Which of a row's codes the key script names ("Name", "Ctrl-Name",
// "Alt-Name"): those the program reads.
enum KeyNaming : unsigned char { NamePlain = 1, NameCtrl = 2, NameAlt = 4 };

struct PcKey {
    const char* Name;
    int Plain, Shift, Ctrl, Alt;
    unsigned char Named; // KeyNaming bits
};

inline constexpr unsigned char CtrlAlt = NameCtrl | NameAlt;
inline constexpr unsigned char PlainCtrl = NamePlain | NameCtrl;

inline constexpr PcKey PcKeys[] = {
    {"Esc", 27, 27, NoCode, NoCode, NamePlain},
    {"Enter", 13, 13, NoCode, NoCode, NamePlain},
    {"Backspace", 8, 8, NoCode, NoCode, NamePlain},
    {"Space", ' ', ' ', NoCode, NoCode, NamePlain},
    {"Tab", 9, Scan(15), NoCode, NoCode, NamePlain},
    {"Home", Scan(71), NoCode, Scan(119), NoCode, NamePlain},
    {"Up", Scan(72), NoCode, Scan(141), NoCode, NamePlain},
    {"PgUp", Scan(73), NoCode, Scan(132), NoCode, NamePlain},
    {"Left", Scan(75), NoCode, Scan(115), NoCode, PlainCtrl},
    {"Right", Scan(77), NoCode, Scan(116), NoCode, PlainCtrl},
    {"End", Scan(79), NoCode, Scan(117), NoCode, PlainCtrl},
    {"Down", Scan(80), NoCode, Scan(145), NoCode, NamePlain},
    {"PgDn", Scan(81), NoCode, Scan(118), NoCode, NamePlain},
    {"Ins", Scan(82), NoCode, Scan(146), NoCode, NamePlain},
    {"Del", Scan(83), NoCode, Scan(147), NoCode, NamePlain},
    {"F1", Scan(59), Scan(84), Scan(94), Scan(104), PlainCtrl},
    {"F2", Scan(60), Scan(85), Scan(95), Scan(105), PlainCtrl},
    {"F3", Scan(61), Scan(86), Scan(96), Scan(106), PlainCtrl},
    {"F4", Scan(62), Scan(87), Scan(97), Scan(107), PlainCtrl | NameAlt}, // Alt-F4: close
    {"F5", Scan(63), Scan(88), Scan(98), Scan(108), NamePlain},
    {"F6", Scan(64), Scan(89), Scan(99), Scan(109), NamePlain},
    {"F7", Scan(65), Scan(90), Scan(100), Scan(110), NamePlain},
    {"F8", Scan(66), Scan(91), Scan(101), Scan(111), NamePlain},
    {"F9", Scan(67), Scan(92), Scan(102), Scan(112), NamePlain},
    {"F10", Scan(68), Scan(93), Scan(103), Scan(113), NamePlain},
    {"1", '1', '!', NoCode, Scan(120), NameAlt},
    {"2", '2', '@', NoCode, Scan(121), NameAlt},
    {"3", '3', '#', NoCode, Scan(122), NameAlt},
    {"4", '4', '$', NoCode, Scan(123), NameAlt},
    {"5", '5', '%', NoCode, Scan(124), NameAlt},
    {"6", '6', '^', NoCode, Scan(125), NameAlt},
    {"7", '7', '&', NoCode, Scan(126), NameAlt},
    {"8", '8', '*', NoCode, Scan(127), NameAlt},
    {"9", '9', '(', NoCode, Scan(128), NameAlt},
    {"0", '0', ')', NoCode, Scan(129), NameAlt},
    {"Minus", '-', '_', NoCode, Scan(130), NameAlt},
    {"Equals", '=', '+', NoCode, Scan(131), NameAlt},
    {"Q", 'q', 'Q', 17, Scan(16), CtrlAlt},
    {"W", 'w', 'W', 23, Scan(17), CtrlAlt},
    {"E", 'e', 'E', 5, Scan(18), CtrlAlt},
    {"R", 'r', 'R', 18, Scan(19), CtrlAlt},
    {"T", 't', 'T', 20, Scan(20), CtrlAlt},
    {"Y", 'y', 'Y', 25, Scan(21), CtrlAlt},
    {"U", 'u', 'U', 21, Scan(22), CtrlAlt},
    {"I", 'i', 'I', 9, Scan(23), CtrlAlt},
    {"O", 'o', 'O', 15, Scan(24), CtrlAlt},
    {"P", 'p', 'P', 16, Scan(25), CtrlAlt},
    {"A", 'a', 'A', 1, Scan(30), CtrlAlt},
    {"S", 's', 'S', 19, Scan(31), CtrlAlt},
    {"D", 'd', 'D', 4, Scan(32), CtrlAlt},
    {"F", 'f', 'F', 6, Scan(33), CtrlAlt},
    {"G", 'g', 'G', 7, Scan(34), CtrlAlt},
    {"H", 'h', 'H', 8, Scan(35), CtrlAlt},
    {"J", 'j', 'J', 10, Scan(36), CtrlAlt},
    {"K", 'k', 'K', 11, Scan(37), CtrlAlt},
    {"L", 'l', 'L', 12, Scan(38), CtrlAlt},
    {"Z", 'z', 'Z', 26, Scan(44), CtrlAlt},
    {"X", 'x', 'X', 24, Scan(45), CtrlAlt},
    {"C", 'c', 'C', 3, Scan(46), CtrlAlt},
    {"V", 'v', 'V', 22, Scan(47), CtrlAlt},
    {"B", 'b', 'B', 2, Scan(48), CtrlAlt},
    {"N", 'n', 'N', 14, Scan(49), CtrlAlt},
    {"M", 'm', 'M', 13, Scan(50), CtrlAlt},
};

// The row named name, exactly as the table spells it; nullptr when none is.
constexpr const PcKey* FindPcKey(std::string_view name) {
    for (const PcKey& k : PcKeys)
        if (name == k.Name) return &k;
    return nullptr;
}

// The same, for derivations made while compiling (common/key_codes.h): a
// name the table lacks does not compile. It searches for itself rather than
// test FindPcKey's pointer against nullptr, which the undefined-behaviour
// sanitizer's instrumentation keeps from being a constant expression.
consteval const PcKey& PcKeyNamed(std::string_view name) {
    for (const PcKey& k : PcKeys)
        if (name == k.Name) return k;
    throw "no such key";
}

// The code k gives with the shifts held: the first of its Ctrl, Alt and
// Shift codes that is held and not NoCode, else its plain code.
constexpr int CodeWith(const PcKey& k, bool ctrl, bool alt, bool shift) {
    if (ctrl && k.Ctrl != NoCode) return k.Ctrl;
    if (alt && k.Alt != NoCode) return k.Alt;
    if (shift && k.Shift != NoCode) return k.Shift;
    return k.Plain;
}

// The bytes ReadKey returns for code: the character, or 0 then the scan code.
inline std::vector<int> CodeBytes(int code) {
    return IsExtended(code) ? std::vector<int>{0, code & 0xFF} : std::vector<int>{code};
}
