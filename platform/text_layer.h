// The text on the screen as characters, kept beside the pixels: every glyph
// that OutTextXY draws in graphics mode, with where it stands and the
// attribute its caller gave it, until a bar, a clear, a screen image put over
// it or another glyph covers it; and the cells of the 80x25 text screen. The
// raster layer keeps it as it draws; the screen's text channel above
// (ui/screen_text) reads it at every key wait to say what changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the caller of OutTextXY says a glyph is; the raster layer only keeps it.
enum TextAttribute : std::uint8_t {
    TextPlain = 0,
    TextHotKey = 1,   // the marked letter of a menu text
    TextSelected = 2, // a highlighted cell (the point a menu works on)
    TextLabel = 3,    // a tick label of the graph window
};

struct ScreenGlyph {
    int X, Y;          // screen pixel of the glyph's top left
    std::uint8_t Code; // code page 437
    std::uint8_t Size; // 1: 8x8 pixels, 2: 16x16, ...
    std::uint8_t Attribute;
};

// Whether the layer keeps glyphs at all (on from the start). PlatformStart
// turns it off for a headless run without --transcript, whose text nobody
// reads, so that such a run (a script making figures) pays nothing for it;
// the window keeps it, since speech may be switched on at any key.
void KeepTextLayer(bool on);
bool TextLayerKept();

// The attribute of the glyphs drawn from now on (TextPlain at start-up).
void SetTextAttribute(std::uint8_t attribute);
std::uint8_t GetTextAttribute();

// The glyphs now shown in graphics mode, by row and column. Blank
// glyphs draw nothing and are not kept.
const std::vector<ScreenGlyph>& ScreenGlyphs();
// Changes whenever the glyphs or the text screen change.
std::uint64_t ScreenTextGeneration();
// Whether the 80x25 text screen is shown (after CloseGraph), and its row
// 1..25, right-trimmed.
bool TextScreenShown();
std::string TextScreenLine(int row);
