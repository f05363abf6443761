// Long names and paths in the file dialogs, as a teacher meets them: two
// lessons whose names share their first eight letters, a file retrieved from
// a deep folder and saved again, the question before a file is replaced, and
// what the browser shows of names and paths longer than its cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/message_codes.h"
#include "tests/datafiles/data_files_fixture.h"
#include "ui/panels.h"

namespace {

namespace fs = std::filesystem;

class LongNamesTest : public DataFilesTest {
  protected:
    // Saves one SPX record of bytes through "File as" answered by script.
    static void SaveThrough(const std::string& script, const std::string& bytes) {
        Run(script, [&bytes] {
            OpenDataFilesForWriting(MaskSPX);
            if (Pending.PendingMessage != 0) return;
            std::uint8_t record[10] = {};
            for (std::size_t i = 0; i < bytes.size() && i < 10; ++i)
                record[i] = static_cast<std::uint8_t>(bytes[i]);
            DataSet.DataFiles[FileSPX].Write(record);
            DataSet.DataFiles[FileSPX].Close();
        });
    }
    static std::vector<std::string> Entries(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file()) names.push_back(fs::relative(e.path(), dir).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The row under "File as" where the yes/no question stands.
    static std::string QuestionRow() {
        return Trimmed(PanelRowText(GraphPanelNumber, Panels.Panel[GraphPanelNumber].Rows / 2 + 2));
    }
};

TEST_F(LongNamesTest, NamesSharingTheirFirstEightLettersAreDifferentFiles) {
    SaveThrough(R"("lesson_week1" Enter)", "one");
    EXPECT_EQ(Pending.PendingMessage, 0);
    SaveThrough(R"("lesson_week2" Enter)", "two"); // no question: nothing of that name exists
    EXPECT_EQ(Pending.PendingMessage, 0);
    EXPECT_EQ(Entries("."), (std::vector<std::string>{"lesson_week1.SPX", "lesson_week2.SPX"}));
    EXPECT_EQ(ReadFile("lesson_week1.SPX").substr(0, 3), "one");
}

TEST_F(LongNamesTest, TheQuestionNamesTheFileItWouldReplace) {
    WriteFile("lesson_week1.SPX", "old");
    RunUntilWaiting(R"("lesson_week1" Enter)", [] { FileAsDialog(); });
    EXPECT_NE(QuestionRow().find("  lesson_week1.SPX: it exists; OK? Y/N "), std::string::npos);
    // A name too long for the box shows its end, after the cut mark.
    const std::string longName(60, 'n');
    WriteFile(longName + ".SPX", "old");
    RunUntilWaiting("\"" + longName + "\" Enter", [] { FileAsDialog(); });
    EXPECT_NE(QuestionRow().find(std::string("  ") + CutAtStart + "nnnn"), std::string::npos)
        << QuestionRow();
    EXPECT_NE(QuestionRow().find("nnnn.SPX: it exists; OK? Y/N "), std::string::npos);
    // N keeps the old file.
    SaveThrough(R"("lesson_week1" Enter N)", "new");
    EXPECT_EQ(Pending.PendingMessage, MsgAnswerNo);
    EXPECT_EQ(ReadFile("lesson_week1.SPX"), "old");
}

TEST_F(LongNamesTest, ARetrievedFileIsSavedBackToItself) {
    // A folder path longer than 79 characters, a name with a dot, longer than 8.
    const std::string deep = "a_folder_of_the_geometry_lessons/for_the_third_form/"
                             "conic_sections_in_the_spring_term";
    ASSERT_GT(fs::absolute(deep).string().size(), 79u);
    fs::create_directories(deep);
    WriteFile(deep + "/lesson.week1.SPX", "old");
    // Enter in the browser chooses it; "File as" then offers the same set,
    // and Enter and Y replace that very file.
    std::string retrieved;
    Run("Enter Enter Y", [&] {
        DataSet.DataDirectory = fs::absolute(deep).string();
        OpenDataFilesForReading(MaskSPX);
        DataSet.DataFiles[FileSPX].Close();
        retrieved = DataSet.DataFileName;
        OpenDataFilesForWriting(MaskSPX);
        ASSERT_EQ(Pending.PendingMessage, 0);
        const std::uint8_t record[10] = {'n', 'e', 'w'};
        DataSet.DataFiles[FileSPX].Write(record);
        DataSet.DataFiles[FileSPX].Close();
    });
    EXPECT_EQ(retrieved, "lesson.week1");
    EXPECT_EQ(ReadFile(deep + "/lesson.week1.SPX").substr(0, 3), "new");
    EXPECT_EQ(Entries("."), (std::vector<std::string>{deep + "/lesson.week1.SPX"}));
}

TEST_F(LongNamesTest, TheBrowserShowsTheEndOfALongPathAndCutsLongNames) {
    const std::string deep = "the_lessons_folder/of_the_spring_term";
    fs::create_directories(deep);
    for (const char* name : {"lesson_week1.SPX", "lesson_week2.SPX", "short.SPX", "exactly8.SPX"})
        WriteFile(deep + "/" + name, "");
    RunUntilWaiting("", [&deep] {
        DataSet.DataDirectory = deep;
        DirectoryDialog("SPX");
    });
    // 23 cells: the cut mark and the last 22 characters, the folder's own name.
    EXPECT_EQ(ShownDirectory(), CutAtStart + std::string("folder/of_the_spring_term/").substr(4));
    EXPECT_EQ(ShownDirectory().size(), 23u);
    const std::string cut = std::string("lesson_") + CutAtEnd;
    EXPECT_EQ(Shown(0), "exactly8");
    EXPECT_EQ(Shown(1), cut);
    EXPECT_EQ(Shown(2), cut);
    EXPECT_EQ(Shown(3), "short");
    // The cut name still chooses its own file.
    Run("Right Enter", [&deep] {
        DataSet.DataDirectory = deep;
        DirectoryDialog("SPX");
    });
    EXPECT_EQ(DataSet.DataFileName, "lesson_week1");
}

} // namespace
