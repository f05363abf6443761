// Faults of the disk injected into the file layer (platform/files.h) while
// the user saves and retrieves curves through the main menu: whatever fails,
// the file that was there stays as it was, nothing is left beside it, no
// curve is added from a file that could not be read, and the message line
// says "i/o error".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/real_codec.h"
#include "curves/curve_list.h"
#include "platform/files.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace {

class FileFaultsTest : public InTempDir {
  protected:
    void TearDown() override {
        SetFileFaults({});
        InTempDir::TearDown();
    }
    static std::vector<std::string> Entries() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator("."))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string CurveFile(const std::vector<Real>& values) {
        std::string bytes;
        for (Real v : values) {
            const RealBytes b = EncodeReal10(v);
            bytes.append(b.begin(), b.end());
        }
        return bytes;
    }
};

void KeepTwoCurves() {
    KeepEquation(1, 0, 1, 0, 0, -4);
    KeepEquation(1, 0, 4, 0, 0, -16);
}

struct Fault {
    const char* what;
    FileFaults faults;
};

// A save of two curves writes 18 records of 10 bytes and closes the file.
const Fault SaveFaults[] = {
    {"the first write", {0, 1, 0, -1}},
    {"the fifth write", {0, 5, 0, -1}},
    {"the last write", {0, 18, 0, -1}},
    {"the close", {0, 0, 1, -1}},
    {"a full disk", {0, 0, 0, 0}},
    {"a disk that fills after 25 bytes", {0, 0, 0, 25}},
    {"a disk that fills one byte short", {0, 0, 0, 179}},
};

TEST_F(FileFaultsTest, AFailedSaveOverAFileKeepsItAndSaysIoError) {
    const std::string old = "the curves saved last week";
    for (const Fault& f : SaveFaults) {
        WriteFile("OLD.SPX", old);
        SetFileFaults(f.faults);
        RunProgramOn(R"(Ctrl-S "OLD" Enter Y)", KeepTwoCurves);
        SetFileFaults({});
        EXPECT_EQ(ReadFile("OLD.SPX"), old) << f.what;
        EXPECT_EQ(MessageLine(), "i/o error") << f.what;
        EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.SPX"}) << f.what;
    }
    // Without a fault the same keys replace it.
    RunProgramOn(R"(Ctrl-S "OLD" Enter Y)", KeepTwoCurves);
    EXPECT_EQ(MessageLine(), "done");
    EXPECT_EQ(ReadFile("OLD.SPX").size(), 180u);
}

TEST_F(FileFaultsTest, AFailedSaveUnderANewNameLeavesNoFile) {
    for (const Fault& f : SaveFaults) {
        SetFileFaults(f.faults);
        RunProgramOn(R"(Ctrl-S "NEW" Enter)", KeepTwoCurves);
        SetFileFaults({});
        EXPECT_EQ(MessageLine(), "i/o error") << f.what;
        EXPECT_TRUE(Entries().empty()) << f.what;
    }
}

TEST_F(FileFaultsTest, AFailedRetrieveAddsNoCurveAndSaysIoError) {
    WriteFile("TWO.SPX", CurveFile({12345, 2, 0, 0, 10, 1, 1, 0, 1, 0, 0, -4, 1, 0, 4, 0, 0, -16}));
    const Fault faults[] = {
        {"the first read", {1, 0, 0, -1}}, {"the count", {2, 0, 0, -1}},
        {"a coefficient", {9, 0, 0, -1}},  {"the last read", {18, 0, 0, -1}},
        {"the close", {0, 0, 1, -1}},
    };
    for (const Fault& f : faults) {
        SetFileFaults(f.faults);
        RunProgramOn("Ctrl-R Enter", [] { KeepEquation(1, 0, 1, 0, 0, -1); });
        SetFileFaults({});
        // A failure before the signature was checked reads as no curve file.
        const bool signatureRead = f.faults.FailRead != 1;
        EXPECT_EQ(MessageLine(), signatureRead ? "i/o error" : "") << f.what;
        EXPECT_EQ(Curves.CurveCount, 1) << f.what;
        EXPECT_EQ(Curves.CurrentEntry, 1) << f.what;
    }
    RunProgramOn("Ctrl-R Enter");
    EXPECT_EQ(Curves.CurveCount, 2);
}

// Alt-H writes 22 records of 2 bytes; the start of the display has read the
// file and closed it once before.
TEST_F(FileFaultsTest, AFailedSettingsSaveKeepsTheOldFileAndSaysIoError) {
    const std::string old(44, '\x01');
    const Fault faults[] = {
        {"the first write", {0, 1, 0, -1}},
        {"the last write", {0, 22, 0, -1}},
        {"the close", {0, 0, 2, -1}},
        {"a full disk", {0, 0, 0, 0}},
        {"a disk that fills at 43 bytes", {0, 0, 0, 43}},
    };
    for (const Fault& f : faults) {
        WriteFile("VERALI.INI", old);
        SetFileFaults(f.faults);
        RunProgramOn("Alt-H");
        SetFileFaults({});
        EXPECT_EQ(ReadFile("VERALI.INI"), old) << f.what;
        EXPECT_EQ(MessageLine(), "i/o error") << f.what;
        EXPECT_EQ(Entries(), std::vector<std::string>{"VERALI.INI"}) << f.what;
    }
    RunProgramOn("Alt-H");
    EXPECT_EQ(MessageLine(), "done");
    EXPECT_NE(ReadFile("VERALI.INI"), old);
}

// The same on a real file system that is full (a small tmpfs of the test's
// own, filled to the last byte), as an unprivileged user: a save by rename
// (a new file beside the old one), a save in place (a file with a second
// name, which a rename would split off) and Alt-H each fail with "i/o
// error", keep the old file byte for byte and leave nothing; with room again
// the same keys succeed.
TEST_F(FileFaultsTest, ARealFullDiskKeepsEveryOldFile) {
    if (const std::string why = SmallFileSystemUnavailable(); !why.empty()) GTEST_SKIP() << why;
    std::filesystem::create_directory("disk");
    GiveToUnprivileged(".");
    RunUnprivileged(
        [] {
            ASSERT_EQ(chdir("disk"), 0);
            const std::string oldCurves = "the curves saved last week";
            const std::string oldSettings(44, '\x01');
            WriteFile("OLD.SPX", oldCurves);
            // Sparse: its first page is a hole, which the new contents need.
            const std::string oldSparse = std::string(8192, '\0') + oldCurves;
            const int fd = open("LINKED.SPX", O_WRONLY | O_CREAT, 0644);
            ASSERT_EQ(pwrite(fd, oldCurves.data(), oldCurves.size(), 8192),
                      static_cast<ssize_t>(oldCurves.size()));
            close(fd);
            std::filesystem::create_hard_link("LINKED.SPX", "SECOND.SPX");
            WriteFile("VERALI.INI", oldSettings);
            ASSERT_TRUE(FillFileSystem("filler"));
            const std::vector<std::string> before = Entries();
            RunProgramOn(R"(Ctrl-S "OLD" Enter Y)", KeepTwoCurves);
            EXPECT_EQ(MessageLine(), "i/o error");
            EXPECT_EQ(ReadFile("OLD.SPX"), oldCurves);
            RunProgramOn(R"(Ctrl-S "LINKED" Enter Y)", KeepTwoCurves);
            EXPECT_EQ(MessageLine(), "i/o error");
            EXPECT_EQ(ReadFile("LINKED.SPX"), oldSparse);
            EXPECT_EQ(ReadFile("SECOND.SPX"), oldSparse);
            RunProgramOn("Ctrl-H T Esc Alt-H");
            EXPECT_EQ(MessageLine(), "i/o error");
            EXPECT_EQ(ReadFile("VERALI.INI"), oldSettings);
            EXPECT_EQ(Entries(), before) << "nothing left beside them";

            std::filesystem::remove("filler");
            RunProgramOn(R"(Ctrl-S "LINKED" Enter Y)", KeepTwoCurves);
            EXPECT_EQ(MessageLine(), "done");
            EXPECT_EQ(ReadFile("SECOND.SPX").size(), 180u) << "written in place: both names";
            RunProgramOn("Ctrl-H T Esc Alt-H");
            EXPECT_EQ(MessageLine(), "done");
            EXPECT_NE(ReadFile("VERALI.INI"), oldSettings);
        },
        60, [] { ASSERT_EQ(MountSmallFileSystem("disk", 64 * 1024), ""); });
}

} // namespace
