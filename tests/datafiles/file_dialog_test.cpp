// The "File as" box, the directory browser and the opening of a set's files,
// driven by key scripts as a user answers them, checked on the screen, in
// the set's state and in the files on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/colour_roles.h"
#include "platform/platform.h"
#include "tests/datafiles/data_files_fixture.h"
#include "tests/support/strings.h"
#include "ui/graphics_startup.h"
#include "ui/messages.h"

namespace {

class FileAsTest : public DataFilesTest {
  protected:
    // Row of the "File as" box in the graph panel.
    static int Mid() { return Panels.Panel[GraphPanelNumber].Rows / 2; }
};

TEST_F(FileAsTest, TheAnswerIsSplitIntoDirectoryAndNameKeepingLongNames) {
    const struct {
        const char* typed;
        const char* directory;
        const char* name;
    } cases[] = {
        {R"(A:\\DATA\\CURVE1.TXT)", "A:\\DATA\\", "CURVE1"},
        {"LONGERNAME.SPX", "", "LONGERNAME"},
        {"lesson_week1", "", "lesson_week1"},
        {"CURVE1", "", "CURVE1"}, // short names as ever
        {"sub/my.set.x", "sub/", "my.set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Both pictures are taken inside the run, directly before and after the dialog, so that
        // nothing but the dialog can account for a difference.
        std::vector<std::uint8_t> before, after;
        Run("\"" + std::string(c.typed) + "\" Enter", [&] {
            before = ScreenPixels();
            FileAsDialog();
            after = ScreenPixels();
        });
        EXPECT_EQ(DataSet.DataDirectory, c.directory);
        EXPECT_EQ(DataSet.DataFileName, c.name);
        EXPECT_EQ(Pending.PendingMessage, 0);
        EXPECT_TRUE(after == before); // the box leaves no trace
    }
}

TEST_F(FileAsTest, TheBoxOffersTheLastSetForEditing) {
    // With an empty script the dialog is still waiting for its first key when the screen is read,
    // so the box shows the text it offers before any editing.
    RunUntilWaiting("", [] {
        DataSet.DataDirectory = "sub/";
        DataSet.DataFileName = "CURVE1";
        FileAsDialog();
    });
    EXPECT_EQ(PanelCellsText(GraphPanelNumber, 5, Mid(), 7), "File as");
    EXPECT_EQ(Trimmed(PanelCellsText(GraphPanelNumber, 13, Mid(), 20)), "sub/CURVE1");
}

TEST_F(FileAsTest, AnyExistingMemberOfTheSetAsksBeforeItIsReplaced) {
    WriteFile("curve1.hir", "x"); // only the .HIR member, in another case
    RunUntilWaiting("\"CURVE1\" Enter", [] { FileAsDialog(); });
    // The question stands two rows below the row of the box.
    const int row = Panels.Panel[GraphPanelNumber].Rows / 2 + 2;
    EXPECT_NE(PanelRowText(GraphPanelNumber, row).find("it exists; OK? Y/N"), std::string::npos);

    const struct {
        const char* answer;
        MessageCode pending;
    } cases[] = {{"Y", 0}, {"y", 0}, {"N", MsgAnswerNo}, {"Esc", MsgAnswerNo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The Y cases leave CURVE1.SPX behind. Unless it is removed, the N and Esc cases would
        // find the file and fail the check that a refusal creates nothing.
        std::filesystem::remove("CURVE1.SPX");
        Run(std::string("\"CURVE1\" Enter ") + c.answer, [] {
            OpenDataFilesForWriting(MaskSPX);
            DataSet.DataFiles[FileSPX].Close();
        });
        EXPECT_EQ(Pending.PendingMessage, c.pending);
        EXPECT_EQ(std::filesystem::exists("CURVE1.SPX"), c.pending == 0);
        // The question is raised by any member of the set, but the mask asks for the SPX file
        // alone, so the .hir file keeps its content even after Y.
        EXPECT_EQ(ReadFile("curve1.hir"), "x");
    }
}

TEST_F(FileAsTest, WritingCreatesTheKindsAskedForOrSaysWhyNot) {
    std::filesystem::create_directory("SUB");
    // The typed .TXT is dropped, and the mask decides which extensions are created. The backslash
    // leads into the existing folder SUB.
    Run(R"("SUB\\SET.TXT" Enter)", [] {
        OpenDataFilesForWriting(MaskSPX | MaskHIR);
        EXPECT_EQ(Pending.PendingMessage, 0);
        for (RecordFile& f : DataSet.DataFiles) f.Close();
    });
    std::vector<std::string> made;
    for (const auto& e : std::filesystem::directory_iterator("SUB"))
        made.push_back(e.path().filename().string());
    // A directory iterator returns entries in no fixed order, so the names are sorted before the
    // comparison. Comparing the whole list also shows that no further file was made.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"SET.HIR", "SET.SPX"}));

    const struct {
        const char* script;
        MessageCode pending;
    } cases[] = {
        {"Enter", 27},                // nothing typed
        {R"("SUB\\" Enter)", 27},     // a directory but no name
        {R"("NODIR/SET" Enter)", 14}, // the directory is not there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Run(c.script, [] { OpenDataFilesForWriting(MaskSPX); });
        EXPECT_EQ(Pending.PendingMessage, c.pending);
    }
}

// The colour of the top left corner of the highlight frame of slot k.
int HighlightCorner(int k) {
    // Slots count from 0, left to right in rows of three, with columns ten cells apart. Slot 4
    // lies in the second column of the second row, so c is b.L + 11 and r is b.T + 3.
    const Box b = BrowserBox();
    const PanelRec& p = Panels.Panel[b.panel];
    const int c = b.L + 1 + (k % 3) * 10;
    const int r = b.T + 2 + k / 3;
    const FrameView f = CurrentFrame();
    // Cells count from 1 and pixels from 0, hence the subtraction of one before scaling by the
    // cell size. The result is an offset from the outer corner of the panel.
    const int x = p.Outer.x1 + (c - 1) * Graphics.CellWidth;
    const int y = p.Outer.y1 + (r - 1) * Graphics.CellHeight;
    return f.pixels[y * f.width + x];
}

class BrowserTest : public DataFilesTest {};

TEST_F(BrowserTest, ListsTheFilesOfTheKindThenTheDirectories) {
    for (const char* name : {"B.SPX", "a.spx", "C.TXT", "README"}) WriteFile(name, "");
    std::filesystem::create_directory("SUB");
    std::filesystem::create_directory("x.d"); // a folder with a dot shows its whole name
    RunUntilWaiting("", [] { DirectoryDialog("SPX"); });
    // The two SPX files, "..", README, SUB and x.d make six; C.TXT is left out. README is an
    // ordinary file, but having no extension it is listed among the directories. Case does not
    // count in the order, so a comes before B.
    EXPECT_EQ(DataSet.EntryCount, 6);
    const std::vector<std::string> page = {Shown(0), Shown(1), Shown(2), Shown(3),
                                           Shown(4), Shown(5), Shown(6)};
    EXPECT_EQ(page, (std::vector<std::string>{"a", "B", "..", "README", "SUB", "x.d", ""}));
    const Box b = BrowserBox();
    EXPECT_EQ(PanelCellsText(b.panel, b.L + 1, b.T + 1, 4), "Dir:");
    EXPECT_EQ(PanelCellsText(b.panel, b.L + 1, b.T + 14, 28),
              "\x1B\x18\x19\x1A    ENTER choice     Esc");
    EXPECT_EQ(HighlightCorner(0), ColourRoles.HighlightColour);
    // Pixel value 0 at the corner of the next slot shows that it has no frame.
    EXPECT_EQ(HighlightCorner(1), 0);
}

TEST_F(BrowserTest, KeepsTheFirst108Entries) {
    // Starting at 100 keeps every number at three digits, so the order by name is the order by
    // number: F100 to F219.
    for (int i = 0; i < 120; ++i) WriteFile("F" + std::to_string(100 + i) + ".SPX", "");
    RunUntilWaiting("", [] { DirectoryDialog("SPX"); });
    EXPECT_EQ(DataSet.EntryCount, 108);
    // FileList counts from 1, so entry 108 is F207, that is 100 + 107. This holds whatever order
    // the disk returns the names in only if they are sorted before the list is cut.
    EXPECT_EQ(DataSet.FileList[108].Name, "F207.SPX");
}

TEST_F(BrowserTest, SelectionWrapsAndThePageFollowsItByRows) {
    // 39 files and ".." make 40 entries.
    for (int i = 1; i <= 39; ++i) WriteFile("F" + std::to_string(10 + i) + ".SPX", "");
    // Down and Up move by 3, Right and Left by 1, and the wrap runs over all 40 entries without
    // keeping the column: Up from 1 gives 1 - 3 + 40 = 38. A page holds 36 entries and moves by
    // whole rows, just far enough to show the selection. Eleven Downs and Right reach 35 on the
    // first page; one more Down reaches 38, so the page starts at 4 and ends at 39.
    const struct {
        const char* keys;
        int selected;
        int pageFirst;
    } cases[] = {
        {"", 1, 1},
        {"Down Down Down Down Down Down Down Down Down Down Down Right", 35, 1},
        {"Down Down Down Down Down Down Down Down Down Down Down Right Down", 38, 4},
        {"Up", 38, 4},
        {"Up Right Right", 40, 7},
        {"Up Right Right Right", 1, 1},
        {"Left", 40, 7},
        {"Up Up Up Up Up Up Up Up Up Up Up Up Up", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunUntilWaiting(c.keys, [] {
            DataSet.DataDirectory = ".";
            // The kind is given in small letters while the files end in .SPX, so the count of 40
            // also shows that case is ignored in the match.
            DirectoryDialog("spx");
        });
        EXPECT_EQ(DataSet.EntryCount, 40);
        EXPECT_EQ(DataSet.Selected, c.selected);
        EXPECT_EQ(DataSet.PageFirst, c.pageFirst);
        // The page starts with entry PageFirst; the frame is round the selection.
        EXPECT_EQ(Shown(0), DataSet.PageFirst == 1 ? "F11" : c.pageFirst == 4 ? "F14" : "F17");
        EXPECT_EQ(HighlightCorner(c.selected - c.pageFirst), ColourRoles.HighlightColour);
        // The slot after the selected one must be unframed. The remainder keeps it within the 36
        // slots of a page.
        EXPECT_EQ(HighlightCorner((c.selected - c.pageFirst + 1) % 36), 0);
    }
}

TEST_F(BrowserTest, EnterOnADirectoryListsItAndEnterOnAFileChoosesIt) {
    std::filesystem::create_directories("SUB/DEEP");
    WriteFile("SUB/inner.spx", "");
    WriteFile("TOP.SPX", "");
    const std::string here = std::filesystem::current_path().string();
    // In SUB: inner, "..", DEEP. Right, Enter goes up; the first entry is TOP.
    RunUntilWaiting("Right Enter", [] {
        DataSet.DataDirectory = "SUB";
        DirectoryDialog("SPX");
    });
    // Going up through ".." turns the relative SUB into the full path of its parent, with a
    // closing slash.
    EXPECT_EQ(DataSet.DataDirectory, here + "/");
    // The directory line has 23 cells and the working directory may be longer, so the expected
    // text is cut the same way.
    EXPECT_EQ(ShownDirectory(), FitToCells(here + "/", 23, true));
    EXPECT_EQ(Shown(0), "TOP");
    // A new listing starts again at its first entry, although ".." was the second one in SUB.
    EXPECT_EQ(DataSet.Selected, 1);

    // DEEP is the third entry of SUB. Esc cancels the choice of a file but does not undo the move,
    // so DataDirectory stays at DEEP.
    Run("Right Right Enter Esc", [] {
        DataSet.DataDirectory = "SUB";
        DirectoryDialog("SPX");
    });
    EXPECT_EQ(DataSet.DataDirectory, here + "/SUB/DEEP/");
    EXPECT_EQ(DataSet.EntryCount, 1); // ".."
    EXPECT_EQ(Pending.PendingMessage, MsgCancelled);
}

TEST_F(BrowserTest, AFileChosenIsOpenedForReading) {
    WriteFile("curve1.spx", std::string(10, '\x07'));
    WriteFile("averylongname.spx", "");
    // averylongname sorts before curve1, so Right is needed to reach curve1, and Enter alone takes
    // the long name in the second run.
    Run("Right Enter", [] {
        OpenDataFilesForReading(MaskSPX);
        EXPECT_EQ(Pending.PendingMessage, 0);
        // The record starts as zeros, so a 7 in its last byte can only come from reading the full
        // ten bytes.
        std::uint8_t record[10] = {};
        DataSet.DataFiles[FileSPX].Read(record);
        DataSet.DataFiles[FileSPX].Close();
        EXPECT_EQ(DataSet.DataFiles[FileSPX].IOResult(), 0);
        EXPECT_EQ(record[9], 7);
    });
    EXPECT_EQ(DataSet.DataFileName, "curve1");
    // A listed file opens even with a name part longer than 8 characters.
    Run("Enter", [] {
        OpenDataFilesForReading(MaskSPX);
        EXPECT_EQ(Pending.PendingMessage, 0);
        DataSet.DataFiles[FileSPX].Close();
    });
    EXPECT_EQ(DataSet.DataFileName, "averylongname");
}

TEST_F(BrowserTest, WithNoEntriesOnlyDAndEscAct) {
    std::filesystem::create_directory("SUB");
    WriteFile("SUB/ONE.SPX", "");
    const std::string nowhere = "NOWHERE"; // a directory that lists nothing
    // With nothing listed, Enter and the arrows neither choose nor leave, and the dialog is still
    // waiting when the script runs out.
    RunUntilWaiting("Enter Down Up Left Right Enter", [&] {
        DataSet.DataDirectory = nowhere;
        DataSet.DataFileName = "KEPT";
        DirectoryDialog("SPX");
    });
    EXPECT_EQ(DataSet.EntryCount, 0);
    EXPECT_EQ(DataSet.DataDirectory, nowhere + "/");
    EXPECT_EQ(ShownDirectory(), nowhere + "/");
    EXPECT_EQ(Shown(0), "");

    Run("Enter Down Esc", [&] {
        DataSet.DataDirectory = nowhere;
        DataSet.DataFileName = "KEPT";
        OpenDataFilesForReading(MaskSPX);
    });
    EXPECT_EQ(Pending.PendingMessage, MsgCancelled);
    // A cancelled dialog leaves the name of the previous set in place.
    EXPECT_EQ(DataSet.DataFileName, "KEPT");

    // D edits the directory and lists the new one; emptied, it is the current
    // one (listing "..", SUB).
    const std::string here = std::filesystem::current_path().string();
    // Text typed after D replaces the old directory, giving SUB/ and not NOWHERE/SUB/. The next
    // Enter accepts it and the last one chooses ONE. In the second case Ctrl-Y empties the field,
    // Right moves from ".." to SUB, and entering SUB from the list gives a full path where typing
    // it left a relative one.
    const struct {
        const char* keys;
        std::string directory;
    } cases[] = {
        {R"(D "SUB" Enter Enter)", "SUB/"},
        {"D Ctrl-Y Enter Right Enter Enter", here + "/SUB/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Run(c.keys, [&] {
            DataSet.DataDirectory = nowhere;
            DirectoryDialog("SPX");
        });
        EXPECT_EQ(Pending.PendingMessage, 0);
        EXPECT_EQ(DataSet.DataDirectory, c.directory);
        EXPECT_EQ(DataSet.DataFileName, "ONE");
    }
}

TEST_F(BrowserTest, BothDialogsFitEveryAdapter) {
    WriteFile("CURVE1.SPX", "");
    WriteFile("CURVE2.SPX", "");
    const struct {
        const char* name;
        int driver;
        int mode;
    } modes[] = {
        {"CGA 320x200", CGA, 0},   {"CGA 640x200", CGA, 4},  {"EGA 640x350", EGA, 1},
        {"Hercules", HercMono, 0}, {"IBM 8514", IBM8514, 1}, {"VGA 640x480", VGA, 2},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        // The program is started inside the run, once for each dialog, so each is drawn on a
        // screen freshly set up for the mode under test.
        ASSERT_TRUE(RunKeysUntilExhausted("", [&m] {
            StartProgram(m.driver, m.mode);
            DirectoryDialog("SPX");
        }));
        const Box b = BrowserBox();
        EXPECT_EQ(PanelCellsText(b.panel, b.L + 1, b.T + 1, 4), "Dir:");
        EXPECT_EQ(Shown(1), "CURVE2"); // the frame of the selection may touch its text
        // Any colour other than 0 will do here, so the check does not depend on which colour a
        // mode uses for the frame.
        EXPECT_NE(HighlightCorner(0), 0);

        ASSERT_TRUE(RunKeysUntilExhausted("", [&m] {
            StartProgram(m.driver, m.mode);
            FileAsDialog();
        }));
        // The row is worked out from the panel after the run, because the number of rows can
        // differ between modes.
        EXPECT_EQ(PanelCellsText(GraphPanelNumber, 5, Panels.Panel[GraphPanelNumber].Rows / 2, 7),
                  "File as");
    }
}

} // namespace
