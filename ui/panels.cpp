// The panel table and the cell drawing used by every menu, field and box.
#include "ui/panels.h"

#include <vector>

#include "common/colour_roles.h"
#include "common/pc_keys.h"
#include "platform/graph.h"
#include "platform/pointer.h"
#include "platform/text_layer.h"
#include "ui/cell_metrics.h"
#include "ui/screen_text.h"

// Draws menus, titles, fields and boxes as character cells measured from the current panel's
// viewport. Panels holds the panel table, copies of the current panel's sizes and the text window
// that menu text wraps in. DefinePanel must have filled an entry before SelectPanel or OpenPanel
// can make it current, and both the viewport and the size copies follow from that selection. Box
// and field calls then set the text window and move the CP to their first cell, where
// WriteMenuTextIn goes on writing. Hot letters in that text also become click targets, placed
// after the painting is done.
PanelState Panels{};

namespace {

// These three read CellMetrics at each call, so drawing follows a change of metrics at once, while
// the Columns and Rows stored by DefinePanel stay as they were until it runs again.
int W() {
    return CellMetrics.CellWidth;
}
int H() {
    return CellMetrics.CellHeight;
}
int M() {
    return CellMetrics.CellMargin;
}

void SetTextWindow(int c1, int r1, int c2, int r2) {
    // The record holds Top before Left, so the row goes first. Both ends count: columns 3..10 give
    // a width of 8.
    Panels.TextWindow = TextWindowRec{static_cast<std::int16_t>(r1), static_cast<std::int16_t>(c1),
                                      static_cast<std::int16_t>(c2 + 1 - c1),
                                      static_cast<std::int16_t>(r2 + 1 - r1)};
}

void SolidBar(int x1, int y1, int x2, int y2, int colour) {
    SetFillStyle(SolidFill, colour);
    Bar(x1, y1, x2, y2);
}

bool ValidPanel(int n) {
    // Entry 0 exists in the array but is refused, so the callers leave their state untouched for 0
    // as well as for 10.
    return n >= 1 && n <= PanelCount;
}

} // namespace

void PanelsStartUp() {
    Panels = PanelState{};
    Panels.Current = 1;
    Panels.MenuPanel = 3;
    Panels.MessagePanel = 3;
    Panels.CurrentWindow = 2;
}

// Fills only the table entry. If n is the current panel, the copies in Panels keep the old sizes
// until SelectPanel runs again.
void DefinePanel(int n, PixelRect outer, PixelRect inner) {
    if (!ValidPanel(n)) return;
    PanelRec& p = Panels.Panel[n];
    p.Outer = outer;
    p.Inner = inner;
    // The margin is taken off once and a partial cell is dropped: with x from 0 to 639, a margin
    // of 3 and cells 8 wide, 637 / 8 gives 79 columns. The cell metrics must be nonzero by now.
    p.Columns = static_cast<std::int16_t>((outer.x2 + 1 - outer.x1 - M()) / W());
    p.Rows = static_cast<std::int16_t>((outer.y2 + 1 - outer.y1) / H());
    p.Width = static_cast<std::int16_t>(outer.x2 - outer.x1);
    p.Height = static_cast<std::int16_t>(outer.y2 - outer.y1);
}

void SelectPanel(int n) {
    if (!ValidPanel(n)) return;
    const PanelRec& p = Panels.Panel[n];
    // The viewport and the size copies change together, since the drawing calls combine viewport
    // coordinates with Panels.Width and Panels.Columns. TextWindow is not changed here.
    SetViewPort(p.Outer.x1, p.Outer.y1, p.Outer.x2, p.Outer.y2, true);
    Panels.Current = static_cast<std::uint8_t>(n);
    Panels.Rows = p.Rows;
    Panels.Columns = p.Columns;
    Panels.Width = p.Width;
    Panels.Height = p.Height;
}

void OpenPanel(int n) {
    if (!ValidPanel(n)) return;
    const PanelRec& p = Panels.Panel[n];
    // The inner rectangle is the viewport only while clearing, so what lies between it and the
    // outer edge survives the wipe. SelectPanel then moves the origin to the outer corner, from
    // which cells are counted.
    SetViewPort(p.Inner.x1, p.Inner.y1, p.Inner.x2, p.Inner.y2, true);
    ClearViewPort();
    SelectPanel(n);
    // Has to follow SelectPanel, which refreshes the Columns and Rows used here.
    Panels.TextWindow = TextWindowRec{1, 1, Panels.Columns, Panels.Rows};
    MoveTo(M(), M());
    if (n > 4) {
        SetColor(ColourRoles.HighlightColour);
        Rectangle(0, 0, Panels.Width, Panels.Height);
        SetColor(ColourRoles.TextColour);
    }
    Panels.Panel[n].AxesDrawn = false;
}

void FramePanel() {
    // Width and Height are coordinate differences, so they name the last pixel inside the viewport
    // and the frame is not clipped.
    Rectangle(0, 0, Panels.Width, Panels.Height);
}

void DrawScreenFrame() {
    SetColor(ColourRoles.HighlightColour);
    // Panel 1 stays selected afterwards, so a caller that was drawing in another panel must select
    // it again. The divider coordinates count from panel 1's corner.
    SelectPanel(1);
    FramePanel();
    Line(0, CellMetrics.DividerY, GetMaxX(), CellMetrics.DividerY);
    Line(CellMetrics.DividerX, 0, CellMetrics.DividerX, CellMetrics.DividerY);
    SetColor(ColourRoles.TextColour);
}

int CellX(int c) {
    // With cells 8 wide and a margin of 3, column 1 starts at 3 and column 3 at 19.
    return (c - 1) * W() + M();
}
int CellY(int r) {
    return (r - 1) * H() + M();
}

void MoveToCell(int c, int r) {
    MoveTo(CellX(c), CellY(r));
}

void NextLine() {
    // Goes back to the panel's left margin, not to TextWindow.Left, so a second line in an
    // indented box does not line up with the first.
    MoveTo(M(), GetY() + H());
}

// Leaves the drawing colour at frame and the CP at the first cell, which callers rely on.
void DrawBox(int c1, int r1, int c2, int r2, int fill, int frame) {
    SetTextWindow(c1, r1, c2, r2);
    const int x1 = (c1 - 1) * W();
    const int y1 = (r1 - 1) * H();
    // Adding two margins leaves one on either side of the text. With W 8 and M 3, columns 2..4
    // give a box from 8 to 37 around text from 11 to 34. Vertically the margins lie within the row
    // height, so stacked boxes do not overlap.
    const int x2 = c2 * W() + 2 * M() - 1;
    const int y2 = r2 * H() - 1;
    SolidBar(x1, y1, x2, y2, fill);
    SetColor(frame);
    Rectangle(x1, y1, x2, y2);
    MoveTo(x1 + M(), y1 + M());
}

void DrawFrame(int c1, int r1, int c2, int r2, int colour) {
    SetTextWindow(c1, r1, c2, r2);
    const int x1 = (c1 - 1) * W();
    // The top edge is one pixel above that of DrawBox, and the CP ends one pixel higher too.
    // Nothing is filled, so what stood inside remains.
    const int y1 = (r1 - 1) * H() - 1;
    SetColor(colour);
    Rectangle(x1, y1, c2 * W() + 2 * M() - 1, r2 * H() - 1);
    MoveTo(x1 + M(), y1 + M());
}

void ClearField(int c1, int r1, int c2, int r2) {
    DrawBox(c1, r1, c2, r2, 0, 0);
    // DrawBox has left the colour at 0, in which text on the cleared field would not show.
    SetColor(ColourRoles.TextColour);
}

void OpenField(int c1, int r1, int c2, int r2) {
    const int hi = ColourRoles.HighlightColour;
    // Without a margin the frame would run through the pixels of the characters, so it takes the
    // fill colour and disappears.
    DrawBox(c1, r1, c2, r2, hi, M() > 0 ? 0 : hi);
    Panels.EditCapacity =
        static_cast<std::int16_t>(Panels.TextWindow.Width * Panels.TextWindow.Height);
    Panels.EditStart = 0;
    // The cursor image: the field's first cell with a colour-0 underline.
    const int x = GetX();
    const int y = GetY();
    // The underline is two pixel rows high with a margin and one without. With H 14 and M 3 it
    // covers y + 7 and y + 8, inside the image, which ends at y + 10.
    const int top = M() > 0 ? y + H() - M() - 4 : y + H() - 2;
    const int bottom = M() > 0 ? y + H() - M() - 3 : y + H() - 2;
    SolidBar(x, top, x + W() - 1, bottom, 0);
    if (CellMetrics.CursorImage != nullptr)
        GetImage(x, y, x + W() - 1, y + H() - M() - 1, CellMetrics.CursorImage);
    // Paints the underline over again, so it remains in the saved image but not in the field.
    SolidBar(x, top, x + W() - 1, bottom, hi);
    // Text typed next is colour 0 on the highlight fill. The colour stays so on return, and the
    // caller sets it back.
    SetColor(0);
}

void FillCells(int c1, int r1, int c2, int r2, int colour) {
    // Covers the text columns exactly, without the side margins of DrawBox, so neighbouring cells
    // keep their pixels. TextWindow stays as it was.
    SolidBar((c1 - 1) * W() + M(), (r1 - 1) * H() + M() / 2, c2 * W() + M() - 1,
             r2 * H() - 1 - M() / 2, colour);
    MoveToCell(c1, r1);
}

void ShowCellChar(bool highlight, int c, int r, char ch) {
    int background = 0;
    int colour = ColourRoles.TextColour;
    if (highlight) {
        // With two colours a highlight cannot be a third one, so the cell is inverted: colour 0 on
        // a bar of 1. Otherwise only the letter changes colour.
        if (ColourRoles.MaxColour == 1) {
            colour = 0;
            background = 1;
        } else {
            colour = ColourRoles.HighlightColour;
        }
    }
    FillCells(c, r, c, r, background);
    SetColor(colour);
    // The attribute reaches the text channel with the glyph, and the row is then said as
    // "selected". It is reset at once so that later text does not inherit it.
    SetTextAttribute(highlight ? TextSelected : TextPlain);
    OutTextXY(CellX(c), CellY(r), std::string(1, ch));
    SetTextAttribute(TextPlain);
    SetColor(ColourRoles.TextColour);
}

namespace {

// The key a word with hot letters stands for: the letter itself ("@Graph":
// G, "Help@?": ?), or, after "Ctrl-" or "Alt-", that shift of the key the
// hot letters name ("Ctrl-@Keys": Ctrl-K, "Ctrl-@E@n@d": Ctrl-End); NoCode
// when the table has no such key.
int HotWordCode(const std::string& line, std::size_t first, std::size_t last,
                const std::vector<bool>& marked, std::size_t start) {
    // Collects the marked letters in order, so "Ctrl-@E@n@d" gives "End", which is looked up below
    // and answered with its Ctrl code.
    std::string name;
    for (std::size_t j = first; j <= last; ++j)
        if (marked[start + j]) name += line[j];
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 32);
    const std::string word = line.substr(first, last + 1 - first);
    const bool ctrl = word.starts_with("Ctrl-"), alt = word.starts_with("Alt-");
    // The cast keeps character codes above 127 from turning negative.
    if (!ctrl && !alt && name.size() == 1) return static_cast<unsigned char>(name[0]);
    const PcKey* k = FindPcKey(name);
    if (k == nullptr) return NoCode;
    return ctrl ? k->Ctrl : alt ? k->Alt : k->Plain;
}

// A click on a menu item whose hot letter is shown presses that letter's key.
// The item is the word holding the letter and the unmarked words joined to it
// by single blanks ("5 points", "Point #1:"); two blanks or another hot
// letter's word end it. Its cells span the row's full height. Written after
// the line's own painting (a monochrome hot letter is a bar), which would
// forget the targets.
void AddHotWordTargets(const std::string& line, const std::vector<bool>& marked, std::size_t start,
                       int x0, int y) {
    struct Word {
        std::size_t First, Last; // columns
        int Hot;                 // column of its hot letter, -1 for none
    };
    std::vector<Word> words;
    for (std::size_t j = 0; j < line.size();) {
        if (line[j] == ' ') {
            ++j;
            continue;
        }
        Word w{j, j, -1};
        for (; j < line.size() && line[j] != ' '; ++j) {
            w.Last = j;
            if (marked[start + j] && w.Hot < 0) w.Hot = static_cast<int>(j);
        }
        words.push_back(w);
    }
    // Last is the column of the final letter, so a difference of 2 means one blank: in "5 points"
    // the words end at 0 and begin at 2.
    const auto joined = [&](std::size_t a, std::size_t b) {
        return words[b].First == words[a].Last + 2; // one blank between
    };
    std::size_t claimed = 0; // words before this belong to an earlier item
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].Hot < 0) continue;
        std::size_t left = i, right = i;
        while (left > claimed && words[left - 1].Hot < 0 && joined(left - 1, left)) --left;
        while (right + 1 < words.size() && words[right + 1].Hot < 0 && joined(right, right + 1))
            ++right;
        // Set before the code is looked up, so words taken by an item without a key are not handed
        // to the next item. In "@A b @C" the b belongs to A.
        claimed = right + 1;
        const int code = HotWordCode(line, words[i].First, words[i].Last, marked, start);
        if (code == NoCode) continue;
        // The target is exactly H pixels high, so targets on adjacent rows touch without
        // overlapping.
        AddClickTarget(x0 + static_cast<int>(words[left].First) * W(), y - M() / 2,
                       x0 + static_cast<int>(words[right].Last + 1) * W() - 1,
                       y + H() - 1 - M() / 2, code);
    }
}

} // namespace

void AddCellClickTarget(int c1, int c2, int r, int code) {
    // Same vertical span as a hot word's target. Call it after the cells are drawn, since painting
    // them would remove it.
    AddClickTarget(CellX(c1), CellY(r) - M() / 2, CellX(c2) + W() - 1, CellY(r) + H() - 1 - M() / 2,
                   code);
}

void WriteMenuTextIn(int colour, const std::string& s) {
    // The limit counts the "@" signs too, as they are still in the string.
    std::string text = s.substr(0, 255);
    std::vector<bool> marked;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '@') {
            // The erased sign's place is taken by the next character, which the loop then steps
            // past. "a@b" becomes "ab" with marks false, true, and in "@@" the second sign is kept
            // as a marked character.
            text.erase(i, 1);
            marked.push_back(i < text.size());
        } else {
            marked.push_back(false);
        }
    }
    // A sign at the very end has no character to mark but still added an entry, which is dropped
    // here.
    marked.resize(text.size(), false);
    const std::size_t width = Panels.TextWindow.Width > 0 ? Panels.TextWindow.Width : 0;
    const std::size_t height = Panels.TextWindow.Height > 0 ? Panels.TextWindow.Height : 0;
    // A window without width or height leaves no text, so the loop below never runs with a step of
    // 0.
    if (text.size() > width * height) text.resize(width * height);

    for (std::size_t start = 0; start < text.size(); start += width) {
        const std::string line = text.substr(start, width);
        // Marks are placed from where this line starts: a wrapped line starts
        // at the panel's margin, not where the first line did.
        const int x0 = GetX();
        const int y = GetY();
        SetColor(colour);
        OutText(line);
        for (std::size_t j = 0; j < line.size(); ++j) {
            if (!marked[start + j]) continue;
            const int x = x0 + static_cast<int>(j) * W();
            if (ColourRoles.MaxColour > 1) {
                SetColor(ColourRoles.HighlightColour);
            } else {
                SolidBar(x, y - M() / 2, x + W() - 1, y + H() - 1 - M(),
                         ColourRoles.HighlightColour);
                SetColor(0);
            }
            SetTextAttribute(TextHotKey); // the text channel names it
            OutTextXY(x, y, line.substr(j, 1));
            SetTextAttribute(TextPlain);
        }
        AddHotWordTargets(line, marked, start, x0, y);
        // Puts the CP back on this line, since NextLine counts down from the CP's y.
        MoveTo(x0, y);
        NextLine();
    }
    SetColor(ColourRoles.TextColour);
}

std::string FitToCells(const std::string& s, int cells, bool keepEnd) {
    if (cells <= 0) return "";
    const std::size_t n = static_cast<std::size_t>(cells);
    if (s.size() <= n) return s;
    // The mark takes one cell, so the result is exactly cells long: "abcdef" in 4 cells is the
    // mark and "def", or "abc" and the mark. One cell holds the mark alone.
    if (keepEnd) return CutAtStart + s.substr(s.size() - (n - 1));
    return s.substr(0, n - 1) + CutAtEnd;
}

void WriteMenuText(const std::string& s) {
    WriteMenuTextIn(ColourRoles.TextColour, s);
}

void DrawTitle(const std::string& s) {
    std::string t = s;
    while (static_cast<int>(t.size()) + 1 < Panels.Columns) t = " " + t + " ";
    // Also sets the one-row window that cuts a title too long for the panel.
    ClearField(1, 1, Panels.Columns, 1);
    NoteMenuDrawn(); // the text channel reports the whole menu at its key wait
    WriteMenuTextIn(ColourRoles.TitleColour, t);
    // WriteMenuTextIn has already moved to row 2, so this leaves a blank row and the CP at row 3.
    NextLine();
    SetColor(ColourRoles.TextColour);
}
