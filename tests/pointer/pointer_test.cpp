// The pointer, as a person uses it: key scripts with click:X,Y at the pixel
// where the screen shows a word (found by reading the screen back) or a
// point of the graph window, against the same scripts with the keys the
// clicks stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/real_codec.h"
#include "constructions/five_point_menu.h"
#include "curves/curve_list.h"
#include "graphwin/world_window.h"
#include "tests/support/frame_pixels.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "ui/graphics_startup.h"
#include "ui/panels.h"

namespace {

// A curve file of two circles, as the program saves one.
void WriteCurveFile(const std::string& name) {
    const std::vector<Real> numbers{12345, 2, 0, 0, 5, 1, 1, 0, 1, 0, 0, -4, 1, 0, 1, 0, 0, -9};
    std::ofstream out(name, std::ios::binary);
    for (Real r : numbers) {
        const RealBytes b = EncodeReal10(r);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
}

std::vector<std::uint8_t> ScreenAfter(int driver, int mode, const std::string& script) {
    RunProgramInMode(driver, mode, script);
    return ScreenPixels();
}

std::string Click(int x, int y) {
    return " click:" + std::to_string(x) + "," + std::to_string(y) + " ";
}

class PointerTest : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        WriteCurveFile("A.SPX");
        WriteCurveFile("B.SPX");
    }
};

// A click on a word whose hot letter is shown, in several modes and sizes of
// screen, against the key it stands for; and the key matters (the screen
// without it differs).
TEST_F(PointerTest, AClickOnAShownHotKeyIsThatKey) {
    const struct Case {
        const char* name;
        int driver, mode;
        const char* before; // keys up to the screen clicked on
        int panel;
        const char* text; // clicked on its first character, plus offset cells
        int offset;
        const char* key; // what the click stands for
        const char* after;
    } cases[] = {
        {"main menu New", VGA, 2, "", 3, "New", 2, "N", ""},
        {"main menu New, 320 pixels", CGA, 0, "", 3, "New", 0, "N", ""},
        {"main menu Delete, 8514", IBM8514, 0, "Ctrl-R Enter", 3, "Delete", 3, "D", ""},
        {"main menu Extras, Hercules", HercMono, 0, "", 3, "Extras", 4, "E", ""},
        {"new example: the word after the hot digit", EGA, 1, "N", 3, "points", 2, "5", ""},
        {"construction menu Graph", VGA, 2, "N C", 3, "Graph", 1, "G", ""},
        {"construction menu Keep", MCGA, 4, "N T", 3, "Keep", 0, "K", ""},
        {"keys list: a Ctrl key", VGA, 2, "Ctrl-K", 3, "Density", 0, "Ctrl-D", ""},
        {"keys list: another Ctrl key", EGA, 1, "Ctrl-K", 3, "Windows", 1, "Ctrl-W", ""},
        {"main menu hint: Alt-Keys", VGA, 2, "", 3, "Alt-Keys", 0, "Alt-K", ""},
        {"a question's Y", VGA, 2, "Ctrl-R Right Enter Ctrl-S Enter", 2, "Y/N", 0, "Y", ""},
        {"a question's N", ATT400, 5, "Ctrl-R Right Enter Ctrl-S Enter", 2, "Y/N", 2, "N", ""},
        {"the browser's Dir", VGA, 2, "Ctrl-R", 2, "Dir:", 1, "D", ""},
        // An entry is not a hot key: a click selects it, a second chooses it.
        {"a browser entry", VGA, 2, "Ctrl-R", 2, "B", 0, "Right", ""},
        {"the selected browser entry", EGA, 1, "Ctrl-R Right", 2, "B", 0, "Enter", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunProgramInMode(c.driver, c.mode, c.before);
        int x = 0, y = 0;
        ASSERT_TRUE(FindOnScreen(c.panel, c.text, x, y)) << "not shown: " << c.text;
        x += c.offset * Graphics.CellWidth;
        const std::string tail = std::string(" ") + c.after;
        const auto byKey =
            ScreenAfter(c.driver, c.mode, std::string(c.before) + " " + c.key + tail);
        const auto byClick = ScreenAfter(c.driver, c.mode, c.before + Click(x, y) + tail);
        const auto neither = ScreenAfter(c.driver, c.mode, std::string(c.before) + tail);
        EXPECT_TRUE(byClick == byKey) << "click at " << x << "," << y;
        EXPECT_FALSE(neither == byKey);
    }
}

// Where nothing is shown to click, a click does nothing: the menu's blank
// rows, the borders, a plain word without a hot letter, a number field, and
// off the screen.
TEST_F(PointerTest, AClickOnNothingDoesNothing) {
    RunProgramOn("");
    const auto untouched = ScreenPixels();
    int x = 0, y = 0;
    ASSERT_TRUE(FindOnScreen(3, "Main Menu", x, y)); // a title: no hot letter
    const std::string clicks = Click(x + 16, y) + Click(40, 300) + Click(0, 0) + Click(639, 479) +
                               Click(700, 20) + Click(20, 5000) + Click(400, 240);
    EXPECT_TRUE(ScreenAfter(VGA, 2, clicks) == untouched);
    // In the five-point menu's number column and title.
    RunProgramOn("N 5");
    const auto menu = ScreenPixels();
    ASSERT_TRUE(FindOnScreen(3, "0.000", x, y));
    EXPECT_TRUE(ScreenAfter(VGA, 2, "N 5" + Click(x, y) + Click(60, 4)) == menu);
}

// The pixel of world point p in the graph panel.
void PixelOf(const WorldPoint& p, int& x, int& y) {
    const PixelMap m = CurrentPixelMap();
    x = Panels.Panel[Panels.CurrentWindow].Outer.x1 + m.X(p.x);
    y = Panels.Panel[Panels.CurrentWindow].Outer.y1 + m.Y(p.y);
}

// The world point i cursor steps right and j up from the window's centre.
WorldPoint Steps(int i, int j) {
    const GraphWindowRec& w = CurrentGraphWindow();
    const Real s = w.CursorStep * Graph.PlotStep * Graph.PlotDensity;
    return {w.ViewCentre.x + i * s, w.ViewCentre.y + j * s};
}

std::string Repeat(const std::string& key, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += key + " ";
    return out;
}

// In the graph window a click moves the cursor there by whole cursor steps:
// the screen is the one the cursor keys make.
TEST_F(PointerTest, AClickInTheGraphWindowMovesTheCursorAsItsKeysWould) {
    for (const auto& [driver, mode] : {std::pair{VGA, 2}, std::pair{EGA, 1}, std::pair{CGA, 4}}) {
        SCOPED_TRACE(driver * 10 + mode);
        RunProgramInMode(driver, mode, "Ctrl-X");
        int x = 0, y = 0, x2 = 0, y2 = 0;
        PixelOf(Steps(3, 2), x, y);
        PixelOf(Steps(-4, -1), x2, y2);
        // Near the point is enough: the cursor keeps to its steps.
        EXPECT_TRUE(ScreenAfter(driver, mode, "Ctrl-X" + Click(x + 2, y - 1)) ==
                    ScreenAfter(driver, mode, "Ctrl-X " + Repeat("Right", 3) + Repeat("Up", 2)));
        // Zoom Window by two clicks: the first marks a corner, the second is
        // the opposite one and accepts.
        EXPECT_TRUE(ScreenAfter(driver, mode, "Ctrl-W F" + Click(x, y) + Click(x2, y2)) ==
                    ScreenAfter(driver, mode,
                                "Ctrl-W F " + Repeat("Right", 3) + Repeat("Up", 2) + "M " +
                                    Repeat("Left", 7) + Repeat("Down", 3) + "Enter"));
    }
}

// Five clicks enter five points, one after the other; the curve through them
// is the one typed coordinates give.
TEST_F(PointerTest, FiveClicksEnterFivePoints) {
    RunProgramOn("N 5");
    const WorldPoint points[5] = {Steps(3, 0), Steps(0, 2), Steps(-3, 0), Steps(0, -2),
                                  Steps(2, 1)};
    std::string clicks = "N 5", typed = "N 5";
    for (int i = 0; i < 5; ++i) {
        int x = 0, y = 0;
        PixelOf(points[i], x, y);
        clicks += Click(x, y);
        char coordinates[128];
        std::snprintf(coordinates, sizeof coordinates, "%d X \"%.21Lg\" Enter Y \"%.21Lg\" Enter ",
                      i + 1, points[i].x, points[i].y);
        typed += std::string(" ") + coordinates;
    }
    const auto byClicks = ScreenAfter(VGA, 2, clicks + " G");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(WorkingCurve.FivePoints[i + 1].x, points[i].x) << i;
        EXPECT_EQ(WorkingCurve.FivePoints[i + 1].y, points[i].y) << i;
    }
    // Typing selects the points by their digits; the clicks leave point 1
    // selected again after the fifth.
    EXPECT_TRUE(ScreenAfter(VGA, 2, typed + "1 G") == byClicks);
}

} // namespace
