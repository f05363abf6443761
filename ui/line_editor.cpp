// The line editor: every dialogue that asks for a typed text (numbers, file
// names, search texts, overlay texts) calls EditLine after OpenField.
#include "ui/line_editor.h"

#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "ui/graphics_startup.h"
#include "ui/keys.h"
#include "ui/panels.h"
#include "ui/screen_text.h"

LineEditorState LineEditor{};

namespace {

constexpr unsigned CharSquare = 253;
constexpr unsigned CharPi = 227;
constexpr unsigned CharRoot = 251;
constexpr unsigned long BlinkMs = 100; // with and without the underline

// The field the editor works in: the TextWindow that OpenField left, its
// cells numbered from 0 in reading order.
struct Field {
    TextWindowRec Window;
    int Capacity;
    int Start;
};

int CellColumn(const Field& f, int cell) {
    return f.Window.Left + cell % f.Window.Width;
}
int CellRow(const Field& f, int cell) {
    return f.Window.Top + cell / f.Window.Width;
}

// The character shown in a cell: the text's, or a blank past its end.
char CharAt(const Field& f, const std::string& text, int cell) {
    const int i = cell - f.Start;
    return i >= 0 && i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ';
}

// Paints one cell in HighlightColour and draws ch in colour 0 on it; cells
// beyond the field are not drawn.
void DrawCell(const Field& f, int cell, char ch) {
    if (cell < 0 || cell >= f.Capacity) return;
    const int x = CellX(CellColumn(f, cell));
    const int y = CellY(CellRow(f, cell));
    SetFillStyle(SolidFill, ColourRoles.HighlightColour);
    Bar(x, y, x + Graphics.CellWidth - 1, y + Graphics.CellHeight - Graphics.CellMargin - 1);
    SetColor(0);
    OutTextXY(x, y, std::string(1, ch));
}

// Redraws the cells from `from` up to the cell before `limit`.
void Redraw(const Field& f, const std::string& text, int from, int limit) {
    for (int cell = from; cell < limit && cell < f.Capacity; ++cell)
        DrawCell(f, cell, CharAt(f, text, cell));
}

// Waits up to about 100 ms; true as soon as a key is waiting. An empty poll
// itself waits about 1 ms on the back-end, so the loop does not spin.
bool WaitForKey() {
    const unsigned long start = TickCount();
    while (TickCount() - start < BlinkMs)
        if (KeyPressed()) return true;
    return KeyPressed();
}

// Blinks the underline cursor in the cursor's cell until a key is waiting;
// the cell is left without the underline.
void BlinkCursor(const Field& f, int cell, char ch) {
    const int x = CellX(CellColumn(f, cell));
    const int y = CellY(CellRow(f, cell));
    for (;;) {
        if (Graphics.CursorImage != nullptr) PutImage(x, y, Graphics.CursorImage, CopyPut);
        SetColor(0);
        OutTextXY(x, y, std::string(1, ch));
        bool key = WaitForKey();
        DrawCell(f, cell, ch);
        if (!key) key = WaitForKey();
        if (key) return;
    }
}

bool Printable(unsigned c) {
    return (c >= 32 && c <= 126) || c == CharSquare || c == CharPi || c == CharRoot;
}

// Inserts ch before the cursor and redraws from there; a text of 255
// characters takes no more. limit grows with the text so that a second
// character inserted in the same key (the "(" after a root) is drawn too.
void Insert(const Field& f, std::string& text, char ch, int& limit) {
    if (static_cast<int>(text.size()) >= MaxTextLength) return;
    const int at = Panels.EditCursor - f.Start;
    text.insert(static_cast<std::size_t>(at), 1, ch);
    const int grown = f.Start + static_cast<int>(text.size());
    if (grown > limit) limit = grown < f.Capacity ? grown : f.Capacity;
    Redraw(f, text, Panels.EditCursor, limit);
    ++Panels.EditCursor;
}

} // namespace

void LineEditorStartUp() {
    LineEditor.ReplaceOnFirstKey = true;
    LineEditor.FloatFormat = false;
}

void EditLine(std::string& text, bool upperCase) {
    if (text.size() > static_cast<std::size_t>(MaxTextLength)) text.resize(MaxTextLength);
    const Field f{Panels.TextWindow, Panels.EditCapacity, Panels.EditStart};
    if (f.Window.Width <= 0) return;
    std::int16_t& cursor = Panels.EditCursor;
    cursor = static_cast<std::int16_t>(f.Start);
    Redraw(f, text, f.Start, f.Start + static_cast<int>(text.size()));
    cursor = static_cast<std::int16_t>(f.Start + static_cast<int>(text.size()));
    bool first = LineEditor.ReplaceOnFirstKey;
    // The text channel says this row as the field being edited.
    NoteEditField(Panels.Panel[Panels.Current].Outer.y1 + CellY(f.Window.Top));

    for (;;) {
        if (cursor < f.Capacity) BlinkCursor(f, cursor, CharAt(f, text, cursor));
        const int length = static_cast<int>(text.size());
        int limit = f.Start + length + 1 < f.Capacity ? f.Start + length + 1 : f.Capacity;
        unsigned c = static_cast<unsigned char>(ReadKey());
        if (Graphics.SpecialCharsAvailable) {
            if (c == KeyCtrlE)
                c = CharSquare;
            else if (c == KeyCtrlP)
                c = CharPi;
            else if (c == KeyCtrlS)
                c = CharRoot;
        }
        if (first) {
            first = false;
            if (Printable(c)) {
                text.clear();
                cursor = static_cast<std::int16_t>(f.Start);
            }
        }
        // An extended key is never a character: scan code plus 100 would
        // otherwise make Alt-Q a "t" or Alt-8 a pi sign.
        const bool extended = c == 0;
        if (extended) c = static_cast<unsigned char>(ReadKey()) + 100u;
        // The close button while typing: asked on the message line, and on
        // N the field goes on as it was.
        if (extended && AnsweredCloseRequest(static_cast<KeyCode>(c))) continue;

        const int under = cursor - f.Start; // index of the character under the cursor
        const int size = static_cast<int>(text.size());
        if (!extended && Printable(c)) {
            Insert(f, text, static_cast<char>(c), limit);
            if (c == CharRoot) Insert(f, text, '(', limit);
            continue;
        }
        switch (c) {
        case KeyBackspace:
            if (cursor > f.Start) {
                text.erase(static_cast<std::size_t>(under - 1), 1);
                --cursor;
                Redraw(f, text, cursor, limit);
            }
            break;
        case KeyDel:
            if (under < size) {
                text.erase(static_cast<std::size_t>(under), 1);
                Redraw(f, text, cursor, limit);
            }
            break;
        case KeyCtrlY:
            text.clear();
            cursor = static_cast<std::int16_t>(f.Start);
            Redraw(f, text, f.Start, limit);
            break;
        case KeyAltS: // as in every menu: speech on or off, and the last thing said again
            if (extended) ToggleSpeech();
            break;
        case KeyAltL:
            if (extended) RepeatLastSaid();
            break;
        case KeyHome: cursor = static_cast<std::int16_t>(f.Start); break;
        case KeyEnd: cursor = static_cast<std::int16_t>(f.Start + size); break;
        case KeyLeft:
            if (cursor > f.Start) --cursor;
            break;
        case KeyRight:
            if (under < size) ++cursor;
            break;
        case KeyUp:
            cursor = static_cast<std::int16_t>(
                cursor - f.Window.Width < f.Start ? f.Start : cursor - f.Window.Width);
            break;
        case KeyDown:
            cursor = static_cast<std::int16_t>(cursor + f.Window.Width > f.Start + size
                                                   ? f.Start + size
                                                   : cursor + f.Window.Width);
            break;
        default: break;
        }
        if (c == KeyEnter || c == KeyEsc) break; // Esc ends as Enter does
    }

    NoteEditField(-1);
    if (text.empty()) {
        PostMessage(MsgCancelled);
    } else if (upperCase) {
        for (char& ch : text)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    }
    SetColor(ColourRoles.TextColour);
}

void ToggleFloatFormat() {
    LineEditor.FloatFormat = !LineEditor.FloatFormat;
    PostMessage(LineEditor.FloatFormat ? MsgFloatingPoints : MsgFixedPoints);
}
