// The name of every key code the program reads. A KeyCode is one byte: a
// character's code, or an extended key's BIOS scan code plus 100 (after the
// key translation table). Menus, the dispatcher's table and the line editor
// all take their keys from here.
#pragma once

#include "common/types.h"

// Ctrl-A..Ctrl-Z are 1..26; Ctrl-H is also Backspace, Ctrl-M Enter.
inline constexpr KeyCode KeyCtrl(char letter) {
    return static_cast<KeyCode>(letter - 'A' + 1);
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

inline constexpr KeyCode KeyBackspace = 8;
inline constexpr KeyCode KeyTab = 9;
inline constexpr KeyCode KeyEnter = 13;
inline constexpr KeyCode KeyEsc = 27;
inline constexpr KeyCode KeySpace = 32;
inline constexpr KeyCode KeyHelp = '?'; // the help document

// Alt-letters: scan code + 100.
inline constexpr KeyCode KeyAltQ = 116, KeyAltW = 117, KeyAltE = 118, KeyAltR = 119, KeyAltT = 120,
                         KeyAltY = 121, KeyAltU = 122, KeyAltI = 123, KeyAltO = 124, KeyAltP = 125,
                         KeyAltA = 130, KeyAltS = 131, KeyAltD = 132, KeyAltF = 133, KeyAltG = 134,
                         KeyAltH = 135, KeyAltJ = 136, KeyAltK = 137, KeyAltL = 138, KeyAltZ = 144,
                         KeyAltX = 145, KeyAltC = 146, KeyAltV = 147, KeyAltB = 148, KeyAltN = 149,
                         KeyAltM = 150;
// Alt-1..Alt-9, Alt-0, Alt-minus, Alt-equals before translation.
inline constexpr KeyCode KeyAlt1 = 220, KeyAlt5 = 224, KeyAlt9 = 228, KeyAlt0 = 229,
                         KeyAltMinus = 230, KeyAltEquals = 231;

inline constexpr KeyCode KeyF1 = 159; // F1..F10 159..168
inline constexpr KeyCode KeyF10 = 168;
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
inline constexpr KeyCode KeyAltF4 = 207;  // also the window's close button
inline constexpr KeyCode KeyCtrlF1 = 194; // Ctrl-F1..Ctrl-F4 194..197
inline constexpr KeyCode KeyCtrlLeft = 215;
inline constexpr KeyCode KeyCtrlRight = 216;
inline constexpr KeyCode KeyCtrlEnd = 217;
