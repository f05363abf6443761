// Test support shared by every test suite: reading back the text shown on the
// headless framebuffer, and running a dialogue on a key script.
//
//   StartGraphics(VGA, 2);                 // graphics + layout in a real mode
//   RunKeys("Y", [] { AskYesNo(); });      // the dialogue reads "Y"
//   EXPECT_EQ(PanelRowText(3, 1), "...");  // what row 1 of panel 3 shows
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/frame_pixels.h"

inline constexpr int MenuPanelNumber = 3;  // the menu panel, its last row the message line
inline constexpr int GraphPanelNumber = 2; // the graph panel of the first display

// Thrown by the script-end hook when a dialogue waits for more keys than the
// script holds; RunKeys catches it and reports a test failure.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("key script used up") {}
};

// The characters of count cells of the 8x8 font whose first text origin is
// the absolute screen pixel (x, y); the cells follow each other every 8
// pixels. A pixel is lit when it differs from the cell's background (the
// commonest colour of the cell, or colour 0 for an empty cell). A blank cell
// reads ' ', an unknown pattern '?'. size 2 reads 16x16 text (every
// second pixel), the cells then 16 pixels apart.
std::string ScreenText(int x, int y, int count, int size = 1);
// Row 1..25 of the 80-column text screen (after CloseGraph: the card
// dialogue), right-trimmed.
std::string TextScreenRow(int row);
// The whole row r of panel n (cells of the current metrics, from the panel's
// outer rectangle), right-trimmed.
std::string PanelRowText(int panel, int row);
// Text from column c for count cells of row r of panel n.
std::string PanelCellsText(int panel, int c, int r, int count);
// Row r of the menu panel, right-trimmed; its last row, the message line;
// row 1 without its blanks (the menu's title).
// Where a person would click on text shown in panel n: the screen pixel in
// the middle of its first character's cell, for its nth showing (0 the first,
// rows top to bottom). False when the panel does not show it.
bool FindOnScreen(int panel, const std::string& text, int& x, int& y, int nth = 0);
std::string MenuRow(int r);
std::string MessageLine();
std::string MenuTitle();

// The pixels of the graph panel (its outer rectangle), row-major; how many
// of those are colour. ScreenPixels and ScreenPixel: frame_pixels.h.
std::vector<std::uint8_t> GraphPanelPixels();
int CountInGraphPanel(int colour);

// The colours of cell (c, r) of panel n: paper is the commonest colour of
// its 8x8 text area, ink the colour of the other pixels (-1 for a blank
// cell); a hot key on a two-colour display shows ink 0 on paper 1.
int PanelCellPaper(int panel, int c, int r);
int PanelCellInk(int panel, int c, int r);

// Starts the headless back-end on script (platform key-script syntax),
// installs a hook that throws ScriptExhausted, runs body and returns true
// when the body finished without using up the script; otherwise adds a
// test failure and returns false.
bool RunKeys(const std::string& script, const std::function<void()>& body);
// RunKeys with StartGraphics(driver, mode) run first inside it.
bool RunKeysInMode(int driver, int mode, const std::string& script,
                   const std::function<void()>& body);
// Like RunKeys but expects the script to run out (for waits that never end
// on their own); returns true when it did.
bool RunKeysUntilExhausted(const std::string& script, const std::function<void()>& body);

// Puts the whole program in its start state (the program reset,
// shell/program_reset.h, without the pull-down question; the heap), selects the adapter and
// mode as --adapter does, and runs GraphicsStartUp and ComputeLayout, then
// ClearScreen. Needs a headless back-end: call inside RunKeys or after
// StartHeadless. The random generator is seeded with 1, so the highlight
// colour of a 16-colour mode is the same on every run.
void StartGraphics(int driver, int mode);
// The program's own start, as main makes it, for the tests that then run
// its display passes and menus: the adapter and mode as --adapter selects
// them, the random generator seeded with 1, an empty heap of the given
// capacity, and the program reset (StartUpOnce). Needs a headless back-end.
void StartProgram(int driver, int mode, std::uint32_t heap = 4u * 1024u * 1024u);

// The screen's text channel checked against the framebuffer: after every
// report (every key wait), each row of the menu panel (title, menu lines,
// message line) and of the 80x25 text screen must read back from the pixels
// as the channel's row at that place, so that what the transcript told is
// what the screen shows, and the transcript must hold each of these rows as
// it is said. Run, StartGraphics and StartProgram install it (and keep the
// transcript's lines);
// a mismatch adds a test failure naming the row.
void CheckTextChannelAgainstScreen();
