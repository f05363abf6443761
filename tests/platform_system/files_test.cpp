// Record and text files: the sticky I/O status that a command tests once at
// its end, short records, mixed reading and writing, and text line ends.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <iterator>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace {

class Files : public InTempDir {
  protected:
    static std::vector<std::string> Entries() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(".")) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Files, RecordsWriteAndReadBack) {
    RecordFile f;
    f.Assign("A:VERALI.INI", 2); // a drive prefix means the current directory
    f.Rewrite();
    for (std::int16_t v : {1, -2, 300}) f.Write(&v);
    f.Close();
    EXPECT_EQ(f.IOResult(), 0);
    EXPECT_EQ(ReadFile("VERALI.INI"), std::string("\x01\x00\xFE\xFF\x2C\x01", 6));

    f.Assign("verali.ini", 2); // found whatever its case
    f.Reset();
    std::int16_t v[3] = {};
    for (auto& r : v) {
        EXPECT_FALSE(f.Eof());
        f.Read(&r);
    }
    EXPECT_TRUE(f.Eof());
    f.Close();
    EXPECT_EQ(f.IOResult(), 0);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], -2);
    EXPECT_EQ(v[2], 300);
}

TEST_F(Files, AFailureSticksUntilIOResultReadsIt) {
    RecordFile f;
    f.Assign("MISSING.SPX", 10);
    f.Reset();
    std::uint8_t record[10] = {7};
    f.Read(record); // skipped: the status still tells why the command failed
    f.Close();
    EXPECT_EQ(record[0], 7);
    EXPECT_EQ(f.IOResult(), 2);
    EXPECT_EQ(f.IOResult(), 0);

    WriteFile("SHORT.SPX", std::string(15, 'x')); // one and a half records
    f.Assign("SHORT.SPX", 10);
    f.Reset();
    f.Read(record);
    EXPECT_EQ(f.IOResult(), 0);
    f.Read(record);  // a short record is an error
    f.Write(record); // and so later operations do nothing
    f.Close();
    EXPECT_EQ(f.IOResult(), 100);
    EXPECT_EQ(ReadFile("SHORT.SPX"), std::string(15, 'x'));
    f.Reset(); // the failed command still gave its file back
    f.Close();
    EXPECT_EQ(f.IOResult(), 0);
}

TEST_F(Files, OpenFailuresGiveDosCodes) {
    std::filesystem::create_directory("DIR");
    struct Case {
        const char* name;
        bool rewrite;
        int status;
    } cases[] = {
        {"NOFILE.SPX", false, 2},   {"NODIR/X.SPX", false, 3}, {"NODIR/X.SPX", true, 3},
        {"NODIR\\X.SPX", false, 2}, // no folder NODIR: a name with a backslash in it
        {"DIR", false, IoNotAFile}, {"DIR", true, 5},          {"", false, 102},
    };
    for (const auto& c : cases) {
        RecordFile f;
        f.Assign(c.name, 1);
        c.rewrite ? f.Rewrite() : f.Reset();
        EXPECT_EQ(f.IOResult(), c.status) << c.name << (c.rewrite ? " rewrite" : " reset");
    }
    RecordFile notOpen;
    notOpen.Assign("NOFILE.SPX", 1);
    std::uint8_t byte = 0;
    notOpen.Read(&byte);
    EXPECT_EQ(notOpen.IOResult(), 103);
    notOpen.Close();
    EXPECT_EQ(notOpen.IOResult(), 103);
}

TEST_F(Files, ResetOpensForReadingOnly) {
    WriteFile("MIX.HIR", "abcdef");
    RecordFile f;
    f.Assign("MIX.HIR", 2);
    f.Reset();
    char r[2];
    f.Read(r);
    EXPECT_EQ(f.IOResult(), 0);
    f.Write("XY"); // a reader never writes
    EXPECT_EQ(f.IOResult(), 105);
    f.Read(r);
    f.Read(r);
    EXPECT_EQ(std::string(r, 2), "ef");
    EXPECT_TRUE(f.Eof());
    f.Close();
    EXPECT_EQ(f.IOResult(), 0);
    EXPECT_EQ(ReadFile("MIX.HIR"), "abcdef");
}

TEST_F(Files, ReadOnlyFilesOpenForReading) {
    GiveToUnprivileged(".");
    RunUnprivileged([] {
        WriteFile("RO.SKE", "1234");
        chmod("RO.SKE", 0444);
        RecordFile f;
        f.Assign("RO.SKE", 2);
        f.Reset();
        char r[2];
        f.Read(r);
        EXPECT_EQ(f.IOResult(), 0);
        f.Write(r);
        f.Close();
        EXPECT_NE(f.IOResult(), 0);
        f.Rewrite();
        EXPECT_EQ(f.IOResult(), 5);
        EXPECT_EQ(ReadFile("RO.SKE"), "1234");
    });
}

TEST_F(Files, DestructorWritesAndCloses) {
    {
        RecordFile f;
        f.Assign("KEEP.FNS", 3);
        f.Rewrite();
        f.Write("abc");
    }
    EXPECT_EQ(ReadFile("KEEP.FNS"), "abc");
}

TEST_F(Files, RewriteReplacesTheOldFileOnlyWhenClosed) {
    WriteFile("CURVE1.SPX", "old contents");
    chmod("CURVE1.SPX", 0640);
    RecordFile f;
    f.Assign("curve1.spx", 4); // the file there, whatever its case
    f.Rewrite();
    f.Write("new!");
    f.Write("data");
    EXPECT_EQ(ReadFile("CURVE1.SPX"), "old contents"); // a crash now loses nothing
    f.Close();
    EXPECT_EQ(f.IOResult(), 0);
    EXPECT_EQ(ReadFile("CURVE1.SPX"), "new!data");
    EXPECT_EQ(Entries(), std::vector<std::string>{"CURVE1.SPX"});
    struct stat st;
    ASSERT_EQ(stat("CURVE1.SPX", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Through a symbolic link the file it names is replaced; the link stays.
    std::filesystem::create_directory("REAL");
    WriteFile("REAL/DATA.HIR", "1");
    std::filesystem::create_symlink("REAL/DATA.HIR", "LINK.HIR");
    f.Assign("LINK.HIR", 1);
    f.Rewrite();
    f.Write("2");
    f.Close();
    EXPECT_EQ(f.IOResult(), 0);
    EXPECT_TRUE(std::filesystem::is_symlink("LINK.HIR"));
    EXPECT_EQ(ReadFile("REAL/DATA.HIR"), "2");
}

TEST_F(Files, AFailedSaveLeavesTheOldFileAndNoTrace) {
    const std::string old(300, 'o');
    WriteFile("CURVE1.SPX", old);
    WriteFile("SETUP.TXT", old);
    {
        const FileSizeLimit disk(100); // the disk is full after 100 bytes
        RecordFile f;
        f.Assign("CURVE1.SPX", 10);
        f.Rewrite();
        for (int i = 0; i < 20; ++i) f.Write("0123456789");
        f.Close();
        EXPECT_EQ(f.IOResult(), 101);
        TextFile t;
        t.Assign("SETUP.TXT");
        t.Rewrite();
        t.WriteLn(std::string(200, 'n'));
        t.Close();
        EXPECT_EQ(t.IOResult(), 101);
        RecordFile abandoned; // given back by its destructor without a Close
        abandoned.Assign("CURVE1.SPX", 200);
        abandoned.Rewrite();
        abandoned.Write(std::string(200, 'x').data());
    }
    EXPECT_EQ(ReadFile("CURVE1.SPX"), old);
    EXPECT_EQ(ReadFile("SETUP.TXT"), old);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"CURVE1.SPX", "SETUP.TXT"}));

    // A write skipped after a failure spoils the new file even when the
    // status was read in between and later writes succeed.
    RecordFile f;
    f.Assign("CURVE1.SPX", 10);
    f.Rewrite();
    char record[10];
    f.Read(record); // nothing to read yet
    f.Write("0123456789");
    EXPECT_EQ(f.IOResult(), 100);
    f.Write("0123456789");
    f.Close();
    EXPECT_EQ(f.IOResult(), 101);
    EXPECT_EQ(ReadFile("CURVE1.SPX"), old);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"CURVE1.SPX", "SETUP.TXT"}));
}

// A folder the user cannot write: a file he may write there is written in
// place (its inode stays), a new file is refused and nothing is left.
TEST_F(Files, RewriteInAProtectedDirectory) {
    GiveToUnprivileged(".");
    RunUnprivileged([] {
        std::filesystem::create_directory("RO");
        WriteFile("RO/CURVE1.SPX", "old");
        struct stat before {};
        stat("RO/CURVE1.SPX", &before);
        chmod("RO", 0555);
        RecordFile f;
        f.Assign("RO\\CURVE1.SPX", 1);
        f.Rewrite();
        f.Write("n");
        f.Close();
        EXPECT_EQ(f.IOResult(), 0);
        f.Assign("RO/NEW.SPX", 1);
        f.Rewrite();
        f.Write("n");
        f.Close();
        EXPECT_EQ(f.IOResult(), 5);
        chmod("RO", 0755);
        struct stat after {};
        stat("RO/CURVE1.SPX", &after);
        EXPECT_EQ(ReadFile("RO/CURVE1.SPX"), "n");
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("RO"), {}), 1);
    });
}

// What is not a regular file is not opened for reading at all, so nothing
// waits: a FIFO nobody writes, a device, a folder (the child would be
// stopped as hung otherwise).
TEST_F(Files, ReadersRefuseWhatIsNotAFileAtOnce) {
    ASSERT_EQ(mkfifo("FIFO.SPX", 0600), 0);
    std::filesystem::create_symlink("/dev/zero", "ZERO.DOC");
    std::filesystem::create_directory("DIR.DOC");
    RunInChild(
        [] {
            for (const char* name : {"FIFO.SPX", "ZERO.DOC", "DIR.DOC"}) {
                RecordFile r;
                r.Assign(name, 10);
                r.Reset();
                EXPECT_EQ(r.IOResult(), IoNotAFile) << name;
                TextFile t;
                t.Assign(name);
                t.Reset();
                EXPECT_EQ(t.IOResult(), IoNotAFile) << name;
            }
        },
        20);
}

// A line is cut to its first 255 characters as it is read, the rest of it
// skipped, and the next line read whole; a limited reading ends as at the
// end of the file.
TEST_F(Files, LongLinesAreCutWhileTheyAreRead) {
    const std::string longLine(100000, 'a');
    WriteFile("LONG.DOC", longLine + "\r\nnext\r\n" + std::string(300, 'b') + "\r\n");
    TextFile t;
    t.Assign("LONG.DOC");
    t.Reset();
    std::string line;
    t.ReadLn(line);
    EXPECT_EQ(line, std::string(TextLineLimit, 'a'));
    t.ReadLn(line);
    EXPECT_EQ(line, "next");
    t.ReadLn(line);
    EXPECT_EQ(line, std::string(TextLineLimit, 'b')) << "no CR kept after a cut";
    EXPECT_TRUE(t.Eof());
    t.Close();
    EXPECT_EQ(t.IOResult(), 0);

    t.Reset();
    t.LimitReading(100002 + 3);
    t.ReadLn(line);
    t.ReadLn(line);
    EXPECT_EQ(line, "nex");
    EXPECT_TRUE(t.Eof());
    t.Close();
    EXPECT_EQ(t.IOResult(), 0);
}

TEST_F(Files, TextLinesEndWithLfOrCrLfOrCtrlZ) {
    WriteFile("VERALI.DOC", "first\r\nsecond\n\nlast line\x1A"
                            "after the end");
    TextFile t;
    t.Assign("verali.doc");
    t.Reset();
    std::string lines, line;
    while (!t.Eof()) {
        t.ReadLn(line);
        lines += "[" + line + "]";
    }
    t.ReadLn(line); // past the end: an empty line, no error
    EXPECT_EQ(line, "");
    t.Write("x"); // not open for output
    t.Close();
    EXPECT_EQ(lines, "[first][second][][last line]");
    EXPECT_EQ(t.IOResult(), 105);

    t.Assign("OUT.TXT");
    t.Rewrite();
    t.Write("one ");
    t.WriteLn("line");
    t.WriteLn();
    t.ReadLn(line); // not open for input
    t.Close();
    EXPECT_EQ(t.IOResult(), 104);
    EXPECT_EQ(ReadFile("OUT.TXT"), "one line\n\n");

    t.Assign("NOTHERE.DOC");
    t.Reset();
    EXPECT_TRUE(t.Eof());
    t.ReadLn(line);
    EXPECT_EQ(t.IOResult(), 2);
}

} // namespace
