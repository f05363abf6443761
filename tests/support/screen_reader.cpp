// Test support: text read back from the headless framebuffer, key-script
// runs and graphics start in a chosen mode.
#include "tests/support/screen_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/colour_roles.h"
#include "common/message.h"
#include "common/real.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/text_layer.h"
#include "shell/main_loop.h"
#include "shell/program_reset.h"
#include "tests/support/strings.h"
#include "ui/block_stack.h"
#include "ui/graphics_startup.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/panels.h"
#include "ui/screen_text.h"

namespace {

using Pattern = std::uint64_t; // 8 rows of 8 bits, top row in the high byte

// Each shift moves the earlier rows up a byte, so row 0 ends in the top byte and its high bit, the
// leftmost pixel, in bit 63. PatternOn must use the same order, or no lookup would match.
Pattern GlyphPattern(std::uint8_t code) {
    const std::uint8_t* rows = FontGlyph(code);
    Pattern p = 0;
    for (int i = 0; i < 8; ++i) p = (p << 8) | rows[i];
    return p;
}

// Pattern -> character; printable ASCII wins over other codes that look
// the same.
const std::map<Pattern, char>& GlyphTable() {
    // Built on the first call and kept for all later ones.
    static const std::map<Pattern, char> table = [] {
        std::map<Pattern, char> t;
        // emplace leaves an existing key alone, so the pass over printable ASCII must come first
        // to win.
        for (int c = 32; c < 127; ++c) t.emplace(GlyphPattern(static_cast<std::uint8_t>(c)), c);
        for (int c = 1; c < 256; ++c)
            t.emplace(GlyphPattern(static_cast<std::uint8_t>(c)), static_cast<char>(c));
        // Assigned rather than emplaced, so a blank cell reads as a space whichever code claimed
        // the empty pattern before.
        t[0] = ' ';
        return t;
    }();
    return table;
}

// Points outside the frame count as colour 0, so a cell that reaches over the edge can still be
// sampled.
int PixelAt(const FrameView& f, int x, int y) {
    if (x < 0 || y < 0 || x >= f.width || y >= f.height) return 0;
    return f.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.width) +
                    static_cast<std::size_t>(x)];
}

struct CellSample {
    char ch = ' ';
    bool Known = true; // false: no glyph's pattern (ch is then '?')
    int paper = 0;
    int ink = -1;
};

// Every colour other than the background counts as lit, so a cell of three colours still gives one
// pattern. The first pixel ends in bit 63.
Pattern PatternOn(const std::array<int, 64>& px, int background) {
    Pattern p = 0;
    for (int i = 0; i < 64; ++i) p = (p << 1) | (px[i] != background ? 1u : 0u);
    return p;
}

// Reads one cell. Each colour of the cell is tried as its background, the
// commonest first, and the first that makes a known glyph wins: a heavy
// glyph such as "M" lights more than half of its cell.
CellSample SampleCell(const FrameView& f, int x, int y, int sx, int sy) {
    // No allocation: the text check of every key wait samples many cells.
    std::array<int, 64> px{};
    std::array<int, 256> counts{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            px[r * 8 + c] = PixelAt(f, x + c * sx, y + r * sy);
            ++counts[static_cast<std::size_t>(px[r * 8 + c] & 0xFF)];
        }
    std::array<std::pair<int, int>, 64> sorted{}; // (-count, colour)
    std::size_t colours = 0;
    for (int colour = 0; colour < 256; ++colour)
        if (counts[static_cast<std::size_t>(colour)] > 0)
            sorted[colours++] = {-counts[static_cast<std::size_t>(colour)], colour};
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(colours));
    const std::span<const std::pair<int, int>> byCount(sorted.data(), colours);

    CellSample s;
    s.paper = byCount.front().second;
    if (byCount.size() == 1) return s;
    s.ch = '?';
    s.Known = false;
    const auto& table = GlyphTable();
    for (const auto& [negCount, colour] : byCount) {
        const auto it = table.find(PatternOn(px, colour));
        if (it != table.end()) {
            s.ch = it->second;
            s.Known = true;
            s.paper = colour;
            break;
        }
    }
    for (const auto& [negCount, colour] : byCount)
        if (colour != s.paper) {
            s.ink = colour;
            break;
        }
    return s;
}

// Whether the 8x8 cell at (x, y) is one colour (a blank cell, read fast).
bool UniformCell(const FrameView& f, int x, int y) {
    const int first = PixelAt(f, x, y);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (PixelAt(f, x + c, y + r) != first) return false;
    return true;
}

char CellChar(const FrameView& f, int x, int y, int size) {
    return SampleCell(f, x, y, size, size).ch;
}

// Called when the program wants a key and the script has none; the exception unwinds through the
// program's own loops back to Run.
[[noreturn]] void ThrowScriptExhausted() {
    throw ScriptExhausted();
}

} // namespace

// x and y are the top left pixel of the first character. Trailing blanks are kept, so the result
// has exactly count characters.
std::string ScreenText(int x, int y, int count, int size) {
    const FrameView f = CurrentFrame();
    std::string s;
    for (int i = 0; i < count; ++i) s.push_back(CellChar(f, x + i * 8 * size, y, size));
    return s;
}

std::string TextScreenRow(int row) {
    const FrameView f = CurrentFrame();
    std::string s;
    for (int c = 0; c < 80; ++c) s.push_back(SampleCell(f, c * 8, (row - 1) * 16, 1, 2).ch);
    return TrimmedRight(s);
}

// Column and row count from 1, so cell (1, 1) lies one margin inside the panel's outer corner.
std::string PanelCellsText(int panel, int c, int r, int count) {
    const PanelRec& p = Panels.Panel[panel];
    return ScreenText(p.Outer.x1 + (c - 1) * Graphics.CellWidth + Graphics.CellMargin,
                      p.Outer.y1 + (r - 1) * Graphics.CellHeight + Graphics.CellMargin, count);
}

namespace {
CellSample PanelCell(int panel, int c, int r) {
    const PanelRec& p = Panels.Panel[panel];
    return SampleCell(CurrentFrame(),
                      p.Outer.x1 + (c - 1) * Graphics.CellWidth + Graphics.CellMargin,
                      p.Outer.y1 + (r - 1) * Graphics.CellHeight + Graphics.CellMargin, 1, 1);
}
} // namespace

int PanelCellPaper(int panel, int c, int r) {
    return PanelCell(panel, c, r).paper;
}
// Gives -1 for a cell of a single colour, such as a blank one.
int PanelCellInk(int panel, int c, int r) {
    return PanelCell(panel, c, r).ink;
}

std::string PanelRowText(int panel, int row) {
    return TrimmedRight(PanelCellsText(panel, 1, row, Panels.Panel[panel].Columns));
}

bool FindOnScreen(int panel, const std::string& text, int& x, int& y, int nth) {
    const PanelRec& p = Panels.Panel[panel];
    for (int r = 1; r <= p.Rows; ++r) {
        const std::string row = PanelRowText(panel, r);
        for (std::size_t at = row.find(text); at != std::string::npos;
             at = row.find(text, at + 1)) {
            if (nth-- > 0) continue;
            x = p.Outer.x1 + static_cast<int>(at) * Graphics.CellWidth + Graphics.CellMargin +
                Graphics.CellWidth / 2;
            y = p.Outer.y1 + (r - 1) * Graphics.CellHeight + Graphics.CellMargin + 3;
            return true;
        }
    }
    return false;
}

std::string MenuRow(int r) {
    return PanelRowText(MenuPanelNumber, r);
}

std::string MessageLine() {
    return MenuRow(Panels.Panel[MenuPanelNumber].Rows);
}

std::string MenuTitle() {
    return Trimmed(MenuRow(1));
}

std::vector<std::uint8_t> GraphPanelPixels() {
    const PixelRect r = Panels.Panel[GraphPanelNumber].Outer;
    std::vector<std::uint8_t> out;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x)
            out.push_back(static_cast<std::uint8_t>(ScreenPixel(x, y)));
    return out;
}

int CountInGraphPanel(int colour) {
    const PixelRect r = Panels.Panel[GraphPanelNumber].Outer;
    int n = 0;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) n += ScreenPixel(x, y) == colour;
    return n;
}

void CheckTextChannelAgainstScreen() {
    // Only when the glyphs changed since the last check (most waits and key
    // polls change none); a bar or a clear counts as a change.
    static std::uint64_t lastGeneration = 0;
    if (ScreenTextGeneration() == lastGeneration) return;
    lastGeneration = ScreenTextGeneration();
    // The report is current: the rows it holds are the rows the screen's
    // text layer shows now, so every one of them was told at this wait or
    // at an earlier one and has not changed since.
    const std::vector<ScreenRow> now = ReadScreenRows();
    const bool current =
        now.size() == TextChannel.Rows.size() &&
        std::equal(now.begin(), now.end(), TextChannel.Rows.begin(),
                   [](const ScreenRow& a, const ScreenRow& b) {
                       return a.Region == b.Region && a.Y == b.Y && a.X == b.X && a.Text == b.Text;
                   });
    if (!current) {
        ADD_FAILURE() << "the text channel's report is not what the screen shows";
        return;
    }
    // And the transcript holds every row as it is said.
    static std::unordered_set<std::string> toldLines;
    static std::size_t linesSeen = 0;
    if (TextChannel.Lines.size() < linesSeen) {
        toldLines.clear();
        linesSeen = 0;
    }
    for (; linesSeen < TextChannel.Lines.size(); ++linesSeen)
        toldLines.insert(TextChannel.Lines[linesSeen]);
    if (TextChannel.KeepLines)
        for (const ScreenRow& row : now) {
            const std::string said = SpokenRow(row.Text, row.Mark);
            if (!said.empty() && toldLines.count(said) == 0 &&
                toldLines.count("editing, " + said) == 0) {
                ADD_FAILURE() << "the transcript lacks \"" << said << "\", shown as \"" << row.Text
                              << "\"";
                return;
            }
        }
    if (TextScreenShown()) {
        for (int r = 1; r <= 25; ++r) {
            std::string told;
            for (const ScreenRow& row : now)
                if (row.Region == 2 && row.Y == r) told = row.Text;
            const std::string shown = TextScreenRow(r);
            if (told != shown) {
                ADD_FAILURE() << "text screen row " << r << " shows \"" << shown
                              << "\", the text channel has \"" << told << "\"";
                return;
            }
        }
        return;
    }
    // Every readable cell of the panels in the menu column (the menu, the
    // description panel, the message line) against the glyph told there.
    if (Panels.MenuPanel < 1 || Panels.MenuPanel > PanelCount) return;
    const PanelRec& menu = Panels.Panel[Panels.MenuPanel];
    if (menu.Outer.x2 <= menu.Outer.x1 || menu.Rows <= 0) return; // no layout yet
    const FrameView f = CurrentFrame();
    std::map<std::pair<int, int>, char> told;
    for (const ScreenGlyph& g : ScreenGlyphs())
        if (g.Size == 1) told[{g.X, g.Y}] = static_cast<char>(g.Code);
    for (int n = 1; n <= PanelCount; ++n) {
        const PanelRec& p = Panels.Panel[n];
        if (p.Outer.x2 <= p.Outer.x1 || p.Outer.x1 < menu.Outer.x1 || p.Outer.x2 > menu.Outer.x2 ||
            p.Outer.y1 < menu.Outer.y1 || p.Outer.y2 > menu.Outer.y2)
            continue;
        for (int r = 1; r <= p.Rows; ++r) {
            const int y = p.Outer.y1 + (r - 1) * Graphics.CellHeight + Graphics.CellMargin;
            for (int c = 1; c <= p.Columns; ++c) {
                const int x = p.Outer.x1 + (c - 1) * Graphics.CellWidth + Graphics.CellMargin;
                const auto it = told.find({x, y});
                if (it == told.end() && UniformCell(f, x, y)) continue; // a blank cell
                const CellSample cell = SampleCell(f, x, y, 1, 1);
                if (!cell.Known) continue; // a frame or a cursor across the cell
                const auto code = static_cast<std::uint8_t>(cell.ch);
                if (it == told.end() && code >= 0xB3 && code <= 0xDF)
                    continue; // a frame's line reads as a box-drawing glyph
                if (it == told.end() && cell.ch == '_')
                    continue; // the edit cursor, or a frame's edge at the cell's foot
                const char toldChar = it == told.end() ? ' ' : it->second;
                const char shownChar = GlyphPattern(static_cast<std::uint8_t>(toldChar)) ==
                                               GlyphPattern(static_cast<std::uint8_t>(cell.ch))
                                           ? cell.ch
                                           : toldChar;
                if (cell.ch != shownChar || (cell.ch == ' ') != (it == told.end())) {
                    ADD_FAILURE() << "panel " << n << " row " << r << " column " << c << " shows '"
                                  << cell.ch << "', the text channel has '" << toldChar
                                  << "' (row \"" << PanelRowText(n, r) << "\")";
                    return;
                }
            }
        }
    }
}

namespace {
bool Run(const std::string& script, const std::function<void()>& body, bool expectEnd) {
    std::string error;
    if (!StartHeadless(script, &error)) {
        ADD_FAILURE() << "bad key script: " << error;
        return false;
    }
    SetScriptEndHook(&ThrowScriptExhausted);
    TextChannel.AfterReport = &CheckTextChannelAgainstScreen;
    TextChannel.KeepLines = true;
    try {
        body();
    } catch (const ScriptExhausted&) {
        if (!expectEnd)
            ADD_FAILURE() << "the dialogue waited for more keys than \"" << script << "\" holds";
        return expectEnd;
    }
    if (expectEnd) ADD_FAILURE() << "the dialogue ended before \"" << script << "\" ran out";
    return !expectEnd;
}
} // namespace

// The body must return by itself; asking for one key more than the script holds is a failure.
bool RunKeys(const std::string& script, const std::function<void()>& body) {
    return Run(script, body, false);
}

bool RunKeysInMode(int driver, int mode, const std::string& script,
                   const std::function<void()>& body) {
    return Run(
        script,
        [&] {
            // Runs inside the body, so keys that the graphics start asks for come from the front
            // of the same script.
            StartGraphics(driver, mode);
            body();
        },
        false);
}

bool RunKeysUntilExhausted(const std::string& script, const std::function<void()>& body) {
    return Run(script, body, true);
}

void StartGraphics(int driver, int mode) {
    ResetProgram();
    // The framework's own tests answer the card dialogue with card and mode
    // only; the main-loop tests ask for the pull-down count themselves.
    Graphics.AskStoredGraphs = false;
    HeapReset();
    SetRandomSeed(1);
    Randomize();
    SetDetectedAdapter(static_cast<std::int16_t>(driver), static_cast<std::int16_t>(mode));
    GraphicsStartUp();
    ComputeLayout();
    ClearScreen();
    TextChannel.AfterReport = &CheckTextChannelAgainstScreen;
    TextChannel.KeepLines = true;
}

void StartProgram(int driver, int mode, std::uint32_t heap) {
    SetDetectedAdapter(static_cast<std::int16_t>(driver), static_cast<std::int16_t>(mode));
    SetRandomSeed(1);
    HeapReset(heap);
    TextChannel.AfterReport = &CheckTextChannelAgainstScreen;
    TextChannel.KeepLines = true;
    StartUpOnce();
}
