// The PNG writer behind --snap, snap: and F12 under bad conditions: a full
// disk, a device, a FIFO nobody reads, symlinks. No file of the user's is
// lost or truncated, and nothing waits for ever.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/platform.h"
#include "platform/png_writer.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Files larger than a few bytes cannot be written while one of these lives:
// writes fail as they do on a full disk.
class DiskFull {
  public:
    // The signal is ignored first, because its default action would kill the process at a write
    // past the limit; ignored, the write fails instead. Only the soft limit drops to 16 bytes,
    // less than a PNG's signature and header chunk; the hard limit stays, so that an unprivileged
    // process can raise the soft one again.
    DiskFull() {
        getrlimit(RLIMIT_FSIZE, &previous_);
        handler_ = signal(SIGXFSZ, SIG_IGN);
        const rlimit tiny{16, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    // Both settings belong to the whole process, so an object should live no longer than the call
    // under test; the limit goes back before the signal's old handling does.
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, handler_);
    }

  private:
    rlimit previous_{};
    void (*handler_)(int) = nullptr;
};

class Screenshot : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        std::int16_t driver = VGA, mode = 2;
        InitGraph(driver, mode, "");
        SetColor(14);
        Line(0, 0, GetMaxX(), GetMaxY());
    }
    void TearDown() override {
        CloseGraph();
        InTempDir::TearDown();
    }
    // A PNG of the whole screen.
    static bool IsScreenPng(const std::string& path) {
        // Checks that the file decodes and has the screen's size, 640 x 480 in this mode, but not
        // its colours; the graphics mode must still be open.
        int w = 0, h = 0;
        const std::vector<std::uint32_t> rgb = ReadPngRgb(path, w, h);
        return !rgb.empty() && w == GetMaxX() + 1 && h == GetMaxY() + 1;
    }
    // The names in the directory, so that a left-over temporary file shows.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        // Directory order is unspecified, so the names are sorted to compare with a fixed list.
        for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Screenshot, ARegularFileIsReplacedWholeAndKeepsItsMode) {
    WriteFile("shot.png", "old");
    // A mode that a newly created file would not usually get, so that a replacement which lost the
    // old mode shows.
    fs::permissions("shot.png", fs::perms(0640));
    std::string why;
    ASSERT_TRUE(WritePng("shot.png", &why)) << why;
    EXPECT_TRUE(IsScreenPng("shot.png"));
    EXPECT_EQ(fs::status("shot.png").permissions(), fs::perms(0640));
    ASSERT_TRUE(WritePng("new.png", &why)) << why;
    EXPECT_TRUE(IsScreenPng("new.png"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"new.png", "shot.png"}));
}

TEST_F(Screenshot, AFullDiskLeavesTheOldFileByteForByte) {
    WriteFile("shot.png", "the user's old picture");
    fs::create_symlink("shot.png", "link.png");
    // An existing file, a link to it and a name not yet taken: the failure must leave the first
    // two as they were and create nothing for the third.
    for (const char* target : {"shot.png", "link.png", "new.png"}) {
        std::string why;
        {
            DiskFull full;
            EXPECT_FALSE(WritePng(target, &why)) << target;
        }
        EXPECT_FALSE(why.empty()) << target;
        EXPECT_EQ(ReadFile("shot.png"), "the user's old picture") << target;
        EXPECT_TRUE(fs::is_symlink("link.png")) << target;
        EXPECT_EQ(Names(), (std::vector<std::string>{"link.png", "shot.png"})) << target;
    }
}

TEST_F(Screenshot, ASymlinkToAFileStaysALink) {
    fs::create_directory("pictures");
    WriteFile("pictures/shot.png", "old");
    fs::create_symlink("pictures/shot.png", "link.png");
    std::string why;
    ASSERT_TRUE(WritePng("link.png", &why)) << why;
    // Renaming a finished file over the link's own name would leave a regular file here and the
    // old bytes in pictures.
    EXPECT_TRUE(fs::is_symlink("link.png"));
    EXPECT_TRUE(IsScreenPng("pictures/shot.png"));
}

TEST_F(Screenshot, DevicesAreWrittenInPlaceAndNeverRemoved) {
    std::string why;
    EXPECT_TRUE(WritePng("/dev/null", &why)) << why;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // The skip ends the test here, after the /dev/null checks have run.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    fs::create_symlink("/dev/full", "full.png");
    for (const char* target : {"/dev/full", "full.png"}) {
        EXPECT_FALSE(WritePng(target, &why)) << target;
        EXPECT_NE(why.find("No space"), std::string::npos) << why;
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_symlink("full.png"));
}

TEST_F(Screenshot, AFifoNobodyReadsIsAnErrorNotAHang) {
    ASSERT_EQ(mkfifo("fifo.png", 0600), 0);
    std::string why;
    EXPECT_FALSE(WritePng("fifo.png", &why));
    EXPECT_NE(why.find("nothing reads"), std::string::npos) << why;
    EXPECT_TRUE(fs::is_fifo("fifo.png"));

    const int reader = open("fifo.png", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The same thread writes and only then reads, so the whole picture has to fit in the pipe's
    // buffer.
    ASSERT_TRUE(WritePng("fifo.png", &why)) << why;
    unsigned char signature[8] = {};
    EXPECT_EQ(read(reader, signature, 8), 8);
    EXPECT_EQ(png_sig_cmp(signature, 0, 8), 0);
    close(reader);
    EXPECT_TRUE(fs::is_fifo("fifo.png"));
}

TEST_F(Screenshot, NumberedScreenshotsTakeTheFirstFreeNameAndFollowNoLink) {
    fs::create_directory("elsewhere");
    // A check with exists() follows the link and finds nothing, so a writer relying on it would
    // create the target in elsewhere. 001 has to count as taken, as does 002, which makes 003 the
    // first free number.
    fs::create_symlink("elsewhere/target.png", "verali-001.png"); // dangling
    WriteFile("verali-002.png", "keep");
    std::string name, why;
    ASSERT_TRUE(WriteNumberedPng(name, why)) << why;
    EXPECT_EQ(name, "verali-003.png");
    EXPECT_TRUE(IsScreenPng("verali-003.png"));
    EXPECT_FALSE(fs::exists("elsewhere/target.png"));
    EXPECT_TRUE(fs::is_symlink("verali-001.png"));
    EXPECT_EQ(ReadFile("verali-002.png"), "keep");
    {
        DiskFull full;
        EXPECT_FALSE(WriteNumberedPng(name, why));
    }
    EXPECT_FALSE(fs::exists("verali-004.png")) << "a failed screenshot leaves no file";
    ASSERT_TRUE(WriteNumberedPng(name, why)) << why;
    // The number of the failed attempt is used again; a left-over file would have pushed this to
    // 005.
    EXPECT_EQ(name, "verali-004.png");
}

} // namespace
