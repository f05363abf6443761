// Adapters and modes: sizes and colour counts, detection, and the results of
// InitGraph for modes that do not exist.
#include <gtest/gtest.h>

#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "raster_fixture.h"

namespace {

TEST(RasterModes, EveryModeHasItsSizeAndColours) {
    for (const ModeCase& c : AllModes) {
        SCOPED_TRACE(testing::Message() << "driver " << c.Driver << " mode " << c.Mode);
        EnterMode(c.Driver, c.Mode);
        EXPECT_EQ(GetMaxX(), c.Width - 1);
        EXPECT_EQ(GetMaxY(), c.Height - 1);
        EXPECT_EQ(GetMaxColor(), c.MaxColor);
        const FrameView f = CurrentFrame();
        EXPECT_EQ(f.width, c.Width);
        EXPECT_EQ(f.height, c.Height);
        // Colours beyond the mode's range fold into it, never past it.
        PutPixel(0, 0, 255);
        // In a 16-colour mode 255 reads back as 15, in a two-colour mode as 1.
        EXPECT_EQ(GetPixel(0, 0), c.MaxColor);
    }
}

TEST(RasterModes, MissingModesAndDriversFailAndLeaveTheErrorCode) {
    struct Bad {
        int Driver, Mode, Result;
    };
    // Several rows sit just past an adapter's last mode, such as VGA 3 and CGA 5. EGAMono 0 is
    // refused although a lower number than its mode 3.
    constexpr Bad cases[] = {
        {CGA, 5, grInvalidMode},     {EGAMono, 0, grInvalidMode}, {VGA, 3, grInvalidMode},
        {IBM8514, 2, grInvalidMode}, {VGA, -1, grInvalidMode},    {11, 0, grInvalidDriver},
        {-3, 0, grInvalidDriver},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(testing::Message() << "driver " << c.Driver << " mode " << c.Mode);
        // A fresh session for each row, so that no graphics mode or error code is carried over
        // from the previous one.
        ASSERT_TRUE(StartHeadless(""));
        StartGraph();
        // InitGraph takes both by reference and overwrites the driver with the error code on
        // failure, so it needs variables of its own, not the constant table.
        std::int16_t d = static_cast<std::int16_t>(c.Driver), m = static_cast<std::int16_t>(c.Mode);
        InitGraph(d, m, "");
        EXPECT_EQ(d, c.Result);
        EXPECT_EQ(GraphResult(), c.Result);
        EXPECT_EQ(GraphResult(), grOk); // read once, then cleared
        EXPECT_FALSE(GraphErrorMsg(static_cast<std::int16_t>(c.Result)).empty());
        EXPECT_EQ(CurrentFrame().width, 640); // still the text screen
        EXPECT_EQ(CurrentFrame().height, 400);
    }
}

TEST(RasterModes, DetectionGivesVgaHighUnlessTheAdapterIsNamed) {
    struct Detected {
        // A NamedMode of -1 leaves the mode to detection, which gives CGA mode 4; naming mode 1
        // gives 1. Named 0 marks the row where no adapter is named at all.
        int Named, NamedMode, Driver, Mode;
    };
    constexpr Detected cases[] = {
        {0, 0, VGA, 2},
        {CGA, -1, CGA, 4},
        {CGA, 1, CGA, 1},
        {EGAMono, -1, EGAMono, 3},
        {IBM8514, -1, IBM8514, 1},
        {HercMono, -1, HercMono, 0},
    };
    for (const Detected& c : cases) {
        SCOPED_TRACE(testing::Message() << "named " << c.Named << ":" << c.NamedMode);
        ASSERT_TRUE(StartHeadless(""));
        StartGraph();
        if (c.Named != 0)
            SetDetectedAdapter(static_cast<std::int16_t>(c.Named),
                               static_cast<std::int16_t>(c.NamedMode));
        // Detect asks InitGraph to choose, and it writes the chosen driver and mode back. The 0 in
        // m is not a request: the first row ends with mode 2.
        std::int16_t d = Detect, m = 0;
        InitGraph(d, m, "");
        EXPECT_EQ(GraphResult(), grOk);
        EXPECT_EQ(d, c.Driver);
        EXPECT_EQ(m, c.Mode);
    }
}

TEST(RasterModes, CloseGraphReturnsToTheTextScreenAndInitGraphResetsState) {
    EnterMode(VGA, 2);
    // Four settings are moved off their defaults, so that each check after the second InitGraph
    // fails if its setting is carried over.
    SetViewPort(10, 10, 20, 20, true);
    SetColor(3);
    SetWriteMode(XorPut);
    SetTextJustify(CenterText, CenterText);
    CloseGraph();
    EXPECT_EQ(CurrentFrame().width, 640);
    EXPECT_EQ(CurrentFrame().height, 400);
    Line(0, 0, 100, 100); // ignored on the text screen
    EXPECT_TRUE(LitBox().empty());

    std::int16_t d = EGA, m = 1;
    InitGraph(d, m, "");
    ASSERT_EQ(GraphResult(), grOk);
    EXPECT_TRUE(LitBox().empty()); // a new mode starts blank
    EXPECT_EQ(GetColor(), 15);
    // With the old viewport kept, this line could not reach x = 639.
    Line(0, 0, 639, 0); // whole-screen viewport, copy mode, colour 15
    EXPECT_EQ(GetPixel(639, 0), 15);
    // Drawn a second time because XOR would now turn the pixel back to 0; the first line alone
    // looks the same in both write modes.
    Line(0, 0, 639, 0);
    EXPECT_EQ(GetPixel(639, 0), 15);
    OutTextXY(0, 0, "\xDB"); // left, top justification
    // (7,7) is the last pixel of an 8x8 block placed with its top left at the origin. Centred text
    // would end short of it.
    EXPECT_EQ(GetPixel(7, 7), 15);
}

} // namespace
