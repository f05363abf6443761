// Text: the 8x8 code page 437 font, graphics text at a size with its
// justification (menus, labels, messages), and the 80x25 text screen that
// CloseGraph returns to (the adapter dialogue and the failure text).
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/crt.h"
#include "platform/framebuffer.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "platform/raster.h"
#include "platform/text_layer.h"

#include "SDL2_gfxPrimitives_font.h"

static_assert(sizeof(gfxPrimitivesFontdata) == 256 * 8, "8x8 font of 256 glyphs");

namespace {

constexpr int Columns = 80;
constexpr int Rows = 25;
constexpr int CellW = 8;
constexpr int CellH = 16;              // the 8x8 glyphs with each row doubled
constexpr std::uint8_t TextColour = 7; // light grey on black

// The characters on the text screen and the cursor (0-based). The frame is
// drawn from the cells, so that it can be redrawn after a failed InitGraph.
struct TextScreenState {
    std::uint8_t Cells[Rows][Columns];
    int Column;
    int Row;
};
TextScreenState TextScreen;

void DrawCell(int column, int row) {
    const std::uint8_t* glyph = FontGlyph(TextScreen.Cells[row][column]);
    for (int gy = 0; gy < 8; ++gy)
        for (int dy = 0; dy < 2; ++dy) {
            std::uint8_t* p =
                &Frame.Pixels[static_cast<std::size_t>(row * CellH + gy * 2 + dy) * Frame.Width +
                              column * CellW];
            for (int gx = 0; gx < 8; ++gx) p[gx] = (glyph[gy] & (0x80 >> gx)) ? TextColour : 0;
        }
}

bool BlankGlyph(std::uint8_t code) {
    const std::uint8_t* glyph = FontGlyph(code);
    return std::all_of(glyph, glyph + 8, [](std::uint8_t row) { return row == 0; });
}

void DrawAllCells() {
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) DrawCell(c, r);
    MarkFrameDirty();
}

void NewLine() {
    TextScreen.Column = 0;
    if (++TextScreen.Row < Rows) return;
    TextScreen.Row = Rows - 1;
    std::memmove(TextScreen.Cells[0], TextScreen.Cells[1],
                 sizeof(TextScreen.Cells[0]) * (Rows - 1));
    std::memset(TextScreen.Cells[Rows - 1], ' ', Columns);
    DrawAllCells();
}

void PutChar(std::uint8_t ch) {
    switch (ch) {
    case '\r': TextScreen.Column = 0; return;
    case '\n': NewLine(); return;
    case '\b':
        if (TextScreen.Column > 0) --TextScreen.Column;
        return;
    case '\a': return;
    default: break;
    }
    TextScreen.Cells[TextScreen.Row][TextScreen.Column] = ch;
    TextLayerChanged();
    DrawCell(TextScreen.Column, TextScreen.Row);
    MarkFrameDirty();
    if (++TextScreen.Column == Columns) NewLine();
}

} // namespace

const std::uint8_t* FontGlyph(std::uint8_t code) {
    return &gfxPrimitivesFontdata[code * 8];
}

void EnterTextScreen(bool clear) {
    Frame.Width = Columns * CellW;
    Frame.Height = Rows * CellH;
    Frame.TextMode = true;
    Frame.Driver = 0;
    Frame.Mode = 0;
    NewBlankFrame();
    Raster.MaxColour = 15;
    TextLayerClear();
    if (clear) {
        std::memset(TextScreen.Cells, ' ', sizeof(TextScreen.Cells));
        TextScreen.Column = 0;
        TextScreen.Row = 0;
    }
    ApplyModePalette();
    // A cleared screen is all blanks, which the zeroed frame shows already:
    // the start-up from PlatformStart, which the program's graphics mode replaces
    // at once, draws nothing.
    if (!clear || !BlankGlyph(' ')) DrawAllCells();
    MarkFrameDirty();
}

void ClrScr() {
    if (!Frame.TextMode) return;
    std::memset(TextScreen.Cells, ' ', sizeof(TextScreen.Cells));
    TextScreen.Column = 0;
    TextScreen.Row = 0;
    TextLayerChanged();
    DrawAllCells();
}

// Positions outside the screen are ignored, as the text console did.
void GotoXY(int column, int row) {
    if (column < 1 || column > Columns || row < 1 || row > Rows) return;
    TextScreen.Column = column - 1;
    TextScreen.Row = row - 1;
}

bool TextScreenShown() {
    return Frame.TextMode;
}

std::string TextScreenLine(int row) {
    if (row < 1 || row > Rows) return std::string();
    std::string line(reinterpret_cast<const char*>(TextScreen.Cells[row - 1]), Columns);
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

void TextWrite(const std::string& s) {
    if (!Frame.TextMode) return;
    for (char ch : s) PutChar(static_cast<std::uint8_t>(ch));
}

void TextWriteLn(const std::string& s) {
    if (!Frame.TextMode) return;
    TextWrite(s);
    NewLine();
}

void SetTextStyle(int /*font*/, int /*direction*/, int size) {
    Raster.TextSize = std::clamp(size, 1, 10);
}

void SetTextJustify(int horiz, int vert) {
    if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText) {
        Raster.Result = grError;
        return;
    }
    Raster.JustifyH = horiz;
    Raster.JustifyV = vert;
}

int TextWidth(const std::string& s) {
    return static_cast<int>(s.size()) * 8 * Raster.TextSize;
}
int TextHeight(const std::string& /*s*/) {
    return 8 * Raster.TextSize;
}

namespace {

// Whether a glyph drawn at (x, y) in value stands in another colour than
// the paper under it: at most half of the pixels it leaves unlit (one sample
// per font pixel) already have its colour.
bool InkShows(const std::uint8_t* glyph, long long x, long long y, int size, std::uint8_t value) {
    int unlit = 0, same = 0;
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
            if (glyph[gy] & (0x80 >> gx)) continue;
            const long long px = x + static_cast<long long>(gx) * size;
            const long long py = y + static_cast<long long>(gy) * size;
            if (px < 0 || py < 0 || px >= Frame.Width || py >= Frame.Height) continue;
            ++unlit;
            same += Frame.Pixels[static_cast<std::size_t>(py) * Frame.Width +
                                 static_cast<std::size_t>(px)] == value;
        }
    return 2 * same <= unlit || unlit == 0;
}

// Writes one glyph whose top left is (cx, cy), each font pixel a size x size
// square, cut to the clip box. Called by OutTextXY once per character: the
// clip test is made once for the whole cell, and the rows of a glyph that lies
// inside are written straight into the frame.
void DrawGlyph(const std::uint8_t* glyph, long long cx, long long cy, int size, const ClipBox& c,
               std::uint8_t value) {
    const long long extent = 8LL * size;
    if (cx > c.X2 || cy > c.Y2 || cx + extent <= c.X1 || cy + extent <= c.Y1) return;
    const bool inside =
        cx >= c.X1 && cy >= c.Y1 && cx + extent - 1 <= c.X2 && cy + extent - 1 <= c.Y2;
    if (inside && size == 1) {
        // The common case (menus, panels, messages): one byte per set bit.
        std::uint8_t* row = Frame.Pixels.data() + static_cast<std::size_t>(cy) * Frame.Width + cx;
        for (int gy = 0; gy < 8; ++gy, row += Frame.Width)
            for (unsigned bits = glyph[gy]; bits != 0; bits &= bits - 1)
                row[7 - std::countr_zero(bits)] = value;
        return;
    }
    for (int gy = 0; gy < 8; ++gy) {
        const std::uint8_t bits = glyph[gy];
        if (bits == 0) continue;
        long long top = cy + static_cast<long long>(gy) * size, bottom = top + size - 1;
        if (!inside) {
            top = std::max<long long>(top, c.Y1);
            bottom = std::min<long long>(bottom, c.Y2);
            if (top > bottom) continue;
        }
        for (long long y = top; y <= bottom; ++y) {
            std::uint8_t* row = Frame.Pixels.data() + static_cast<std::size_t>(y) * Frame.Width;
            for (int gx = 0; gx < 8; ++gx) {
                if (!(bits & (0x80 >> gx))) continue;
                long long left = cx + static_cast<long long>(gx) * size, right = left + size - 1;
                if (!inside) {
                    left = std::max<long long>(left, c.X1);
                    right = std::min<long long>(right, c.X2);
                    if (left > right) continue;
                }
                std::fill(row + left, row + right + 1, value);
            }
        }
    }
}

} // namespace

// The reference point is the left, centre or right of the text and its
// bottom, middle or top: the text covers [x0, x0 + width) by [y0, y0 + height)
// with x0 = x - h * width / 2 and y0 = y - (2 - v) * height / 2. Only the set
// pixels of each glyph are drawn, in the current colour (always copied, as
// bars are), cut to the viewport when clipping is on.
void OutTextXY(int x, int y, const std::string& s) {
    if (!GraphicsActive()) return;
    const int size = Raster.TextSize;
    const long long x0 = static_cast<long long>(x) + Raster.ViewX1 -
                         Raster.JustifyH * static_cast<long long>(TextWidth(s)) / 2;
    const long long y0 = static_cast<long long>(y) + Raster.ViewY1 -
                         (2 - Raster.JustifyV) * static_cast<long long>(TextHeight(s)) / 2;
    const ClipBox clip = CurrentClip();
    const auto value = static_cast<std::uint8_t>(Raster.Colour & Raster.MaxColour);
    const bool kept = TextLayerKept();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(s[i]);
        const std::uint8_t* glyph = FontGlyph(code);
        const long long cx = x0 + static_cast<long long>(i) * 8 * size;
        // The text layer keeps what shows: a glyph at least partly inside the
        // clip box, not a blank (which draws nothing), and in another colour
        // than the paper under it; a glyph drawn in the paper's colour (text
        // erased by drawing it again in colour 0, a list that greys out its
        // entries that way) takes away what stood there.
        const long long side = 8LL * size;
        if (kept && !BlankGlyph(code) && cx <= clip.X2 && cx + side - 1 >= clip.X1 &&
            y0 <= clip.Y2 && y0 + side - 1 >= clip.Y1) {
            if (InkShows(glyph, cx, y0, size, value))
                TextLayerGlyph(static_cast<int>(cx), static_cast<int>(y0), code, size);
            else
                TextLayerErase(cx, y0, cx + side - 1, y0 + side - 1);
        }
        DrawGlyph(glyph, cx, y0, size, clip, value);
    }
    MarkFrameDirty();
}

void OutText(const std::string& s) {
    OutTextXY(Raster.CurX, Raster.CurY, s);
    if (Raster.JustifyH == LeftText) Raster.CurX += TextWidth(s);
}
