// The colour menu and the colour guide. The dispatcher runs ColourMenu for
// Ctrl-H; the printing menu draws the guide under its association list.
#include "colours/colour_menu.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "platform/graph.h"
#include "ui/graphics_startup.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/palette.h"
#include "ui/panels.h"

ColourMenuState ColourMenuData{};

namespace {

// The palette bits of each level of red, green and blue: the 1/3 bit counts
// 1, the 2/3 bit 2.
constexpr std::uint8_t OneThirdBit[3] = {32, 16, 8};
constexpr std::uint8_t TwoThirdsBit[3] = {4, 2, 1};

// The editable palette entries: 0, the background, is not one of them.
constexpr int LastEditableEntry = 15;

// Colour numbers of the roles cycle 1, 2, ..., MaxColour, 1.
void NextColour(std::int16_t& colour) {
    colour = static_cast<std::int16_t>(colour % ColourRoles.MaxColour + 1);
}

// Clears columns c1..c2 of row and writes value there in colour.
void ShowNumber(int c1, int c2, int row, int value, int colour) {
    ClearField(c1, row, c2, row);
    SetColor(colour);
    OutText(std::to_string(value));
    SetColor(ColourRoles.TextColour);
}

void DrawColourMenu() {
    OpenPanel(Panels.MenuPanel);
    DrawTitle("Color Menu");
    MoveToCell(1, 3);
    WriteMenuText("         @Text:");
    WriteMenuText(" @Message/axes:");
    WriteMenuText(" @Frame/hilite:");
    WriteMenuText("      @Drawing:");
    MoveToCell(1, 8);
    WriteMenuText("@Palette entry:");
    WriteMenuText("@R:     @G:     @B:");
}

void ShowColourValues() {
    ColourMenuState& s = ColourMenuData;
    const int text = ColourRoles.TextColour;
    ShowNumber(16, 18, 3, ColourRoles.TextColour, text);
    ShowNumber(16, 18, 4, ColourRoles.TitleColour, text);
    ShowNumber(16, 18, 5, ColourRoles.HighlightColour, text);
    ShowNumber(16, 18, 6, ColourRoles.CurveColour, text);
    ShowNumber(4, 4, 9, s.Level[0], text);
    ShowNumber(11, 11, 9, s.Level[1], text);
    ShowNumber(18, 18, 9, s.Level[2], text);
    ShowNumber(16, 18, 8, s.Entry, s.Entry);
}

void StepLevel(int channel) {
    ColourMenuState& s = ColourMenuData;
    s.Level[channel] = (s.Level[channel] + 1) % 4;
    Palette.Entry[s.Entry] = PaletteValue(s.Level);
    ApplyPalette();
}

} // namespace

void ColoursStartUp() {
    ColourMenuData = ColourMenuState{LastEditableEntry, {0, 0, 0}};
}

int ChannelLevel(std::uint8_t value, int channel) {
    return 2 * ((value & TwoThirdsBit[channel]) != 0) + ((value & OneThirdBit[channel]) != 0);
}

std::uint8_t PaletteValue(const int (&level)[3]) {
    int value = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const int l = level[channel] & 3;
        if (l & 1) value += OneThirdBit[channel];
        if (l & 2) value += TwoThirdsBit[channel];
    }
    return static_cast<std::uint8_t>(value);
}

void ColourMenu() {
    if (ColourRoles.MaxColour < 15) {
        PostMessage(MsgNothingToShow);
        return;
    }
    ColourMenuState& s = ColourMenuData;
    s = ColourMenuState{LastEditableEntry, {0, 0, 0}};
    DrawColourMenu();
    for (;;) {
        // The IBM 8514's colours are not palette registers: its levels are
        // only what the keys made them.
        if (!Graphics.IsIBM8514)
            for (int channel = 0; channel < 3; ++channel)
                s.Level[channel] = ChannelLevel(Palette.Entry[s.Entry], channel);
        ShowColourValues();
        ShowMessage();
        switch (WaitHotKey("PRGBDFMT")) {
        // Entries 1..15 on every display: the palette has 16 entries, also
        // where the display has 256 colours.
        case 'P': s.Entry = s.Entry % LastEditableEntry + 1; break;
        case 'R': StepLevel(0); break;
        case 'G': StepLevel(1); break;
        case 'B': StepLevel(2); break;
        case 'D': NextColour(ColourRoles.CurveColour); break;
        case 'F':
            NextColour(ColourRoles.HighlightColour);
            DrawScreenFrame();
            SelectPanel(Panels.MenuPanel);
            break;
        case 'M': NextColour(ColourRoles.TitleColour); break;
        case 'T': NextColour(ColourRoles.TextColour); break;
        case KeyEsc: return;
        default: break; // Alt-M and Ctrl-End have no command here
        }
    }
}

void ShowColourGuide(int lines) {
    constexpr int PerLine = 6;
    const int last = std::min<int>(ColourRoles.MaxColour, PerLine * std::max(lines, 0));
    for (int c = 1; c <= last; ++c) {
        char number[12];
        std::snprintf(number, sizeof number, "%3d", c);
        SetColor(c);
        OutText(number);
        if (c % PerLine == 0) NextLine();
    }
    SetColor(ColourRoles.TextColour);
}
