// The small screens of the framework that the dispatcher and the main loop
// open: the title line, the main menu's hint lines, the Ctrl-Keys and
// Alt-Keys lists, the sizes screen (Alt-M) and the credits box (Home); and the
// printer-ready test of the printing menu.
#pragma once

#include <cstdint>
#include <string>

#include "common/real.h"
#include "common/types.h"

inline constexpr int MaxKeyLabel = 150; // Ctrl keys 1..26, Alt keys 123..150
inline constexpr int CreditLineCount = 11;
inline constexpr int CreditLineLength = 36;

struct InfoScreenState {
    // Labels of the keys lists, at most 20 characters; "@" marks the letter.
    std::string KeyLabels[MaxKeyLabel + 1];
    Real VersionNumber; // drawn from [2, 10) at start-up; shown in the title
    // The credits, scrambled until UnscrambleCredits decodes them with the
    // key bytes (entries 1..36; 0 unused).
    std::string CreditLines[CreditLineCount + 1];
    std::uint8_t CreditKey[CreditLineLength + 1];
};

extern InfoScreenState InfoScreens;

// The labels table under the name the keys help and the control-key table
// use.
inline std::string (&KeyLabels)[MaxKeyLabel + 1] = InfoScreens.KeyLabels;

// No labels (the control-key table gives them: commands/key_table), the
// credits stored scrambled with their key bytes, and VersionNumber drawn
// from the random generator (randomized). Called by the program reset.
void InfoScreensStartUp();
// Decodes the credit lines in place with the key bytes; once, by the program
// reset after InfoScreensStartUp.
void UnscrambleCredits();

// name (cut to 20) + " ver " + VersionNumber, centred in panel 2 in 16-pixel
// characters; nothing is drawn when it is wider than the panel.
void ShowTitle(const std::string& name);
// The three hint lines above the message line of the current panel.
void ShowKeysHint();
// Ctrl-K (key 11) or Alt-K: the list of the keys on offer in AcceptedKeys. A
// picked key replaces key, for the dispatcher to carry out; Esc keeps it.
void ShowKeysHelp(KeyCode& key);
// Alt-M: free heap and disk, the graph window's pixels and the animation
// block size; waits for one whole key.
void ShowSizes();
// Home: the credits in a box over the graph panel (the whole screen on narrow
// modes); waits for one whole key. Skipped when the block cannot be saved.
void ShowCredits();
// Status of printer port 0 (LPT1) or 1 (LPT2), the one the printing menu
// selected: ready when not busy, selected, with paper, no I/O error and no
// time-out. Otherwise posts 41 ("check printer").
bool PrinterReady(int port);
// The readiness rule of PrinterReady for one status byte of the printer
// service: bits 7 and 4 set, bits 5, 3 and 0 clear.
bool PrinterStatusReady(std::uint8_t status);
