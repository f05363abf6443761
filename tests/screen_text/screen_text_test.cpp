// The screen's text channel as a blind student uses it: what is said for
// numbers and menu rows, the speech service behind a recording double
// (switching, interrupting, repeating, a service that cannot be reached),
// and three lessons done from the transcript alone, as key scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/speech.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "ui/screen_text.h"

namespace {

// The speech interface the program is given in place of speech-dispatcher:
// every call in order, "open", "cancel", or the text said.
struct RecordingSpeech {
    std::vector<std::string> Calls;
    bool Refuse = false;
};
RecordingSpeech Recorder;

bool RecordOpen(std::string& why) {
    Recorder.Calls.push_back("open");
    if (Recorder.Refuse) why = "no service in this test";
    return !Recorder.Refuse;
}
void RecordSay(const std::string& text) {
    Recorder.Calls.push_back(text);
}
void RecordCancel() {
    Recorder.Calls.push_back("cancel");
}
void RecordClose() {}
constexpr SpeechInterface RecordingInterface{RecordOpen, RecordSay, RecordCancel, RecordClose};

class ScreenTextTest : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        TextChannel = TextChannelState{};
        TextChannel.KeepLines = true;
        Recorder = RecordingSpeech{};
        SetSpeechInterface(&RecordingInterface);
    }
    void TearDown() override {
        SetSpeechInterface(nullptr);
        TextChannel = TextChannelState{};
        InTempDir::TearDown();
    }
    // The transcript from the first line that holds from on.
    static std::vector<std::string> LinesFrom(const std::string& from) {
        const auto& lines = TextChannel.Lines;
        auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(from) != std::string::npos;
        });
        return {it, lines.end()};
    }
    static bool Told(const std::string& line) {
        const auto& lines = TextChannel.Lines;
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        return all;
    }
};

TEST(SpokenText, NumbersAreSaidAsNumbers) {
    const struct {
        const char* shown;
        const char* said;
    } cases[] = {
        {"0.50000000000", "0.5"},
        {"-2.00000000000", "minus 2"},
        {"-0.00000000000", "0"},
        {"1.73205080757", "1.73205"},
        {"123456.789", "123457"},
        {"0.00001234567", "0.0000123457"},
        {"1.50000000E+05", "1.5 times ten to the power 5"},
        {"2.00000000E-03", "2 times ten to the power minus 3"},
        {"x = -.25", "x = minus 0.25"},
        {"Ax\xFD + Bxy - Cy\xFD", "Ax squared plus Bxy minus Cy squared"},
        {"2nd Degree Menu", "2nd Degree Menu"},
        {"\x18 printer/dpi \x19", "up printer/dpi down"},
        {"x-y", "x-y"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpokenText(c.shown), c.said) << c.shown;
}

TEST(SpokenText, HotKeysAreNamedBeforeTheirItems) {
    const struct {
        const char* text;
        const char* mark;
        const char* said;
    } cases[] = {
        {" New  Graph  Delete", " h    h      h     ", "N, New; G, Graph; D, Delete"},
        {"  Ctrl-End program", "       hhh        ", "End, Ctrl-End program"},
        {"Mult  Quot by", "h     h      ", "M, Mult; Q, Quot by"},
        {"Help?", "    h", "question mark, Help?"},
        {" x = 1", " s    ", "selected, x = 1"},
        {"the list is empty", "                 ", "the list is empty"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpokenRow(c.text, c.mark), c.said) << c.text;
}

// Type an equation and hear its kind and foci.
TEST_F(ScreenTextTest, AnEquationTypedIsHeardWithItsKindAndFoci) {
    RunProgramOn("N S A \"1\" Enter C \"4\" Enter F \"-4\" Enter G");
    const std::string menu = Joined(LinesFrom("2nd Degree Menu"));
    EXPECT_NE(menu.find("2nd deg equation is\nAx squared plus Bxy plus Cy squared plus\n"),
              std::string::npos)
        << menu;
    EXPECT_NE(menu.find("editing, C, C = 4\nC, C = 4\n"), std::string::npos) << menu;
    EXPECT_TRUE(Told("Ellipse drawn; centre 0, 0; foci minus 1.73205, 0 and 1.73205, 0; "
                     "semiaxes 2, 1; eccentricity 0.866025"))
        << Joined(TextChannel.Lines);
}

// Build a curve from five points, heard point by point.
TEST_F(ScreenTextTest, FivePointsTypedGiveTheCircleHeard) {
    RunProgramOn(
        "N 5 1 X \"1\" Enter Y \"0\" Enter 2 X \"0\" Enter Y \"1\" Enter 3 X \"-1\" Enter "
        "Y \"0\" Enter 4 X \"0\" Enter Y \"-1\" Enter 5 X \"0.6\" Enter Y \"0.8\" Enter G");
    const std::vector<std::string> menu = LinesFrom("Five Points");
    ASSERT_GE(menu.size(), 18u);
    const std::vector<std::string> first(menu.begin(), menu.begin() + 5);
    EXPECT_EQ(first, (std::vector<std::string>{"Five Points", "1, Point #1:", "selected, x = 0",
                                               "selected, y = 0", "2, Point #2:"}));
    EXPECT_TRUE(Told("selected, x = minus 1")) << Joined(menu);
    EXPECT_TRUE(Told("selected, y = 0.8")) << Joined(menu);
    EXPECT_EQ(TextChannel.Lines.back(), "Circle drawn; centre 0, 0; radius 1");
}

// A curve wholly outside the graph window is heard as not drawn.
TEST_F(ScreenTextTest, ACurveOutsideTheWindowIsHeardAsNotDrawn) {
    RunProgramOn("N C C X \"100\" Enter P X \"101\" Enter G");
    EXPECT_EQ(TextChannel.Lines.back(), "Circle, nothing drawn: the curve is outside the window");
}

// Save, retrieve and print, hearing each step.
TEST_F(ScreenTextTest, SaveRetrieveAndPrintAreHeardStepByStep) {
    RunProgramOn("N C G K Esc Ctrl-S \"LESSON\" Enter D Ctrl-R Enter Ctrl-P P Esc");
    const std::string all = Joined(TextChannel.Lines);
    EXPECT_NE(all.find("editing, File as LESSON\ndone\n"), std::string::npos) << all;
    EXPECT_NE(all.find("the list is empty\n"), std::string::npos) << all; // after D
    EXPECT_NE(all.find("D, Dir:\nLESSON ..\n"), std::string::npos) << all;
    EXPECT_NE(all.find("selected, LESSON.SPX\n"), std::string::npos) << all;
    const std::string back = Joined(LinesFrom("selected, LESSON.SPX"));
    EXPECT_NE(back.find("Circle drawn; centre 0, 0; radius 1\nPrinting Menu\nP, Print\n"),
              std::string::npos)
        << back;
    EXPECT_NE(back.find("P=pause Esc=quit"), std::string::npos) << back;
    EXPECT_TRUE(std::filesystem::exists("LESSON.SPX"));
    EXPECT_GT(std::filesystem::file_size("LPT1.PRN"), 0u);
}

// Alt-S switches speech on: each report is said after what was being said is
// cancelled; Alt-L says the last report again; Alt-S again says "speech off"
// and nothing more is said.
TEST_F(ScreenTextTest, SpeechSaysEachReportInterruptingTheLastAndRepeatsOnAltL) {
    RunProgramOn("Alt-S N Alt-L Esc Alt-S N");
    const std::vector<std::string>& c = Recorder.Calls;
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.front(), "open");
    EXPECT_EQ(std::count(c.begin(), c.end(), "open"), 1);
    const auto on = std::find(c.begin(), c.end(), "speech on");
    ASSERT_NE(on, c.end());
    EXPECT_EQ(*(on - 1), "cancel");
    // The New Example menu said, then said again by Alt-L from its title.
    const auto first = std::find(c.begin(), c.end(), "New Example");
    ASSERT_NE(first, c.end());
    EXPECT_EQ(*(first - 1), "cancel");
    const auto again = std::find(first + 1, c.end(), "New Example");
    ASSERT_NE(again, c.end());
    EXPECT_EQ(*(again - 1), "cancel");
    EXPECT_EQ(std::vector<std::string>(first, first + 7),
              std::vector<std::string>(again, again + 7));
    // Off: "speech off" is the last thing said, though the menu came again.
    EXPECT_EQ(c.back(), "speech off");
    EXPECT_EQ(TextChannel.Lines.back(), "R, Rotation");
}

// A service that cannot be reached: said once in the transcript, and the
// program goes on as before.
TEST_F(ScreenTextTest, SpeechThatCannotStartIsSaidOnceAndTheProgramGoesOn) {
    Recorder.Refuse = true;
    RunProgramOn("Alt-S N Esc Alt-S N");
    EXPECT_EQ(
        std::count(TextChannel.Lines.begin(), TextChannel.Lines.end(), "speech is not available"),
        2); // once for each time it was asked for
    EXPECT_EQ(std::count(Recorder.Calls.begin(), Recorder.Calls.end(), "open"), 2);
    EXPECT_EQ(TextChannel.Lines.back(), "R, Rotation");
    EXPECT_FALSE(TextChannel.Speaking);
}

} // namespace
