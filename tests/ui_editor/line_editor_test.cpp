// The line editor driven by key scripts in a highlighted field of the menu
// panel, with the text read back from the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/colour_roles.h"
#include "common/message.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "tests/support/png_file.h"
#include "tests/support/screen_reader.h"
#include "tests/support/temp_dir.h"
#include "ui/graphics_startup.h"
#include "ui/line_editor.h"
#include "ui/panels.h"

namespace {

constexpr int FieldRow = 5;

struct Edited {
    std::string text;
    int cursor; // characters before the cursor
    MessageCode pending;
    std::string shown; // the field's 19 cells
};

// Opens columns 1..19 of row 5 (and row 6 when twoRows) of the menu panel
// on a VGA screen, then edits preset with the script.
Edited Edit(const std::string& preset, const std::string& script, bool upperCase = false,
            bool twoRows = false) {
    Edited e{preset, 0, 0, ""};
    const bool ran = RunKeysInMode(VGA, 2, script, [&] {
        LineEditorStartUp();
        SelectPanel(Panels.MenuPanel);
        OpenField(1, FieldRow, 19, twoRows ? FieldRow + 1 : FieldRow);
        EditLine(e.text, upperCase);
    });
    EXPECT_TRUE(ran) << script;
    e.cursor = Panels.EditCursor - Panels.EditStart;
    e.pending = Pending.PendingMessage;
    e.shown = PanelCellsText(3, 1, FieldRow, 19);
    return e;
}

std::string Padded(const std::string& s) {
    return s + std::string(19 - s.size(), ' ');
}

TEST(LineEditor, KeysActOnTheTextAndTheScreenShowsIt) {
    const std::string root = "\xFB(";
    struct Case {
        const char* preset;
        const char* script;
        std::string text;
        int cursor;
    };
    const Case cases[] = {
        {"12", "7 Enter", "7", 1},       // typing first replaces the preset
        {"12", "End 7 Enter", "127", 3}, // moving first keeps it
        {"12", "Home 7 Enter", "712", 1},
        {"12345", "x Enter", "x", 1},               // the old cells are blanked
        {"12", "Backspace Enter", "1", 1},          // editing first keeps it too
        {"12", "Ctrl-S Enter", root, 2},            // a special character replaces it
        {"", "Ctrl-S Enter", root, 2},              // root sign and "(" with the cursor after
        {"", "Ctrl-E Ctrl-P Enter", "\xFD\xE3", 2}, // square and pi
        {"abc", "End Backspace Enter", "ab", 2},
        {"abc", "Home Backspace Enter", "abc", 0}, // nothing before the cursor
        {"abc", "Home Del Enter", "bc", 0},
        {"abc", "End Del Enter", "abc", 3}, // nothing under the cursor
        {"abc", "Left Left x Enter", "axbc", 2},
        {"abc", "Home Left x Enter", "xabc", 1},                    // not below the start
        {"abc", "Home Right Right Right Right z Enter", "abcz", 4}, // not past the end
        {"abc", "Left Ctrl-Y q Enter", "q", 1},
        {"ab", "End c Esc", "abc", 3},          // Esc keeps what was typed
        {"ab", "F1 Ins Ctrl-B Enter", "ab", 2}, // other keys are ignored
        // Extended keys never type: Alt-Q, Alt-Y and Alt-8 are 0 and a scan
        // code, which plus 100 would read as "t", "y" and pi.
        {"ab", "Alt-Q Enter", "ab", 2},
        {"ab", "End Alt-Q Alt-Y Alt-8 Enter", "ab", 2},
    };
    for (const Case& c : cases) {
        const Edited e = Edit(c.preset, c.script);
        EXPECT_EQ(e.text, c.text) << c.script;
        EXPECT_EQ(e.cursor, c.cursor) << c.script;
        EXPECT_EQ(e.pending, 0) << c.script;
        EXPECT_EQ(e.shown, Padded(c.text)) << c.script;
    }
}

TEST(LineEditor, FieldIsDarkTextOnHighlight) {
    Edit("12", "End 7 Enter");
    EXPECT_EQ(PanelCellPaper(3, 1, FieldRow), ColourRoles.HighlightColour);
    EXPECT_EQ(PanelCellInk(3, 1, FieldRow), 0);
    EXPECT_EQ(PanelCellInk(3, 4, FieldRow), -1); // past the text: blank, no cursor left behind
    EXPECT_EQ(ColourRoles.TextColour, GetColor());
}

TEST(LineEditor, OnlyAnEmptyResultCountsAsCancelled) {
    struct Case {
        const char* preset;
        const char* script;
        MessageCode pending;
    };
    const Case cases[] = {
        {"ab", "Enter", 0},         {"ab", "Esc", 0},
        {"ab", "Ctrl-Y Enter", 12}, {"ab", "End Backspace Backspace Esc", 12},
        {"", "Enter", 12},          {"", "Esc", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(Edit(c.preset, c.script).pending, c.pending) << c.script;
    Pending.PendingMessage = 0;
}

TEST(LineEditor, UpperCasesLettersOnlyWhenAsked) {
    EXPECT_EQ(Edit("", "\"ab.Z1\" Enter", true).text, "AB.Z1");
    EXPECT_EQ(Edit("", "\"ab.Z1\" Enter", false).text, "ab.Z1");
}

TEST(LineEditor, TextGrowsPastTheFieldUpTo255Characters) {
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    const Edited longer = Edit("", "\"" + thirty + "\" Enter");
    EXPECT_EQ(longer.text, thirty);
    EXPECT_EQ(longer.shown, thirty.substr(0, 19)); // the rest is not drawn

    const std::string full(255, 'a');
    for (const char* script : {"End b Enter", "Home b Enter", "End Ctrl-S Enter"}) {
        const Edited e = Edit(full, script);
        EXPECT_EQ(e.text, full) << script; // a typed character is refused
        EXPECT_EQ(e.pending, 0) << script;
    }
    // Room for the root sign but not for its "(".
    const Edited root = Edit(std::string(254, 'a'), "End Ctrl-S Enter");
    EXPECT_EQ(root.text, std::string(254, 'a') + "\xFB");
}

TEST(LineEditor, UpAndDownMoveByTheFieldWidth) {
    const std::string text = "abcdefghijklmnopqrstuvwxy"; // 25 characters over two rows
    const Edited up = Edit(text, "End Up Z Enter", false, true);
    EXPECT_EQ(up.text, "abcdefZghijklmnopqrstuvwxy");
    EXPECT_EQ(up.cursor, 7);
    EXPECT_EQ(up.shown, "abcdefZghijklmnopqr");
    EXPECT_EQ(PanelCellsText(3, 1, FieldRow + 1, 8), "stuvwxy "); // the second row redrawn
    EXPECT_EQ(Edit(text, "Home Right Up Z Enter", false, true).text, "Z" + text);
    EXPECT_EQ(Edit(text, "Home Down Z Enter", false, true).text, "abcdefghijklmnopqrsZtuvwxy");
    EXPECT_EQ(
        Edit(text, "Home Right Right Right Right Right Right Right Down Z Enter", false, true).text,
        text + "Z"); // not beyond the end
}

TEST(LineEditor, NoSpecialCharactersWithoutTheCharacterTable) {
    std::string text = "12";
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "Ctrl-S Ctrl-E Ctrl-P x Enter", [&] {
        Graphics.SpecialCharsAvailable = false;
        LineEditorStartUp();
        SelectPanel(Panels.MenuPanel);
        OpenField(1, FieldRow, 19, FieldRow);
        EditLine(text, false);
    }));
    // The control keys are ignored; the first of them used up the first-key
    // replacement, so x is appended.
    EXPECT_EQ(text, "12x");
}

TEST(LineEditor, EditStartLeavesAPromptAlone) {
    std::string text = "hi";
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "Home Backspace x Enter", [&] {
        LineEditorStartUp();
        SelectPanel(Panels.MenuPanel);
        OpenField(1, 3, 19, 5);
        SetColor(0);
        OutText("Text: ");
        Panels.EditStart = 6;
        EditLine(text, false);
    }));
    EXPECT_EQ(text, "xhi");
    EXPECT_EQ(PanelCellsText(3, 1, 3, 9), "Text: xhi");
}

TEST(LineEditor, CursorBlinksAsAnUnderlineInItsCell) {
    namespace fs = std::filesystem;
    const TempDir temp;
    const fs::path& dir = temp.Path();
    const auto snap = [&](int i) {
        return (dir / ("blink" + std::to_string(i) + ".png")).string();
    };
    // Snaps 50, 150 and 250 ms into the wait: underline, none, underline.
    const std::string script = "wait:50 snap:" + snap(0) + " wait:100 snap:" + snap(1) +
                               " wait:100 snap:" + snap(2) + " Enter";
    struct Case {
        std::string preset;
        bool shown; // a cursor at the end of a full field is not drawn
    };
    for (const Case& c : {Case{"12", true}, Case{std::string(19, 'a'), false}}) {
        Edit(c.preset, script);
        const PanelRec& p = Panels.Panel[3];
        const int m = Graphics.CellMargin;
        const std::uint32_t dark = ColourRGB(0);
        const std::uint32_t light = ColourRGB(ColourRoles.HighlightColour);
        for (int i = 0; i < 3; ++i) {
            int width = 0, height = 0;
            const std::vector<std::uint32_t> px = ReadPngRgb(snap(i), width, height);
            ASSERT_FALSE(px.empty()) << snap(i);
            // Which cells of the field's row and the row below show the
            // underline: two dark rows between highlighted ones.
            std::string cells;
            for (int row = FieldRow; row <= FieldRow + 1; ++row) {
                const int underline = p.Outer.y1 + CellY(row) + Graphics.CellHeight - m - 4;
                for (int col = 1; col <= 20; ++col) {
                    const int x = p.Outer.x1 + CellX(col) + 3;
                    const auto at = [&](int y) {
                        return px[static_cast<std::size_t>(y * width + x)];
                    };
                    const bool on = at(underline) == dark && at(underline + 1) == dark &&
                                    at(underline - 1) == light && at(underline + 2) == light;
                    cells += on ? '_' : ' ';
                }
            }
            const bool blinkOn = i != 1;
            std::string want(40, ' ');
            if (c.shown && blinkOn) want[c.preset.size()] = '_';
            EXPECT_EQ(cells, want) << c.preset << " snap " << i;
        }
    }
}

TEST(LineEditor, ToggleFloatFormatPostsItsState) {
    LineEditorStartUp();
    ToggleFloatFormat();
    EXPECT_TRUE(LineEditor.FloatFormat);
    EXPECT_EQ(Pending.PendingMessage, 42);
    ToggleFloatFormat();
    EXPECT_FALSE(LineEditor.FloatFormat);
    EXPECT_EQ(Pending.PendingMessage, 43);
    Pending.PendingMessage = 0;
}

} // namespace
