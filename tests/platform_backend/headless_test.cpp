// The headless back-end as a program meets it: keys and time from a script,
// the end of the script, and screenshots whose pixels are the framebuffer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "tests/support/adapter_modes.h"
#include "tests/support/png_file.h"

namespace {

struct ScriptEnded {};
void ThrowScriptEnded() {
    throw ScriptEnded{};
}

void Start(const std::string& script) {
    std::string error;
    ASSERT_TRUE(StartHeadless(script, &error)) << error;
    SetScriptEndHook(&ThrowScriptEnded);
}

// Empty polls until a key is waiting; the clock then says when it came.
int PollsUntilKey() {
    int polls = 0;
    while (!KeyPressed()) ++polls;
    return polls;
}

TEST(HeadlessKeys, ExtendedKeysArriveAsZeroThenScanCode) {
    Start("a Up \"x\\\"\" Ctrl-F1 Esc");
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(static_cast<unsigned char>(ReadKey()));
    EXPECT_EQ(got, (std::vector<int>{'a', 0, 72, 'x', '"', 0, 94, 27}));
    EXPECT_THROW(ReadKey(), ScriptEnded);
}

TEST(HeadlessKeys, KeyPressedKeepsTheKeyForReadKey) {
    Start("q");
    EXPECT_TRUE(KeyPressed());
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 'q');
    EXPECT_EQ(TickCount(), 0u);
}

TEST(HeadlessTime, EmptyPollsAndDelaysAdvanceTheClock) {
    Start("wait:10 a wait:100 b");
    EXPECT_EQ(PollsUntilKey(), 10); // 1 ms per empty poll
    EXPECT_EQ(TickCount(), 10u);
    EXPECT_EQ(ReadKey(), 'a');
    Delay(40); // an animation step: the wait after a counts from when a was read
    EXPECT_EQ(TickCount(), 50u);
    EXPECT_EQ(PollsUntilKey(), 60);
    EXPECT_EQ(ReadKey(), 'b');
    EXPECT_EQ(TickCount(), 110u);
}

TEST(HeadlessTime, ABlockingReadJumpsToTheNextKey) {
    Start("wait:500 wait:250 a wait:1000 wait:0 b");
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(TickCount(), 750u);
    Delay(2000); // longer than the wait: b is due at once
    EXPECT_EQ(ReadKey(), 'b');
    EXPECT_EQ(TickCount(), 2750u);
}

// A menu sits idle polling while the script waits: the wait costs no real
// time. A loop that reads the clock or delays between polls (a blinking
// cursor, an animation) keeps its 1 ms steps.
TEST(HeadlessTime, AnIdleMenuSkipsALongWait) {
    Start("wait:999999999 a wait:3 b");
    EXPECT_LE(PollsUntilKey(), 300);
    EXPECT_EQ(TickCount(), 999999999u);
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(PollsUntilKey(), 3);
    EXPECT_EQ(ReadKey(), 'b');

    const struct {
        const char* what;
        void (*between)(); // done between two polls
        int polls;         // empty polls until the key
    } timed[] = {
        {"the clock read", [] { TickCount(); }, 1000},
        {"Delay(0)", [] { Delay(0); }, 1000},
        {"Delay(1)", [] { Delay(1); }, 500},
    };
    for (const auto& t : timed) {
        Start("wait:1000 a");
        int polls = 0;
        for (; !KeyPressed(); ++polls) t.between();
        EXPECT_EQ(polls, t.polls) << t.what;
        EXPECT_EQ(TickCount(), 1000u) << t.what;
    }
}

TEST(HeadlessEnd, ABlockingReadEndsAUsedUpScriptAtOnce) {
    Start("a wait:300");
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_THROW(ReadKey(), ScriptEnded);
    EXPECT_EQ(TickCount(), 300u); // a trailing wait still runs
}

TEST(HeadlessEnd, FiveSecondsOfEmptyPollsEndTheScript) {
    const struct {
        const char* script;
        unsigned delayPerPoll; // 0: a printer dump polling once per band
        unsigned long endsAt;
    } cases[] = {
        {"", 0, 5000},
        {"a", 0, 5000},
        {"a wait:2000", 0, 7000},
        {"a", 49, 5049}, // the first poll 5 s or more after a
    };
    for (const auto& c : cases) {
        Start(c.script);
        try {
            for (;;) {
                if (KeyPressed()) ReadKey();
                Delay(c.delayPerPoll);
            }
        } catch (const ScriptEnded&) {
        }
        EXPECT_EQ(TickCount(), c.endsAt) << c.script << " " << c.delayPerPoll;
    }
}

// A program that starts with --headless --snap and waits for a key.
[[noreturn]] void RunUntilFirstKey(const char* snap) {
    const char* args[] = {"verali", "--headless", "--snap", snap};
    if (PlatformStart(4, const_cast<char**>(args)) >= 0) std::_Exit(3);
    std::int16_t driver = VGA, mode = 1;
    InitGraph(driver, mode, "");
    ReadKey();
    std::_Exit(4);
}

TEST(HeadlessEnd, WithoutAHookTheProgramEndsWithCodeZeroAndItsSnap) {
    const std::string snap = "headless_end_snap.png";
    std::filesystem::remove(snap);
    EXPECT_EXIT(RunUntilFirstKey(snap.c_str()), testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::exists(snap));
}

// The --snap directory goes away during the run: the end reports the failure.
[[noreturn]] void RunWithLostSnapDirectory() {
    std::filesystem::create_directories("lost_snap_dir");
    const char* args[] = {"verali", "--headless", "--snap", "lost_snap_dir/end.png"};
    if (PlatformStart(4, const_cast<char**>(args)) >= 0) std::_Exit(3);
    std::filesystem::remove_all("lost_snap_dir");
    std::int16_t driver = VGA, mode = 1;
    InitGraph(driver, mode, "");
    ReadKey();
    std::_Exit(4);
}

TEST(HeadlessEnd, ASnapThatCannotBeWrittenEndsWithCodeOne) {
    EXPECT_EXIT(RunWithLostSnapDirectory(), testing::ExitedWithCode(1), "cannot write");
}

// A program started on a key script whose snap: cannot be written when its
// turn comes: the run goes on to its next key and the end.
[[noreturn]] void RunWithLostSnapOfTheScript() {
    std::filesystem::create_directories("lost_script_dir");
    std::ofstream("lost_snap.keys") << "snap:lost_script_dir/a.png x\n";
    const char* args[] = {"verali", "--keys", "lost_snap.keys"};
    if (PlatformStart(3, const_cast<char**>(args)) >= 0) std::_Exit(3);
    std::filesystem::remove_all("lost_script_dir");
    std::int16_t driver = VGA, mode = 1;
    InitGraph(driver, mode, "");
    if (ReadKey() != 'x') std::_Exit(4);
    ReadKey();
    std::_Exit(5);
}

TEST(HeadlessEnd, ASnapOfTheScriptThatFailsEndsWithCodeOne) {
    EXPECT_EXIT(RunWithLostSnapOfTheScript(), testing::ExitedWithCode(1),
                "cannot write lost_script_dir/a.png \\(key script line 1\\)");
    std::filesystem::remove("lost_snap.keys");
}

TEST(HeadlessEnd, ASnapToAFifoNobodyReadsFailsAtOnce) {
    std::filesystem::remove("nobody_reads.png");
    ASSERT_EQ(mkfifo("nobody_reads.png", 0600), 0);
    EXPECT_EXIT(RunUntilFirstKey("nobody_reads.png"), testing::ExitedWithCode(1),
                "cannot write nobody_reads.png: a FIFO that nothing reads from");
    std::filesystem::remove("nobody_reads.png");
}

// Every colour of the mode in a pattern that differs along both axes.
void DrawPattern() {
    const int colours = GetMaxColor() + 1;
    for (int y = 0; y <= GetMaxY(); y += 3)
        for (int x = 0; x <= GetMaxX(); x += 2) PutPixel(x, y, (x / 2 + y / 3 * 7) % colours);
}

TEST(HeadlessSnap, PngPixelsAreTheFramebufferSeenThroughThePalette) {
    for (const ModeCase& m : AllModes) {
        const std::string path =
            "headless_snap_" + std::to_string(m.Driver) + "_" + std::to_string(m.Mode) + ".png";
        std::filesystem::remove(path);
        Start("a snap:" + path + " b");
        std::int16_t driver = static_cast<std::int16_t>(m.Driver),
                     mode = static_cast<std::int16_t>(m.Mode);
        InitGraph(driver, mode, "");
        ASSERT_EQ(driver, m.Driver);
        EXPECT_EQ(ReadKey(), 'a');
        DrawPattern();
        EXPECT_FALSE(std::filesystem::exists(path)) << "written before the next poll";
        EXPECT_TRUE(KeyPressed());
        int w = 0, h = 0;
        const std::vector<std::uint32_t> png = ReadPngRgb(path, w, h);
        const FrameView frame = CurrentFrame();
        ASSERT_EQ(w, frame.width) << path;
        ASSERT_EQ(h, frame.height) << path;
        ASSERT_EQ(png.size(), static_cast<std::size_t>(w) * h);
        int wrong = 0;
        for (std::size_t i = 0; i < png.size(); ++i) wrong += png[i] != ColourRGB(frame.pixels[i]);
        EXPECT_EQ(wrong, 0) << path;
        CloseGraph();
    }
}

TEST(HeadlessSnap, AnUnwritablePathFailsCleanly) {
    EXPECT_FALSE(WritePng("no/such/directory/x.png"));
}

} // namespace
