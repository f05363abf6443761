// The Color Menu (Ctrl-H): the four colour roles and, on 16-colour displays,
// the palette entries 1 to 15 with four levels each of red, green and blue.
// Also the screen-colour guide that the printing menu shows. The roles are in
// common/colour_roles.h, the palette in ui/palette.h.
#pragma once

#include <cstdint>

struct ColourMenuState {
    int Entry;    // the palette entry being edited, 1..15; 15 when the menu opens
    int Level[3]; // red, green and blue levels 0..3 shown for Entry
};

extern ColourMenuState ColourMenuData;

// Entry 15 and levels 0; called once at start-up and by tests.
void ColoursStartUp();

// The Ctrl-H command. Refuses with message 25 ("nothing to show") on a
// display with fewer than 16 colours. Role changes act on what is drawn from
// then on; only the frames are redrawn at once.
void ColourMenu();

// At the current position of the current panel: the numbers 1..MaxColour,
// each right-aligned in three characters and drawn in its own colour, six to
// a line, on at most lines lines: the Printing Menu gives it the rows above
// its message line, which the 255 numbers of the IBM 8514 would overrun.
void ShowColourGuide(int lines);

// The level (0..3) of channel 0 red, 1 green or 2 blue in a 6-bit EGA
// palette value, and the value made of three levels.
int ChannelLevel(std::uint8_t value, int channel);
std::uint8_t PaletteValue(const int (&level)[3]);
