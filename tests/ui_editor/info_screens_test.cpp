// The title, hint lines, keys lists, sizes screen, credits box, printer test
// and the framework's start-up values.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/key_table.h"
#include "common/colour_roles.h"
#include "common/message.h"
#include "common/real.h"
#include "platform/bios.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "shell/program_reset.h"
#include "tests/support/screen_reader.h"
#include "tests/support/temp_dir.h"
#include "ui/block_stack.h"
#include "ui/graphics_startup.h"
#include "ui/info_screens.h"
#include "ui/keys.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/palette.h"
#include "ui/panels.h"

namespace {

// The keys the main menu offers, with the labels it sets.
void MainMenuKeys() {
    // The label index and the set members are key codes: 1 to 26 are Ctrl-A to Ctrl-Z, 63 is "?",
    // and an Alt key is its scan code plus 100, so 133 is Alt-F. The "@" is not shown; it marks
    // the letter after it for highlighting.
    InfoScreensStartUp();
    CommandsStartUp();
    KeyLabels[1] = "Ctrl-@Analytic geom";
    KeyLabels[18] = "Ctrl-@Retrieve data";
    KeyLabels[19] = "Ctrl-@Save data";
    KeyLabels[24] = "Ctrl-@XY cursor";
    Keyboard.AcceptedKeys =
        MakeKeySet({4, 5, 8, 11, 15, 16, 19, 23, 24, 63, 133, 135, 137, 148, 1, 7, 18});
}

// Reads rows from and to inclusive of the menu panel. A blank row comes back as an empty string,
// so expected lists can end in "" to prove that nothing follows.
std::vector<std::string> MenuRows(int from, int to) {
    std::vector<std::string> rows;
    for (int r = from; r <= to; ++r) rows.push_back(PanelRowText(3, r));
    return rows;
}

TEST(KeysHelp, CtrlKeysListShowsTheKeysOnOffer) {
    // Code 11 is Ctrl-K, which asks for the Ctrl list; the Alt list test passes KeyAltK instead.
    KeyCode key = 11;
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "Esc", [&] {
        MainMenuKeys();
        ShowKeysHelp(key);
    }));
    EXPECT_EQ(key, 11); // Esc picks nothing
    EXPECT_NE(PanelRowText(3, 1).find("Ctrl-Keys"), std::string::npos);
    // The labels follow the order of their key codes, from 1 (Ctrl-A) to 24 (Ctrl-X). Ctrl-End and
    // Help? come after them, and Ctrl-End is listed although MainMenuKeys does not put it in the
    // set.
    const std::vector<std::string> expected = {
        "Ctrl-Analytic geom", "Ctrl-Density", "Ctrl-Erase",
        "Ctrl-Graphics card", "Ctrl-Hues",    "Ctrl-Keys",
        "Ctrl-Overlay text",  "Ctrl-Printer", "Ctrl-Retrieve data",
        "Ctrl-Save data",     "Ctrl-Windows", "Ctrl-XY cursor",
        "Ctrl-End program",   "Help?",        ""};
    EXPECT_EQ(PanelRowText(3, 2), ""); // the title keeps a blank row under it
    EXPECT_EQ(MenuRows(3, 17), expected);
    // The marked letter of a label is highlighted.
    EXPECT_EQ(PanelCellInk(3, 6, 4), ColourRoles.HighlightColour); // the D of Density
    EXPECT_EQ(PanelCellInk(3, 7, 4), ColourRoles.TextColour);
}

TEST(KeysHelp, AltKeysListAlwaysHasMemoryInfo) {
    struct Case {
        bool mainMenu;
        std::vector<std::string> rows;
    };
    // Neither setup names Alt-M among its accepted keys here, yet both lists must show it. The
    // empty strings fill each case up to the seven rows that are read.
    const Case cases[] = {
        {true,
         {"Alt-Floating pt sw", "Alt-Hold setup data", "Alt-Keys", "Alt-Big label sw",
          "Alt-Memory info", "Help?", ""}},
        {false, {"Alt-Keys", "Alt-Memory info", "Help?", "", "", "", ""}}, // start-up keys
    };
    for (const Case& c : cases) {
        KeyCode key = KeyAltK;
        ASSERT_TRUE(RunKeysInMode(VGA, 2, "Esc", [&] {
            if (c.mainMenu) {
                MainMenuKeys();
            } else {
                InfoScreensStartUp();
                CommandsStartUp();
                KeysStartUp();
            }
            ShowKeysHelp(key);
        }));
        EXPECT_NE(PanelRowText(3, 1).find("Alt-Keys"), std::string::npos);
        EXPECT_EQ(MenuRows(3, 9), c.rows);
        EXPECT_EQ(key, KeyAltK);
    }
}

TEST(KeysHelp, PickingAKeyHandsItBack) {
    struct Case {
        const char* script;
        KeyCode key;
    };
    // Ctrl-D gives its own code 4, but Ctrl-C, whose code is 3, must come back as 5, the code of
    // Ctrl-E (Erase).
    const Case cases[] = {
        {"Ctrl-D", 4},
        {"d Ctrl-D", 4}, // the plain letter only shows which key is meant
        {"?", 63},
        {"Ctrl-C", 5},
        {"Alt-B", KeyAltB},
        {"Alt-M", KeyAltM},
        {"Ctrl-End", KeyCtrlEnd},
        {"Ctrl-Q Ctrl-G", 7}, // keys not on offer are ignored
    };
    for (const Case& c : cases) {
        // No case expects 11, so a help screen that left the key untouched would fail in each of
        // them.
        KeyCode key = 11;
        ASSERT_TRUE(RunKeysInMode(VGA, 2, c.script, [&] {
            MainMenuKeys();
            ShowKeysHelp(key);
        })) << c.script;
        EXPECT_EQ(key, c.key) << c.script;
    }
}

TEST(KeysHelp, HintLinesSitAboveTheMessageLine) {
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [] {
        OpenPanel(Panels.MenuPanel);
        ShowKeysHint();
    }));
    // The last row read, 29, must stay blank because messages are shown there.
    EXPECT_EQ(MenuRows(26, 29), (std::vector<std::string>{"Ctrl-Keys  Alt-Keys", "       Help?",
                                                          "  Ctrl-End program", ""}));
    // Two blanks and "Ctrl-" take cells 1 to 7, which puts the marked letter in cell 8.
    EXPECT_EQ(PanelCellInk(3, 8, 28), ColourRoles.HighlightColour); // "E" of End
}

TEST(Title, CentredInLargeCharactersWhenItFits) {
    struct Case {
        std::string name;
        bool drawn;
    };
    const Case cases[] = {
        {"VERALI", true},
        {std::string(19, 'N'), true},  // 28 characters of 16 pixels fit 455
        {std::string(20, 'N'), false}, // 29 do not
        {std::string(30, 'N'), false}, // cut to 20 first
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [&] {
            InfoScreens.VersionNumber = 2.5L;
            ShowTitle(c.name);
        }));
        // The version adds nine characters to a name of at most 20, so 19 letters make 28
        // characters, or 448 pixels, and 20 make 29, or 464.
        const std::string t = c.name.substr(0, 20) + " ver 2.50";
        const int n = static_cast<int>(t.size());
        const PanelRec& p = Panels.Panel[2];
        const int x = p.Outer.x1 + (p.Width - 16 * n) / 2;
        const int y = p.Outer.y1 + (p.Height - 16) / 2;
        if (c.drawn) {
            EXPECT_EQ(ScreenText(x, y, n, 2), t) << c.name;
        } else {
            // A title that is too wide must be left out whole, not clipped, so no pixel inside the
            // panel may differ from colour 0.
            const FrameView f = CurrentFrame();
            int lit = 0;
            for (int py = p.Inner.y1; py <= p.Inner.y2; ++py)
                for (int px = p.Inner.x1; px <= p.Inner.x2; ++px)
                    lit += f.pixels[py * f.width + px] != 0;
            EXPECT_EQ(lit, 0) << c.name;
        }
    }
    // This blank reading and the title read below use the same fixed position. The second one
    // proves that the first looked in the right place, without relying on the centring sum above.
    EXPECT_EQ(ScreenText(285, 231, 15, 2), std::string(15, ' ')); // the last case drew nothing
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [] {
        InfoScreens.VersionNumber = 2.5L;
        ShowTitle("VERALI");
    }));
    EXPECT_EQ(ScreenText(285, 231, 15, 2), "VERALI ver 2.50");
}

TEST(Sizes, ShowsTheFiguresAndTakesOneWholeKey) {
    KeyCode next = 0;
    std::int32_t heap = 0;
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "Down x", [&] {
        // The heap figure is taken just before the screen is shown, so that it matches what
        // ShowSizes measures itself.
        heap = MemAvail();
        ShowSizes();
        next = ReadKeyCode(); // the scan code of Down must not be left over
    }));
    EXPECT_EQ(next, 'x');
    EXPECT_NE(PanelRowText(3, 1).find("Sizes"), std::string::npos);
    EXPECT_EQ(PanelRowText(3, 3), "Heap: " + std::to_string(heap));
    // Free disk space differs between machines, so only the start of the row is compared; rfind
    // with position 0 matches at the start or not at all.
    EXPECT_EQ(PanelRowText(3, 4).rfind("Disk: ", 0), 0u);
    EXPECT_EQ(PanelRowText(3, 5), "");
    EXPECT_EQ(PanelRowText(3, 6), "Tot pixels: 211584"); // panel 2: 456 x 464 pixels
    // The height comes first here: 464 rows of 456 pixels, whose product is the 211584 above.
    EXPECT_EQ(PanelRowText(3, 7), "[464 x 456]");
    EXPECT_EQ(PanelRowText(3, 8), "");
    EXPECT_EQ(PanelRowText(3, 9), "Animation: " + std::to_string(Graphics.AnimationBlockSize));
}

// Start-up stores the credit lines scrambled, so they must be unscrambled after it and before
// ShowCredits. Graphics is started here because RunKeys and RunKeysUntilExhausted, unlike
// RunKeysInMode, are given no driver or mode.
void StartWithCredits(int driver, int mode) {
    InfoScreensStartUp();
    UnscrambleCredits();
    StartGraphics(driver, mode);
}

TEST(Credits, BoxCentredOnTheGraphPanelOrTheWholeScreen) {
    struct Case {
        int driver, mode;
        int panel, left, top;
    };
    // The text block is 36 cells by 11 lines, and cells count from 1. In 56 x 29 cells it starts
    // at column (56 - 36) / 2 + 1 = 11 and row (29 - 11) / 2 + 1 = 10; in 40 x 25 the same sums
    // give 3 and 8.
    const Case cases[] = {
        {VGA, 2, 2, 11, 10}, // 56 x 29 cells
        {CGA, 1, 1, 3, 8},   // 320 wide: panel 2 has 18 columns, the whole screen 40 x 25
    };
    for (const Case& c : cases) {
        // The script ends while the box waits for its key: the screen shows it.
        ASSERT_TRUE(RunKeysUntilExhausted("", [&] {
            StartWithCredits(c.driver, c.mode);
            ShowCredits();
        }));
        // One saved block remains because the box is still open, with the screen under it not yet
        // put back.
        EXPECT_EQ(BlockStack.Depth, 1);
        for (int i = 1; i <= CreditLineCount; ++i) {
            // The full text width is read and the padding then trimmed, since credit lines may be
            // shorter than 36 characters.
            std::string row = PanelCellsText(c.panel, c.left, c.top + i - 1, 36);
            while (!row.empty() && row.back() == ' ') row.pop_back();
            EXPECT_EQ(row, InfoScreens.CreditLines[i]) << c.driver << " line " << i;
        }
        // The frame's top left corner, one cell left of and above the text.
        const PanelRec& p = Panels.Panel[c.panel];
        const FrameView f = CurrentFrame();
        // Column 11 begins ten cell widths from the panel's edge, so the cell to its left begins
        // nine from it, hence the 2 taken off.
        const int x = p.Outer.x1 + (c.left - 2) * Graphics.CellWidth;
        const int y = p.Outer.y1 + (c.top - 2) * Graphics.CellHeight;
        EXPECT_EQ(f.pixels[y * f.width + x], ColourRoles.HighlightColour) << c.driver;
    }
}

TEST(Credits, OneWholeKeyClosesTheBoxAndRestoresTheScreen) {
    std::vector<std::uint8_t> before;
    KeyCode next = 0;
    ASSERT_TRUE(RunKeys("Down x", [&] {
        StartWithCredits(VGA, 2);
        const FrameView f = CurrentFrame();
        // The pixels are copied because the frame is drawn over later, and the copy has to outlive
        // the key script.
        before.assign(f.pixels, f.pixels + f.width * f.height);
        ShowCredits();
        next = ReadKeyCode();
    }));
    EXPECT_EQ(next, 'x');
    EXPECT_EQ(BlockStack.Depth, 0);
    const FrameView f = CurrentFrame();
    EXPECT_EQ(std::vector<std::uint8_t>(f.pixels, f.pixels + f.width * f.height), before);
}

TEST(Credits, SkippedWhenTheBlockCannotBeSaved) {
    ASSERT_TRUE(RunKeys("", [] { // waiting for a key would use up the script
        StartWithCredits(VGA, 2);
        // Small blocks fill the stack to its limit, so the save that ShowCredits needs must fail.
        // The depth checked below shows that it neither added nor removed a block.
        for (int i = 0; i < MaxSavedBlocks; ++i) SaveBlock(2, 1, 1, 2, 2);
        ShowCredits();
    }));
    EXPECT_EQ(Pending.PendingMessage, MsgOverflow);
    EXPECT_EQ(BlockStack.Depth, MaxSavedBlocks);
    // The pending message is global and would carry over into the next test.
    Pending.PendingMessage = 0;
}

TEST(Credits, ElevenShortPrintableLinesStoredScrambled) {
    InfoScreensStartUp();
    // This is a copy, since unscrambling changes the line in place.
    const std::string stored = InfoScreens.CreditLines[1];
    UnscrambleCredits();
    EXPECT_NE(InfoScreens.CreditLines[1], stored);
    bool mentionsHelp = false;
    for (int i = 1; i <= CreditLineCount; ++i) {
        const std::string& line = InfoScreens.CreditLines[i];
        EXPECT_LE(line.size(), 36u) << i;
        // Bytes above 126 fail whether char is signed or not: as signed values they are negative
        // or 127.
        for (char ch : line) EXPECT_TRUE(ch >= 32 && ch <= 126) << i;
        mentionsHelp = mentionsHelp || line.find('?') != std::string::npos;
    }
    EXPECT_TRUE(mentionsHelp);
}

TEST(PrinterTest, ReadyOnlyWithTheRightStatusBits) {
    struct Case {
        std::uint8_t status;
        bool ready;
    };
    // Ready needs 0x80 (not busy) and 0x10 (selected) set, with 0x20, 0x08 and 0x01 clear. 0xD6
    // passes because it adds only 0x40, 0x04 and 0x02; 0xB0 fails because it adds 0x20.
    const Case cases[] = {
        {0x90, true},  {0xD0, true},  {0xD6, true},  // acknowledge and unused bits do not matter
        {0x10, false}, {0x80, false},                // busy; not selected
        {0xB0, false}, {0x98, false}, {0x91, false}, // paper out, I/O error, time-out
        {0x08, false}, {0x00, false},
    };
    // The cast makes a failure print the status as a number instead of a character.
    for (const Case& c : cases) EXPECT_EQ(PrinterStatusReady(c.status), c.ready) << int(c.status);
}

TEST(PrinterTest, AsksTheSelectedPort) {
    namespace fs = std::filesystem;
    const TempDir temp;
    const fs::path& dir = temp.Path();
    const std::string writable = (dir / "printer.out").string();
    // The parent directories do not exist, so opening this path for writing fails instead of
    // creating a file.
    const std::string missing = (dir / "no" / "such" / "printer").string();
    struct Case {
        const char* lpt1;
        const char* lpt2;
        int port;
        bool ready;
    };
    const Case cases[] = {
        {writable.c_str(), missing.c_str(), 0, true},
        {missing.c_str(), writable.c_str(), 0, false},
        {missing.c_str(), writable.c_str(), 1, true},
        {writable.c_str(), missing.c_str(), 1, false},
    };
    for (const Case& c : cases) {
        // Closing first means that each case starts with no port open on a path from the case
        // before.
        ClosePrinters();
        setenv("VERALI_LPT1", c.lpt1, 1);
        setenv("VERALI_LPT2", c.lpt2, 1);
        Pending.PendingMessage = 0;
        EXPECT_EQ(PrinterReady(c.port), c.ready) << c.lpt1 << " port " << c.port;
        // A port that is not ready must also post message 41, and a ready one must post nothing.
        EXPECT_EQ(Pending.PendingMessage, c.ready ? 0 : 41);
    }
    // Environment variables and the pending message belong to the whole process, so they are
    // cleared for later tests.
    ClosePrinters();
    unsetenv("VERALI_LPT1");
    unsetenv("VERALI_LPT2");
    Pending.PendingMessage = 0;
}

TEST(StartUp, FrameworkStartValues) {
    // Each value set here differs from the start value expected below, so a field that
    // ResetProgram missed would show up.
    LineEditor.FloatFormat = true;
    LineEditor.ReplaceOnFirstKey = false;
    Pending.PendingMessage = 7;
    Panels.CurrentWindow = 6;
    Messages.AnimationDelay = 3;
    Graphics.RestartFlag = true;
    Palette.Entry[8] = 0;
    KeyLabels[2] = "stale";
    ResetProgram();
    EXPECT_FALSE(LineEditor.FloatFormat);
    EXPECT_TRUE(LineEditor.ReplaceOnFirstKey);
    EXPECT_EQ(Pending.PendingMessage, 0);
    EXPECT_EQ(Panels.CurrentWindow, 2);
    EXPECT_EQ(Panels.MenuPanel, 3);
    EXPECT_EQ(Messages.AnimationDelay, 51);
    EXPECT_FALSE(Graphics.RestartFlag);
    EXPECT_EQ(Graphics.CardDriver, 0);
    EXPECT_EQ(BlockStack.Depth, 0);
    EXPECT_EQ(Keyboard.KeyTranslation[229], KeyCtrlEnd);
    EXPECT_GE(InfoScreens.VersionNumber, 2);
    EXPECT_LT(InfoScreens.VersionNumber, 10);
    EXPECT_GT(Constants.TinyReal, 0);
    // The bound is far below the smallest positive double, about 4.9e-324, so it needs the wider
    // range of long double; as a double it would be zero.
    EXPECT_LT(Constants.TinyReal, 1e-1085L);
    EXPECT_EQ(KeyLabels[2], "");
    EXPECT_EQ(KeyLabels[1], ""); // the main menu sets it
    EXPECT_EQ(KeyLabels[3], "Ctrl-@Clear");
    EXPECT_EQ(KeyLabels[KeyAltM], "Alt-@Memory info");
    const std::uint8_t palette[16] = {0, 1, 2, 3, 4, 5, 6, 7, 46, 43, 58, 59, 60, 61, 62, 63};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Palette.Entry[i], palette[i]) << i;
}

TEST(StartUp, ApplyPaletteLoadsEveryRegister) {
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [] {
        PaletteStartUp();
        // These two entries differ from the start values 1 and 63, so registers loaded from fixed
        // defaults instead of the table would fail.
        Palette.Entry[1] = 9;
        Palette.Entry[15] = 20;
        ApplyPalette();
    }));
    for (int i = 0; i < PaletteSize; ++i) EXPECT_EQ(GetPaletteRegister(i), Palette.Entry[i]) << i;
}

} // namespace
