// What the key storms and the fuzzers found, each kept as the user's keys
// (or the input) that showed it.
#include <gtest/gtest.h>

#include "common/colour_roles.h"
#include "curves/curve_list.h"
#include "curves/plotting.h"
#include "tests/constructions/program_run.h"

namespace {

// A plotting density of 10^12 samples per pixel column made drawing the start
// circle walk 10^14 points (hours); the drawers now stride such walks, on
// their lattice, and still draw the whole curve.
TEST(StormFindings, AHugePlottingDensityDrawsInBoundedWork) {
    for (const char* density : {"1000000000000", "100000"}) {
        RunProgramOn(std::string("Ctrl-D D \"") + density + "\" Enter Esc N S G");
        EXPECT_LE(Plot.PointsEvaluated, 8u << 21) << density;
        EXPECT_GT(CountInGraphPanel(ColourRoles.CurveColour), 100) << density;
    }
}

} // namespace
