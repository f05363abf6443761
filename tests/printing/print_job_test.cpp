// A print job as the user runs it: Ctrl-P, P, and keys during the dump; the
// destinations of LPT1 and LPT2, one that cannot be opened and ones that fail
// at the first byte or in the middle of the dump; a destination sent away
// between jobs, and instances printing at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "commands/dispatcher.h"
#include "common/key_codes.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "platform/graph.h"
#include "print_decoder.h"
#include "print_fixture.h"
#include "printing/print_screen.h"
#include "printing/printer_device.h"
#include "ui/panels.h"

#include "tests/support/build_limits.h"

namespace {

constexpr char Esc = 27;

class PrintJob : public PrintTest {};

TEST_F(PrintJob, EscFinishesTheBandOrRowThenTheClosingFollowsWithoutAMessage) {
    struct Case {
        int model;
        const char* script; // keys after Ctrl-P's menu is open
    };
    const Case cases[] = {
        {1, "P wait:5 Esc"},
        {6, "P wait:5 Esc"},
        {1, "P wait:3 x wait:4 Esc"}, // another key is read and does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::filesystem::remove("LPT1.PRN");
        std::string line;
        ASSERT_TRUE(RunKeys(c.script, [&] {
            StartGraphics(VGA, 2);
            Printing.SelectedPrinter = static_cast<std::int16_t>(c.model);
            DispatchControlKey(KeyCtrlP);
            line = MessageLine();
        }));
        EXPECT_FALSE(Printing.PrintRequested);
        EXPECT_EQ(Pending.PendingMessage, 0);
        EXPECT_EQ(line, ""); // the pause hint is wiped, nothing replaces it
        const std::string bytes = Printed();
        if (c.model == 1) {
            const DecodedPrint d = DecodeDotMatrix(bytes, "L", 8);
            EXPECT_EQ(d.Error, "");
            EXPECT_GE(d.Bands, 3);
            EXPECT_LT(d.Bands, 20); // of the graph area's 58
            EXPECT_EQ(d.Closing, (std::string{Esc, '3', 36}));
        } else {
            const DecodedPrint d = DecodeRaster(bytes);
            EXPECT_EQ(d.Error, "");
            EXPECT_GE(d.Dots.size(), 3u);
            EXPECT_LT(d.Dots.size(), 20u);
            EXPECT_EQ(d.Closing, (std::string{Esc, '*', 'r', 'B', Esc, 'E'}));
        }
    }
}

TEST_F(PrintJob, TheGraphAreaPrintsFramedAndTheFrameGoesAfterwards) {
    std::string bytes;
    int w = 0, h = 0, during = -1, after = -1;
    ASSERT_TRUE(RunKeys("P", [&] {
        StartGraphics(VGA, 2);
        SelectPanel(2);
        w = Panels.Width;
        h = Panels.Height;
        DispatchControlKey(KeyCtrlP);
        SelectPanel(2);
        after = GetPixel(0, h / 2);
    }));
    const DecodedPrint d = DecodeDotMatrix(Printed(), "L", 8);
    ASSERT_EQ(d.Error, "");
    EXPECT_EQ(d.Columns, w + 1);
    EXPECT_EQ(d.Bands, (h + 8) / 8);
    // The frame in TextColour prints black all round the region.
    for (int x = 0; x <= w; ++x) {
        EXPECT_EQ(d.Dots[0][static_cast<std::size_t>(x)], 1) << x;
        EXPECT_EQ(d.Dots[static_cast<std::size_t>(h)][static_cast<std::size_t>(x)], 1) << x;
    }
    during = d.Dots[static_cast<std::size_t>(h / 2)][0];
    EXPECT_EQ(during, 1);
    EXPECT_EQ(after, 0);
}

TEST_F(PrintJob, LptTwoPrintsToItsOwnDestination) {
    setenv("VERALI_LPT2", "second.prn", 1);
    ASSERT_TRUE(RunKeys("L P", [] {
        StartGraphics(VGA, 2);
        Printing.PrintWholeScreen = true;
        DispatchControlKey(KeyCtrlP);
    }));
    EXPECT_EQ(Printing.PrinterPort, 2);
    EXPECT_EQ(PrinterDevice.Port, 1);
    EXPECT_FALSE(std::filesystem::exists("LPT1.PRN"));
    const DecodedPrint d = DecodeDotMatrix(Printed("second.prn"), "L", 8);
    EXPECT_EQ(d.Error, "");
    EXPECT_EQ(d.Bands, 60);
}

TEST_F(PrintJob, AnUnwritableDestinationIsNotReadyAndNothingPrints) {
    setenv("VERALI_LPT1", "no/such/dir/printer", 1);
    ASSERT_TRUE(RunKeys("P", [] {
        StartGraphics(VGA, 2);
        DispatchControlKey(KeyCtrlP);
    }));
    EXPECT_EQ(Pending.PendingMessage, MsgCheckPrinter);
    EXPECT_FALSE(Printing.PrintRequested);
    EXPECT_FALSE(std::filesystem::exists("no"));
    EXPECT_EQ(PrinterDevice.IoResult, 0);
}

// A reader that takes `keep` bytes of the dump and goes away.
struct VanishingReader {
    int Fd = -1;
    std::size_t Got = 0;
    std::thread Thread;
    VanishingReader(const char* path, std::size_t keep) {
        EXPECT_EQ(mkfifo(path, 0600), 0);
        Fd = open(path, O_RDWR); // never blocks; no end of file while we read
        EXPECT_GE(Fd, 0);
        fcntl(Fd, F_SETPIPE_SZ, 4096); // the writer must wait for us early on
        Thread = std::thread([this, keep] {
            char buffer[256];
            while (Got < keep) {
                const ssize_t n = read(Fd, buffer, std::min(sizeof buffer, keep - Got));
                if (n <= 0) break;
                Got += static_cast<std::size_t>(n);
            }
            close(Fd);
        });
    }
    ~VanishingReader() {
        if (Thread.joinable()) Thread.join();
    }
};

TEST_F(PrintJob, ADestinationThatFailsEndsTheJobWithIoError) {
    SKIP_UNDER_NODE("node's writes do not fail on /dev/full");
    enum Kind { FullDevice, ReaderGoesAway, ReaderStalls };
    for (const Kind kind : {FullDevice, ReaderGoesAway, ReaderStalls}) {
        SCOPED_TRACE(kind);
        ClosePrinters();
        std::filesystem::remove("lp.fifo");
        std::unique_ptr<VanishingReader> reader;
        int stalled = -1;
        if (kind == FullDevice) {
            setenv("VERALI_LPT1", "/dev/full", 1); // every write fails
        } else if (kind == ReaderGoesAway) {
            reader = std::make_unique<VanishingReader>("lp.fifo", 3000);
            setenv("VERALI_LPT1", "lp.fifo", 1);
        } else {
            // A printer that stops taking bytes: the service times out.
            ASSERT_EQ(mkfifo("lp.fifo", 0600), 0);
            stalled = open("lp.fifo", O_RDWR);
            ASSERT_GE(stalled, 0);
            fcntl(stalled, F_SETPIPE_SZ, 4096);
            SetPrinterTimeOut(50);
            setenv("VERALI_LPT1", "lp.fifo", 1);
        }
        std::string line;
        ASSERT_TRUE(RunKeys("P", [&] {
            StartGraphics(IBM8514, 1); // a dump larger than the pipe can hold
            Printing.PrintWholeScreen = true;
            DispatchControlKey(KeyCtrlP);
            line = MessageLine();
        }));
        ClosePrinters();
        reader.reset();
        if (stalled >= 0) close(stalled);
        SetPrinterTimeOut(PrinterTimeOutMs);
        EXPECT_EQ(line, "i/o error");
        // Shown at once, and pending again for the menu that draws itself
        // over the message line after Ctrl-P.
        EXPECT_EQ(Pending.PendingMessage, MsgIoError);
        EXPECT_FALSE(Printing.PrintRequested);
        EXPECT_EQ(PrinterDevice.IoResult, 0); // read by the job
        EXPECT_EQ(PrinterDevice.BufferPosition, 0);
    }
}

// One dump of the graph area on LPT1, as Ctrl-P P gives it.
void PrintOnce() {
    ASSERT_TRUE(RunKeys("P", [] {
        StartGraphics(VGA, 2);
        DispatchControlKey(KeyCtrlP);
    }));
}

// The descriptors of this process open on a file whose name holds part.
int OpenOn(const std::string& part) {
    int count = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        if (!error && target.find(part) != std::string::npos) ++count;
    }
    return count;
}

// The user sends LPT1.PRN away (moves it, or deletes it after lp has it)
// between jobs: each job goes into a new LPT1.PRN, none into the old file,
// and no job keeps the destination open after its end.
TEST_F(PrintJob, EachJobOpensTheDestinationAfresh) {
    PrintOnce();
    const std::string job = ReadFile("LPT1.PRN");
    ASSERT_EQ(DecodeDotMatrix(job, "L", 8).Error, "");
    std::filesystem::rename("LPT1.PRN", "sent.prn");
    PrintOnce();
    EXPECT_EQ(ReadFile("LPT1.PRN"), job);
    EXPECT_EQ(ReadFile("sent.prn"), job) << "the moved file got nothing more";
    std::filesystem::remove("LPT1.PRN");
    PrintOnce();
    EXPECT_EQ(ReadFile("LPT1.PRN"), job);
    EXPECT_EQ(OpenOn("LPT1.PRN") + OpenOn("sent.prn"), 0);
}

// Six instances of the program print at once to one LPT1.PRN: the file
// holds six whole jobs one after the other, none mixed with another.
TEST_F(PrintJob, InstancesPrintingAtOnceDoNotMixTheirJobs) {
    SKIP_UNDER_NODE("it runs part of itself in a child process (fork), which node has not");
    PrintOnce();
    const std::string job = ReadFile("LPT1.PRN");
    std::filesystem::remove("LPT1.PRN");
    constexpr int Instances = 6;
    std::vector<pid_t> children;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    for (int i = 0; i < Instances; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[1]);
            char go;
            const bool started = read(ready[0], &go, 1) == 0; // all start together
            PrintOnce();
            _exit(started && !::testing::Test::HasFailure() ? 0 : 1);
        }
        children.push_back(pid);
    }
    close(ready[0]);
    close(ready[1]); // the end of file starts them
    for (const pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string all = ReadFile("LPT1.PRN");
    EXPECT_EQ(all.size(), job.size() * Instances);
    int whole = 0;
    for (std::size_t at = 0; at + job.size() <= all.size(); at += job.size())
        whole += all.compare(at, job.size(), job) == 0 ? 1 : 0;
    EXPECT_EQ(whole, Instances);
}

} // namespace
