// The printer service: bytes arrive at the destination of each port, and a
// destination that cannot be written reads as not ready.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/bios.h"
#include "tests/support/temp_dir.h"

namespace {

// The printer-ready test of the printing menu: bits 7 and 4 set, 5, 3, 0 clear.
bool Ready(std::uint8_t status) {
    // Bits 6, 2 and 1 are masked out, so 0xD0 still counts as ready, while 0x08 and 0x01, the
    // error statuses expected below, do not.
    return (status & 0xB9) == 0x90;
}

class Printer : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        // The variables belong to the whole process, so a value from the caller's environment
        // would redirect a port; unset, port 0 goes to LPT1.PRN in the temporary directory.
        unsetenv("VERALI_LPT1");
        unsetenv("VERALI_LPT2");
        ClosePrinters();
    }
    void TearDown() override {
        // One test shortens the time-out for the whole process, so it is put back here, which
        // happens even after a failed assertion.
        SetPrinterTimeOut(PrinterTimeOutMs);
        ClosePrinters();
        unsetenv("VERALI_LPT1");
        unsetenv("VERALI_LPT2");
        InTempDir::TearDown();
    }
    // Returns the status of the last byte alone: an earlier error is overwritten, and an empty
    // string gives 0, which Ready rejects.
    static std::uint8_t Print(int port, const std::string& bytes) {
        std::uint8_t status = 0;
        for (char c : bytes) status = PrinterService(0, port, static_cast<std::uint8_t>(c));
        return status;
    }
};

TEST_F(Printer, BytesArriveInEachPortsDestination) {
    WriteFile("LPT1.PRN", "old:");
    EXPECT_EQ(PrinterService(2, 0, 0), 0x90);
    // The length is given because the data holds a zero byte, and the literal is split because
    // \x1B followed directly by 3 would read as one longer hex escape.
    EXPECT_EQ(Print(0, std::string("\x1B"
                                   "3\x18\0\xFF",
                                   5)),
              0x90);
    EXPECT_EQ(ReadFile("LPT1.PRN"), std::string("old:\x1B"
                                                "3\x18\0\xFF",
                                                9)); // appended, unbuffered

    setenv("VERALI_LPT2", "second.out", 1);
    EXPECT_EQ(Print(1, "two"), 0x90);
    EXPECT_EQ(ReadFile("second.out"), "two");
    EXPECT_FALSE(std::filesystem::exists("LPT2.PRN"));

    setenv("VERALI_LPT1", "moved.out", 1); // a changed variable moves the port
    EXPECT_EQ(Print(0, "m"), 0x90);
    EXPECT_EQ(ReadFile("moved.out"), "m");
    EXPECT_EQ(ReadFile("LPT1.PRN").size(), 9u);
}

TEST_F(Printer, UnwritableDestinationsAreNotReady) {
    std::filesystem::create_directory("adir");
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    // Opening a FIFO for writing normally blocks until a reader comes, so the third path would
    // hang a service that opened it that way.
    for (const char* path : {"/nonexistent-dir/lpt.out", "adir", "fifo" /* nobody reading */}) {
        setenv("VERALI_LPT1", path, 1);
        const std::uint8_t status = PrinterService(2, 0, 0);
        EXPECT_FALSE(Ready(status)) << path;
        EXPECT_EQ(status & 0x10, 0) << path << ": not selected";
        EXPECT_FALSE(Ready(PrinterService(0, 0, 'x'))) << path;
    }
    EXPECT_FALSE(Ready(PrinterService(2, 2, 0))) << "there is no LPT3";
    setenv("VERALI_LPT1", "/dev/verali-no-such-printer", 1); // an absent device
    EXPECT_FALSE(Ready(PrinterService(0, 0, 'x')));
    EXPECT_FALSE(std::filesystem::exists("/dev/verali-no-such-printer"));
    if (access("/dev/full", W_OK) == 0) { // opens, but every write fails
        setenv("VERALI_LPT1", "/dev/full", 1);
        EXPECT_EQ(PrinterService(0, 0, 'x'), 0x08) << "I/O error, not selected: the job ends";
        EXPECT_EQ(PrinterService(0, 0, 'y'), 0x08);
    }
}

TEST_F(Printer, ADestinationThatStopsTakingBytesTimesOut) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer, which the same thread only provides
    // later.
    const int reader = open("pipe", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int capacity = fcntl(reader, F_SETPIPE_SZ, 4096);
    ASSERT_GT(capacity, 0);
    setenv("VERALI_LPT1", "pipe", 1);
    SetPrinterTimeOut(20);
    int sent = 0;
    std::uint8_t status = 0x90;
    // With a capacity of 4096, bytes 1 to 4096 return 0x90 and byte 4097 returns 0x01, so sent
    // ends at 4097; the second condition ends the loop even if no time-out comes.
    while (status == 0x90 && sent <= capacity) {
        status = PrinterService(0, 0, 'z');
        ++sent;
    }
    EXPECT_EQ(status, 0x01) << "time-out, not selected: the job ends";
    EXPECT_EQ(sent, capacity + 1) << "every byte the reader had room for arrived";
    char drained[4096];
    EXPECT_EQ(read(reader, drained, sizeof drained), capacity);
    EXPECT_EQ(PrinterService(0, 0, 'z'), 0x90) << "a reader that reads again gets bytes again";
    close(reader);
}

TEST_F(Printer, AReaderThatGoesAwayIsAnErrorNotTheEnd) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const int reader = open("pipe", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    setenv("VERALI_LPT1", "pipe", 1);
    EXPECT_EQ(Print(0, "ok"), 0x90);
    char got[2] = {};
    EXPECT_EQ(read(reader, got, 2), 2);
    // A write to a pipe without readers raises SIGPIPE, which by default ends the process.
    close(reader);
    EXPECT_FALSE(Ready(Print(0, "lost"))); // no SIGPIPE: the process goes on
}

} // namespace
