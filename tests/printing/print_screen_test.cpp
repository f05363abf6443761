// The dump as the printer receives it: the byte streams of the dot-matrix
// and raster models for a 640 x 480 screen, the region's width in the
// headers, inks and dither tiles decoded back into dots and compared with
// the screen, Esc during the dump, and destinations that fail.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "common/colour_roles.h"
#include "common/message.h"
#include "platform/graph.h"
#include "print_decoder.h"
#include "print_fixture.h"
#include "printing/print_screen.h"
#include "ui/messages.h"
#include "ui/panels.h"

namespace {

// Each test here draws and dumps inside a RunKeys body, then takes the file's bytes from Printed()
// and checks them twice over: as exact sequences and lengths, and as dots rebuilt by the decoder.
// The global Printing record and LPT1.PRN are shared by successive dumps, so a loop removes the
// file before each one. Inside the body StartGraphics comes first, because it puts the printing
// modules in their start state; model, planes and inks are set after it. Region extents are
// inclusive: a width of 639 means 640 columns.
constexpr char Esc = 27;

// A plain literal converts to std::string only up to its first NUL, so a sequence containing a
// zero byte must be built with an explicit length before it is passed in.
std::string EscSeq(const std::string& s) {
    return std::string(1, Esc) + s;
}

// Positions past the decoded data read as 0, so a test can probe beyond the region without knowing
// how far the last band or byte was padded. Row and column must not be negative. With several
// planes the result is the whole set of plane bits, not just 0 or 1.
int DotAt(const DecodedPrint& d, int row, int column) {
    if (row >= static_cast<int>(d.Dots.size())) return 0;
    const auto& line = d.Dots[static_cast<std::size_t>(row)];
    return column < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(column)] : 0;
}

// The whole VGA screen, 640 x 480 (W = 639, H = 479), printed on model.
std::string PrintWholeVgaScreen(int model, int planes) {
    std::string bytes;
    // EXPECT and not ASSERT: the fatal form returns without a value, which gtest allows only in
    // void functions.
    EXPECT_TRUE(RunKeys("", [&] {
        StartGraphics(VGA, 2);
        Printing.SelectedPrinter = static_cast<std::int16_t>(model);
        Printing.ColourPlanes = static_cast<std::uint8_t>(planes);
        // Must follow the plane count, since the default inks depend on it: the background gets
        // ink 0 with one plane but 7 with three.
        ResetInks();
        Printing.PrintWholeScreen = true;
        PrintScreen();
    }));
    EXPECT_EQ(Pending.PendingMessage, 0);
    return PrintTest::Printed();
}

class PrintStream : public PrintTest {};

TEST_F(PrintStream, DotMatrixBandsOfAWholeVgaScreen) {
    struct Case {
        int model;
        std::string header; // after ESC
        int bandHeight, bands;
        std::string closing;
    };
    // Model 14's header ends in a zero byte, so its length is given; as a bare literal it would
    // shrink to "*".
    const Case cases[] = {
        {1, "L", 8, 60, EscSeq("3\x24")},
        {2, "K", 8, 60, EscSeq("3\x24")},
        {13, "*\x27", 24, 20, EscSeq("2")},
        {14, std::string("*\0", 2), 8, 60, EscSeq("2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("model " + std::to_string(c.model));
        // The previous pass ended in Printed(), which closes the printers before reading, so the
        // file can go and the next dump is measured alone.
        std::filesystem::remove("LPT1.PRN");
        const std::string bytes = PrintWholeVgaScreen(c.model, 1);
        const std::string start = EscSeq("3\x18") + EscSeq(c.header) + "\x80\x02";
        EXPECT_EQ(bytes.substr(0, start.size()), start); // 640 columns: bytes 128, 2
        // ESC, the header, two count bytes, the column data and CR LF. Model 1: 1 + 1 + 2 + 640 +
        // 2 = 646 bytes. Model 13 sends three bytes per column: 1 + 2 + 2 + 1920 + 2 = 1927.
        const std::size_t band = 1 + c.header.size() + 2 + 640 * (c.bandHeight / 8) + 2;
        // The 3 is the line spacing sequence, sent once before the first band. Model 1 gives 3 +
        // 60 * 646 + 3 = 38766 bytes.
        EXPECT_EQ(bytes.size(), 3 + c.bands * band + c.closing.size());
        const DecodedPrint d = DecodeDotMatrix(bytes, c.header, c.bandHeight);
        EXPECT_EQ(d.Error, "");
        EXPECT_EQ(d.Bands, c.bands);
        EXPECT_EQ(d.Columns, 640);
        EXPECT_EQ(d.Closing, c.closing);
    }
}

TEST_F(PrintStream, RasterRowsOfAWholeVgaScreen) {
    struct Case {
        int model, planes;
        std::string start;
    };
    const Case cases[] = {
        {6, 1, EscSeq("*t300R") + EscSeq("*r0A")},
        {3, 1, EscSeq("*t75R") + EscSeq("*r0A")},
        {11, 3, EscSeq("*t90R") + EscSeq("*r640S") + EscSeq("*r3U") + EscSeq("*r0A")},
        // A colour printer gets its width and plane count also with one plane.
        {12, 1, EscSeq("*t180R") + EscSeq("*r640S") + EscSeq("*r1U") + EscSeq("*r0A")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("model " + std::to_string(c.model));
        std::filesystem::remove("LPT1.PRN");
        const std::string bytes = PrintWholeVgaScreen(c.model, c.planes);
        // Only the length of this pattern is used; the question marks hold the place of the 80
        // data bytes (640 / 8). One plane makes 86 bytes a row, three make 258.
        std::string row;
        for (int p = 1; p <= c.planes; ++p)
            row += EscSeq(p < c.planes ? "*b80V" : "*b80W") + std::string(80, '?');
        const std::string end = EscSeq("*rB") + EscSeq("E");
        // Fatal, because the substr calls below throw when their start lies past the end of a
        // short stream.
        ASSERT_EQ(bytes.size(), c.start.size() + 480 * row.size() + end.size());
        EXPECT_EQ(bytes.substr(0, c.start.size()), c.start);
        EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
        // Every row: its plane headers where the pattern puts them.
        for (int y = 0; y < 480; ++y) {
            const std::size_t at = c.start.size() + y * row.size();
            std::size_t offset = 0;
            for (int p = 1; p <= c.planes; ++p) {
                // V carries a plane with more to follow, W the last plane of the row, so a single
                // plane is sent with W alone.
                const std::string header = EscSeq(p < c.planes ? "*b80V" : "*b80W");
                ASSERT_EQ(bytes.substr(at + offset, header.size()), header) << "row " << y;
                offset += header.size() + 80;
            }
        }
        const DecodedPrint d = DecodeRaster(bytes);
        EXPECT_EQ(d.Error, "");
        EXPECT_EQ(d.Dots.size(), 480u);
    }
}

TEST_F(PrintStream, ARegion641PixelsWide) {
    // On the 1024-pixel IBM 8514 screen, with dots left and right of the
    // region's last column (640): they must not leak into the last byte.
    for (int model : {1, 6}) {
        SCOPED_TRACE("model " + std::to_string(model));
        std::filesystem::remove("LPT1.PRN");
        ASSERT_TRUE(RunKeys("", [&] {
            StartGraphics(IBM8514, 1);
            Printing.SelectedPrinter = static_cast<std::int16_t>(model);
            // The viewport spans the full screen so that clipping keeps the part of the bar right
            // of column 640, the dots that could leak.
            SetViewPort(0, 0, 1023, 767, true);
            SetFillStyle(SolidFill, 15);
            Bar(630, 0, 700, 7);
            DumpRegion(640, 7);
        }));
        const std::string bytes = Printed();
        if (model == 1) {
            const DecodedPrint d = DecodeDotMatrix(bytes, "L", 8);
            EXPECT_EQ(d.Error, "");
            // The first three bytes are the line spacing, so the band header starts at offset 3.
            // The count is low byte first: 0x81 + 2 * 256 = 641.
            EXPECT_EQ(bytes.substr(3, 4), EscSeq("L\x81\x02")); // 641 columns
            EXPECT_EQ(d.Bands, 1);
            EXPECT_EQ(d.Columns, 641);
        } else {
            const DecodedPrint d = DecodeRaster(bytes);
            EXPECT_EQ(d.Error, "");
            ASSERT_EQ(d.Dots.size(), 8u);
            // 641 dots need 81 bytes, and the decoder counts whole bytes: 648 columns, the last
            // seven of them padding.
            EXPECT_EQ(d.Columns, 81 * 8);
            const std::string row = EscSeq("*b81W");
            // The search skips the opening sequences. From there each row takes 6 + 81 = 87 bytes,
            // and its last data byte is at offset 86.
            const std::size_t first = bytes.find(row);
            ASSERT_NE(first, std::string::npos);
            // The last byte of every row holds column 640 alone, in its top bit.
            for (int y = 0; y < 8; ++y)
                EXPECT_EQ(static_cast<std::uint8_t>(
                              bytes[first + y * (row.size() + 81) + row.size() + 80]),
                          0x80)
                    << "row " << y;
        }
    }
}

// Builds the header the decoder expects from the same table entry that describes the model. A
// negative argument means the command has none; 0 is a real argument and adds a zero byte.
std::string BandHeader(int model) {
    const PrinterModelRec& m = PrinterModels[model];
    std::string header(1, m.Command);
    if (m.CommandArgument >= 0) header += static_cast<char>(m.CommandArgument);
    return header;
}

// The model must be the one that was printed: the decoder is told the header and band height and
// does not work them out from the stream.
DecodedPrint Decode(int model, const std::string& bytes) {
    return Printing.PrinterTypeFlags[model]
               ? DecodeRaster(bytes)
               : DecodeDotMatrix(bytes, BandHeader(model), PrinterModels[model].BandHeight);
}

struct FilledPrint {
    DecodedPrint Print;
    int W, H; // the region's extent
};

// The graph area filled with colour 1, printed with ink (a grey level).
FilledPrint PrintFilledRegion(int model, int ink) {
    std::filesystem::remove("LPT1.PRN");
    FilledPrint out;
    EXPECT_TRUE(RunKeys("", [&] {
        StartGraphics(VGA, 2);
        Printing.SelectedPrinter = static_cast<std::int16_t>(model);
        SelectPanel(2);
        out.W = Panels.Width;
        out.H = Panels.Height;
        SetFillStyle(SolidFill, 1);
        Bar(0, 0, out.W, out.H);
        // Set after StartGraphics, which would otherwise put the default ink back.
        Printing.InkOfColour[1] = static_cast<std::uint8_t>(ink);
        DumpRegion(out.W, out.H);
    }));
    out.Print = Decode(model, PrintTest::Printed());
    EXPECT_EQ(out.Print.Error, "");
    return out;
}

TEST_F(PrintStream, NoInkPrintsNothingAndGray50IsACheckerboard) {
    for (int model : {1, 6, 13}) {
        SCOPED_TRACE("model " + std::to_string(model));
        const FilledPrint none = PrintFilledRegion(model, 0);
        // Without a row or band the loop below would have nothing to check and would pass on an
        // empty print.
        EXPECT_GT(none.Print.Dots.size() + none.Print.Bands, 0u);
        for (const auto& line : none.Print.Dots)
            for (std::uint8_t dot : line) ASSERT_EQ(dot, 0);
        // The expected pattern is the same with x and y swapped, so one formula serves bands,
        // which lay the tile by column, and raster rows. Dot 0,0 is blank and dot 1,0 is set.
        const FilledPrint grey = PrintFilledRegion(model, 4);
        for (int y = 0; y <= grey.H; ++y)
            for (int x = 0; x <= grey.W; ++x)
                ASSERT_EQ(DotAt(grey.Print, y, x), (x + y) % 2) << x << "," << y;
    }
}

// Something of every colour in and around a region that starts and ends
// off the 8-pixel grid.
void DrawColourfulScreen() {
    // Coordinates below are screen positions; callers set the region's viewport only after
    // drawing.
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    for (int i = 0; i < 16; ++i) {
        SetFillStyle(SolidFill, i);
        Bar(i * 13, 0, i * 13 + 12, 60);
        SetColor(15 - i);
        Line(0, i * 4, 200, 60 - i * 3);
    }
}

// x1 and y1 are the top left corner on the screen; w and h are one less than the number of columns
// and rows.
struct Region {
    int x1, y1, w, h;
};
// Neither size fills its last unit: 101 columns leave 5 dots in the 13th byte, and 30 rows leave 6
// in the fourth 8-row band or the second 24-row band.
constexpr Region Odd{37, 5, 100, 29}; // 101 x 30 pixels

TEST_F(PrintStream, DecodedMonochromeBandsAndRowsAreTheScreenThroughTheTiles) {
    // The second region is 17 rows high: its last row starts a band of its
    // own, which must be printed too.
    constexpr Region regions[] = {Odd, {140, 40, 20, 16}};
    for (const Region& region : regions)
        for (int model : {1, 13, 6}) {
            SCOPED_TRACE("model " + std::to_string(model) + ", height " +
                         std::to_string(region.h + 1));
            std::filesystem::remove("LPT1.PRN");
            std::vector<std::vector<int>> pixel(
                static_cast<std::size_t>(region.h + 1),
                std::vector<int>(static_cast<std::size_t>(region.w + 1)));
            ASSERT_TRUE(RunKeys("", [&] {
                StartGraphics(VGA, 2);
                Printing.SelectedPrinter = static_cast<std::int16_t>(model);
                // Spreads the 16 colours over the six tiles. The expected dots below repeat this
                // modulo, so both must change together.
                for (int c = 0; c < 16; ++c)
                    Printing.InkOfColour[c] = static_cast<std::uint8_t>(c % 6);
                DrawColourfulScreen();
                SetViewPort(region.x1, region.y1, region.x1 + region.w, region.y1 + region.h, true);
                // GetPixel counts from the viewport's corner, so these indices match the decoded
                // dots. The pixels are read before the dump, so the expectation comes from the
                // picture it was given.
                for (int y = 0; y <= region.h; ++y)
                    for (int x = 0; x <= region.w; ++x)
                        pixel[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                            GetPixel(x, y);
                DumpRegion(region.w, region.h);
            }));
            const bool raster = Printing.PrinterTypeFlags[model];
            const DecodedPrint d = Decode(model, Printed());
            ASSERT_EQ(d.Error, "");
            int dots = 0;
            // Goes 24 rows and 8 columns past the region, more than the padding of a last band (up
            // to 23 rows) or last byte (up to 7 dots).
            for (int y = 0; y <= region.h + 24; ++y)
                for (int x = 0; x <= region.w + 8; ++x) {
                    int want = 0;
                    if (x <= region.w && y <= region.h) {
                        // The tile is anchored at the region's corner, not the screen's. For the
                        // dot at x 9, y 3 a raster takes bit 6 of tile[3], a band bit 4 of
                        // tile[1].
                        const std::uint8_t* tile = DitherTiles
                            [pixel[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] % 6];
                        // A band lays the tile by column, a raster row by row.
                        want = raster ? (tile[y % 8] >> (7 - x % 8)) & 1
                                      : (tile[x % 8] >> (7 - y % 8)) & 1;
                    }
                    dots += want;
                    ASSERT_EQ(DotAt(d, y, x), want) << "dot " << x << "," << y;
                }
            EXPECT_GT(dots, 50); // the picture is not blank
            // Every row is in a band; rows of the last band below the region
            // print blank (checked above).
            if (!raster) {
                const int b = PrinterModels[model].BandHeight;
                // Rounds h + 1 rows up to whole bands: for 17 rows (h = 16), 24 / 8 = 3 bands of 8
                // or 40 / 24 = 1 band of 24.
                EXPECT_EQ(d.Bands, (region.h + b) / b);
            }
        }
}

TEST_F(PrintStream, DecodedColourPlanesAreTheScreenThroughTheInks) {
    int pixel[Odd.h + 1][Odd.w + 1] = {};
    std::uint8_t ink[16] = {};
    ASSERT_TRUE(RunKeys("", [&] {
        StartGraphics(VGA, 2);
        Printing.SelectedPrinter = 11;
        Printing.ColourPlanes = 3;
        ResetInks();
        // Copied right after the reset, so the comparison uses the inks in force during the dump.
        for (int c = 0; c < 16; ++c) ink[c] = Printing.InkOfColour[c];
        DrawColourfulScreen();
        SetViewPort(Odd.x1, Odd.y1, Odd.x1 + Odd.w, Odd.y1 + Odd.h, true);
        for (int y = 0; y <= Odd.h; ++y)
            for (int x = 0; x <= Odd.w; ++x) pixel[y][x] = GetPixel(x, y);
        DumpRegion(Odd.w, Odd.h);
    }));
    const DecodedPrint d = DecodeRaster(Printed());
    ASSERT_EQ(d.Error, "");
    EXPECT_EQ(d.Planes, 3);
    EXPECT_EQ(d.Width, 8 * 13); // 101 columns: 13 bytes a row
    ASSERT_EQ(d.Dots.size(), static_cast<std::size_t>(Odd.h + 1));
    std::set<int> seen;
    // The three extra columns, 101 to 103, are the padding of the 13th byte and must be zero in
    // every plane.
    for (int y = 0; y <= Odd.h; ++y)
        for (int x = 0; x <= Odd.w + 3; ++x) {
            // An ink number is itself the set of plane bits, so it compares directly with the
            // decoded dot: ink 5 has dots in planes 1 and 3.
            const int want = x <= Odd.w ? ink[pixel[y][x]] : 0;
            seen.insert(want);
            ASSERT_EQ(DotAt(d, y, x), want) << "dot " << x << "," << y;
        }
    EXPECT_EQ(seen.size(), 8u); // every ink of three planes was printed
}

TEST_F(PrintStream, AModelRestoredAs13PrintsTwentyFourRowBands) {
    std::string bytes;
    ASSERT_TRUE(RunKeys("", [&] {
        StartGraphics(VGA, 2);
        // Nothing else about the model is set here and no menu runs, so the 24-row format has to
        // follow from this number alone.
        Printing.SelectedPrinter = 13; // as the settings file sets it
        SelectPanel(1);
        DumpRegion(639, 479);
    }));
    const DecodedPrint d = DecodeDotMatrix(Printed(), "*\x27", 24);
    EXPECT_EQ(d.Error, "");
    // 480 rows / 24 = 20; bands of 8 rows would give 60.
    EXPECT_EQ(d.Bands, 20);
}

} // namespace
