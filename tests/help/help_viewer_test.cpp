// The help viewer on documents written into a temporary directory: where
// KARDOC points, the 60-character lines and the panel's width, the
// highlighted case-insensitive search, short documents, reopening after a
// search, awkward files, FIFOs and devices, a document without line ends
// and a short heap.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "commands/key_table.h"
#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "datafiles/data_files.h"
#include "help/help_viewer.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "tests/support/adapter_modes.h"
#include "tests/support/build_limits.h"
#include "tests/support/screen_reader.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"
#include "ui/panels.h"

namespace {

const std::string Hint = "\x18\x19 PgDn etc  ENTER search";

class HelpViewerTest : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        const char* old = std::getenv("KARDOC");
        // Unset and set to an empty string are different states, so presence is kept apart from
        // the text. The text is copied because later setenv and unsetenv calls may invalidate the
        // pointer from getenv.
        hadKardoc_ = old != nullptr;
        if (hadKardoc_) oldKardoc_ = old;
        unsetenv("KARDOC");
    }
    void TearDown() override {
        if (hadKardoc_)
            setenv("KARDOC", oldKardoc_.c_str(), 1);
        else
            unsetenv("KARDOC");
        InTempDir::TearDown();
    }

    static void WriteDocument(const std::vector<std::string>& lines,
                              const std::string& path = "VERALI.DOC") {
        std::string bytes;
        for (const std::string& line : lines) bytes += line + "\n";
        WriteFile(path, bytes);
    }

    // The viewer in a display mode, left with the script's keys; the state
    // and screen are those of the open viewer when the script runs out.
    static void ViewUntilExhausted(const std::string& script, int driver = VGA, int mode = 2) {
        // A failing ASSERT_TRUE returns from this helper only; the test that called it goes on.
        // Scripts without Esc leave the viewer open when the keys run out, so Help and the panel
        // can be read afterwards.
        ASSERT_TRUE(RunKeysUntilExhausted(script, [&] {
            StartGraphics(driver, mode);
            ShowHelpDocument("VERALI");
        }));
    }

    static std::string Row(int r) { return PanelRowText(GraphPanelNumber, r); }

  private:
    bool hadKardoc_ = false;
    std::string oldKardoc_;
};

// The viewer puts a title and a rule before the document, so line n here is help line n + 2: the
// matches on 40 and 70 become 42 and 72, and the whole has 102 lines.
std::vector<std::string> LongDocument() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 100; ++i)
        lines.push_back(i == 40 || i == 70 ? "a Conic on line " + std::to_string(i)
                                           : "line " + std::to_string(i));
    return lines;
}

TEST_F(HelpViewerTest, KardocNamesTheDirectoryWithOrWithoutTheSlash) {
    std::filesystem::create_directory("docs");
    std::filesystem::create_directory("empty");
    WriteDocument({"from docs"}, "docs/VERALI.DOC");
    WriteDocument({"from the current directory"});
    const struct {
        const char* kardoc; // nullptr: unset
        const char* dataDirectory;
        const char* shown;
    } cases[] = {
        {"docs", "", "from docs"},
        {"docs/", "", "from docs"},
        {nullptr, "", "from the current directory"},
        {nullptr, "docs/", "from docs"}, // the file dialog's directory
        {"empty", "docs/", "Documentation not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kardoc ? c.kardoc : "unset") + " " + c.dataDirectory);
        if (c.kardoc)
            setenv("KARDOC", (Dir() + "/" + c.kardoc).c_str(), 1);
        else
            unsetenv("KARDOC");
        HeapMark before = 0;
        ASSERT_TRUE(RunKeys("Esc", [&] {
            StartGraphics(VGA, 2);
            DataSet.DataDirectory = c.dataDirectory;
            before = Mark();
            ShowHelpDocument("VERALI");
        }));
        EXPECT_EQ(Row(1), std::string(22, ' ') + "VERALI Help");
        EXPECT_EQ(Row(2), std::string(56, '-'));
        EXPECT_EQ(Row(3), c.shown);
        EXPECT_EQ(Row(Panels.Panel[GraphPanelNumber].Rows),
                  Hint + std::string(56 - 3 - Hint.size(), ' ') + "Esc");
        EXPECT_EQ(Mark(), before); // the lines are given back
        EXPECT_EQ(Help.HelpLineCount, 0);
    }
}

// A line keeps 60 characters and the panel shows as many as it has columns:
// 56 on VGA, all 60 on the IBM 8514. The search sees all 60.
TEST_F(HelpViewerTest, LongLinesAreKeptAtSixtyAndShownToThePanelWidth) {
    const std::string line = std::string(56, 'a') + "WXYZ" + "0123456789";
    WriteDocument({line});
    const struct {
        int driver;
        int mode;
        int columns;
    } modes[] = {{VGA, 2, 56}, {IBM8514, 1, 60}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.driver);
        ViewUntilExhausted("", m.driver, m.mode);
        EXPECT_EQ(Help.HelpLineCount, 3);
        EXPECT_EQ(HelpLineText(3), line.substr(0, 60));
        EXPECT_EQ(Panels.Panel[GraphPanelNumber].Columns >= 60 ? 60 : 56, m.columns);
        EXPECT_EQ(Row(3), line.substr(0, m.columns));
    }
    ViewUntilExhausted("Enter \"wxyz\" Enter");
    EXPECT_EQ(Help.MatchLine, 3);
    ViewUntilExhausted("Enter \"0123\" Enter");
    EXPECT_EQ(Help.MatchLine, 0);
}

// The hint fits the panel in every mode: on one row with "Esc" at its end
// where the panel is wide enough, and on the 18 columns of the 320-pixel
// modes with the paging keys on the row above, so that "Esc" overprints
// nothing. Paging and a search leave both rows as they were.
TEST_F(HelpViewerTest, TheHintFitsThePanelInEveryMode) {
    WriteDocument(LongDocument());
    const std::string paging = "\x18\x19 PgDn etc";
    const std::string search = "  ENTER search";
    int narrow = 0;
    for (const ModeCase& m : AllModes) {
        SCOPED_TRACE(std::to_string(m.Driver) + ":" + std::to_string(m.Mode));
        ViewUntilExhausted("PgDn Enter \"conic\" Enter", m.Driver, m.Mode);
        EXPECT_EQ(Help.MatchLine, 42);
        const int rows = Panels.Panel[GraphPanelNumber].Rows;
        const int columns = Panels.Panel[GraphPanelNumber].Columns;
        const std::string last = Row(rows);
        ASSERT_EQ(static_cast<int>(last.size()), columns);
        EXPECT_EQ(last.substr(columns - 4), " Esc");
        if (columns >= 29) {
            EXPECT_EQ(last, Hint + std::string(columns - 3 - Hint.size(), ' ') + "Esc");
            EXPECT_EQ(Row(rows - 1), "");
        } else {
            ++narrow;
            EXPECT_EQ(Row(rows - 1), paging);
            EXPECT_EQ(last, search + std::string(columns - 3 - search.size(), ' ') + "Esc");
        }
    }
    EXPECT_EQ(narrow, 12); // CGA, MCGA and AT&T in their four 320-pixel modes
}

TEST_F(HelpViewerTest, ALowerCaseSearchFindsAnyCaseAndHighlightsTheMatch) {
    WriteDocument({"intro", "The ElLiPsE has two foci"});
    ViewUntilExhausted("Enter \"ellipse\" Enter");
    EXPECT_EQ(Help.SearchText, "ELLIPSE");
    EXPECT_EQ(Help.MatchLine, 4);
    EXPECT_EQ(Help.MatchText, "The @E@l@L@i@P@s@E has two foci");
    EXPECT_EQ(Row(4), "The ElLiPsE has two foci");
    for (int c = 1; c <= 15; ++c) {
        if (c == 4 || c == 12) continue; // blanks
        const int expected =
            c >= 5 && c <= 11 ? ColourRoles.HighlightColour : ColourRoles.TextColour;
        EXPECT_EQ(PanelCellInk(GraphPanelNumber, c, 4), expected) << c;
    }
    // The hint row is back after the search field.
    EXPECT_EQ(Row(Panels.Panel[GraphPanelNumber].Rows).substr(0, Hint.size()), Hint);
}

TEST_F(HelpViewerTest, AShortDocumentKeepsItsFirstLineAtTheTop) {
    WriteDocument({"one", "two", "three foci", "four"});
    // With title and rule the document makes 6 lines, which fit on one page, so paging, End and a
    // match leave TopLine at 1. PgDn even takes it back there after Down, though Down alone does
    // scroll the title away.
    for (const char* keys : {"PgDn", "End", "Down PgDn", "Enter \"foci\" Enter"}) {
        SCOPED_TRACE(keys);
        ViewUntilExhausted(keys);
        EXPECT_EQ(Help.TopLine, 1);
        EXPECT_EQ(Row(1), std::string(22, ' ') + "VERALI Help");
        EXPECT_EQ(Row(5), "three foci");
    }
    ViewUntilExhausted("Down");
    EXPECT_EQ(Help.TopLine, 2);
    EXPECT_EQ(Row(1), std::string(56, '-'));
}

TEST_F(HelpViewerTest, PagingMovesByAPageLessOneLine) {
    WriteDocument(LongDocument());
    ViewUntilExhausted("");
    const int page = Help.PageRows;
    ASSERT_GT(page, 10);
    const struct {
        const char* keys;
        int top;
    } cases[] = {
        {"PgDn", page}, {"PgDn PgUp", 1},    {"End", 102 - page + 1},      {"End Home", 1},
        {"Up", 1},      {"Down Down Up", 2}, {"End PgDn", 102 - page + 1},
    };
    for (const auto& c : cases) {
        ViewUntilExhausted(c.keys);
        EXPECT_EQ(Help.TopLine, c.top) << c.keys;
    }
    EXPECT_EQ(Row(page), "line 100");
}

TEST_F(HelpViewerTest, ReopeningShowsTheFirstMatchOfThePreviousSearch) {
    WriteDocument(LongDocument());
    ASSERT_TRUE(RunKeysUntilExhausted("Enter \"conic\" Enter Esc", [] {
        StartGraphics(VGA, 2);
        ShowHelpDocument("VERALI");
        EXPECT_EQ(Help.SearchText, "CONIC");
        ShowHelpDocument("VERALI"); // the script is used up at its first key
    }));
    EXPECT_EQ(Help.TopLine, 42);
    EXPECT_EQ(Row(1), "a Conic on line 40");
    // Enter with the same text moves on to the next match.
    ASSERT_TRUE(RunKeysUntilExhausted("Enter \"conic\" Enter Esc Enter Enter", [] {
        StartGraphics(VGA, 2);
        ShowHelpDocument("VERALI");
        ShowHelpDocument("VERALI");
    }));
    // The reopened viewer stands on the match at 42. Its first Enter opens the search field and
    // the second accepts the earlier text, so the search goes on to 72.
    EXPECT_EQ(Help.TopLine, 72);
    EXPECT_EQ(Row(1), "a Conic on line 70");
}

// Long lines, control and high bytes, CR LF ends and a last line without
// its newline are read as lines; nothing else happens.
TEST_F(HelpViewerTest, AwkwardFilesAreReadLineByLine) {
    const std::string binary = std::string("bin") + '\0' + "\x01\xff\x1b";
    // Written directly because WriteDocument would put a newline after the last line. Five lines
    // plus title and rule make the 7 expected; the 1000 x's count as one line cut to 60, not as
    // several.
    WriteFile("VERALI.DOC", "short\n" + std::string(1000, 'x') + "\n" + binary +
                                "\ncrlf\r\nlast without newline");
    ViewUntilExhausted("End");
    ASSERT_EQ(Help.HelpLineCount, 7);
    EXPECT_EQ(HelpLineText(3), "short");
    EXPECT_EQ(HelpLineText(4), std::string(60, 'x'));
    EXPECT_EQ(HelpLineText(5), binary);
    EXPECT_EQ(HelpLineText(6), "crlf");
    EXPECT_EQ(HelpLineText(7), "last without newline");
}

// A FIFO or a device named VERALI.DOC is not waited for or read: "?" shows
// the document as missing and says "cannot open file" (the child would be
// stopped as hung otherwise).
TEST_F(HelpViewerTest, AFifoOrDeviceIsNotWaitedFor) {
    SKIP_UNDER_NODE("node's file system has no fifos or devices to open without waiting");
    const auto fifo = [] { ASSERT_EQ(mkfifo("VERALI.DOC", 0600), 0); };
    const auto zero = [] { std::filesystem::create_symlink("/dev/zero", "VERALI.DOC"); };
    for (const auto& make : {std::function<void()>(fifo), std::function<void()>(zero)}) {
        std::filesystem::remove("VERALI.DOC");
        make();
        RunInChild(
            [] {
                ViewUntilExhausted("");
                ASSERT_EQ(Help.HelpLineCount, 3);
                EXPECT_EQ(HelpLineText(3), "Documentation not found");
                EXPECT_EQ(Pending.PendingMessage, MsgCannotOpenFile);
            },
            20);
    }
}

// A document without line ends (a sparse 1 GB file of zero bytes) is read
// only as far as the viewer could show: one line, cut as it is read, and
// the memory of the process hardly grows.
TEST_F(HelpViewerTest, ADocumentWithoutLineEndsCostsNoMoreThanItsLines) {
    SKIP_UNDER_NODE("it runs part of itself in a child process (fork), which node has not");
    const int fd = open("VERALI.DOC", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t{1} << 30), 0);
    close(fd);
    RunInChild(
        [] {
            rusage before{}, after{};
            getrusage(RUSAGE_SELF, &before);
            ViewUntilExhausted("");
            getrusage(RUSAGE_SELF, &after);
            ASSERT_EQ(Help.HelpLineCount, 3);
            EXPECT_EQ(HelpLineText(3), std::string(MaxHelpLine, '\0'));
            EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32 * 1024) << "KB";
        },
        60);
}

// Lines stop being added while 1000 bytes or fewer are free in one piece.
TEST_F(HelpViewerTest, AShortHeapDropsTheLaterLines) {
    WriteDocument(LongDocument());
    ASSERT_TRUE(RunKeysUntilExhausted("", [] {
        StartGraphics(VGA, 2);
        // Leaves a largest block of about 1400 bytes, so roughly 400 can go to lines before the
        // limit of 1000 stops them.
        HeapAlloc(static_cast<std::uint32_t>(MaxAvail()) - 1400);
        ShowHelpDocument("VERALI");
    }));
    EXPECT_GE(Help.HelpLineCount, 3);
    EXPECT_LT(Help.HelpLineCount, 102);
    EXPECT_GE(MaxAvail(), 900);
    EXPECT_EQ(Row(3), "line 1");
}

} // namespace

namespace {

std::vector<std::string> ProgramDocumentLines() {
    const char* source = std::getenv("VERALI_SOURCE_DIR");
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. The test then
    // goes on, and the fallback "." keeps std::string from being built from a null pointer.
    EXPECT_NE(source, nullptr);
    std::ifstream in(std::string(source ? source : ".") + "/VERALI.DOC", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n');
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text after the last newline would be left out, hence the check above that the document ends
    // with one. Only the newline is cut off, so a carriage return would stay and fail the
    // character check in the test.
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

std::string KeyName(KeyCode k) {
    if (k >= KeyCtrlA && k <= KeyCtrlZ) return "Ctrl-" + std::string(1, 'A' + k - KeyCtrlA);
    switch (k) {
    case KeyHelp: return "?";
    case KeyAltF: return "Alt-F";
    case KeyAltH: return "Alt-H";
    case KeyAltK: return "Alt-K";
    case KeyAltB: return "Alt-B";
    case KeyAltM: return "Alt-M";
    case KeyAltS: return "Alt-S";
    case KeyAltL: return "Alt-L";
    case KeyHome: return "Home";
    case KeyCtrlEnd: return "Ctrl-End";
    default: return "key " + std::to_string(k);
    }
}

// The program's own document: plain lines that fit the 56 columns of the
// VGA graph panel, and a word on every control key of the table.
TEST(ProgramDocument, LinesFitThePanelAndEveryControlKeyIsDescribed) {
    const std::vector<std::string> lines = ProgramDocumentLines();
    std::string all;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_LE(line.size(), 56u) << "line " << i + 1;
        // An @ is barred because the viewer uses it as its highlight mark.
        for (char ch : line) EXPECT_TRUE(ch >= 32 && ch <= 126 && ch != '@') << "line " << i + 1;
        all += line + "\n";
    }
    for (const ControlKeyRow& row : ControlKeyTable()) {
        if (row.Key == KeyCtrlF) continue; // a key that does nothing
        // Two blanks in front and one behind make the name a word of its own: "Ctrl-Home" does not
        // count as "Home".
        EXPECT_NE(all.find("  " + KeyName(row.Key) + " "), std::string::npos) << KeyName(row.Key);
    }
    for (const char* word : {"F1..F4", "Ctrl-F1..Ctrl-F4", "lp -o raw LPT1.PRN", "VERALI.INI",
                             "KARDOC", "--headless", "--adapter"})
        EXPECT_NE(all.find(word), std::string::npos) << word;
}

TEST(ProgramDocument, TheViewerShowsAndSearchesIt) {
    const char* source = std::getenv("VERALI_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    setenv("KARDOC", source, 1);
    for (const std::string keys : {"", "Enter \"lp -o raw\" Enter"}) {
        ASSERT_TRUE(RunKeysUntilExhausted(keys, [] {
            StartGraphics(VGA, 2);
            ShowHelpDocument("VERALI");
        }));
        if (keys.empty()) {
            EXPECT_EQ(PanelRowText(GraphPanelNumber, 3), ProgramDocumentLines()[0]);
        } else {
            ASSERT_GT(Help.MatchLine, 0);
            EXPECT_EQ(HelpLineText(Help.MatchLine), "  lp -o raw LPT1.PRN");
            EXPECT_EQ(PanelRowText(GraphPanelNumber, 1), "  lp -o raw LPT1.PRN");
        }
    }
    unsetenv("KARDOC");
}

// The sections of the manual: every entry of its contents and every
// "section N" it refers to has its heading "#N TITLE", and the search the
// manual suggests, # and the number, lands on that heading at the first
// Enter, the heading shown on the page in the viewer.
TEST(ProgramDocument, EverySectionItNamesIsFoundAtTheFirstSearch) {
    const std::vector<std::string> lines = ProgramDocumentLines();
    std::vector<std::string> contents;   // entry n - 1: the title of section n
    std::map<int, std::size_t> headings; // section number: help line number
    bool inContents = false;
    std::set<int> referred;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line == "CONTENTS") {
            inContents = true;
            continue;
        }
        if (inContents && line.empty()) inContents = false;
        int n = 0;
        char rest[64] = "";
        if (inContents && std::sscanf(line.c_str(), " %d %63[^\n]", &n, rest) == 2) {
            EXPECT_EQ(n, static_cast<int>(contents.size()) + 1) << line;
            contents.push_back(rest);
        }
        // A heading's help line number counts the viewer's title and underline.
        const bool heading = line.size() > 1 && line[0] == '#';
        if (heading && std::sscanf(line.c_str(), "#%d", &n) == 1) {
            EXPECT_TRUE(headings.emplace(n, i + 3).second) << line;
        }
        for (std::size_t at = 0; (at = line.find("section ", at)) != std::string::npos; ++at) {
            if (std::sscanf(line.c_str() + at, "section %d", &n) == 1) referred.insert(n);
        }
    }
    ASSERT_EQ(contents.size(), 23u);
    EXPECT_EQ(headings.size(), contents.size());
    for (int n : referred) EXPECT_TRUE(headings.count(n)) << "section " << n;

    const char* source = std::getenv("VERALI_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    setenv("KARDOC", source, 1);
    for (std::size_t k = 0; k < contents.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        SCOPED_TRACE(n);
        ASSERT_TRUE(headings.count(n));
        const std::string heading = lines[headings[n] - 3];
        std::string upper = contents[k];
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(heading, "#" + std::to_string(n) + " " + upper);
        Help.SearchText.clear();
        ASSERT_TRUE(RunKeysUntilExhausted("Enter \"#" + std::to_string(n) + "\" Enter", [] {
            StartGraphics(VGA, 2);
            ShowHelpDocument("VERALI");
        }));
        EXPECT_EQ(Help.MatchLine, static_cast<int>(headings[n]));
        bool shown = false;
        for (int r = 1; r <= Help.PageRows; ++r)
            shown = shown || PanelRowText(GraphPanelNumber, r) == heading;
        EXPECT_TRUE(shown) << heading;
    }
    // "Enter again" (Enter Enter) keeps the word and goes on to its next
    // place: #1, then #10. Esc in the search line searches as Enter does,
    // and the second Esc leaves the viewer.
    Help.SearchText.clear();
    ASSERT_TRUE(RunKeysUntilExhausted("Enter \"#1\" Enter Enter Enter", [] {
        StartGraphics(VGA, 2);
        ShowHelpDocument("VERALI");
    }));
    EXPECT_EQ(Help.MatchLine, static_cast<int>(headings[10]));
    EXPECT_EQ(PanelRowText(GraphPanelNumber, 1), "#10 EXAMPLE 6: ROTATION");
    Help.SearchText.clear();
    ASSERT_TRUE(RunKeysUntilExhausted("Enter \"#17\" Esc", [] {
        StartGraphics(VGA, 2);
        ShowHelpDocument("VERALI");
    }));
    EXPECT_EQ(Help.MatchLine, static_cast<int>(headings[17]));
    EXPECT_TRUE(RunKeys("Enter \"#17\" Esc Esc", [] {
        StartGraphics(VGA, 2);
        ShowHelpDocument("VERALI");
    }));
    EXPECT_EQ(Help.SearchText, "#17");
    Help.SearchText.clear();
    unsetenv("KARDOC");
}

} // namespace
