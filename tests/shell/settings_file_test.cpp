// The settings file VERALI.INI through the whole program, in the current
// directory: no file, Alt-H and a later start, a restart with another card
// or another pull-down answer, values out of range, a short file and a
// failing save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/colour_roles.h"
#include "curves/curve_list.h"
#include "graphwin/pull_down.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "printing/printing.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"
#include "shell/settings_file.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_reader.h"
#include "tests/support/temp_dir.h"
#include "ui/graphics_startup.h"
#include "ui/keys.h"
#include "ui/palette.h"
#include "ui/panels.h"

namespace {

// Starts the program in the current directory, as a user does (the main loop
// starts the display), on a display of the given adapter and mode, and runs
// it until the script is used up.
void RunFromStart(const std::string& script, int driver = VGA, int mode = 2) {
    ProgramRun run;
    run.driver = driver;
    run.mode = mode;
    run.display = false;
    RunProgram(script, run);
}

// The settings as the program holds them, in the order of the file's records.
std::vector<int> Held() {
    std::vector<int> v = {ColourRoles.TextColour,   ColourRoles.HighlightColour,
                          ColourRoles.TitleColour,  ColourRoles.CurveColour,
                          Printing.SelectedPrinter, Printing.PrintWholeScreen ? 1 : 0,
                          Graphics.PullDownCount};
    for (int i = 1; i < PaletteSize; ++i) v.push_back(Palette.Entry[i]);
    return v;
}

std::vector<int> Registers() {
    std::vector<int> v;
    for (int i = 0; i < PaletteSize; ++i) v.push_back(GetPaletteRegister(i));
    return v;
}

std::vector<int> StartPalette() {
    return {std::begin(PaletteStart), std::end(PaletteStart)};
}

// 16-bit little-endian records.
std::string Records(const std::vector<int>& values) {
    std::string bytes;
    for (int v : values) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>((v >> 8) & 0xFF);
    }
    return bytes;
}

// A whole file: colours 3, 4, 5, 6, printer 12, the whole screen, two
// pull-down windows, palette entries i := 20 + i.
std::vector<int> SampleRecords() {
    std::vector<int> v = {3, 4, 5, 6, 12, 1, 2};
    for (int i = 1; i < PaletteSize; ++i) v.push_back(20 + i);
    return v;
}

class SettingsFileTest : public InTempDir {};

TEST_F(SettingsFileTest, WithoutAFileTheStartValuesStand) {
    RunFromStart("");
    EXPECT_EQ(ColourRoles.TextColour, 15);
    EXPECT_EQ(ColourRoles.TitleColour, 14);
    EXPECT_GE(ColourRoles.HighlightColour, 10);
    EXPECT_LE(ColourRoles.HighlightColour, 13);
    EXPECT_EQ(ColourRoles.CurveColour, ColourRoles.HighlightColour);
    EXPECT_EQ(Printing.SelectedPrinter, 1);
    EXPECT_FALSE(Printing.PrintWholeScreen);
    EXPECT_EQ(Graphics.PullDownCount, 0);
    EXPECT_EQ(Registers(), StartPalette()); // the start palette is loaded all the same
    EXPECT_EQ(MessageLine(), "Home to see credits");
    EXPECT_FALSE(std::filesystem::exists("VERALI.INI")); // reading creates nothing

    // Two colours: every role is colour 1 and no palette is loaded.
    RunFromStart("", CGA, 4);
    const std::vector<int> held = Held();
    EXPECT_EQ(std::vector<int>(held.begin(), held.begin() + 4), std::vector<int>(4, 1));
    EXPECT_EQ(MessageLine(), "Home to see credits");
}

// The user restarts with three pull-down windows, changes every colour role,
// palette entry 1, the printer model and the region, saves with Alt-H, and
// starts the program again.
TEST_F(SettingsFileTest, SaveThenStartAgainReproducesTheSetup) {
    RunFromStart("Ctrl-G V 2 3 Ctrl-H T M F D P R Esc Ctrl-P Up R Esc Alt-H");
    EXPECT_EQ(MessageLine(), "done");
    const std::vector<int> saved = Held();
    EXPECT_EQ(saved[0], 1);  // T: 15 -> 1
    EXPECT_EQ(saved[2], 15); // M: 14 -> 15
    EXPECT_EQ(saved[4], 14); // Up from model 1
    EXPECT_EQ(saved[5], 1);  // the whole screen
    EXPECT_EQ(saved[6], 3);
    EXPECT_EQ(saved[7], 33); // entry 1: blue 2/3 plus red 1/3
    EXPECT_EQ(ReadFile("VERALI.INI"), Records(saved));
    EXPECT_EQ(std::filesystem::file_size("VERALI.INI"), 44u);

    RunFromStart("");
    EXPECT_EQ(Held(), saved);
    EXPECT_EQ(GetPaletteRegister(1), 33);
    EXPECT_EQ(PullDown.PullDownKeys, MakeKeySet({159, 194, 160, 195, 161, 196}));
    EXPECT_EQ(MessageLine(), "Home to see credits");
    // The frames are drawn in the highlight colour read from the file.
    EXPECT_EQ(CurrentFrame().pixels[0], saved[1]);
}

TEST_F(SettingsFileTest, AltHWorksFromAConstructionMenuAndReplacesTheFile) {
    WriteFile("VERALI.INI", std::string(100, '\x07'));
    RunFromStart("N S Alt-H");
    EXPECT_EQ(MessageLine(), "done");
    EXPECT_EQ(ReadFile("VERALI.INI"), Records(Held()));
}

// After Ctrl-G the card dialogue's answer stands; the colours, printer and
// palette come from the file again, over changes that were not saved.
TEST_F(SettingsFileTest, AfterARestartTheFilesPullDownCountIsIgnored) {
    WriteFile("VERALI.INI", Records(SampleRecords()));
    RunFromStart("");
    EXPECT_EQ(Held(), SampleRecords());
    EXPECT_EQ(PullDown.PullDownKeys, MakeKeySet({159, 194, 160, 195}));

    for (const char* answer : {"0", "1", "4"}) {
        SCOPED_TRACE(answer);
        RunFromStart(std::string("Ctrl-H T P R Esc Ctrl-P Up R Esc Ctrl-G V 2 ") + answer);
        std::vector<int> expected = SampleRecords();
        expected[6] = answer[0] - '0';
        EXPECT_EQ(Held(), expected);
        EXPECT_EQ(PullDown.PullDownKeys.size(), 2u * expected[6]);
    }
    // A second restart still takes the answer.
    RunFromStart("Ctrl-G V 2 1 Ctrl-G V 2 3");
    EXPECT_EQ(Graphics.PullDownCount, 3);
}

TEST_F(SettingsFileTest, ValuesOutOfRangeFallBack) {
    struct Case {
        int record; // 1..22
        int value;
        int held; // what the program then holds in that place; -1: the start value
    };
    const Case cases[] = {
        {1, 0, -1},    {1, 16, -1}, {1, -1, -1},   {1, 9, 9},  {2, 0, -1}, {3, 300, -1},
        {4, 15, 15},   {4, 16, -1}, {5, 0, 1},     {5, 15, 1}, {5, -2, 1}, {5, 14, 14},
        {6, 0, 0},     {6, 1, 1},   {6, 2, 0},     {6, -1, 0}, {7, 0, 0},  {7, 4, 4},
        {7, 5, 4},     {7, 260, 4}, {7, -1, 4},    {8, 64, 1}, {8, -1, 1}, {8, 63, 63},
        {22, 256, 63}, {22, 0, 0},  {15, 100, 46},
    };
    RunFromStart("");
    const std::vector<int> start = Held();
    for (const Case& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.record) + " holding " + std::to_string(c.value));
        std::vector<int> file = start;
        file[c.record - 1] = c.value;
        WriteFile("VERALI.INI", Records(file));
        RunFromStart("");
        std::vector<int> expected = start;
        expected[c.record - 1] = c.held < 0 ? start[c.record - 1] : c.held;
        EXPECT_EQ(Held(), expected);
        EXPECT_EQ(MessageLine(), "Home to see credits");
    }
}

// A file written on a 16-colour display read again after a change to two
// colours: every colour of the file is out of range there.
TEST_F(SettingsFileTest, ColoursOfAnotherCardKeepTheNewModesStartValues) {
    WriteFile("VERALI.INI", Records(SampleRecords()));
    RunFromStart("Ctrl-G C 4 0");
    EXPECT_EQ(ColourRoles.MaxColour, 1);
    std::vector<int> expected = SampleRecords();
    expected[0] = expected[1] = expected[2] = expected[3] = 1;
    expected[6] = 0;
    EXPECT_EQ(Held(), expected);
    EXPECT_EQ(MessageLine(), "Home to see credits");
}

TEST_F(SettingsFileTest, AShortFileKeepsWhatWasReadAndShowsIoError) {
    RunFromStart("");
    const std::vector<int> start = Held();
    const std::string whole = Records(SampleRecords());
    for (std::size_t size : {0u, 1u, 7u, 14u, 43u}) {
        SCOPED_TRACE(size);
        WriteFile("VERALI.INI", whole.substr(0, size));
        RunFromStart("");
        const std::size_t read = size / 2;
        EXPECT_EQ(SettingsFile.RecordsRead, read);
        std::vector<int> expected = SampleRecords();
        for (std::size_t i = read; i < expected.size(); ++i) expected[i] = start[i];
        EXPECT_EQ(Held(), expected);
        EXPECT_EQ(MessageLine(), "i/o error");
    }
    // Bytes after the 22 records are not read.
    WriteFile("VERALI.INI", whole + "extra");
    RunFromStart("");
    EXPECT_EQ(Held(), SampleRecords());
    EXPECT_EQ(MessageLine(), "Home to see credits");
}

TEST_F(SettingsFileTest, AFailedWriteKeepsTheOldFileAndShowsIoError) {
    const std::string old = Records(SampleRecords());
    WriteFile("VERALI.INI", old);
    {
        const FileSizeLimit full(10); // the disk fills after ten bytes
        RunFromStart("Ctrl-H T Esc Alt-H");
    }
    EXPECT_EQ(MessageLine(), "i/o error");
    EXPECT_EQ(ReadFile("VERALI.INI"), old);
}

TEST_F(SettingsFileTest, AFileThatCannotBeCreatedPostsNothing) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write into a read-only directory";
    const std::string old = Records(SampleRecords());
    WriteFile("VERALI.INI", old);
    std::filesystem::permissions(".", std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_exec);
    RunFromStart("Ctrl-H T Esc Alt-H");
    EXPECT_EQ(MessageLine(), "");
    EXPECT_EQ(ReadFile("VERALI.INI"), old);
}

// The same file in other modes: each colour is taken where the mode has it,
// and the palette reaches the registers of the 16-colour EGA and VGA modes
// only.
TEST_F(SettingsFileTest, OneFileInSeveralModes) {
    const struct {
        int driver, mode;
        bool settable;
    } modes[] = {{EGA, 1, true},      {VGA, 0, true},   {CGA, 0, false},   {HercMono, 0, false},
                 {IBM8514, 1, false}, {MCGA, 5, false}, {ATT400, 0, false}};
    for (const auto& m : modes) {
        SCOPED_TRACE("driver " + std::to_string(m.driver) + " mode " + std::to_string(m.mode));
        std::filesystem::remove("VERALI.INI");
        RunFromStart("", m.driver, m.mode);
        const std::vector<int> start = Held();
        const std::vector<int> registers = Registers();
        WriteFile("VERALI.INI", Records(SampleRecords()));
        RunFromStart("", m.driver, m.mode);
        std::vector<int> expected = SampleRecords();
        for (int i = 0; i < 4; ++i)
            if (expected[i] > ColourRoles.MaxColour) expected[i] = start[i];
        EXPECT_EQ(Held(), expected);
        if (m.settable) {
            std::vector<int> loaded = SampleRecords();
            loaded.erase(loaded.begin(), loaded.begin() + 7);
            loaded.insert(loaded.begin(), 0);
            EXPECT_EQ(Registers(), loaded);
        } else {
            EXPECT_EQ(Registers(), registers);
        }
        EXPECT_EQ(MessageLine(), "Home to see credits");
    }
}

} // namespace
