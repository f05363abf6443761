// The settings file VERALI.INI through the whole program, in the current
// directory: no file, Alt-H and a later start, a restart with another card
// or another pull-down answer, values out of range, a short file, unreadable
// colours and a failing save; FIFOs, devices, folders the user cannot write,
// other users' files and shared sticky folders, as an unprivileged user.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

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
#include "tests/support/unprivileged.h"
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

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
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

TEST_F(SettingsFileTest, AShortFileKeepsWhatWasReadAndSaysTheFileIsDamaged) {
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
        EXPECT_EQ(MessageLine(), "VERALI.INI damaged");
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

// As a user whom permissions bind: in a folder he cannot write, a missing
// file is not made and nothing is said; a file he may write is written in
// place.
TEST_F(SettingsFileTest, AFolderThatTakesNoNewFile) {
    GiveToUnprivileged(".");
    RunUnprivileged([] {
        std::filesystem::permissions(".", std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
        RunFromStart("Ctrl-H T Esc Alt-H");
        EXPECT_EQ(MessageLine(), "");
        EXPECT_FALSE(std::filesystem::exists("VERALI.INI"));

        std::filesystem::permissions(".", std::filesystem::perms::owner_all);
        WriteFile("VERALI.INI", Records(SampleRecords()));
        const ino_t inode = InodeOf("VERALI.INI");
        std::filesystem::permissions(".", std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
        RunFromStart("Ctrl-H T Esc Alt-H");
        EXPECT_EQ(MessageLine(), "done");
        EXPECT_EQ(ReadFile("VERALI.INI"), Records(Held()));
        EXPECT_EQ(InodeOf("VERALI.INI"), inode) << "written in place";
        std::filesystem::permissions(".", std::filesystem::perms::owner_all);
    });
}

// A settings file whose colours would show the menu text, the frames and
// the background alike is refused whole, like a damaged one, and the
// message names the file; one in which only the text would vanish is taken.
TEST_F(SettingsFileTest, UnreadableColoursAreRefusedAndTheFileNamed) {
    RunFromStart("");
    const std::vector<int> start = Held();
    const std::vector<int> registers = Registers();
    std::vector<int> textAndFrameBlack = SampleRecords(); // text 3, frame 4
    textAndFrameBlack[7 + 2] = 0;
    textAndFrameBlack[7 + 3] = 0;
    for (const std::string& bytes : {std::string(44, '\0'), Records(textAndFrameBlack)}) {
        WriteFile("VERALI.INI", bytes);
        RunFromStart("");
        EXPECT_EQ(Held(), start);
        EXPECT_EQ(Registers(), registers);
        EXPECT_EQ(SettingsFile.RecordsRead, 0);
        EXPECT_EQ(MessageLine(), "VERALI.INI damaged");
    }
    std::vector<int> textBlack = SampleRecords();
    textBlack[7 + 2] = 0;
    WriteFile("VERALI.INI", Records(textBlack));
    RunFromStart("");
    EXPECT_EQ(Held(), textBlack);
    EXPECT_EQ(MessageLine(), "Home to see credits");
}

// A FIFO, a device or a folder named VERALI.INI: the start does not wait for
// it (the child would be stopped as hung), says "cannot open file" and keeps
// the start values.
TEST_F(SettingsFileTest, AFifoDeviceOrFolderIsNotWaitedFor) {
    RunFromStart("");
    const std::vector<int> start = Held();
    const auto fifo = [] { ASSERT_EQ(mkfifo("VERALI.INI", 0600), 0); };
    const auto zero = [] { std::filesystem::create_symlink("/dev/zero", "VERALI.INI"); };
    const auto folder = [] { std::filesystem::create_directory("VERALI.INI"); };
    for (const auto& make : {std::function<void()>(fifo), std::function<void()>(zero),
                             std::function<void()>(folder)}) {
        std::filesystem::remove("VERALI.INI");
        make();
        RunInChild(
            [&] {
                RunFromStart("");
                EXPECT_EQ(Held(), start);
                EXPECT_EQ(MessageLine(), "cannot open file");
            },
            20);
    }
}

// Alt-H over what is not a regular file writes into it and never replaces
// it: a link to a device, a FIFO someone reads; a FIFO nobody reads is
// refused at once with "cannot open file". Run unprivileged, so that a
// fault could not replace the system's /dev/null.
TEST_F(SettingsFileTest, DevicesAndFifosAreWrittenNeverReplaced) {
    GiveToUnprivileged(".");
    RunUnprivileged(
        [] {
            std::filesystem::create_symlink("/dev/null", "VERALI.INI");
            RunFromStart("Ctrl-H T Esc Alt-H");
            EXPECT_EQ(MessageLine(), "done");
            EXPECT_TRUE(std::filesystem::is_symlink("VERALI.INI"));
            EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
            std::filesystem::remove("VERALI.INI");

            ASSERT_EQ(mkfifo("VERALI.INI", 0600), 0);
            RunFromStart("Ctrl-H T Esc Alt-H");
            EXPECT_EQ(MessageLine(), "cannot open file") << "nobody reads it";
            EXPECT_TRUE(std::filesystem::is_fifo("VERALI.INI"));

            const int reader = open("VERALI.INI", O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
            RunFromStart("Ctrl-H T Esc Alt-H");
            EXPECT_EQ(MessageLine(), "done");
            std::string got(64, '\0');
            const ssize_t n = read(reader, got.data(), got.size());
            close(reader);
            EXPECT_EQ(got.substr(0, static_cast<std::size_t>(std::max<ssize_t>(n, 0))),
                      Records(Held()));
            EXPECT_TRUE(std::filesystem::is_fifo("VERALI.INI"));
        },
        30);
}

// Root saving over a user's file keeps its owner and permissions, so that
// the user's own later saves still work.
TEST_F(SettingsFileTest, ASaveKeepsTheOwnerAndTheUsersLaterSavesWork) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a second user: run as root (as CI does)";
    GiveToUnprivileged(".");
    WriteFile("VERALI.INI", Records(SampleRecords()));
    GiveToUnprivileged("VERALI.INI");
    chmod("VERALI.INI", 0640);
    RunFromStart("Ctrl-H T Esc Alt-H");
    EXPECT_EQ(MessageLine(), "done");
    struct stat st {};
    ASSERT_EQ(stat("VERALI.INI", &st), 0);
    EXPECT_EQ(st.st_uid, UnprivilegedUid());
    EXPECT_EQ(st.st_gid, UnprivilegedGid());
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    RunUnprivileged([] {
        RunFromStart("Ctrl-H M Esc Alt-H");
        EXPECT_EQ(MessageLine(), "done");
        EXPECT_EQ(ReadFile("VERALI.INI"), Records(Held()));
    });
}

// In a shared sticky folder (as /tmp): a world-writable file of another user
// is written in place, not refused; a link there of a third user is not
// followed, as the kernel's link protection would not follow it; the user's
// own link is.
TEST_F(SettingsFileTest, SharedStickyFolders) {
    if (geteuid() != 0) GTEST_SKIP() << "needs other users: run as root (as CI does)";
    chmod(".", 01777);
    const std::string old = Records(SampleRecords());
    WriteFile("VERALI.INI", old); // root's
    chmod("VERALI.INI", 0666);
    WriteFile("target.ini", old);
    chmod("target.ini", 0666);
    RunUnprivileged([old] {
        RunFromStart("Ctrl-H T Esc Alt-H");
        EXPECT_EQ(MessageLine(), "done");
        EXPECT_EQ(ReadFile("VERALI.INI"), Records(Held()));
        struct stat st {};
        ASSERT_EQ(stat("VERALI.INI", &st), 0);
        EXPECT_EQ(st.st_uid, 0u);
    });
    std::filesystem::remove("VERALI.INI");
    std::filesystem::create_symlink("target.ini", "VERALI.INI");
    ASSERT_EQ(lchown("VERALI.INI", 1, 1), 0); // a third user's link
    RunUnprivileged([old] {
        RunFromStart("Ctrl-H T Esc Alt-H");
        EXPECT_EQ(MessageLine(), "");
        EXPECT_EQ(ReadFile("target.ini"), old);
        EXPECT_TRUE(std::filesystem::is_symlink("VERALI.INI"));
    });
    GiveToUnprivileged("VERALI.INI"); // his own link is followed
    RunUnprivileged([] {
        RunFromStart("Ctrl-H T Esc Alt-H");
        EXPECT_EQ(MessageLine(), "done");
        EXPECT_EQ(ReadFile("target.ini"), Records(Held()));
        EXPECT_TRUE(std::filesystem::is_symlink("VERALI.INI"));
    });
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
