// The platform options main passes to PlatformStart: what they choose, and
// the one-line error with exit code 2 for anything wrong.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/platform.h"

namespace {

// PlatformStart keeps its choices in state shared by the whole process, and InitGraph,
// ExportOptions and the other queries read it later. Each test therefore leaves settings behind
// that TearDown has to undo. The value PlatformStart returns is -1 when the program should go on,
// and otherwise the exit code: 0 after help, 2 after a bad option.
class Options : public testing::Test {
  protected:
    void TearDown() override {
        // Back to what the other tests expect: headless, VGA detected.
        StartHeadless("");
        StartGraph();
    }
    // Puts the program name in front, as main would receive it, so one option makes an argc of 2.
    // The pointers need to last only for the call.
    int Start(std::initializer_list<const char*> args) {
        std::vector<const char*> argv{"verali"};
        argv.insert(argv.end(), args.begin(), args.end());
        return PlatformStart(static_cast<int>(argv.size()), const_cast<char**>(argv.data()));
    }
};

// The cases cover options without their value, values that are malformed or not accepted, and
// files that cannot be read or written. Paths named inside a key script count as well:
// badsnap.keys parses, but its snap path is refused at the start, before any key is played.
TEST_F(Options, BadOptionsAreRefusedWithCodeTwo) {
    std::ofstream("bad.keys") << "Esc\nEnter\n  Escape\n";
    std::ofstream("badsnap.keys") << "Esc\nsnap:no/such/dir/a.png Enter\n";
    std::ofstream("badexport.keys") << "Esc\nexport:figure.eps\n";
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"},
        {"extra"},
        {"--keys"},
        {"--keys", "missing.keys"},
        {"--keys", "bad.keys"},
        {"--keys", "."}, // a directory is not an empty script
        {"--keys", "/proc/self/mem"},
        {"--keys", "/dev/zero"}, // endless
        {"--keys", "badsnap.keys"},
        {"--snap"},
        {"--snap", "no/such/dir/x.png"},
        {"--snap", "."},
        {"--adapter"},
        {"--adapter", "vga:3"},
        {"--adapter", "ega:"},
        {"--adapter", "mda"},
        {"--adapter", "egamono:0"},
        {"--scale", "0"},
        {"--scale", "17"},
        {"--scale", "2x"},
        {"--export"},
        {"--export", "figure.eps"},
        {"--export", "no/such/dir/x.svg"},
        {"--export", "dir.svg/"},
        {"--export-style", "ink"},
        {"--export-width", "5mm"},
        {"--export-width", "3ft"},
        {"--export-dpi", "71"},
        {"--export-paper", "a3"},
        {"--keys", "badexport.keys"},
        {"--seed", "-1"},
        {"--seed", "99999999999999999999999"},
        {"--transcript"},
        {"--transcript", ""},
        {"--transcript", "no/such/dir/t.txt"},
    };
    // The argument list is built by hand because Start takes an initializer_list, which cannot be
    // made from a vector at run time.
    for (const auto& c : cases) {
        std::vector<const char*> argv{"verali"};
        argv.insert(argv.end(), c.begin(), c.end());
        testing::internal::CaptureStderr();
        const int code =
            PlatformStart(static_cast<int>(argv.size()), const_cast<char**>(argv.data()));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << c[0];
        // The first line end has to be the last character, so a second line, such as a usage text,
        // fails the check.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    }
    // The loop looked at the exit code and the shape of the message; these two starts check that
    // the line inside the script reaches the user.
    testing::internal::CaptureStderr();
    Start({"--keys", "bad.keys"});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("line 3: unknown token 'Escape'"),
              std::string::npos);
    testing::internal::CaptureStderr();
    Start({"--keys", "badsnap.keys"});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("line 2: cannot write a screen to "
                                                          "'no/such/dir/a.png'"),
              std::string::npos);
}

TEST_F(Options, AClosedStandardInputIsAnUnreadableScript) {
    // Keeps a second descriptor for standard input, since after close(0) there would be no way to
    // get it back for the tests that follow.
    const int saved = dup(0);
    close(0);
    testing::internal::CaptureStderr();
    const int code = Start({"--keys", "-"});
    const std::string err = testing::internal::GetCapturedStderr();
    // Standard input is put back ahead of the checks, so their outcome has no bearing on it.
    dup2(saved, 0);
    close(saved);
    EXPECT_EQ(code, 2);
    // The whole line is compared: the message says "standard input" where the option said "-", and
    // ends with the system's own reason.
    EXPECT_EQ(err, "verali: standard input: cannot read it: Bad file descriptor\n");
}

// Help was asked for, so it goes to standard output and is no error, yet the program must still
// stop: 0 and not -1.
TEST_F(Options, HelpEndsWithCodeZero) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Start({"--help"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--adapter"), std::string::npos);
}

// Each start begins from the defaults. The test card is off until a start asks for it, and a
// transcript or speech is reported only after the start that names it.
TEST_F(Options, GoodOptionsLetTheProgramStart) {
    std::ofstream("good.keys") << "# keys\nEsc\n";
    EXPECT_EQ(Start({"--headless", "--keys", "good.keys", "--snap", "x.png", "--scale", "3",
                     "--fullscreen", "--seed", "42"}),
              -1);
    EXPECT_FALSE(TestCardRequested());
    EXPECT_EQ(Start({"--headless", "--test-card"}), -1);
    EXPECT_TRUE(TestCardRequested());
    EXPECT_EQ(TranscriptPath(), "");
    EXPECT_FALSE(SpeechRequested());
    EXPECT_EQ(Start({"--headless", "--transcript", "t.txt", "--speak"}), -1);
    EXPECT_EQ(TranscriptPath(), "t.txt");
    EXPECT_TRUE(SpeechRequested());
}

// The file type is recognised in capitals too, as f.PDF shows. The width is kept in millimetres
// whatever its unit: 4.5in becomes 4.5 * 25.4 = 114.3. Style is a number, 1 for screen and 0 by
// default.
TEST_F(Options, ExportOptionsAreKeptForTheFigureWriter) {
    ASSERT_EQ(
        Start({"--headless", "--export", "f.PDF", "--export-style", "screen", "--export-width",
               "4.5in", "--export-dpi", "600", "--export-paper", "letter", "--export-numbers"}),
        -1);
    const ExportSettings& e = ExportOptions();
    EXPECT_EQ(e.Style, 1);
    EXPECT_DOUBLE_EQ(e.WidthMm, 4.5 * 25.4);
    EXPECT_EQ(e.Dpi, 600);
    EXPECT_TRUE(e.Letter);
    EXPECT_TRUE(e.TickNumbers);
    ASSERT_EQ(Start({"--headless"}), -1); // and back to the defaults
    EXPECT_EQ(ExportOptions().Style, 0);
    EXPECT_EQ(ExportOptions().Dpi, 300);
}

// A number after the colon picks the mode; without one the adapter has its own default, such as 4
// for cga and 3 for egamono.
TEST_F(Options, AdapterChoosesWhatDetectionFinds) {
    const struct {
        const char* arg;
        std::int16_t driver, mode;
    } cases[] = {
        {"cga", CGA, 4},           {"cga:0", CGA, 0},     {"mcga:5", MCGA, 5},
        {"ega", EGA, 1},           {"ega64:0", EGA64, 0}, {"egamono", EGAMono, 3},
        {"ibm8514:1", IBM8514, 1}, {"herc", HercMono, 0}, {"att400:5", ATT400, 5},
        {"vga:1", VGA, 1},         {"pc3270", PC3270, 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Start({"--headless", "--adapter", c.arg}), -1) << c.arg;
        // With Detect, InitGraph writes the driver and mode it found back into these two
        // variables. The 0 in mode is only a start value: plain cga turns it into 4.
        std::int16_t driver = Detect, mode = 0;
        InitGraph(driver, mode, "");
        EXPECT_EQ(driver, c.driver) << c.arg;
        EXPECT_EQ(mode, c.mode) << c.arg;
        CloseGraph();
    }
}

} // namespace
