// Graphics start-up and the screen layout on real adapter modes, and the
// card dialogue driven by keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "common/colour_roles.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "tests/support/build_limits.h"
#include "tests/support/screen_reader.h"
#include "ui/graphics_startup.h"
#include "ui/panels.h"

namespace {

// Starts graphics in many adapter modes and checks the layout, colours and heap use that result,
// then drives the card dialogue with typed keys. StartGraphics runs inside RunKeys, and the mode
// and the globals Graphics, Panels and ColourRoles stay in place afterwards, so checks follow the
// run. Each start replaces that shared state, so readings belong to the latest start only.
// Expected values are mostly tables of plain numbers, one row per mode, with SCOPED_TRACE naming
// the row that fails.
struct LayoutCase {
    const char* name;
    int driver;
    int mode;
    int margin, gapY, cellHeight;
    int dividerX;
    PixelRect panel2;
    int columns2, rows2;
    PixelRect panel3;
    int columns3, rows3;
};

// Compares the four edges separately and without stopping, so one run reports each edge that is
// off, labelled with the rectangle's name.
void ExpectRect(const PixelRect& got, const PixelRect& want, const char* what) {
    EXPECT_EQ(got.x1, want.x1) << what;
    EXPECT_EQ(got.y1, want.y1) << what;
    EXPECT_EQ(got.x2, want.x2) << what;
    EXPECT_EQ(got.y2, want.y2) << what;
}

TEST(Layout, PanelsOnRealModes) {
    // Corners are inclusive. On VGA panel 2 is 633 - 178 + 1 = 456 pixels wide; less a margin of 4
    // on both sides that leaves 448, or 56 cells of 8. The CGA row must stay last, because the
    // check after the loop reads the panel that row leaves behind.
    const LayoutCase cases[] = {
        {"VGA 640x480",
         VGA,
         2,
         4,
         8,
         16,
         172,
         {178, 8, 633, 471},
         56,
         29,
         {6, 8, 166, 471},
         19,
         29},
        {"EGA 640x350",
         EGA,
         1,
         3,
         7,
         14,
         170,
         {176, 7, 631, 342},
         56,
         24,
         {6, 7, 164, 342},
         19,
         24},
        {"CGA 320x200", CGA, 0, 0, 4, 8, 164, {170, 4, 313, 195}, 18, 24, {6, 4, 158, 195}, 19, 24},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunKeys("", [&] { StartGraphics(c.driver, c.mode); }));
        EXPECT_EQ(Graphics.CellMargin, c.margin);
        EXPECT_EQ(Graphics.FrameGapY, c.gapY);
        EXPECT_EQ(Graphics.CellWidth, 8);
        EXPECT_EQ(Graphics.CellHeight, c.cellHeight);
        EXPECT_EQ(Graphics.DividerX, c.dividerX);
        EXPECT_EQ(Graphics.DividerY, GetMaxY());
        ExpectRect(Panels.Panel[2].Outer, c.panel2, "panel 2");
        EXPECT_EQ(Panels.Panel[2].Columns, c.columns2);
        EXPECT_EQ(Panels.Panel[2].Rows, c.rows2);
        ExpectRect(Panels.Panel[3].Outer, c.panel3, "panel 3");
        EXPECT_EQ(Panels.Panel[3].Columns, c.columns3);
        EXPECT_EQ(Panels.Panel[3].Rows, c.rows3);
        // Panel 2 is whole 8-pixel units; the inner rectangles of 1..4 keep
        // the frame and the dividers.
        const PanelRec& p2 = Panels.Panel[2];
        // The + 1 turns inclusive corners into a size: on CGA 313 + 1 - 170 = 144, which is 18
        // units of 8.
        EXPECT_EQ((p2.Outer.x2 + 1 - p2.Outer.x1) % 8, 0);
        EXPECT_EQ((p2.Outer.y2 + 1 - p2.Outer.y1) % 8, 0);
        ExpectRect(p2.Inner,
                   {static_cast<std::int16_t>(c.dividerX + 1), 1,
                    static_cast<std::int16_t>(GetMaxX() - 1),
                    static_cast<std::int16_t>(GetMaxY() - 1)},
                   "panel 2 inner");
    }
    // The 320-wide mode leaves panel 2 too narrow for the credits box.
    EXPECT_LT(Panels.Panel[2].Columns, 36);
}

TEST(Layout, QuartersAnimationPanelAndStretchOnVga) {
    ASSERT_TRUE(RunKeys("", [] { StartGraphics(VGA, 2); }));
    // The stretch is width * 0.72 / height, here 640 * 0.72 / 480 = 0.96.
    EXPECT_NEAR(static_cast<double>(Graphics.DefaultStretch), 0.96, 1e-12);
    // hw = 456 / 2 - 4 = 224, hh = 464 / 2 = 232.
    ExpectRect(Panels.Panel[5].Outer, {178, 8, 401, 239}, "panel 5");
    // The right-hand quarters are set from the right edge of panel 2: 633 - 223 = 410. That leaves
    // 8 free pixels between the columns, 402 to 409, while the rows meet at 239 and 240.
    ExpectRect(Panels.Panel[6].Outer, {410, 8, 633, 239}, "panel 6");
    ExpectRect(Panels.Panel[7].Outer, {178, 240, 401, 471}, "panel 7");
    ExpectRect(Panels.Panel[8].Outer, {410, 240, 633, 471}, "panel 8");
    ExpectRect(Panels.Panel[5].Inner, {179, 9, 400, 238}, "panel 5 inner");
    EXPECT_EQ(Graphics.QuarterImageSize, ImageSize(178, 8, 401, 239));
    // 16 colours: s = 127, h = round(127 / 0.96) = 132 -> 127.
    ExpectRect(Panels.Panel[9].Outer, {178, 8, 305, 135}, "panel 9");
    ExpectRect(Panels.Panel[9].Inner, {179, 9, 304, 134}, "panel 9 inner");
    // The side of 127 is a distance between corners, 178 + 127 = 305, so the stored image is 128
    // pixels square. The size is that of the outer rectangle, frame included.
    EXPECT_EQ(Graphics.AnimationBlockSize, ImageSize(178, 8, 305, 135));
}

// Panel 9 is about 127 (16 colours and more) or 255 pixels square on the
// screen, cut to panel 2: on CGA both its width and height are cut.
TEST(Layout, AnimationPanelOnOtherModes) {
    struct Case {
        const char* name;
        int driver, mode;
        PixelRect outer;
    };
    // Each side plus one is a multiple of 8. On Hercules the stretch is 720 * 0.72 / 348, about
    // 1.49, so 255 / 1.49 gives 171, which drops to 167 because 168 is 21 * 8.
    const Case cases[] = {
        {"EGA 640x350", EGA, 1, {176, 7, 303, 102}},       // h = round(127 / 1.3166) = 96 -> 95
        {"CGA 320x200", CGA, 0, {170, 4, 313, 195}},       // 255 x 215 cut to 143 x 191
        {"Herc 720x348", HercMono, 0, {176, 6, 431, 173}}, // two colours: 255 x 167
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunKeys("", [&] { StartGraphics(c.driver, c.mode); }));
        const PixelRect& p9 = Panels.Panel[9].Outer;
        ExpectRect(p9, c.outer, "panel 9");
        ExpectRect(Panels.Panel[9].Inner,
                   {static_cast<std::int16_t>(p9.x1 + 1), static_cast<std::int16_t>(p9.y1 + 1),
                    static_cast<std::int16_t>(p9.x2 - 1), static_cast<std::int16_t>(p9.y2 - 1)},
                   "panel 9 inner");
        EXPECT_EQ(Graphics.AnimationBlockSize, ImageSize(p9.x1, p9.y1, p9.x2, p9.y2));
    }
}

TEST(Layout, LargeModeImageSizesDoNotWrap) {
    ASSERT_TRUE(RunKeys("", [] { StartGraphics(IBM8514, 1); }));
    EXPECT_EQ(Graphics.CellMargin, 8);
    const PixelRect& q = Panels.Panel[5].Outer;
    // A size kept in 16 bits could not exceed 65535. The comparison with ImageSize would not show
    // this alone, since both sides might wrap alike.
    EXPECT_GT(Graphics.QuarterImageSize, 65535u);
    EXPECT_EQ(Graphics.QuarterImageSize, ImageSize(q.x1, q.y1, q.x2, q.y2));
}

TEST(GraphicsStartUp, ModeFlagsAndColours) {
    struct Case {
        int driver, mode;
        int modeCode;
        bool palette, ibm;
        int maxColour, title;
        int highlightLow, highlightHigh;
    };
    const Case cases[] = {
        {VGA, 2, 56, true, false, 15, 14, 10, 13},      {EGA, 1, 19, true, false, 15, 14, 10, 13},
        {CGA, 0, 6, false, false, 3, 2, 1, 1},          {HercMono, 0, 42, false, false, 1, 1, 1, 1},
        {IBM8514, 0, 36, false, true, 255, 14, 10, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeCode);
        ASSERT_TRUE(RunKeys("", [&] { StartGraphics(c.driver, c.mode); }));
        EXPECT_EQ(Graphics.ModeCode, c.modeCode);
        EXPECT_EQ(Graphics.PaletteSettable, c.palette);
        EXPECT_EQ(Graphics.IsIBM8514, c.ibm);
        EXPECT_EQ(ColourRoles.MaxColour, c.maxColour);
        EXPECT_EQ(ColourRoles.TextColour, c.maxColour);
        EXPECT_EQ(ColourRoles.TitleColour, c.title);
        // The highlight colour is drawn at random, so only a range can be checked; where both
        // bounds are 1 the colour is fixed.
        EXPECT_GE(ColourRoles.HighlightColour, c.highlightLow);
        EXPECT_LE(ColourRoles.HighlightColour, c.highlightHigh);
        // The curve colour starts out equal to the highlight colour, whichever was drawn.
        EXPECT_EQ(ColourRoles.CurveColour, ColourRoles.HighlightColour);
        EXPECT_NE(Graphics.CursorImage, nullptr);
        EXPECT_TRUE(Graphics.SpecialCharsAvailable);
    }
}

// Margin, gap and palette switch of every mode the adapters offer.
TEST(GraphicsStartUp, MarginGapAndPaletteOfEveryMode) {
    struct Case {
        int driver, mode;
        int margin, gapY;
        bool palette;
    };
    // EGA and EGA64 share margins and gaps in mode 1 but differ in the palette flag, as do VGA
    // mode 2 and MCGA mode 5, so the flag cannot be derived from the layout.
    const Case cases[] = {
        {CGA, 0, 0, 4, false},      {CGA, 4, 0, 4, false},     {MCGA, 0, 0, 4, false},
        {MCGA, 4, 0, 4, false},     {MCGA, 5, 4, 8, false},    {EGA, 0, 0, 4, true},
        {EGA, 1, 3, 7, true},       {EGA64, 0, 0, 4, true},    {EGA64, 1, 3, 7, false},
        {EGAMono, 3, 3, 7, false},  {IBM8514, 0, 4, 8, false}, {IBM8514, 1, 8, 8, false},
        {HercMono, 0, 3, 6, false}, {ATT400, 0, 0, 4, false},  {ATT400, 4, 0, 4, false},
        {ATT400, 5, 4, 8, false},   {VGA, 0, 0, 4, true},      {VGA, 1, 3, 7, true},
        {VGA, 2, 4, 8, true},       {PC3270, 0, 3, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.driver) + ":" + std::to_string(c.mode));
        ASSERT_TRUE(RunKeys("", [&] { StartGraphics(c.driver, c.mode); }));
        // Six codes per driver keep the codes distinct as long as no mode exceeds 5: EGA is driver
        // 3, so its mode 1 gives 3 * 6 + 1 = 19.
        EXPECT_EQ(Graphics.ModeCode, c.driver * 6 + c.mode);
        EXPECT_EQ(Graphics.CellMargin, c.margin);
        EXPECT_EQ(Graphics.FrameGapY, c.gapY);
        EXPECT_EQ(Graphics.FrameGapX, 6);
        EXPECT_EQ(Graphics.CellHeight, 8 + 2 * c.margin);
        // Room for 19 columns of 8 pixels, a margin on both sides and a frame gap of 6 on both
        // sides: with margin 3 this is 152 + 6 + 12 = 170.
        EXPECT_EQ(Graphics.DividerX, 19 * 8 + 2 * c.margin + 12);
        EXPECT_EQ(Graphics.PaletteSettable, c.palette);
        EXPECT_NEAR(static_cast<double>(Graphics.DefaultStretch),
                    (GetMaxX() + 1) * 0.72 / (GetMaxY() + 1), 1e-12);
    }
}

TEST(GraphicsStartUp, EveryColourRoleShowsOnTheBackgroundInEveryMode) {
    // Every mode of every card, as the card dialogue offers them.
    struct Card {
        // Both ends are needed because a card's modes need not start at 0: EGAMono has mode 3
        // alone.
        int driver, highestMode, lowestMode;
    };
    const Card cards[] = {{ATT400, 5, 0},  {CGA, 4, 0},      {EGA, 1, 0},     {EGA64, 1, 0},
                          {EGAMono, 3, 3}, {HercMono, 0, 0}, {IBM8514, 1, 0}, {MCGA, 5, 0},
                          {PC3270, 0, 0},  {VGA, 2, 0}};
    int modes = 0;
    for (const Card& card : cards)
        for (int mode = card.lowestMode; mode <= card.highestMode; ++mode) {
            SCOPED_TRACE(std::to_string(card.driver) + ":" + std::to_string(mode));
            ASSERT_TRUE(RunKeys("", [&] { StartGraphics(card.driver, mode); }));
            ++modes;
            // Compares displayed colours, not colour numbers, because two different numbers can
            // show the same colour. It is read again after each start, as the colours depend on
            // the mode.
            const std::uint32_t background = ColourRGB(0);
            for (int role : {ColourRoles.TextColour, ColourRoles.TitleColour,
                             ColourRoles.HighlightColour, ColourRoles.CurveColour})
                EXPECT_NE(ColourRGB(role), background) << "role colour " << role;
            // The roles may be given any colour from 1 up (the colour menu,
            // the random highlight colour): none of them is the background.
            for (int c = 1; c <= ColourRoles.MaxColour; ++c)
                EXPECT_NE(ColourRGB(c), background) << "colour " << c;
        }
    // Guards the table itself: 6 + 5 + 2 + 2 + 1 + 1 + 2 + 6 + 1 + 3 = 29, so a lost card or a
    // shortened range is noticed.
    EXPECT_EQ(modes, 29);
}

TEST(GraphicsStartUp, HighlightColourIsDrawnAtEachStart) {
    std::set<int> seen;
    ASSERT_TRUE(RunKeys("", [&] {
        StartGraphics(VGA, 2);
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            // Fixed seeds are set before Randomize and the start-up that draws the colour, so the
            // run is repeatable.
            SetRandomSeed(seed);
            Randomize();
            GraphicsStartUp();
            seen.insert(ColourRoles.HighlightColour);
        }
    }));
    EXPECT_GT(seen.size(), 1u);
    // The set is sorted, so its first and last elements are the smallest and largest colours
    // drawn, and these two checks bound them all.
    EXPECT_GE(*seen.begin(), 10);
    EXPECT_LE(*seen.rbegin(), 13);
}

TEST(GraphicsStartUp, ScreenFrameAndDividers) {
    ASSERT_TRUE(RunKeys("", [] { StartGraphics(VGA, 2); }));
    // GetPixel counts from the selected panel's origin; panel 1 makes the coordinates below those
    // of the whole screen.
    SelectPanel(1);
    const int hi = ColourRoles.HighlightColour;
    EXPECT_EQ(GetPixel(0, 0), hi);
    EXPECT_EQ(GetPixel(639, 479), hi);
    EXPECT_EQ(GetPixel(172, 200), hi); // vertical divider
    EXPECT_EQ(GetPixel(300, 479), hi); // horizontal divider on the bottom edge
    EXPECT_EQ(GetPixel(300, 200), 0);
}

// The card dialogue reads keys in text mode; letters outside the list and
// digits above the card's highest mode are ignored, and the scan code of an
// extended key never passes for a letter or a digit (Up is 0, 'H'; Alt-B
// is 0, '0').
TEST(CardDialogue, ChoosesCardModeAndPullDowns) {
    struct Case {
        const char* script;
        bool askPullDowns;
        int driver, mode, pullDowns, maxY;
    };
    // In the first row x and Q are no card letters, e picks EGA, 5 and 2 exceed its highest mode
    // 1, and the final 1 is taken. Hercules needs no digit, as it has mode 0 alone. In the last
    // row 6 is too high for MCGA, 5 is the mode, 9 is too high for the pull-downs and 3 is their
    // number.
    const Case cases[] = {
        {"x Q e 5 2 1", false, EGA, 1, 0, 349},
        {"Up v Alt-B 7 2", false, VGA, 2, 0, 479},
        {"h", false, HercMono, 0, 0, 347},
        {"m 6 5 9 3", true, MCGA, 5, 3, 479},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_TRUE(RunKeys(c.script, [&] {
            StartGraphics(VGA, 2);
            // With this flag set GraphicsStartUp asks for the card again instead of using the
            // current one. Start-up leaves the flag set, as checked below.
            Graphics.RestartFlag = true;
            Graphics.AskStoredGraphs = c.askPullDowns;
            GraphicsStartUp();
            ComputeLayout();
        }));
        EXPECT_EQ(Graphics.CardDriver, c.driver);
        EXPECT_EQ(Graphics.CardMode, c.mode);
        EXPECT_EQ(Graphics.PullDownCount, c.pullDowns);
        EXPECT_EQ(GetMaxY(), c.maxY);
        EXPECT_TRUE(Graphics.RestartFlag);
    }
}

TEST(CardDialogue, QuestionsOnTheTextScreen) {
    // Ignored keys are not echoed; the letter is and ends its line, the
    // digits are not echoed and end nothing, so the questions after the
    // letter share one line.
    EXPECT_TRUE(RunKeysUntilExhausted("x Q a 9 3", [] {
        StartGraphics(VGA, 2);
        Graphics.AskStoredGraphs = true;
        CardDialogue();
    }));
    EXPECT_EQ(TextScreenRow(1), "A=ATT  C=CGA  E=EGA  H=Herc  I=IBM8514  M=MCGA  P=PC3270  V=VGA");
    EXPECT_EQ(TextScreenRow(2), "Which card? A");
    EXPECT_EQ(TextScreenRow(3), "Palette\\resolution [0..5]? Number of pull-down windows [0..4]?");
    EXPECT_EQ(TextScreenRow(4), "");
    EXPECT_EQ(Graphics.CardDriver, ATT400);
    // The mode is already stored although the question after it was never answered.
    EXPECT_EQ(Graphics.CardMode, 3);
}

TEST(CardDialogue, RestartGivesBackTheHeapOfThePreviousStart) {
    std::int32_t afterFirst = 0;
    std::int32_t afterRestart = 0;
    ASSERT_TRUE(RunKeys("v 2", [&] {
        StartGraphics(VGA, 2);
        afterFirst = MemAvail();
        HeapAlloc(5000); // e.g. pull-down images taken after the start
        Graphics.RestartFlag = true;
        GraphicsStartUp();
        afterRestart = MemAvail();
    }));
    // Equality means that both the 5000 bytes and the first start's own allocations were given
    // back before the second start took its share. Pointers into that memory must not be used
    // after a restart.
    EXPECT_EQ(afterRestart, afterFirst);
    EXPECT_NE(Graphics.CursorImage, nullptr);
}

TEST(CardDialogue, WaitsForAValidLetter) {
    // Only keys that are not card letters: the dialogue is still asking
    // when the script runs out.
    EXPECT_TRUE(RunKeysUntilExhausted("x 1 Enter Up", [] {
        StartGraphics(VGA, 2);
        CardDialogue();
    }));
}

TEST(GraphicsStartUpDeathTest, FailureEndsWithTwoLinesAndCodeZero) {
    // In this style the child process runs the test again from its beginning instead of continuing
    // from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = ::testing::TempDir() + "graphics_failure.txt";
    // Removes the file of an earlier run, which could otherwise satisfy the text checks.
    std::remove(path.c_str());
    EXPECT_EXIT(
        {
            RunKeys("", [&] {
                StartGraphics(VGA, 2);
                // EXPECT_EXIT matches only standard error, so standard output goes to a file that
                // is read after the child has ended. Code 3 marks a failed redirection and code 4
                // a start-up that returned, so neither passes for the expected 0.
                if (std::freopen(path.c_str(), "w", stdout) == nullptr) std::_Exit(3);
                Graphics.CardDriver = VGA;
                Graphics.CardMode = 7; // no such VGA mode
                GraphicsStartUp();
            });
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(0), "");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Searching backwards from position 0 can match only at the start, so the error line must be
    // the first output.
    EXPECT_EQ(text.str().rfind("Graphics Error: ", 0), 0u) << text.str();
    EXPECT_NE(text.str().find("\nProgram aborted.\n"), std::string::npos) << text.str();
}

} // namespace
