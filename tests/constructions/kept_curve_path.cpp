// See kept_curve_path.h.
#include "tests/constructions/kept_curve_path.h"

#include <gtest/gtest.h>

#include "curves/curve_list.h"
#include "tests/constructions/graph_probe.h"
#include "tests/support/program_run.h"
#include "ui/number_entry.h"

// Checks one case by running the program afresh three times with the same Prepare and Keys, adding
// nothing, then G, then Ctrl-A. The entry number and colour read after the first run serve the
// later ones, so a case must keep its curves the same way on each run.
void CheckKeptCurvePath(const KeptCurveCase& c) {
    SCOPED_TRACE(c.Name);
    RunProgramOn(c.Keys, c.Prepare);
    ASSERT_GE(Curves.CurveCount, 1);
    const int entry = Curves.CurveCount;
    EXPECT_EQ(Curves.CurrentEntry, entry);
    EXPECT_EQ(Trimmed(MenuRow(1)), "Main Menu");
    EXPECT_EQ(MenuRow(3), c.DescriptionRow3);
    const int colour = Curves.CurveList[entry].Colour;
    if (c.Drawn) {
        // Nothing of this colour may lie at Probe yet, so that the later match can be credited to
        // G.
        EXPECT_FALSE(DrawnNear(c.Probe, colour));
    }

    RunProgramOn(c.Keys + " G", c.Prepare);
    if (c.Drawn) {
        EXPECT_TRUE(DrawnNear(c.Probe, colour));
        EXPECT_EQ(MessageLine(), "");
    } else {
        EXPECT_EQ(MessageLine(), c.GraphMessage);
    }

    RunProgramOn(c.Keys + " Ctrl-A", c.Prepare);
    EXPECT_EQ(MenuRow(3), "2nd deg equation is");
    for (int i = 1; i <= 6; ++i) {
        Real coef = Curves.CurveList[entry].Coef[i];
        if (coef == 0) coef = 0; // a negative zero reads as 0
        EXPECT_EQ(MenuRow(8 + i),
                  std::string(" ") + "ABCDEF"[i - 1] + " = " + FormatReal(coef, 13, 11));
    }
    EXPECT_EQ(MessageLine(), "press any key");
}
