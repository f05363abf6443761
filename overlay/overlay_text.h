// Overlay text: up to 20 short texts, each centred on a world point of the
// current graph window, for instance to name curves. The texts live only in
// memory: clearing a window does not redraw them and no file keeps them.
// The dispatcher opens the menu for Ctrl-O.
#pragma once

#include <cstdint>
#include <string>

#include "common/types.h"

inline constexpr int MaxOverlayItems = 20;
inline constexpr int MaxOverlayText = 50; // characters an entry keeps

struct OverlayItem {
    WorldPoint Position;
    std::string Text; // at most MaxOverlayText characters
};

struct OverlayTextState {
    OverlayItem OverlayItems[MaxOverlayItems + 1]; // entries 1..OverlayCount
    std::uint8_t OverlayCount;
};

extern OverlayTextState Overlay;

// No texts; once by the program reset.
void OverlayTextStartUp();
// The "Add/Delete Text" menu: a cursor to place, a text to type, Write,
// Erase, Next, All and Zero, Alt-B for the text size; until Esc.
void OverlayTextMenu();
// Every entry in TitleColour in the current window's panel, at LabelSize.
void DrawAllOverlayTexts();
