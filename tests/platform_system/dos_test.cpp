// Directory search with DOS masks, path splitting and expansion, and the
// small environment and disk services, on a temporary directory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs directory searches, path functions and small system services against known inputs and
// compares the exact results. A search keeps its place in a SearchRec and reports its outcome
// through DosError, which the next search call overwrites, so the status is read right after each
// call. The search and path expansion tests run in a temporary directory, because whether a
// backslash separates folders can depend on which folders exist; path splitting needs no files at
// all.
class DosSearch : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        // The names mix upper and lower case so that masks must match regardless of case. The five
        // bytes of content are the size that a later test expects.
        for (const char* name :
             {"CURVE1.SPX", "curve2.spx", "README", "notes.txt", "DATA.HIR", "data.tar.spx"})
            WriteFile(name, "12345");
        // One folder has no extension and the other has one, so "*." finds only the first and
        // "*.D" only the second.
        std::filesystem::create_directory("SUBDIR");
        std::filesystem::create_directory("x.d");
    }

    // Every name the search finds for mask (relative to the temp directory
    // unless it holds a separator) and attr, in the order found.
    static std::vector<std::string> Find(const std::string& mask, std::uint8_t attr) {
        std::vector<std::string> names;
        SearchRec rec;
        FindFirst(mask, attr, rec);
        // Status 0 means rec holds an entry; FindNext sets the status again for the next turn.
        while (DosError() == 0) {
            names.push_back(rec.Name);
            FindNext(rec);
        }
        // Only 18, no more matches, may end the loop. A search that failed with 3 would otherwise
        // look like an empty result.
        EXPECT_EQ(DosError(), 18) << mask;
        return names;
    }
};

using Names = std::vector<std::string>;

// Attribute 0 gives plain files only, and faDirectory adds folders to them rather than selecting
// folders alone. The extension starts at the last dot: data.tar.spx is the name "data.tar" with
// extension "spx", so it matches "*.SPX" but not "data.*".
TEST_F(DosSearch, MasksMatchLikeDos) {
    struct Case {
        const char* mask;
        std::uint8_t attr;
        // Compared in order: the dot entries first, then names sorted without regard to case.
        Names expected;
    } cases[] = {
        {"*.SPX", 0, {"CURVE1.SPX", "curve2.spx", "data.tar.spx"}},
        {"*.spx", faAnyFile, {"CURVE1.SPX", "curve2.spx", "data.tar.spx"}},
        {"*.", 0, {"README"}},
        {"*.", faDirectory, {".", "..", "README", "SUBDIR"}},
        {"*.*", 0, {"CURVE1.SPX", "curve2.spx", "DATA.HIR", "data.tar.spx", "notes.txt", "README"}},
        {"*.*",
         faAnyFile,
         {".", "..", "CURVE1.SPX", "curve2.spx", "DATA.HIR", "data.tar.spx", "notes.txt", "README",
          "SUBDIR", "x.d"}},
        {"CURVE1.*", faAnyFile, {"CURVE1.SPX"}},
        {"data.*", faAnyFile, {"DATA.HIR"}},
        {"Curve?.Spx", 0, {"CURVE1.SPX", "curve2.spx"}},
        {"CURVE1?.SPX", 0, {"CURVE1.SPX"}}, // a trailing ? also matches the blank padding
        {"C?RVE.SPX", 0, {}},
        {"README", 0, {"README"}},
        {"*", faDirectory, {".", "..", "README", "SUBDIR"}},
        {"*.D", 0, {}},
        {"*.D", faDirectory, {"x.d"}},
        {"NOPE.*", faAnyFile, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Find(c.mask, c.attr), c.expected) << c.mask;
}

TEST_F(DosSearch, EntriesCarryAttributeSizeAndDosTime) {
    std::tm when{};
    when.tm_year = 2001 - 1900;
    when.tm_mon = 1; // February
    when.tm_mday = 3;
    when.tm_hour = 4;
    when.tm_min = 5;
    when.tm_sec = 7;
    // Lets mktime work out whether daylight saving applies, so the local hour stays 4.
    when.tm_isdst = -1;
    const utimbuf times{std::mktime(&when), std::mktime(&when)};
    ASSERT_EQ(utime("DATA.HIR", &times), 0);

    SearchRec rec;
    FindFirst(Dir() + "\\data.HIR", faAnyFile, rec); // either separator, either case
    ASSERT_EQ(DosError(), 0);
    EXPECT_EQ(rec.Name, "DATA.HIR");
    EXPECT_EQ(rec.Attr, 0);
    EXPECT_EQ(rec.Size, 5);
    // Packed DOS date: years since 1980 from bit 9, month from bit 5, day below: 21, 2 and 3 give
    // 10819.
    const std::uint32_t date = (2001 - 1980) << 9 | 2 << 5 | 3;
    // Seconds are stored in twos, so 7 becomes 3 and the odd second is lost. The whole time is
    // 8192 + 160 + 3 = 8355.
    const std::uint32_t time = 4 << 11 | 5 << 5 | 7 / 2;
    EXPECT_EQ(static_cast<std::uint32_t>(rec.Time), date << 16 | time);

    FindFirst("SUB*.*", faDirectory, rec);
    ASSERT_EQ(DosError(), 0);
    EXPECT_EQ(rec.Name, "SUBDIR");
    EXPECT_EQ(rec.Attr, faDirectory);
}

TEST_F(DosSearch, MissingDirectoryAndExhaustedSearch) {
    SearchRec rec;
    FindFirst("NOSUCH/*.*", faAnyFile, rec);
    EXPECT_EQ(DosError(), 3);
    FindFirst("README/*.*", faAnyFile, rec); // a file is not a directory
    EXPECT_EQ(DosError(), 3);
    FindFirst("NOSUCH\\*.*", faAnyFile, rec); // no folder NOSUCH: a mask with a backslash
    EXPECT_EQ(DosError(), 18);
    FindFirst("*.HIR", 0, rec);
    EXPECT_EQ(DosError(), 0);
    FindNext(rec);
    EXPECT_EQ(DosError(), 18);
    FindNext(rec); // and it stays exhausted
    EXPECT_EQ(DosError(), 18);

    // Two searches in turn do not disturb each other.
    SearchRec spx, all;
    // Each record keeps its own position: spx goes on from CURVE1.SPX although the search in all
    // started in between.
    FindFirst("*.SPX", 0, spx);
    FindFirst("*.*", faAnyFile, all);
    FindNext(spx);
    ASSERT_EQ(DosError(), 0);
    EXPECT_EQ(spx.Name, "curve2.spx");
    FindNext(all);
    ASSERT_EQ(DosError(), 0);
    EXPECT_EQ(all.Name, "..");
}

// Every existing part of the path takes its spelling on disk, and a drive prefix is dropped.
TEST_F(DosSearch, HostPathFindsANameInAnotherCase) {
    std::filesystem::create_directory("SUBDIR/Deep");
    WriteFile("SUBDIR/Deep/Mixed.Txt", "x");
    EXPECT_EQ(HostPath("A:subdir\\DEEP\\mixed.TXT"), "SUBDIR/Deep/Mixed.Txt");
    EXPECT_EQ(HostPath(Dir() + "\\subdir\\deep\\mixed.txt"), Dir() + "/SUBDIR/Deep/Mixed.Txt");
    EXPECT_EQ(HostPath("CURVE2.SPX"), "curve2.spx");
    EXPECT_EQ(HostPath("curve1.spx"), "CURVE1.SPX");
    EXPECT_EQ(HostPath("subdir\\NEW.SPX"), "SUBDIR/NEW.SPX"); // a new file keeps its spelling
    EXPECT_EQ(HostPath("none\\x.spx"), "none\\x.spx");        // no folder none: one name
}

// The directory runs through the last slash, backslash or colon, and the extension starts at the
// last dot after it. "." and ".." count wholly as extension. Joining the three parts gives back
// the path.
TEST(FSplit, SplitsDosAndHostPaths) {
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
        const char* ext;
    } cases[] = {
        {"A:\\DATA\\CURVE1.TXT", "A:\\DATA\\", "CURVE1", ".TXT"},
        {"/tmp/set/curve.spx", "/tmp/set/", "curve", ".spx"},
        {"mixed/dir\\file", "mixed/dir\\", "file", ""},
        {"C:NAME.EXT", "C:", "NAME", ".EXT"},
        {"archive.tar.gz", "", "archive.tar", ".gz"},
        {"DIR\\", "DIR\\", "", ""},
        {"..", "", "", ".."},
        {".", "", "", "."},
        {"NAME.", "", "NAME", "."},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        std::string dir, name, ext;
        FSplit(c.path, dir, name, ext);
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(ext, c.ext) << c.path;
    }
}

class Expand : public InTempDir {};

// A drive prefix is dropped and a leading separator means the host's root. ".." removes the part
// before it but never climbs above the root, and a trailing separator is kept.
TEST_F(Expand, GivesTheHostsAbsolutePath) {
    std::filesystem::create_directory("SUBDIR");
    const std::string cwd = std::filesystem::current_path().string();
    const std::string parent = std::filesystem::current_path().parent_path().string();
    struct Case {
        std::string path;
        std::string expected;
    } cases[] = {
        {"", cwd},
        {"A:", cwd},
        {"curve.spx", cwd + "/curve.spx"},
        {"SUBDIR\\set.spx", cwd + "/SUBDIR/set.spx"},
        {"sub\\set.spx", cwd + "/sub\\set.spx"}, // no folder sub: one name
        {"..", parent},
        {"..\\", parent + "/"},
        {"A:\\DATA\\..\\X.SPX", "/X.SPX"},
        {"/a/./b//c/", "/a/b/c/"},
        {"/../..", "/"},
        {"\\", "/"},
    };
    for (const auto& c : cases) EXPECT_EQ(FExpand(c.path), c.expected) << c.path;
}

TEST(DosServices, EnvironmentAndFreeSpace) {
    setenv("VERALI_TEST_VARIABLE", "C:\\HELP", 1);
    EXPECT_EQ(GetEnv("VERALI_TEST_VARIABLE"), "C:\\HELP");
    unsetenv("VERALI_TEST_VARIABLE");
    // An unset variable reads as an empty string.
    EXPECT_EQ(GetEnv("VERALI_TEST_VARIABLE"), "");
    // The amount depends on the machine, so only a negative result fails.
    EXPECT_GE(DiskFree(0), 0);
}

} // namespace
