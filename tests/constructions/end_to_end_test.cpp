// The whole path from keys to a drawn, described curve: a curve of every
// kind the equation, focus-directrix and focus-focus menus build is kept
// there, drawn by G in the main menu, described in the description panel,
// and its equation shown by Ctrl-A; in several adapter modes.
#include <gtest/gtest.h>

#include <string>

#include "curves/curve_list.h"
#include "platform/graph.h"
#include "tests/support/program_run.h"

namespace {

struct KeptCase {
    const char* name;
    const char* keys; // from the New Example menu to just before K
    CurveKind kind;
    const char* described; // first row of the description panel
    const char* message;   // what G in the main menu posts, or "" when it draws
};

const KeptCase Cases[] = {
    {"circle", "S", KindCircle, "Circle center:", ""},
    {"ellipse", "F", KindEllipse, "Ellipse center:", ""},
    {"parabola", "F E \"1\" Enter", KindParabola, "Parabola focus:", ""},
    {"hyperbola", "T M", KindHyperbola, "Hyperbola center:", ""},
    {"line", "S A \"0\" Enter C \"0\" Enter D \"1\" Enter F \"0\" Enter", KindLine,
     "A single line:", ""},
    {"parallel lines", "S C \"0\" Enter F \"-1\" Enter", KindParallelLines, "First line:", ""},
    {"crossing lines", "S C \"-1\" Enter F \"0\" Enter", KindCrossingLines, "First line:", ""},
    {"single point", "S F \"0\" Enter", KindPoint, "One-point graph:", ""},
    {"empty graph", "S F \"1\" Enter", KindEmpty, "Graph is empty.", "nothing to show"},
    {"whole plane", "S A \"0\" Enter C \"0\" Enter F \"0\" Enter", KindPlane, "Graph fills plane.",
     "Graph fills plane!"},
    {"segment", "T P X \"0\" Enter Y \"0\" Enter", KindEllipse, "Ellipse center:", ""},
    {"rays", "T M P X \"5\" Enter Y \"0\" Enter", KindHyperbola, "Hyperbola center:", ""},
};

std::string Number(Real x) {
    return Shown(x == 0 ? 0 : x, 13, 11); // the panels show -0 as 0
}

void CheckKeptCurveEndToEnd(const KeptCase& c) {
    const std::string kept = std::string("N ") + c.keys + " K";
    RunProgramOn(kept);
    EXPECT_EQ(MessageLine(), "done");
    ASSERT_EQ(Curves.CurveCount, 1);
    EXPECT_EQ(Curves.CurveList[1].Kind, c.kind);

    RunProgramOn(kept + " Esc G");
    EXPECT_EQ(Trimmed(MenuRow(1)), "Main Menu");
    EXPECT_EQ(Trimmed(MenuRow(3)), c.described);
    EXPECT_EQ(MessageLine(), c.message);
    const int drawn = CountInGraphPanel(Curves.CurveList[1].Colour);
    if (*c.message == 0) {
        EXPECT_GT(drawn, 0);
    }

    RunProgramOn(kept + " Esc G Ctrl-A");
    EXPECT_EQ(Trimmed(MenuRow(3)), "2nd deg equation is");
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(MenuCells(6, 18, 8 + i), Number(Curves.CurveList[1].Coef[i])) << i;
    EXPECT_EQ(MessageLine(), "press any key");
}

TEST(EndToEndTest, KeptCurveOfEveryKindIsDrawnDescribedAndItsEquationShown) {
    for (const KeptCase& c : Cases) {
        SCOPED_TRACE(c.name);
        CheckKeptCurveEndToEnd(c);
    }
}

TEST(EndToEndTest, SegmentsEquationIsTheLineOfItsFoci) {
    // Foci (3, 1) and (3, 5): the segment on the line x = 3, centre (3, 3).
    RunProgramOn("N T 1 X \"3\" Enter Y \"1\" Enter 2 X \"3\" Enter Y \"5\" Enter P X \"3\" Enter "
                 "Y \"3\" Enter K Esc G");
    const CurveSlot& s = Curves.CurveList[1];
    ASSERT_EQ(s.Kind, KindEllipse);
    EXPECT_EQ(s.SemiB, 0);
    EXPECT_EQ(MenuCells(1, 19, 4), "x = " + Number(3));
    EXPECT_EQ(MenuCells(1, 19, 5), "y = " + Number(3));
    // -x + 3 = 0 up to its sign: every point of the segment satisfies it.
    EXPECT_EQ(s.Coef[1], 0);
    EXPECT_EQ(s.Coef[2], 0);
    EXPECT_EQ(s.Coef[3], 0);
    EXPECT_EQ(s.Coef[5], 0);
    EXPECT_EQ(s.Coef[6], -3 * s.Coef[4]);
    EXPECT_NE(s.Coef[4], 0);
}

TEST(EndToEndTest, ConstructionMenusInOtherAdapterModes) {
    const struct {
        const char* name;
        int driver;
        int mode;
    } modes[] = {{"CGA 640x200", CGA, 4},
                 {"EGA 640x350", EGA, 1},
                 {"Hercules", HercMono, 0},
                 {"IBM 8514", IBM8514, 1}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        RunProgramInMode(m.driver, m.mode, "N T");
        EXPECT_EQ(Trimmed(MenuRow(1)), "Focus-Focus");
        EXPECT_EQ(MenuRow(17), "  Mode: ellipse");
        EXPECT_EQ(MenuRow(19), " Graph Keep Rubout");
        RunProgramInMode(m.driver, m.mode, "N F K Esc G");
        EXPECT_EQ(Curves.CurveList[1].Kind, KindEllipse);
        EXPECT_GT(CountInGraphPanel(Curves.CurveList[1].Colour), 0);
        RunProgramInMode(m.driver, m.mode, "N S");
        EXPECT_EQ(MenuRow(16), " Graph Keep Rubout");
        EXPECT_EQ(MenuRow(19).substr(0, 6), "  N = ");
    }
}

} // namespace
