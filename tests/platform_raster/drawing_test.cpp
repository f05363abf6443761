// Viewports and clipping, lines, rectangles, bars and pixels, and the XOR
// write mode that the cursor, the zoom box and the string trace rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/graph.h"
#include "raster_fixture.h"

namespace {

// Also holds rectangle corners and viewport bounds further down, so the two points may come in
// either order and may lie off the screen.
struct Seg {
    int X1, Y1, X2, Y2;
};

// Points, horizontal, vertical, shallow, steep, reversed, and far off-screen
// end points (world segments mapped to pixels may have them).
constexpr Seg Lines[] = {
    {50, 50, 50, 50},
    {10, 60, 300, 60},
    {120, 5, 120, 400},
    {0, 0, 639, 479},
    {639, 0, 0, 479},
    {100, 300, 130, 20},
    {130, 20, 100, 300},
    {5, 100, 600, 107},
    {-100000, 120, 100000, 140},
    {150, -2000000000, 160, 2000000000},
    {-2000000000, -2000000000, 2000000000, 2000000000},
    {300, 470, 300, -5},
    {639, -2000000000, 639, 2000000000},
    {-3, 10, -3, 20},
    {640, 10, 640, 20},
};

// The pixels of a line by its definition: pixel i along the major axis at
// the minor offset (2 i minor + major) div (2 major), end points ordered.
std::vector<std::uint8_t> DefinedLine(long long x1, long long y1, long long x2, long long y2) {
    // One byte per pixel of a 640x480 screen, row by row. The line is marked with 9, so a test
    // comparing against this buffer has to draw in colour 9.
    std::vector<std::uint8_t> out(640 * 480, 0);
    const long long dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
    const bool xMajor = dx >= dy;
    // Counting starts at the end with the smaller major coordinate. A half rounds away from that
    // end, so without the swap a line and its reverse could differ by a pixel.
    if (xMajor ? x1 > x2 : y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const long long step = (xMajor ? y2 >= y1 : x2 >= x1) ? 1 : -1;
    const long long a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
    // Only steps whose major coordinate is on the screen are visited. A line from -2000000000 to
    // 2000000000 would otherwise take four billion steps; when the line misses the screen, last
    // falls below first and the loop doesn't run.
    const long long first = std::max(0LL, -a1), last = std::min(major, (xMajor ? 639 : 479) - a1);
    for (long long i = first; i <= last; ++i) {
        // The offset is i * minor / major rounded to nearest. For (5,100)-(600,107), major is 595
        // and minor 7: i = 42 gives 1183 / 1190 = 0 and i = 43 gives 1197 / 1190 = 1, so y becomes
        // 101 at x = 48. With end points near 2000000000 the product passes 64 bits, hence
        // __int128; a single point has major 0 and must skip the division.
        const long long off =
            major > 0 ? static_cast<long long>((static_cast<__int128>(2 * i) * minor + major) /
                                               (2 * static_cast<__int128>(major)))
                      : 0;
        const long long x = xMajor ? a1 + i : b1 + step * off;
        const long long y = xMajor ? b1 + step * off : a1 + i;
        // The minor coordinate can still be off the screen here, since the loop bounds limit only
        // the major one.
        if (x >= 0 && x < 640 && y >= 0 && y < 480) out[static_cast<std::size_t>(y * 640 + x)] = 9;
    }
    return out;
}

TEST(RasterLines, EveryLineLightsThePixelsOfItsDefinition) {
    EnterMode(VGA, 2);
    std::vector<Seg> lines(std::begin(Lines), std::end(Lines));
    // A fixed seed makes the random lines the same on each run, so a failure can be repeated.
    std::uint64_t seed = 12345;
    // Gives a value from -range/2 up to range/2 - 1, for instance -30 to 29 for 60. It uses the
    // upper bits of the seed because the low bits of such a generator repeat quickly.
    const auto next = [&seed](int range) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(range)) - range / 2;
    };
    for (int n = 0; n < 400; ++n) {
        // The three ranges alternate between lines mostly far off the screen, lines crossing its
        // edges, and short ones wholly inside it around (320,240).
        const int range = n % 3 == 0 ? 2000000 : n % 3 == 1 ? 2000 : 60;
        lines.push_back(
            {320 + next(range), 240 + next(range), 320 + next(range), 240 + next(range)});
    }
    for (const Seg& s : lines) {
        SCOPED_TRACE(testing::Message() << s.X1 << "," << s.Y1 << " - " << s.X2 << "," << s.Y2);
        ClearDevice();
        SetColor(9);
        Line(s.X1, s.Y1, s.X2, s.Y2);
        ASSERT_EQ(ScreenPixels(), DefinedLine(s.X1, s.Y1, s.X2, s.Y2));
    }
}

TEST(RasterClipping, ClippedDrawingIsTheUnclippedDrawingCutAtTheViewport) {
    EnterMode(VGA, 2);
    constexpr int VX1 = 100, VY1 = 50, VX2 = 199, VY2 = 149;
    for (const Seg& s : Lines) {
        SCOPED_TRACE(testing::Message() << s.X1 << "," << s.Y1 << " - " << s.X2 << "," << s.Y2);
        // The viewport of the previous round has to be gone after this call, or the whole line
        // would itself be shifted and cut. The colour has to survive the next ClearDevice, as the
        // second Line relies on it.
        ClearDevice();
        SetColor(9);
        Line(s.X1, s.Y1, s.X2, s.Y2);
        const auto whole = ScreenPixels();
        ClearDevice();
        SetViewPort(VX1, VY1, VX2, VY2, true);
        // Coordinates count from the viewport's corner, so subtracting it puts the line back on
        // the same screen pixels. The extreme end points still fit an int after the subtraction.
        Line(s.X1 - VX1, s.Y1 - VY1, s.X2 - VX1, s.Y2 - VY1);
        const auto cut = ScreenPixels();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool inside = x >= VX1 && x <= VX2 && y >= VY1 && y <= VY2;
                const std::size_t i = static_cast<std::size_t>(y) * 640 + x;
                // Both the kept part and the blank outside are compared, so clipping must not
                // alter which pixels a slanted line takes inside the viewport.
                ASSERT_EQ(cut[i], inside ? whole[i] : 0) << "at " << x << "," << y;
            }
    }
}

TEST(RasterClipping, EveryPrimitiveStopsAtTheViewportEdgeAndNotWithoutClipping) {
    EnterMode(VGA, 2);
    // Each draws from 20 pixels outside the viewport (100,50)-(199,149) to 20
    // past it, in viewport coordinates; clipped it must fill the edges exactly.
    const auto drawAll = [] {
        SetColor(4);
        SetFillStyle(SolidFill, 4);
        Bar(-20, -20, 119, 119);
    };
    // The outline shapes are kept apart from the bar because a filled bar alone would light the
    // full box and hide a fault in the others.
    const auto outline = [] {
        SetColor(4);
        Rectangle(-20, -20, 119, 119);
        Line(-20, 40, 119, 40);
        Line(40, -20, 40, 119);
        for (int x = -20; x <= 119; ++x) PutPixel(x, 60, 4);
        SetTextStyle(0, 0, 2);
        // Eight solid blocks at size 2 are 16 pixels wide each, so the text covers x from -8 to
        // 119 and crosses both side edges.
        OutTextXY(-8, 70, "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB");
        SetTextStyle(0, 0, 1);
    };
    SetViewPort(100, 50, 199, 149, true);
    drawAll();
    Box b = LitBox();
    EXPECT_EQ(b.X1, 100);
    EXPECT_EQ(b.Y1, 50);
    EXPECT_EQ(b.X2, 199);
    EXPECT_EQ(b.Y2, 149);
    ClearDevice();
    SetViewPort(100, 50, 199, 149, true);
    outline();
    b = LitBox();
    EXPECT_EQ(b.X1, 100);
    EXPECT_EQ(b.Y1, 50);
    EXPECT_EQ(b.X2, 199);
    EXPECT_EQ(b.Y2, 149);
    // The row at viewport y 60 is screen row 110. Reading x = -1 and x = 100 looks at screen
    // columns 99 and 200, just outside the clipped area.
    EXPECT_EQ(GetPixel(-1, 60), 0); // viewport-relative reads
    EXPECT_EQ(GetPixel(0, 60), 4);
    EXPECT_EQ(GetPixel(99, 60), 4);
    EXPECT_EQ(GetPixel(100, 60), 0);
    ClearDevice();
    SetViewPort(100, 50, 199, 149, false);
    outline();
    b = LitBox();
    // Without clipping the box is the viewport corner plus the drawn range: 100 - 20 = 80 and 100
    // + 119 = 219 across, 50 - 20 = 30 and 50 + 119 = 169 down.
    EXPECT_EQ(b.X1, 80);
    EXPECT_EQ(b.Y1, 30);
    EXPECT_EQ(b.X2, 219);
    EXPECT_EQ(b.Y2, 169);
    // Unclipped drawing still stops at the screen's edge.
    SetViewPort(600, 440, 639, 479, false);
    drawAll();
    outline();
    // Viewport (39,39) is screen (639,479), the last pixel, while the shapes themselves run on to
    // (719,559).
    EXPECT_EQ(GetPixel(39, 39), 4);
}

TEST(RasterClipping, ClearViewPortClearsOnlyTheViewportAndBadViewportsAreRefused) {
    EnterMode(EGA, 1);
    SetFillStyle(SolidFill, 2);
    Bar(0, 0, 639, 349);
    SetViewPort(10, 20, 30, 40, true);
    ClearViewPort();
    EXPECT_EQ(LitBox().X1, 0);
    // Back to the full screen so that the reads below take screen coordinates; they straddle the
    // inclusive corners (10,20) and (30,40).
    SetViewPort(0, 0, 639, 349, true);
    EXPECT_EQ(GetPixel(9, 20), 2);
    EXPECT_EQ(GetPixel(10, 20), 0);
    EXPECT_EQ(GetPixel(30, 40), 0);
    EXPECT_EQ(GetPixel(31, 40), 2);
    EXPECT_EQ(GetPixel(30, 41), 2);
    (void)GraphResult();
    // One bound is wrong in each: a negative left, a right of 640 and a bottom of 350 on a 640x350
    // screen, and a left beyond the right.
    constexpr Seg bad[] = {{-1, 0, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 350}, {20, 0, 10, 10}};
    for (const Seg& v : bad) {
        SetViewPort(v.X1, v.Y1, v.X2, v.Y2, true);
        EXPECT_EQ(GraphResult(), grError);
    }
    PutPixel(5, 5, 7); // the last good viewport still holds
    SetViewPort(0, 0, 639, 349, true);
    EXPECT_EQ(GetPixel(5, 5), 7);
}

TEST(RasterXor, DrawingTwiceRestoresEveryPixelAndOnceDrawsEachOutlinePixel) {
    EnterMode(VGA, 2);
    constexpr Seg rects[] = {{20, 20, 80, 60},    {80, 60, 20, 20},   {200, 200, 200, 200},
                             {300, 10, 301, 10},  {10, 300, 10, 330}, {400, 100, 401, 101},
                             {500, 400, 700, 500}};
    for (bool clip : {true, false}) {
        Scribble();
        const auto before = ScreenPixels();
        SetViewPort(0, 0, 639, 479, clip);
        SetWriteMode(XorPut);
        SetColor(13);
        // XOR undoes itself, so after two passes each pixel has been toggled an even number of
        // times, even where shapes overlap.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Seg& s : Lines) Line(s.X1, s.Y1, s.X2, s.Y2);
            for (const Seg& r : rects) Rectangle(r.X1, r.Y1, r.X2, r.Y2);
            MoveTo(30, 400);
            LineTo(90, 420);
        }
        EXPECT_EQ(ScreenPixels(), before);
    }
    // Once on a blank screen: end points and corners are set, and nothing
    // else but the outline.
    ClearDevice();
    SetWriteMode(XorPut);
    SetColor(13);
    Line(100, 300, 130, 20);
    EXPECT_EQ(GetPixel(100, 300), 13);
    EXPECT_EQ(GetPixel(130, 20), 13);
    ClearDevice();
    Rectangle(20, 20, 80, 60);
    for (const auto& [x, y] : {std::pair{20, 20}, {80, 20}, {20, 60}, {80, 60}, {50, 20}, {20, 40}})
        EXPECT_EQ(GetPixel(x, y), 13) << x << "," << y;
    EXPECT_EQ(GetPixel(50, 40), 0);
    int lit = 0;
    for (int v : ScreenPixels()) lit += v != 0;
    // Top and bottom have 61 pixels each, x from 20 to 80; the sides add 39 each, y from 21 to 59,
    // with the corners counted once: 200 in all.
    EXPECT_EQ(lit, 2 * 61 + 2 * 39);
    // Copy mode again overwrites instead of toggling.
    SetWriteMode(CopyPut);
    // The same outline is still on the screen in 13, so XOR would turn it to 0.
    Rectangle(20, 20, 80, 60);
    EXPECT_EQ(GetPixel(20, 20), 13);
}

TEST(RasterLines, ALineIsTheSameWhicheverEndItStartsFrom) {
    EnterMode(VGA, 2);
    for (const Seg& s : Lines) {
        ClearDevice();
        Line(s.X1, s.Y1, s.X2, s.Y2);
        const auto forward = ScreenPixels();
        ClearDevice();
        Line(s.X2, s.Y2, s.X1, s.Y1);
        EXPECT_EQ(ScreenPixels(), forward) << s.X1 << "," << s.Y1 << " - " << s.X2 << "," << s.Y2;
    }
    // One pixel per column of a shallow line, ending exactly at its ends.
    ClearDevice();
    Line(5, 100, 600, 107);
    // No colour is set in this test, so the line has the mode's starting colour, 15. Rows 95 to
    // 112 enclose the line's rows 100 to 107 with room for strays.
    for (int x = 5; x <= 600; ++x) {
        int n = 0;
        for (int y = 95; y <= 112; ++y) n += GetPixel(x, y) != 0;
        ASSERT_EQ(n, 1) << "column " << x;
    }
    EXPECT_EQ(GetPixel(5, 100), 15);
    EXPECT_EQ(GetPixel(600, 107), 15);
}

TEST(RasterBars, BarFillsInclusiveWithoutBorderAndEmptyFillClears) {
    EnterMode(CGA, 1);
    // The line colour differs from the fill colour so that a border would show up in the corner
    // pixel.
    SetColor(1);
    SetFillStyle(SolidFill, 2);
    Bar(30, 20, 10, 5); // corners in either order
    Box b = LitBox();
    EXPECT_EQ(b.X1, 10);
    EXPECT_EQ(b.Y1, 5);
    EXPECT_EQ(b.X2, 30);
    EXPECT_EQ(b.Y2, 20);
    EXPECT_EQ(GetPixel(10, 5), 2); // no border in the line colour
    SetWriteMode(XorPut);          // bars are always copied
    Bar(10, 5, 30, 20);
    // XOR of 2 over 2 would have left 0 here.
    EXPECT_EQ(GetPixel(20, 10), 2);
    // The empty fill writes background whatever its colour argument, here 2, with XorPut still
    // set.
    SetFillStyle(EmptyFill, 2);
    Bar(10, 5, 30, 20);
    EXPECT_TRUE(LitBox().empty());
}

// After each way of drawing, in a viewport, clipped or not, ClearDevice
// clears every pixel; a clear after a clear or a new mode stays blank.
TEST(RasterClear, ClearDeviceClearsWhateverWasDrawn) {
    struct Case {
        const char* Name;
        void (*Draw)();
    };
    // Static because the drawing functions are lambdas without captures, which is what lets them
    // convert to plain function pointers.
    static std::vector<std::uint8_t> image;
    const Case cases[] = {
        {"pixel", [] { PutPixel(5, 5, 1); }},
        {"line", [] { Line(0, 0, 40, 30); }},
        {"rectangle", [] { Rectangle(3, 3, 20, 12); }},
        {"bar", [] { Bar(3, 3, 20, 12); }},
        {"text", [] { OutTextXY(2, 2, "Verali"); }},
        {"image",
         [] {
             image.assign(ImageSize(0, 0, 7, 7), 0);
             // Gives the captured block a lit pixel; the clear below then leaves PutImage as the
             // only source of what is on the screen, at (31,21).
             PutPixel(1, 1, 3);
             GetImage(0, 0, 7, 7, image.data());
             ClearDevice();
             PutImage(30, 20, image.data(), CopyPut);
         }},
        {"rows far apart",
         [] {
             // Lit rows lie at the top and at the bottom with a blank stretch between, and the
             // rectangle runs past the last row.
             Bar(0, 0, 10, 3);
             Rectangle(5, GetMaxY() - 5, 30, GetMaxY() + 20);
         }},
        {"in a viewport",
         [] {
             SetViewPort(50, 40, 90, 80, true);
             Line(0, 0, 100, 100);
             Rectangle(-10, 30, 20, 60);
             SetViewPort(50, 40, 90, 80, false);
             // Lands on screen (40,140)-(70,190), wholly outside the viewport that is set, so the
             // clear must reach beyond that viewport.
             Rectangle(-10, 100, 20, 150);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EnterMode(CGA, 1);
        ClearDevice(); // on the new, blank frame
        EXPECT_TRUE(LitBox().empty());
        SetColor(1);
        SetFillStyle(SolidFill, 2);
        c.Draw();
        EXPECT_FALSE(LitBox().empty());
        ClearDevice();
        EXPECT_TRUE(LitBox().empty());
        // Drawn again after a clear, to show that a second round of drawing is cleared as well,
        // and that a repeated clear does no harm.
        c.Draw();
        ClearDevice();
        ClearDevice();
        EXPECT_TRUE(LitBox().empty());
    }
}

} // namespace
