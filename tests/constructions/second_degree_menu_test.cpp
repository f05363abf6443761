// The second-degree equation menu driven from the main menu (N S) by key
// scripts: its panel, Mult and Quot, the factor N, Graph and Keep with the
// linked curve, and the messages of a full list, overflow and 0 = 0.
#include <gtest/gtest.h>

#include <string>

#include "common/colour_roles.h"
#include "curves/curve_list.h"
#include "tests/support/program_run.h"
#include "ui/line_editor.h"
#include "ui/number_entry.h"

namespace {

// The coefficient of letter A..F as the menu row shows it.
std::string ShownCoef(int i) {
    return MenuCells(6, 18, 8 + i);
}

void KeepCircleOfRadius2() {
    KeepEquation(1, 0, 1, 0, 0, -4);
}

TEST(SecondDegreeTest, PanelShowsTheCurrentEntrysEquation) {
    RunProgramOn("N S", [] { KeepEquation(1, 2, 3, 4, 5, 6); });
    EXPECT_EQ(Trimmed(MenuRow(1)), "2nd Degree Menu");
    EXPECT_EQ(MenuRow(3), "2nd deg equation is");
    EXPECT_EQ(MenuRow(9).substr(0, 4), " A =");
    EXPECT_EQ(MenuRow(14).substr(0, 4), " F =");
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(ShownCoef(i), Shown(i, 13, 11)) << i;
    EXPECT_EQ(MenuRow(16), " Graph Keep Rubout");
    EXPECT_EQ(MenuRow(18), "   Mult  Quot by");
    EXPECT_EQ(MenuCells(7, 17, 19), Shown(1, 11, 8));
}

TEST(SecondDegreeTest, QuotByTwoHalvesAndMultByMinusOneNegates) {
    const struct {
        const char* keys;
        Real factor;
    } cases[] = {
        {"N \"2\" Enter Q", 0.5L},
        {"N \"-1\" Enter M", -1},
        {"N \"2\" Enter Q N \"-1\" Enter M", -0.5L},
    };
    const Real start[7] = {0, 1, 0, 1, 0, 0, -4};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunProgramOn(std::string("N S ") + c.keys, KeepCircleOfRadius2);
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(WorkingCurve.Coef[i], start[i] * c.factor) << i;
            EXPECT_EQ(ShownCoef(i), Shown(start[i] == 0 ? 0 : start[i] * c.factor, 13, 11)) << i;
        }
    }
}

TEST(SecondDegreeTest, ScalingKeepsTheGraph) {
    // Linked to the kept circle: Graph draws it in its own colour either way.
    RunProgramOn("N S G", KeepCircleOfRadius2);
    const int colour = Curves.CurveList[1].Colour;
    const int plain = CountInGraphPanel(colour);
    EXPECT_GT(plain, 100);
    RunProgramOn("N S N \"2\" Enter Q N \"-1\" Enter M G", KeepCircleOfRadius2);
    EXPECT_EQ(CountInGraphPanel(colour), plain);
    // Unlinked by typing the same A: the working curve in CurveColour.
    RunProgramOn("N S N \"2\" Enter Q N \"-1\" Enter M A \"-0.5\" Enter G", KeepCircleOfRadius2);
    EXPECT_EQ(CountInGraphPanel(ColourRoles.CurveColour), plain);
}

// A multiple of the equation is the same curve at any factor: the start
// circle x2 + y2 = 8.41 divided twice by 1e9 (coefficients near 1e-18) or
// multiplied twice by it, then graphed, is still the circle of radius 2.9.
TEST(SecondDegreeTest, MultAndQuotByLargeFactorsKeepTheKind) {
    RunProgramOn("N S G");
    const int plain = CountInGraphPanel(ColourRoles.CurveColour);
    EXPECT_GT(plain, 100);
    for (const char* keys :
         {"N S N \"1000000000\" Enter Q Q G", "N S N \"1000000000\" Enter M M G"}) {
        SCOPED_TRACE(keys);
        RunProgramOn(keys);
        EXPECT_NE(MessageLine(), "Graph fills plane!");
        EXPECT_EQ(WorkingCurve.Kind, KindCircle);
        EXPECT_NEAR(static_cast<double>(WorkingCurve.SemiA), 2.9, 1e-15);
        EXPECT_EQ(CountInGraphPanel(ColourRoles.CurveColour), plain);
    }
}

TEST(SecondDegreeTest, GraphDrawsTheLinkedCurveUntilAFieldIsEdited) {
    const auto keepThree = [] {
        for (int r = 1; r <= 3; ++r) KeepEquation(1, 0, 1, 0, 0, -r);
    };
    RunProgramOn("N S G", keepThree);
    const int third = CountInGraphPanel(Curves.CurveList[3].Colour);
    EXPECT_GT(third, 100);
    EXPECT_EQ(CountInGraphPanel(Curves.CurveList[1].Colour), 0);
    RunProgramOn("N S B \"0\" Enter G", keepThree);
    EXPECT_EQ(CountInGraphPanel(Curves.CurveList[3].Colour), 0);
    EXPECT_EQ(CountInGraphPanel(ColourRoles.CurveColour), third);
}

// Keys picked from the keys lists in a construction menu act as those keys,
// and the menu is drawn again afterwards.
TEST(SecondDegreeTest, KeyPickedFromTheKeysListsActsAndTheMenuComesBack) {
    const struct {
        const char* keys;
        bool floating;
    } cases[] = {
        {"Ctrl-K Esc", false},    {"Alt-K Alt-F", true},      {"Ctrl-K Alt-F", true},
        {"Ctrl-K Ctrl-E", false}, {"Alt-K Alt-M Esc", false}, {"Ctrl-K Home Esc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunProgramOn(std::string("N S G ") + c.keys, KeepCircleOfRadius2);
        EXPECT_EQ(Trimmed(MenuRow(1)), "2nd Degree Menu");
        EXPECT_EQ(MenuRow(16), " Graph Keep Rubout");
        EXPECT_EQ(LineEditor.FloatFormat, c.floating);
        EXPECT_EQ(ShownCoef(6), Trimmed(FormatReal(-4, 13, 11)));
    }
    // Ctrl-E picked from the list clears the graph window.
    RunProgramOn("N S G Ctrl-K Ctrl-E", KeepCircleOfRadius2);
    EXPECT_EQ(CountInGraphPanel(Curves.CurveList[1].Colour), 0);
}

TEST(SecondDegreeTest, FactorZeroOrEmptyShowsOne) {
    for (const char* keys : {"N \"0\" Enter", "N Enter", "N \"0.00000000000000000001\" Enter"}) {
        SCOPED_TRACE(keys);
        RunProgramOn(std::string("N S ") + keys + " Q", KeepCircleOfRadius2);
        EXPECT_EQ(MenuCells(7, 17, 19), Shown(1, 11, 8));
        EXPECT_EQ(WorkingCurve.Coef[6], -4); // Quot by 1
    }
}

TEST(SecondDegreeTest, ScalingThatWouldOverflowChangesNothing) {
    const Real huge = 1e4930L;
    for (const char* keys : {"N \"0.0000000001\" Enter Q", "N \"10000000000\" Enter M"}) {
        SCOPED_TRACE(keys);
        RunProgramOn(std::string("N S ") + keys, [huge] { KeepEquation(1, 0, 1, 0, 0, -huge); });
        EXPECT_EQ(MessageLine(), "overflow");
        EXPECT_EQ(WorkingCurve.Coef[1], 1);
        EXPECT_EQ(WorkingCurve.Coef[6], -huge);
        EXPECT_EQ(ShownCoef(1), Shown(1, 13, 11));
    }
}

TEST(SecondDegreeTest, KeepLinksTheNewCurveAndAFullListKeepsTheLink) {
    RunProgramOn("N S A \"2\" Enter K", KeepCircleOfRadius2);
    EXPECT_EQ(Curves.CurveCount, 2);
    EXPECT_EQ(Curves.CurveList[2].Kind, KindEllipse);
    EXPECT_EQ(MessageLine(), "done");

    // Fifty circles of growing radius, the last one current. Mult keeps the
    // link, so after the refused Keep, Graph loads curve 50 back.
    const auto fill = [] {
        for (int r = 1; r <= MaxCurves; ++r) KeepEquation(1, 0, 1, 0, 0, -Real(r) * r / 100);
    };
    RunProgramOn("N S G", fill);
    const int colour = Curves.CurveList[MaxCurves].Colour;
    const int drawn = CountInGraphPanel(colour);
    RunProgramOn("N S N \"2\" Enter M K", fill);
    EXPECT_EQ(MessageLine(), "no more room");
    EXPECT_EQ(Curves.CurveCount, MaxCurves);
    EXPECT_EQ(WorkingCurve.Coef[6], -50);
    RunProgramOn("N S N \"2\" Enter M K G", fill);
    EXPECT_EQ(WorkingCurve.Coef[6], -25);
    EXPECT_EQ(CountInGraphPanel(colour), drawn);
}

TEST(SecondDegreeTest, AllSixZeroFillsThePlane) {
    RunProgramOn("N S A \"0\" Enter C \"0\" Enter F \"0\" Enter G", KeepCircleOfRadius2);
    EXPECT_EQ(MessageLine(), "Graph fills plane!");
    EXPECT_EQ(WorkingCurve.Kind, KindPlane);
}

TEST(SecondDegreeTest, EscReturnsWithTheTypedCoefficients) {
    RunProgramOn("N S B \"3\" Enter Esc");
    EXPECT_EQ(Trimmed(MenuRow(1)), "Main Menu");
    EXPECT_EQ(WorkingCurve.Coef[2], 3);
    EXPECT_EQ(Curves.CurveCount, 0);
}

} // namespace
