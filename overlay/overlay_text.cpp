// The overlay text menu and its list of texts. The dispatcher calls
// OverlayTextMenu for Ctrl-O; its texts are drawn with the axes' text
// primitive, so they sit on an erased box at the label size.
#include "overlay/overlay_text.h"

#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "graphwin/axes.h"
#include "graphwin/window_commands.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "ui/keys.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/panels.h"

OverlayTextState Overlay{};

namespace {

void DrawEntry(int i, int colour) {
    const OverlayItem& item = Overlay.OverlayItems[i];
    DrawTextAtPoint(item.Text, item.Position, colour, 1, 1);
}

// Entries from the last to the first in colour.
void DrawEveryEntry(int colour) {
    SelectPanel(Panels.CurrentWindow);
    for (int i = Overlay.OverlayCount; i >= 1; --i) DrawEntry(i, colour);
}

void DrawMenu() {
    OpenPanel(Panels.MenuPanel);
    DrawTitle("Add/Delete Text");
    MoveToCell(1, 7);
    WriteMenuText("@Write  @Erase  @Next");
    WriteMenuText("     @All  @Zero");
    NextLine();
    ShowCursorKeyHelp();
}

// The field of rows 3 to 5 with the prepared text, wrapping over its rows.
void ShowPreparedText(const std::string& text) {
    SelectPanel(Panels.MenuPanel);
    ClearField(1, 3, 19, 5);
    WriteMenuText("@Text: " + text);
}

void EditPreparedText(std::string& text) {
    SelectPanel(Panels.MenuPanel);
    OpenField(1, 3, 19, 5);
    Panels.EditStart = 6;
    OutText("Text: ");
    EditLine(text, false);
}

// W: a new entry at the cursor with the first 50 characters of the text.
void WriteEntry(const WorldPoint& p, const std::string& text, int& cur) {
    if (Overlay.OverlayCount >= MaxOverlayItems) {
        PostMessage(MsgNoMoreRoom);
        return;
    }
    ++Overlay.OverlayCount;
    Overlay.OverlayItems[Overlay.OverlayCount] = OverlayItem{p, text.substr(0, MaxOverlayText)};
    SelectPanel(Panels.CurrentWindow);
    DrawEntry(Overlay.OverlayCount, ColourRoles.TitleColour);
    cur = Overlay.OverlayCount;
}

// E: wipes entry cur off the screen and closes the gap; the last entry
// becomes current.
void EraseEntry(int& cur) {
    if (cur <= 0) return;
    SelectPanel(Panels.CurrentWindow);
    DrawEntry(cur, 0);
    for (int i = cur; i < Overlay.OverlayCount; ++i)
        Overlay.OverlayItems[i] = Overlay.OverlayItems[i + 1];
    Overlay.OverlayItems[Overlay.OverlayCount] = OverlayItem{};
    --Overlay.OverlayCount;
    cur = Overlay.OverlayCount;
}

// Alt-B: the size switches and every text is drawn again at the new size
// after being wiped at the old one.
void SwitchTextSize() {
    Axes.LabelSize = static_cast<std::int16_t>(3 - Axes.LabelSize);
    Axes.LabelSize = static_cast<std::int16_t>(3 - Axes.LabelSize);
    DrawEveryEntry(0);
    Axes.LabelSize = static_cast<std::int16_t>(3 - Axes.LabelSize);
    DrawEveryEntry(ColourRoles.TitleColour);
}

} // namespace

void OverlayTextStartUp() {
    Overlay = OverlayTextState{};
}

void DrawAllOverlayTexts() {
    if (Overlay.OverlayCount == 0) return;
    SelectPanel(Panels.CurrentWindow);
    for (int i = 1; i <= Overlay.OverlayCount; ++i) DrawEntry(i, ColourRoles.TitleColour);
}

void OverlayTextMenu() {
    WorldPoint p = CurrentGraphWindow().ViewCentre;
    int cur = Overlay.OverlayCount;
    std::string prepared;
    KeyCode last = 'N';
    DrawMenu();
    const KeySet keys = Keyboard.NavigationKeys + "AENTWZ" + MakeKeySet({KeyAltB, KeyClick});
    KeyCode key = 0;
    do {
        ShowMessage();
        if (cur > 0 && (last == 'E' || last == 'N')) {
            prepared = Overlay.OverlayItems[cur].Text;
            p = Overlay.OverlayItems[cur].Position;
        }
        if (last == 'E' || last == 'N' || last == 'T' || last == 'Z') ShowPreparedText(prepared);
        SelectPanel(Panels.CurrentWindow);
        const bool shown = IsInsideWindow(p);
        if (shown) XorSpriteAt(p, Graph.FilledBoxImage);
        key = WaitHotKey(keys);
        last = key;
        SelectPanel(Panels.CurrentWindow);
        if (shown) XorSpriteAt(p, Graph.FilledBoxImage);
        switch (key) {
        case 'A': DrawAllOverlayTexts(); break;
        case 'E': EraseEntry(cur); break;
        case 'N':
            if (Overlay.OverlayCount > 0) cur = cur % Overlay.OverlayCount + 1;
            break;
        case 'T':
            cur = 0;
            EditPreparedText(prepared);
            break;
        case 'W': WriteEntry(p, prepared, cur); break;
        case 'Z':
            DrawEveryEntry(0);
            for (OverlayItem& item : Overlay.OverlayItems) item = OverlayItem{};
            Overlay.OverlayCount = 0;
            prepared.clear();
            cur = 0; // no entry is left to erase
            break;
        case KeyAltB: SwitchTextSize(); break;
        case KeyClick: MoveToClick(p); break;
        default: MoveByCursorKey(key, p); break;
        }
    } while (key != KeyEsc);
    SelectPanel(Panels.MenuPanel);
}
