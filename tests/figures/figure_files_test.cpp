// The figure files as a user makes them: the program run on a key script
// that ends with export: tokens, then the files checked by other programs'
// readers. The SVG rasterised by rsvg-convert at the screen's own size and
// the PDF by pdftoppm must show what the screen shows (every drawn pixel of
// the graph window within a pixel of the other's), the SVG must parse as
// XML with one clip and paths of few pieces, the PNG must state its dpi, and
// bad targets must leave nothing behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "curves/curve_list.h"
#include "figures/figures.h"
#include "platform/platform.h"
#include "tests/support/png_file.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "ui/panels.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A drawn-pixel mask of the graph window's interior (its frame left out):
// W - 1 by H - 1 cells for figure pixels 1..W-1, 1..H-1.
struct Mask {
    int w = 0, h = 0;
    std::vector<char> on;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[y * w + x]; }
    int Count() const { return static_cast<int>(std::count(on.begin(), on.end(), 1)); }
};

Mask ScreenMask() {
    const PanelRec& p = Panels.Panel[GraphPanelNumber];
    const FrameView f = CurrentFrame();
    Mask m;
    m.w = p.Width - 1;
    m.h = p.Height - 1;
    for (int y = 1; y < p.Height; ++y)
        for (int x = 1; x < p.Width; ++x)
            m.on.push_back(f.pixels[(p.Outer.y1 + y) * f.width + p.Outer.x1 + x] != 0);
    return m;
}

// Pixels of an RGB picture of the figure (x0, y0 its top left corner, one
// figure unit a pixel) that differ from the background by more than a
// quarter of full strength.
Mask PictureMask(const std::vector<std::uint32_t>& px, int width, int x0, int y0, bool paper) {
    const PanelRec& p = Panels.Panel[GraphPanelNumber];
    Mask m;
    m.w = p.Width - 1;
    m.h = p.Height - 1;
    for (int y = 1; y < p.Height; ++y)
        for (int x = 1; x < p.Width; ++x) {
            const std::uint32_t v = px[static_cast<std::size_t>(y0 + y) * width + x0 + x];
            const int hi = std::max({v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF});
            const int lo = std::min({v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF});
            m.on.push_back(paper ? lo < 192 : hi > 64);
        }
    return m;
}

// The top left pixel of the figure's frame in a paper picture: the first
// row and the first column dark along most of the frame's length.
bool FrameCorner(const std::vector<std::uint32_t>& px, int w, int h, int length, int& x0, int& y0) {
    const auto dark = [&](int x, int y) {
        return (px[static_cast<std::size_t>(y) * w + x] & 0xFF) < 128;
    };
    x0 = y0 = -1;
    for (int y = 0; y < h && y0 < 0; ++y) {
        int n = 0;
        for (int x = 0; x < w; ++x) n += dark(x, y);
        if (n > length * 3 / 4) y0 = y;
    }
    for (int x = 0; x < w && x0 < 0 && y0 >= 0; ++x) {
        int n = 0;
        for (int y = y0; y < std::min(h, y0 + length); ++y) n += dark(x, y);
        if (n > length / 2) x0 = x;
    }
    return x0 >= 0 && y0 >= 0;
}

// The share of a's pixels with a pixel of b at most one pixel away.
double Within1(const Mask& a, const Mask& b) {
    int n = 0, near = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            if (!a.At(x, y)) continue;
            ++n;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) found = b.At(x + dx, y + dy);
            near += found;
        }
    return n == 0 ? 1.0 : static_cast<double>(near) / n;
}

struct FigureCase {
    const char* name;
    const char* keys; // from the start to the main menu with the figure drawn
    bool text;        // shows text: its glyphs differ from the screen font's (99 % within a pixel)
};

const FigureCase Cases[] = {
    {"circle", "N S K Esc G", false},
    {"ellipse", "N F K Esc G", false},
    {"parabola", "N F E \"1\" Enter K Esc G", false},
    {"hyperbola", "N T M K Esc G", false},
    {"line", "N S A \"0\" Enter C \"0\" Enter D \"1\" Enter F \"0\" Enter K Esc G", false},
    {"parallel lines", "N S C \"0\" Enter F \"-1\" Enter K Esc G", false},
    {"crossing lines", "N S C \"-1\" Enter F \"0\" Enter K Esc G", false},
    {"point", "N S F \"0\" Enter K Esc G", false},
    {"segment", "N T P X \"0\" Enter Y \"0\" Enter K Esc G", false},
    {"rays", "N T M P X \"5\" Enter Y \"0\" Enter K Esc G", false},
    {"extras", "N S A \"3\" Enter C \"4\" Enter F \"-48\" Enter K Esc G E F D S Esc", false},
    {"zoomed", "N F E \"1\" Enter K Esc Ctrl-W Z Enter G", false},
    {"zoomed hyperbola", "N T M K Esc Ctrl-W Z Right Right Right Enter G", false},
    {"off centre", "N S K Esc Ctrl-W Z Right Right Right Right Right Right Right Up Enter G",
     false},
    {"overlay text", "N S K Esc G Ctrl-O T \"label 1\" Enter W Esc", true},
};

// Runs keys and writes the figure in each format; the screen stays as the
// run left it.
void RunAndExport(const std::string& keys, const std::string& dir) {
    RunProgramOn(keys + " export:" + dir + "/f.svg export:" + dir + "/f.pdf export:" + dir +
                 "/f.png");
}

TEST(FigureFiles, SvgAndPdfShowWhatTheScreenShows) {
    const TempDir scratch;
    const std::string dir = scratch.Path().string();
    for (const FigureCase& c : Cases) {
        SCOPED_TRACE(c.name);
        RunAndExport(c.keys, dir);
        const PanelRec& p = Panels.Panel[GraphPanelNumber];
        const Mask screen = ScreenMask();
        ASSERT_GT(CountInGraphPanel(Curves.CurveList[1].Colour), 0); // the curve is on screen
        // The SVG at one pixel per figure unit.
        const std::string svgPng = dir + "/svg.png";
        const std::string rsvg = "rsvg-convert -w " + std::to_string(p.Width + 1) + " -h " +
                                 std::to_string(p.Height + 1) + " " + dir + "/f.svg -o " + svgPng;
        ASSERT_EQ(std::system(rsvg.c_str()), 0);
        int w = 0, h = 0;
        const std::vector<std::uint32_t> svg = ReadPngRgb(svgPng, w, h);
        ASSERT_EQ(w, p.Width + 1);
        const Mask drawn = PictureMask(svg, w, 0, 0, false);
        const double need = c.text ? 0.99 : 0.995;
        const double there = Within1(screen, drawn), back = Within1(drawn, screen);
        EXPECT_GE(there, need);
        EXPECT_GE(back, need);
        // The PDF, paper style, at the resolution that makes a figure unit
        // a pixel: the figure 160 mm wide, centred, 20 mm from the top.
        const double dpi = (p.Width + 1) / (DefaultFigureWidthMm / 25.4);
        const std::string pdftoppm = "pdftoppm -png -singlefile -r " + std::to_string(dpi) + " " +
                                     dir + "/f.pdf " + dir + "/pdf";
        ASSERT_EQ(std::system(pdftoppm.c_str()), 0);
        const std::vector<std::uint32_t> pdf = ReadPngRgb(dir + "/pdf.png", w, h);
        ASSERT_GT(w, p.Width);
        int x0 = 0, y0 = 0;
        ASSERT_TRUE(FrameCorner(pdf, w, h, p.Width, x0, y0));
        const Mask paper = PictureMask(pdf, w, x0, y0, true);
        const double pdfThere = Within1(screen, paper), pdfBack = Within1(paper, screen);
        EXPECT_GE(pdfThere, need);
        EXPECT_GE(pdfBack, need);
        std::printf("%-15s svg %.4f %.4f  pdf %.4f %.4f\n", c.name, there, back, pdfThere, pdfBack);
        if (c.text) {
            // The PDF's text is text: a reader extracts it.
            const std::string txt = dir + "/f.txt";
            ASSERT_EQ(std::system(("pdftotext " + dir + "/f.pdf " + txt).c_str()), 0);
            EXPECT_NE(Slurp(txt).find("label 1"), std::string::npos);
            // The SVG's glyph outlines carry their text as a text element.
            EXPECT_NE(Slurp(dir + "/f.svg").find(">label 1</text>"), std::string::npos);
        }
    }
}

// The path data of every <path> of an SVG whose tags nest properly (false
// for a document that does not parse).
bool SvgPaths(const std::string& svg, std::vector<std::string>& paths) {
    std::vector<std::string> open;
    std::size_t pos = 0;
    while ((pos = svg.find('<', pos)) != std::string::npos) {
        const std::size_t end = svg.find('>', pos);
        if (end == std::string::npos) return false;
        const std::string tag = svg.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
        const std::string name =
            tag.substr(tag[0] == '/', tag.find_first_of(" \t\n/", 1) - (tag[0] == '/'));
        if (tag[0] == '/') {
            if (open.empty() || open.back() != name) return false;
            open.pop_back();
            continue;
        }
        if (name == "path") {
            const std::size_t d = tag.find(" d=\"");
            if (d == std::string::npos) return false;
            paths.push_back(tag.substr(d + 4, tag.find('"', d + 4) - d - 4));
        }
        if (tag.back() != '/') open.push_back(name);
    }
    return open.empty();
}

// The cubic pieces of each subpath (M ... C ... C) of path data.
std::vector<int> PiecesPerRun(const std::string& d) {
    std::vector<int> runs;
    for (char ch : d) {
        if (ch == 'M') runs.push_back(0);
        if (ch == 'C' && !runs.empty()) ++runs.back();
    }
    return runs;
}

// The SVG parses, holds one clip (the window) and draws each curve with few
// exact pieces: a circle four, a parabola one, a hyperbola branch at most
// sixteen; the lines as single segments.
TEST(FigureFiles, SvgParsesWithFewPiecesPerCurve) {
    const TempDir scratch;
    const std::string dir = scratch.Path().string();
    struct Case {
        const char* keys;
        int runs; // subpaths with cubic pieces
        int most; // pieces of the longest
    } cases[] = {
        {"N S K Esc G", 1, 8}, // radius 2.9: at 300 dpi eight eighth-turns
        {"N F E \"1\" Enter K Esc G", 1, 1},
        {"N T M K Esc G", 2, 16},
        {"N T M K Esc Ctrl-W Z Right Right Right Enter G", 1, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        RunProgramOn(std::string(c.keys) + " export:" + dir + "/f.svg");
        const std::string svg = Slurp(dir + "/f.svg");
        std::vector<std::string> paths;
        ASSERT_TRUE(SvgPaths(svg, paths));
        EXPECT_NE(svg.find("<clipPath"), std::string::npos);
        int runs = 0, most = 0;
        for (const std::string& d : paths)
            for (int n : PiecesPerRun(d))
                if (n > 0) ++runs, most = std::max(most, n);
        EXPECT_EQ(runs, c.runs);
        EXPECT_LE(most, c.most);
        EXPECT_EQ(Figures.Last.Curves, 1);
    }
}

// The 300-dpi PNG says so in its pHYs chunk (11811 pixels a metre) and is
// 160 mm at that resolution wide.
TEST(FigureFiles, PngStatesItsResolution) {
    const TempDir scratch;
    const std::string dir = scratch.Path().string();
    RunProgramOn("N S K Esc G export:" + dir + "/f.png");
    const std::string png = Slurp(dir + "/f.png");
    const std::size_t at = png.find("pHYs");
    ASSERT_NE(at, std::string::npos);
    const auto u32 = [&](std::size_t i) {
        return (std::uint32_t{static_cast<unsigned char>(png[i])} << 24) |
               (std::uint32_t{static_cast<unsigned char>(png[i + 1])} << 16) |
               (std::uint32_t{static_cast<unsigned char>(png[i + 2])} << 8) |
               static_cast<unsigned char>(png[i + 3]);
    };
    EXPECT_EQ(u32(at + 4), 11811u);
    EXPECT_EQ(u32(at + 8), 11811u);
    EXPECT_EQ(png[at + 12], 1); // metres
    EXPECT_EQ(u32(16), static_cast<std::uint32_t>(std::lround(160 / 25.4 * 300)));
}

// The program run as a subprocess: its exit code and standard error.
int RunProgram(const std::string& dir, const std::string& keys, const std::string& options,
               std::string& err, const std::string& as = "") {
    { std::ofstream(dir + "/run.keys") << keys; }
    const std::string command = std::string("cd ") + dir + " && " + as + VERALI_PROGRAM +
                                " --headless --seed 1 --keys run.keys " + options +
                                " 2> err.txt > /dev/null";
    const int status = std::system(command.c_str());
    err = Slurp(dir + "/err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Bad targets: a directory in the file's place, a full disk, a FIFO no one
// reads, and an empty window. Each says why in one line, ends the run with
// exit code 1 and leaves no file and no temporary behind; a file already
// there keeps its contents.
TEST(FigureFiles, BadTargetsLeaveNothingHalfWritten) {
    const TempDir scratch;
    const std::string dir = scratch.Path().string();
    ASSERT_EQ(mkdir((dir + "/taken.svg").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((dir + "/pipe.svg").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/full", (dir + "/full.svg").c_str()), 0); // a full disk
    std::ofstream(dir + "/old.pdf") << "old";
    struct Case {
        const char* keys;
        const char* target;
        const char* why;
    } cases[] = {
        {"N S K Esc G Ctrl-End", "taken.svg", "cannot write a figure to"},
        {"N S K Esc G Ctrl-End", "full.svg", "No space left on device"},
        {"N S K Esc G Ctrl-End", "pipe.svg", ""},
        {"Ctrl-End", "old.pdf", "shows no curve, mark or text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::string err;
        // As for --snap: a target that cannot be a file stops the run before
        // it starts (2); one that fails when written ends it with 1.
        const int code = std::string(c.target) == "taken.svg" ? 2 : 1;
        EXPECT_EQ(RunProgram(dir, c.keys, std::string("--export ") + c.target, err), code) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
    }
    EXPECT_EQ(Slurp(dir + "/old.pdf"), "old");
    struct stat st;
    ASSERT_EQ(stat((dir + "/taken.svg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Nothing else in the directory: no temporary, no figure.
    const std::string listing = dir + "/ls.txt";
    ASSERT_EQ(std::system(("ls -A " + dir + " > " + listing).c_str()), 0);
    EXPECT_EQ(Slurp(listing),
              "err.txt\nfull.svg\nls.txt\nold.pdf\npipe.svg\nrun.keys\ntaken.svg\n");
}

} // namespace

// Shift-F12 writes the next free numbered set beside the screenshots and
// says so on the message line; the menu goes on as it was.
// In a directory of its own, the current one for the test.
class FigureFilesHere : public InTempDir {};

TEST_F(FigureFilesHere, ShiftF12WritesTheNextNumberedSet) {
    std::ofstream("verali-001.png") << "a screenshot"; // taken by F12: 001 is not free
    RunProgramOn("N S K Esc G Shift-F12");
    EXPECT_EQ(MessageLine(), "wrote verali-002.*");
    EXPECT_EQ(Trimmed(MenuRow(1)), "Main Menu");
    RunProgramOn("N S K Esc G Shift-F12 N");
    EXPECT_EQ(Trimmed(MenuRow(1)), "New Example"); // the key after it still works
    std::vector<std::string> paths;
    EXPECT_TRUE(SvgPaths(Slurp("verali-002.svg"), paths));
    EXPECT_TRUE(SvgPaths(Slurp("verali-003.svg"), paths));
    EXPECT_EQ(Slurp("verali-002.pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(Slurp("verali-003.png").substr(1, 3), "PNG");
    EXPECT_EQ(Slurp("verali-001.png"), "a screenshot");
}

// A directory the user may not write to, as an unprivileged user (a run as
// root drops to nobody for it): the reason, code 1, nothing in it.
TEST(FigureFiles, AProtectedDirectoryGetsNoFigure) {
    const TempDir scratch;
    const std::string dir = scratch.Path().string();
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    const std::string locked = dir + "/locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
    const std::string as =
        geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    std::string err;
    EXPECT_EQ(RunProgram(dir, "N S K Esc G Ctrl-End", "--export locked/f.pdf", err, as), 1) << err;
    EXPECT_NE(err.find("Permission denied"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(std::system(("test -z \"$(ls -A " + locked + ")\"").c_str()), 0);
}

// The paper options as a user gives them: a Letter page, a 4-inch figure
// with numbers at the major ticks, and a 150-dpi PNG of the same width.
TEST(FigureFiles, PaperOptionsShapeThePageAndTheNumbers) {
    const TempDir scratch;
    const std::string dir = scratch.Path().string();
    std::string err;
    ASSERT_EQ(RunProgram(dir, "N S K Esc G export:f.png Ctrl-End",
                         "--export f.pdf --export-paper letter --export-width 4in "
                         "--export-numbers --export-dpi 150",
                         err),
              0)
        << err;
    ASSERT_EQ(std::system(("pdfinfo " + dir + "/f.pdf > " + dir + "/info.txt").c_str()), 0);
    const std::string info = Slurp(dir + "/info.txt");
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
    ASSERT_EQ(std::system(("pdftotext " + dir + "/f.pdf " + dir + "/f.txt").c_str()), 0);
    const std::string numbers = Slurp(dir + "/f.txt");
    for (const char* n : {"-4", "-2", "2", "4"})
        EXPECT_NE(numbers.find(n), std::string::npos) << n << " in " << numbers;
    const std::string png = Slurp(dir + "/f.png");
    ASSERT_GT(png.size(), 24u);
    const auto u32 = [&](std::size_t i) {
        return (std::uint32_t{static_cast<unsigned char>(png[i])} << 24) |
               (std::uint32_t{static_cast<unsigned char>(png[i + 1])} << 16) |
               (std::uint32_t{static_cast<unsigned char>(png[i + 2])} << 8) |
               static_cast<unsigned char>(png[i + 3]);
    };
    EXPECT_EQ(u32(16), 600u); // 4 in at 150 dpi
}

// The README's worksheet recipe, run as a reader copies it (the built
// program as `verali` on the PATH; printing, its last step, left out): the
// SVG and the one-page PDF hold the ellipse, the label and the numbers.
TEST(FigureFiles, TheReadmeWorksheetRecipeMakesItsFigures) {
    const char* root = std::getenv("VERALI_SOURCE_DIR");
    const std::string readme = Slurp(std::string(root != nullptr ? root : ".") + "/README.md");
    std::istringstream in(readme);
    std::string recipe;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "<!-- figure recipe -->") {
            inside = true;
            continue;
        }
        if (!inside) continue;
        if (line.rfind("    ", 0) != 0) break;
        if (line.rfind("    lp ", 0) != 0) recipe += line.substr(4) + "\n";
    }
    ASSERT_NE(recipe.find("verali --headless"), std::string::npos) << readme.size();
    const TempDir scratch;
    const std::string dir = scratch.Path().string();
    ASSERT_EQ(mkdir((dir + "/bin").c_str(), 0755), 0);
    ASSERT_EQ(symlink(VERALI_PROGRAM, (dir + "/bin/verali").c_str()), 0);
    std::ofstream(dir + "/recipe.sh") << recipe;
    const std::string command = "cd '" + dir + "' && PATH='" + dir +
                                "/bin:'\"$PATH\" sh recipe.sh " + ">/dev/null 2>&1 </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << recipe;
    std::vector<std::string> paths;
    const std::string svg = Slurp(dir + "/ellipse.svg");
    ASSERT_TRUE(SvgPaths(svg, paths));
    EXPECT_NE(svg.find(">foci</text>"), std::string::npos);
    ASSERT_EQ(std::system(("pdftotext " + dir + "/ellipse.pdf " + dir + "/f.txt").c_str()), 0);
    const std::string text = Slurp(dir + "/f.txt");
    EXPECT_NE(text.find("foci"), std::string::npos) << text;
    EXPECT_NE(text.find("-4"), std::string::npos) << text;
    // The ellipse itself: a subpath of its four quarter pieces (eight at
    // 300 dpi), stroked in the curve's colour (glyphs are filled).
    EXPECT_TRUE(std::regex_search(
        svg, std::regex("style=\"fill:none;[^\"]*stroke:[^\"]*\" d=\"M [^\"]*( C [^\"]*){4}\"")));
}
