// The message line, the yes/no box, the wait for any key and the keys of
// the animations, driven by key scripts and read back from the screen.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/colour_roles.h"
#include "common/message.h"
#include "platform/graph.h"
#include "tests/support/screen_reader.h"
#include "ui/block_stack.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/panels.h"

namespace {

TEST(Messages, TableTexts) {
    MessagesStartUp();
    InitMessageTexts();
    const std::map<int, std::string> texts = {
        {1, "I do not understand"}, {3, "out of bounds"},        {4, "file already open"},
        {5, "check parentheses"},   {7, "ticks changed"},        {8, "missing operator"},
        {11, "positive value?"},    {14, "cannot open file"},    {15, "are you sure, Y/N?"},
        {16, "I am working"},       {17, "no more room"},        {18, "discard work, Y/N?"},
        {21, "it exists; OK? Y/N"}, {22, "P=pause   Esc=quit"},  {24, "need at least one"},
        {25, "nothing to show"},    {26, "empty list"},          {27, "no file open"},
        {28, "i/o error"},          {30, "no solution!"},        {33, "nonnegative?"},
        {35, "press any key"},      {36, "inconsistent data"},   {37, "done"},
        {38, "overflow"},           {39, "Home to see credits"}, {40, "division by zero"},
        {41, "check printer"},      {42, "floating points"},     {43, "fixed points"},
    };
    // Every other code, 10 and 12 among them, has no text; 46..48 are the
    // shell's.
    for (int code = 0; code <= MaxMessageCode; ++code) {
        const auto it = texts.find(code);
        EXPECT_EQ(Messages.MessageTexts[code], it != texts.end() ? it->second : "") << code;
    }
    for (const std::string& t : Messages.MessageTexts) EXPECT_LE(t.size(), 20u);
    SetMessageText(48, "Graph fills plane!");
    EXPECT_EQ(Messages.MessageTexts[48], "Graph fills plane!");
    SetMessageText(47, "a text longer than twenty");
    EXPECT_EQ(Messages.MessageTexts[47], "a text longer than t");
}

TEST(Messages, MessageLineShowsTheLastPostAndNothingForTwelve) {
    struct Case {
        std::initializer_list<MessageCode> posts;
        const char* shown;
    };
    const Case cases[] = {
        {{37}, "done"}, {{5, 37}, "done"}, // a later post replaces one not yet shown
        {{12}, ""},                        // cancelled: shows nothing
        {{10}, ""},                        // the answer No has no text
        {{}, ""},                          // nothing pending wipes the line
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [&] {
            PostMessage(38);
            ShowMessage(); // leaves "overflow" on the line
            for (MessageCode m : c.posts) PostMessage(m);
            ShowMessage();
        }));
        EXPECT_EQ(MessageLine(), c.shown);
        EXPECT_EQ(Pending.PendingMessage, 0);
        EXPECT_EQ(Panels.Current, Panels.MenuPanel);
    }
    EXPECT_EQ(Panels.Panel[3].Rows, 29);
}

TEST(Messages, MessageLineInTitleColour) {
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [] {
        PostMessage(MsgDone);
        ShowMessage();
    }));
    EXPECT_EQ(PanelCellInk(3, 1, 29), ColourRoles.TitleColour);
}

TEST(Messages, AskYesNoAnswers) {
    struct Case {
        const char* script;
        MessageCode pending;
    };
    const Case cases[] = {{"Y", 0},
                          {"y", 0},
                          {"N", MsgAnswerNo},
                          {"n", MsgAnswerNo},
                          {"Esc", MsgAnswerNo},
                          {"x 3 Enter Y", 0},
                          {"Alt-M", MsgAnswerNo},
                          {"Ctrl-End", MsgAnswerNo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_TRUE(RunKeysInMode(VGA, 2, c.script, [&] {
            OpenPanel(2);
            PostMessage(21);
            AskYesNo();
        }));
        EXPECT_EQ(Pending.PendingMessage, c.pending);
        EXPECT_EQ(BlockStack.Depth, 0);
        // The box is gone: the graph panel is empty again.
        for (int r = 1; r <= Panels.Panel[2].Rows; ++r) EXPECT_EQ(PanelRowText(2, r), "") << r;
    }
}

TEST(Messages, QuestionBoxInTheMiddleOfTheGraphPanel) {
    ASSERT_TRUE(RunKeysUntilExhausted("", [] {
        StartGraphics(VGA, 2);
        PostMessage(21);
        AskYesNo();
    }));
    // 56 columns, 29 rows: the text "it exists; OK? Y/N" (18) starts at
    // column (56 - 18) div 2 + 1 = 20 of row 29 div 2 + 2 = 16.
    // The frame runs through the cells beside and above the text.
    EXPECT_EQ(PanelCellsText(2, 18, 16, 21), "  it exists; OK? Y/N ");
    EXPECT_EQ(PanelCellsText(2, 18, 15, 21), std::string(21, ' '));
    EXPECT_EQ(BlockStack.Depth, 1);
}

TEST(Messages, PressAnyKeyTakesOneWholeKey) {
    KeyCode next = 0;
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "Up x", [&] {
        PressAnyKey();
        next = ReadKeyCode();
    }));
    EXPECT_EQ(next, 'x'); // no stray half of the arrow key
    EXPECT_EQ(MessageLine(), "press any key");
    EXPECT_TRUE(RunKeysUntilExhausted("", [] {
        StartGraphics(VGA, 2);
        PressAnyKey();
    }));
}

TEST(Messages, PauseHint) {
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [] {
        Messages.QuitRequested = true;
        ShowPauseHint();
    }));
    EXPECT_FALSE(Messages.QuitRequested);
    EXPECT_EQ(MessageLine(), "P=pause   Esc=quit");
}

// One AnimationKeys call per key of the script, as an animation makes one
// call per step.
void AnimationSteps(const std::string& script, int steps) {
    ASSERT_TRUE(RunKeys(script, [&] {
        KeysStartUp();
        for (int i = 0; i < steps; ++i) AnimationKeys();
    }));
}

TEST(AnimationKeys, SpeedFloorAtOneMillisecond) {
    MessagesStartUp();
    AnimationSteps("+ + + + + + + + + +", 10);
    EXPECT_EQ(Messages.AnimationDelay, 1);
    AnimationSteps("+ Up", 2);
    EXPECT_EQ(Messages.AnimationDelay, 1);
    AnimationSteps("- Down -", 3);
    EXPECT_EQ(Messages.AnimationDelay, 16);
    AnimationSteps("Up", 1);
    EXPECT_EQ(Messages.AnimationDelay, 11);
}

TEST(AnimationKeys, DirectionQuitAndPause) {
    struct Case {
        const char* script;
        int steps;
        bool forward;
        bool quit;
    };
    const Case cases[] = {
        {"Space", 1, true, false},         {"S s", 2, false, false}, {"Esc", 1, false, true},
        {"x Enter Left", 3, false, false}, // other keys are consumed and ignored
        {"P Esc", 1, false, true},         // Esc while paused quits
        {"p x S P", 1, false, false},      // only P (or an always-accepted key) resumes
        {"P Alt-M", 1, false, false},      // resumes without the memory screen
        {"P Ctrl-End", 1, false, false},   // resumes without ending the program
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        MessagesStartUp();
        AnimationSteps(c.script, c.steps);
        EXPECT_EQ(Messages.AnimationForward, c.forward);
        EXPECT_EQ(Messages.QuitRequested, c.quit);
        EXPECT_EQ(Messages.AnimationDelay, 51);
    }
}

} // namespace
