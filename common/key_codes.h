// The name of every key code the program reads, derived from the PC key
// table (common/pc_keys.h). A KeyCode is one byte: a character's code, or an
// extended key's BIOS scan code plus 100 (after the key translation table
// of ui/keys.cpp). Menus, the
// dispatcher's table and the line editor all take their keys from here.
#pragma once

#include <string_view>

#include "common/pc_keys.h"
#include "common/types.h"

// The KeyCode of a PC code (common/pc_keys.h): a character as it is, an
// extended key's scan code plus ExtendedKeyBase. ReadKeyCode (ui/keys.cpp)
// makes the same step at run time.
inline constexpr int ExtendedKeyBase = 100;
constexpr KeyCode KeyCodeOf(int pcCode) {
    return static_cast<KeyCode>(IsExtended(pcCode) ? (pcCode & 0xFF) + ExtendedKeyBase : pcCode);
}

// Ctrl-A..Ctrl-Z are 1..26; Ctrl-H is also Backspace, Ctrl-M Enter.
consteval KeyCode KeyCtrl(char letter) {
    return KeyCodeOf(PcKeyNamed(std::string_view(&letter, 1)).Ctrl);
}
inline constexpr KeyCode KeyCtrlA = KeyCtrl('A'), KeyCtrlB = KeyCtrl('B'), KeyCtrlC = KeyCtrl('C'),
                         KeyCtrlD = KeyCtrl('D'), KeyCtrlE = KeyCtrl('E'), KeyCtrlF = KeyCtrl('F'),
                         KeyCtrlG = KeyCtrl('G'), KeyCtrlH = KeyCtrl('H'), KeyCtrlI = KeyCtrl('I'),
                         KeyCtrlJ = KeyCtrl('J'), KeyCtrlK = KeyCtrl('K'), KeyCtrlL = KeyCtrl('L'),
                         KeyCtrlM = KeyCtrl('M'), KeyCtrlN = KeyCtrl('N'), KeyCtrlO = KeyCtrl('O'),
                         KeyCtrlP = KeyCtrl('P'), KeyCtrlQ = KeyCtrl('Q'), KeyCtrlR = KeyCtrl('R'),
                         KeyCtrlS = KeyCtrl('S'), KeyCtrlT = KeyCtrl('T'), KeyCtrlU = KeyCtrl('U'),
                         KeyCtrlV = KeyCtrl('V'), KeyCtrlW = KeyCtrl('W'), KeyCtrlX = KeyCtrl('X'),
                         KeyCtrlY = KeyCtrl('Y'), KeyCtrlZ = KeyCtrl('Z');

consteval KeyCode KeyPlain(std::string_view name) {
    return KeyCodeOf(PcKeyNamed(name).Plain);
}
consteval KeyCode KeyWithCtrl(std::string_view name) {
    return KeyCodeOf(PcKeyNamed(name).Ctrl);
}
consteval KeyCode KeyAlt(std::string_view name) {
    return KeyCodeOf(PcKeyNamed(name).Alt);
}

// A pointer click on no click target: the pixel is platform/pointer.h's
// LastClick; the cursors move there, everything else ignores it.
inline constexpr KeyCode KeyClick = KeyCodeOf(ClickScan | ExtendedFlag);
inline constexpr KeyCode KeyBackspace = KeyPlain("Backspace");
inline constexpr KeyCode KeyTab = KeyPlain("Tab");
inline constexpr KeyCode KeyEnter = KeyPlain("Enter");
inline constexpr KeyCode KeyEsc = KeyPlain("Esc");
inline constexpr KeyCode KeySpace = KeyPlain("Space");
inline constexpr KeyCode KeyHelp = '?'; // the help document, a character typed

inline constexpr KeyCode KeyAltQ = KeyAlt("Q"), KeyAltW = KeyAlt("W"), KeyAltE = KeyAlt("E"),
                         KeyAltR = KeyAlt("R"), KeyAltT = KeyAlt("T"), KeyAltY = KeyAlt("Y"),
                         KeyAltU = KeyAlt("U"), KeyAltI = KeyAlt("I"), KeyAltO = KeyAlt("O"),
                         KeyAltP = KeyAlt("P"), KeyAltA = KeyAlt("A"), KeyAltS = KeyAlt("S"),
                         KeyAltD = KeyAlt("D"), KeyAltF = KeyAlt("F"), KeyAltG = KeyAlt("G"),
                         KeyAltH = KeyAlt("H"), KeyAltJ = KeyAlt("J"), KeyAltK = KeyAlt("K"),
                         KeyAltL = KeyAlt("L"), KeyAltZ = KeyAlt("Z"), KeyAltX = KeyAlt("X"),
                         KeyAltC = KeyAlt("C"), KeyAltV = KeyAlt("V"), KeyAltB = KeyAlt("B"),
                         KeyAltN = KeyAlt("N"), KeyAltM = KeyAlt("M");
// Alt-1..Alt-9, Alt-0, Alt-minus, Alt-equals before translation (Alt-1 to
// Alt-9 follow each other).
inline constexpr KeyCode KeyAlt1 = KeyAlt("1"), KeyAlt5 = KeyAlt("5"), KeyAlt9 = KeyAlt("9"),
                         KeyAlt0 = KeyAlt("0"), KeyAltMinus = KeyAlt("Minus"),
                         KeyAltEquals = KeyAlt("Equals");

inline constexpr KeyCode KeyF1 = KeyPlain("F1"); // F1..F10 follow each other
inline constexpr KeyCode KeyF10 = KeyPlain("F10");
inline constexpr KeyCode KeyHome = KeyPlain("Home");
inline constexpr KeyCode KeyUp = KeyPlain("Up");
inline constexpr KeyCode KeyPgUp = KeyPlain("PgUp");
inline constexpr KeyCode KeyLeft = KeyPlain("Left");
inline constexpr KeyCode KeyRight = KeyPlain("Right");
inline constexpr KeyCode KeyEnd = KeyPlain("End");
inline constexpr KeyCode KeyDown = KeyPlain("Down");
inline constexpr KeyCode KeyPgDn = KeyPlain("PgDn");
inline constexpr KeyCode KeyIns = KeyPlain("Ins");
inline constexpr KeyCode KeyDel = KeyPlain("Del");
inline constexpr KeyCode KeyCtrlF1 = KeyWithCtrl("F1"); // Ctrl-F1..Ctrl-F4 follow each other
inline constexpr KeyCode KeyCtrlLeft = KeyWithCtrl("Left");
inline constexpr KeyCode KeyCtrlRight = KeyWithCtrl("Right");
inline constexpr KeyCode KeyCtrlEnd = KeyWithCtrl("End");
inline constexpr KeyCode KeyAltF4 = KeyAlt("F4"); // also the window's close button
