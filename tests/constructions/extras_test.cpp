// The Extras menu as a user drives it on a kept curve: the foci, vertices,
// directrices, symmetry axes and asymptotes drawn and labelled, the string
// tracing read from screenshots taken while it runs, and the reflection rays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/colour_roles.h"
#include "constructions/extras_menu.h"
#include "curves/curve_list.h"
#include "tests/constructions/extras_screen.h"
#include "tests/support/screen_reader.h"
#include "ui/number_entry.h"

namespace {

using namespace extras_test;

// x^2/16 + y^2/12 = 1: a = 4, b = sqrt 12, c = 2.
const Coefficients Ellipse{1.0L / 16, 0, 1.0L / 12, 0, 0, -1};
// x^2 - y^2/3 = 1: asymptotes y = +-sqrt 3 x.
const Coefficients Hyperbola{1, 0, -1.0L / 3, 0, 0, -1};
// y = x^2: focus (0, 0.25), directrix y = -0.25.
const Coefficients Parabola{1, 0, 0, 0, -1, 0};

std::string Shown(Real x) {
    // Minus zero compares equal to 0 and is replaced by plain 0, so no expected text reads -0.00.
    // Tiny negative values are not touched here; LabelRowsNear deals with those on the screen
    // side.
    return FormatReal(x == 0 ? 0 : x, 13, 11);
}

std::vector<std::string> LabelRows(int first, int last) {
    std::vector<std::string> rows;
    // Both first and last are included, so LabelRows(12, 17) gives six rows.
    for (int r = first; r <= last; ++r) rows.push_back(MenuRow(r));
    return rows;
}

// The label rows as shown, with a number after "= " that is within 1e-12 of
// the expected one read as that number: a coordinate turned into the world
// may come out as a tiny negative, which the display shows as -0.00...
std::vector<std::string> LabelRowsNear(int first, const std::vector<std::string>& expected) {
    std::vector<std::string> rows = LabelRows(first, first + static_cast<int>(expected.size()) - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto a = rows[i].find("= ");
        const auto b = expected[i].find("= ");
        // Only rows with the same text up to "= " are candidates. Any other row stays as read, so
        // the caller's comparison fails and prints what the screen really showed.
        if (a == std::string::npos || a != b || rows[i].compare(0, a, expected[i], 0, b) != 0)
            continue;
        // The labels show 11 decimals, so two different numbers are at least 1e-11 apart and still
        // fail. In effect only -0.00000000000 against 0.00000000000 is forgiven.
        if (std::fabs(std::stold(rows[i].substr(a + 2)) - std::stold(expected[i].substr(b + 2))) <
            1e-12L)
            rows[i] = expected[i];
    }
    return rows;
}

TEST(ExtrasTest, PanelOffersFiveExtrasForEachKind) {
    // Only the fifth item depends on the kind of curve; the first four are the same for all three,
    // and row 8 must be blank.
    const struct {
        const Coefficients* curve;
        const char* last;
    } cases[] = {{&Ellipse, " Trace with string"},
                 {&Hyperbola, "    Asymptotes"},
                 {&Parabola, "    Reflection"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        RunExtras("", [&c] { KeepEquation(*c.curve); });
        EXPECT_EQ(MenuTitle(), "Extras");
        EXPECT_EQ(LabelRows(3, 8),
                  (std::vector<std::string>{"       Foci", "     Vertices", "    Directrices",
                                            "     Symmetry", c.last, ""}));
    }
}

TEST(ExtrasTest, EllipseFociVerticesDirectricesAndAxes) {
    // A focus or vertex takes three label rows, a directrix or axis parallel to x or y only two.
    // Two items therefore fill rows 12 to 17 or leave the last two blank, which the empty strings
    // check.
    const struct {
        const char* key;
        std::vector<std::string> labels;
        std::vector<WorldPoint> marked;
        bool inCurveColour; // points in CurveColour, lines in the entry's colour
    } cases[] = {
        {"F",
         {"Focus:", " x = " + Shown(2), " y = " + Shown(0), "Focus:", " x = " + Shown(-2),
          " y = " + Shown(0)},
         {{2, 0}, {-2, 0}},
         true},
        {"V",
         {"Vertex:", " x = " + Shown(4), " y = " + Shown(0), "Vertex:", " x = " + Shown(-4),
          " y = " + Shown(0)},
         {{4, 0}, {-4, 0}},
         true},
        {"D",
         {"Directrix:", " x = " + Shown(8), "Directrix:", " x = " + Shown(-8), "", ""},
         {{8, 0}, {8, 3}, {8, -6}, {-8, 0}, {-8, 5}, {-8, -2}},
         false},
        {"S",
         {"Symmetry:", " y = " + Shown(0), "Symmetry:", " x = " + Shown(0), "", ""},
         {{-9, 0}, {3, 0}, {7, 0}, {0, 6}, {0, -1}, {0, -5}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        RunExtras(c.key, [] {
            KeepEquation(Ellipse);
            // The directrices are at x = +-a^2 / c = +-16 / 2 = +-8, so the window is widened to
            // run from -10 to 10 and take them in.
            WidenWindow(10);
        });
        EXPECT_EQ(LabelRowsNear(12, c.labels), c.labels);
        const int colour = c.inCurveColour ? ColourRoles.CurveColour : Curves.CurveList[1].Colour;
        // If the two colours were equal, the pixel checks below could not tell marked points from
        // lines drawn in the entry's colour.
        ASSERT_NE(ColourRoles.CurveColour, Curves.CurveList[1].Colour);
        for (const WorldPoint& p : c.marked)
            EXPECT_EQ(GraphPixelAt(p), colour) << p.x << ", " << p.y;
        // The box keeps its six rows, 12 to 17, even when the labels fill only four of them.
        EXPECT_TRUE(BoxBottomAt(17));
    }
}

TEST(ExtrasTest, HyperbolaAsymptotes) {
    RunExtras("A", [] { KeepEquation(Hyperbola); });
    // The label solves for x: y = +-sqrt 3 x becomes x -+ y / sqrt 3 = 0, so the number shown is 1
    // / sqrt 3, about 0.5773502692.
    const std::string slope = FormatReal(1 / std::sqrt(3.0L), 12, 10);
    EXPECT_EQ(LabelRows(12, 17),
              (std::vector<std::string>{"Asymptote:", " x - " + slope + "y", "   = " + Shown(0),
                                        "Asymptote:", " x + " + slope + "y", "   = " + Shown(0)}));
    const Real r3 = std::sqrt(3.0L);
    const int colour = Curves.CurveList[1].Colour;
    // Each asymptote is tested at one point on either side of the centre. The lines slope, so a
    // neighbouring pixel counts as a hit.
    for (const WorldPoint& p : {WorldPoint{1, r3}, WorldPoint{-1.5L, -1.5L * r3},
                                WorldPoint{-1, r3}, WorldPoint{1.5L, -1.5L * r3}})
        EXPECT_TRUE(ColourNear(p, colour)) << p.x << ", " << p.y;
}

TEST(ExtrasTest, ParabolaHasOneItemInAThreeRowBox) {
    const struct {
        const char* key;
        std::vector<std::string> labels;
        std::vector<WorldPoint> marked;
        bool inCurveColour;
    } cases[] = {
        {"F", {"Focus:", " x = " + Shown(0), " y = " + Shown(0.25L)}, {{0, 0.25L}}, true},
        {"V", {"Vertex:", " x = " + Shown(0), " y = " + Shown(0)}, {{0, 0}}, true},
        {"D", {"Directrix:", " y = " + Shown(-0.25L), ""}, {{-3, -0.25L}, {2, -0.25L}}, false},
        {"S", {"Symmetry:", " x = " + Shown(0), ""}, {{0, 3}, {0, -2}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        RunExtras(c.key, [] { KeepEquation(Parabola); });
        EXPECT_EQ(LabelRowsNear(12, c.labels), c.labels);
        // With a single focus, vertex, directrix or axis the box ends under row 14, and the rows a
        // second item would use must stay blank.
        EXPECT_EQ(LabelRows(15, 17), (std::vector<std::string>{"", "", ""}));
        EXPECT_TRUE(BoxBottomAt(14));
        EXPECT_FALSE(BoxBottomAt(17));
        const int colour = c.inCurveColour ? ColourRoles.CurveColour : Curves.CurveList[1].Colour;
        for (const WorldPoint& p : c.marked)
            EXPECT_EQ(GraphPixelAt(p), colour) << p.x << ", " << p.y;
    }
    // S draws the axis only: no line along the x axis in the entry's colour.
    RunExtras("S", [] { KeepEquation(Parabola); });
    EXPECT_NE(GraphPixelAt({2, 0}), Curves.CurveList[1].Colour);
}

TEST(ExtrasTest, MarksStayAndEachLabelReplacesTheLast) {
    // V comes after F in the same run: the label rows change from focus to vertex, while the
    // pixels of both marks remain in the graph window.
    RunExtras("F V", [] { KeepEquation(Ellipse); });
    EXPECT_EQ(MenuRow(12), "Vertex:");
    EXPECT_EQ(GraphPixelAt({2, 0}), ColourRoles.CurveColour);
    EXPECT_EQ(GraphPixelAt({4, 0}), ColourRoles.CurveColour);
}

TEST(ExtrasTest, MainMenuOpensNoExtrasForOtherKinds) {
    for (const CurveKind kind : {KindCircle, KindLine, KindCrossingLines, KindPoint, KindEmpty}) {
        SCOPED_TRACE(kind);
        const auto keep = [kind] {
            // The kind is set directly, without an analysis, because it is what should decide
            // whether E opens the menu.
            WorkingCurve.Kind = kind;
            KeepCurve();
        };
        // Esc gives the reference screen for the same kept entry. After E the whole screen must
        // match it pixel for pixel, so not even a message may appear.
        RunMainMenu("Esc", keep);
        const std::vector<std::uint8_t> before = ScreenPixels();
        RunMainMenu("E", keep);
        EXPECT_EQ(MenuTitle(), "Main Menu");
        EXPECT_EQ(ScreenPixels(), before);
    }
    // Called for such an entry all the same, the menu returns at once.
    bool returned = false;
    // The script is empty, so the menu has no key to leave on; returned is set only once
    // ExtrasMenu has come back by itself.
    ASSERT_TRUE(RunKeys("", [&returned] {
        StartProgram();
        KeepCurve();
        ExtrasMenu();
        returned = true;
    }));
    EXPECT_TRUE(returned);
}

TEST(ExtrasTest, EscGoesBackToTheMainMenu) {
    RunExtras("F Esc", [] { KeepEquation(Ellipse); });
    EXPECT_EQ(MenuTitle(), "Main Menu");
    EXPECT_EQ(MenuRow(16), " New Graph Delete");
    // The description of the curve must be back in row 3, where the Extras panel had its first
    // item.
    EXPECT_EQ(MenuRow(3), "Ellipse center:");
}

TEST(ExtrasTest, OtherKeysDoNothingAndCtrlEndDoesNotEnd) {
    RunExtras("", [] { KeepEquation(Ellipse); });
    const std::vector<std::uint8_t> idle = ScreenPixels();
    // A and R belong to the fifth item of a hyperbola and a parabola, so on an ellipse they must
    // be ignored like the other keys here. The screen is compared with that of a run without keys.
    RunExtras("A R X 5 Enter Alt-M Ctrl-End Ctrl-E Ctrl-W Up", [] { KeepEquation(Ellipse); });
    EXPECT_EQ(ScreenPixels(), idle);
    EXPECT_EQ(MenuTitle(), "Extras");
}

TEST(ExtrasTest, EscReturnsAndTheCurveListIsUntouched) {
    std::vector<unsigned char> before(sizeof Curves.CurveList);
    bool returned = false;
    // One script feeds both ExtrasMenu calls below: F V D S T are for the ellipse and R is for the
    // parabola.
    ASSERT_TRUE(RunKeys("F V D S T wait:200 Esc Esc R Esc", [&] {
        StartProgram();
        KeepEquation(Ellipse);
        KeepEquation(Parabola);
        // Keeping a curve makes it current, so the ellipse has to be selected again as entry 1
        // before the first call.
        Curves.CurrentEntry = 1;
        // The snapshot is taken after both curves are kept and before either menu runs, so any
        // later difference comes from the menus.
        std::memcpy(before.data(), Curves.CurveList, before.size());
        ExtrasMenu();
        Curves.CurrentEntry = 2;
        ExtrasMenu();
        returned = true;
    }));
    EXPECT_TRUE(returned);
    // Comparing raw bytes covers the whole array, including the slots that hold no kept curve.
    EXPECT_EQ(std::memcmp(before.data(), Curves.CurveList, before.size()), 0);
    EXPECT_EQ(Curves.CurveCount, 2);
}

} // namespace
