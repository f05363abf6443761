// Graphics text (positions for each justification and size, transparent
// background, the current position), the font's special glyphs, and the
// 80x25 text screen of the adapter dialogue.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/crt.h"
#include "platform/graph.h"
#include "raster_fixture.h"

namespace {

const std::string Blocks = "\xDB\xDB\xDB"; // three full-block glyphs

TEST(RasterText, EachJustificationPlacesTheTextAtItsReferencePoint) {
    EnterMode(VGA, 2);
    SetColor(14);
    for (int size : {1, 2}) {
        SetTextStyle(0, 0, size);
        const int w = TextWidth(Blocks), h = TextHeight(Blocks);
        EXPECT_EQ(w, 24 * size);
        EXPECT_EQ(h, 8 * size);
        for (int hj : {LeftText, CenterText, RightText})
            for (int vj : {BottomText, CenterText, TopText}) {
                SCOPED_TRACE(testing::Message() << "size " << size << " h " << hj << " v " << vj);
                ClearDevice();
                SetViewPort(100, 100, 400, 300, true);
                SetTextJustify(hj, vj);
                OutTextXY(150, 100, Blocks);
                const Box b = LitBox();
                const int x0 = 250 - hj * w / 2, y0 = 200 - (2 - vj) * h / 2;
                EXPECT_EQ(b.X1, x0);
                EXPECT_EQ(b.X2, x0 + w - 1);
                EXPECT_EQ(b.Y1, y0);
                EXPECT_EQ(b.Y2, y0 + h - 1);
                // OutText draws at the CP and moves it only when left-justified.
                MoveTo(10, 20);
                OutText(Blocks);
                EXPECT_EQ(GetX(), hj == LeftText ? 10 + w : 10);
                EXPECT_EQ(GetY(), 20);
            }
    }
}

TEST(RasterText, GlyphsDrawOnlyTheirSetPixelsInTheCurrentColour) {
    EnterMode(EGA, 1);
    SetFillStyle(SolidFill, 1);
    Bar(0, 0, 63, 31);
    SetColor(12);
    SetTextJustify(LeftText, TopText);
    for (int size : {1, 2}) {
        SetTextStyle(0, 0, size);
        OutTextXY(0, 0, "A");
        const std::uint8_t* glyph = FontGlyph('A');
        for (int y = 0; y < 8 * size; ++y)
            for (int x = 0; x < 8 * size; ++x) {
                const bool set = glyph[y / size] & (0x80 >> (x / size));
                ASSERT_EQ(GetPixel(x, y), set ? 12 : 1)
                    << "size " << size << " at " << x << "," << y;
            }
        Bar(0, 0, 63, 31);
    }
}

// The text by its definition, onto a copy of the screen: each set font pixel
// of each character a size x size square of the colour, cut to the clip box
// (screen coordinates, inclusive), every other pixel left as it was.
void DefinedText(std::vector<std::uint8_t>& screen, int width, long long x0, long long y0,
                 const std::string& s, int size, int colour, int cx1, int cy1, int cx2, int cy2) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::uint8_t* glyph = FontGlyph(static_cast<std::uint8_t>(s[i]));
        for (int gy = 0; gy < 8 * size; ++gy)
            for (int gx = 0; gx < 8 * size; ++gx) {
                if (!(glyph[gy / size] & (0x80 >> (gx / size)))) continue;
                const long long x = x0 + static_cast<long long>(i) * 8 * size + gx, y = y0 + gy;
                if (x < cx1 || x > cx2 || y < cy1 || y > cy2) continue;
                screen[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(colour);
            }
    }
}

// Every glyph, at every size the program uses and one more, whole, cut by
// each edge of a viewport or of the screen, and wholly outside, over a
// scribbled screen, in every mode: the pixels are those of the definition.
TEST(RasterText, TextIsItsFontPixelsCutToTheClipBoxInEveryMode) {
    std::string all;
    for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
    for (const ModeCase& m : AllModes) {
        SCOPED_TRACE(testing::Message() << "driver " << m.Driver << " mode " << m.Mode);
        EnterMode(m.Driver, m.Mode);
        Scribble(); // each text is drawn over the pattern and the texts before it
        const int w = m.Width, h = m.Height;
        struct View {
            int X1, Y1, X2, Y2;
            bool Clip;
        };
        const View views[] = {{0, 0, w - 1, h - 1, true},
                              {w / 4, h / 4, w / 2, h / 2, true},
                              {w / 4, h / 4, w / 2, h / 2, false},
                              {3, 5, 9, 11, true}};
        for (const View& v : views)
            for (int size : {1, 2, 3}) {
                SetTextStyle(0, 0, size);
                SetTextJustify(LeftText, TopText);
                const int vw = v.X2 - v.X1, vh = v.Y2 - v.Y1, cell = 8 * size;
                // Relative to the viewport: inside, across each edge, outside.
                const int places[][2] = {{2, 2},           {-cell / 2, 3},     {vw - cell / 2, 3},
                                         {3, -cell / 2},   {3, vh - cell / 2}, {-3 * cell, -cell},
                                         {vw + 1, vh + 1}, {-w - 5000, h / 3}};
                for (const auto& p : places) {
                    SCOPED_TRACE(testing::Message()
                                 << "view " << v.X1 << "," << v.Y1 << " clip " << v.Clip << " size "
                                 << size << " at " << p[0] << "," << p[1]);
                    SetViewPort(v.X1, v.Y1, v.X2, v.Y2, v.Clip);
                    const int colour = (p[0] + p[1] + size) & GetMaxColor();
                    SetColor(colour);
                    std::vector<std::uint8_t> expected = ScreenPixels();
                    const std::string text =
                        all.substr(static_cast<std::size_t>((p[0] * 7 + size * 31) & 0xFF), 64);
                    OutTextXY(p[0], p[1], text);
                    if (v.Clip)
                        DefinedText(expected, w, v.X1 + p[0], v.Y1 + p[1], text, size, colour, v.X1,
                                    v.Y1, v.X2, v.Y2);
                    else
                        DefinedText(expected, w, v.X1 + p[0], v.Y1 + p[1], text, size, colour, 0, 0,
                                    w - 1, h - 1);
                    ASSERT_EQ(ScreenPixels(), expected);
                }
            }
    }
}

TEST(RasterFont, SpecialGlyphsAreDrawnAndDistinct) {
    // Arrows up, down, right, left; pi, square root, superscript two.
    const int codes[] = {24, 25, 26, 27, 227, 251, 253};
    for (int code : codes) {
        int bits = 0;
        for (int row = 0; row < 8; ++row)
            bits += __builtin_popcount(FontGlyph(static_cast<std::uint8_t>(code))[row]);
        EXPECT_GT(bits, 4) << "code " << code;
        for (int other : codes) {
            if (other == code) continue;
            EXPECT_NE(std::string(reinterpret_cast<const char*>(FontGlyph(code)), 8),
                      std::string(reinterpret_cast<const char*>(FontGlyph(other)), 8));
        }
    }
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(FontGlyph(' ')[row], 0);
        EXPECT_EQ(FontGlyph(0xDB)[row], 0xFF);
    }
}

// The character shown in a text-screen cell (1-based), or '?' when the cell
// holds no glyph drawn with doubled rows in light grey on black.
char CellChar(int column, int row) {
    for (int n = 0; n < 256; ++n) {
        const int code = (n + ' ') % 256; // a blank cell reads as a space
        const std::uint8_t* glyph = FontGlyph(static_cast<std::uint8_t>(code));
        bool same = true;
        for (int y = 0; y < 16 && same; ++y)
            for (int x = 0; x < 8 && same; ++x) {
                const bool set = glyph[y / 2] & (0x80 >> x);
                same = ScreenPixel((column - 1) * 8 + x, (row - 1) * 16 + y) == (set ? 7 : 0);
            }
        if (same) return static_cast<char>(code);
    }
    return '?';
}

TEST(RasterTextScreen, WritesAtTheCursorWrapsAndScrolls) {
    ASSERT_TRUE(StartHeadless(""));
    StartGraph();
    const FrameView f = CurrentFrame();
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 400);
    EXPECT_EQ(ColourRGB(7), 0xAAAAAAu);

    GotoXY(10, 5);
    TextWrite("Hi");
    EXPECT_EQ(CellChar(10, 5), 'H');
    EXPECT_EQ(CellChar(11, 5), 'i');
    EXPECT_EQ(CellChar(12, 5), ' ');
    TextWriteLn("!");
    TextWrite("x");
    EXPECT_EQ(CellChar(1, 6), 'x');

    GotoXY(79, 7);
    TextWrite("abc"); // wraps to the next row
    EXPECT_EQ(CellChar(80, 7), 'b');
    EXPECT_EQ(CellChar(1, 8), 'c');

    GotoXY(1, 25);
    TextWrite("last");
    TextWriteLn();
    TextWrite("new"); // the screen scrolled up one row
    EXPECT_EQ(CellChar(1, 24), 'l');
    EXPECT_EQ(CellChar(1, 25), 'n');
    EXPECT_EQ(CellChar(10, 4), 'H');

    ClrScr();
    EXPECT_TRUE(LitBox().empty());
    TextWrite("Q");
    EXPECT_EQ(CellChar(1, 1), 'Q');

    // CloseGraph after graphics gives a fresh text screen again.
    std::int16_t d = VGA, m = 2;
    InitGraph(d, m, "");
    ASSERT_EQ(GraphResult(), grOk);
    TextWrite("ignored in graphics");
    EXPECT_TRUE(LitBox().empty());
    CloseGraph();
    EXPECT_TRUE(LitBox().empty());
    TextWrite("Z");
    EXPECT_EQ(CellChar(1, 1), 'Z');
}

} // namespace
