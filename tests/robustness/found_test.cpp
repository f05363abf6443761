// What the key storms and the fuzzers found, each kept as the user's keys
// (or the input) that showed it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/colour_roles.h"
#include "common/real_codec.h"
#include "curves/curve_list.h"
#include "curves/plotting.h"
#include "graphwin/world_window.h"
#include "platform/platform.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

// A plotting density of 10^12 samples per pixel column made drawing the start
// circle walk 10^14 points (hours); the drawers now stride such walks, on
// their lattice, and still draw the whole curve.
TEST(StormFindings, AHugePlottingDensityDrawsInBoundedWork) {
    for (const char* density : {"1000000000000", "100000"}) {
        RunProgramOn(std::string("Ctrl-D D \"") + density + "\" Enter Esc N S G");
        EXPECT_LE(Plot.PointsEvaluated, 8u << 22) << density;
        EXPECT_GT(CountInGraphPanel(ColourRoles.CurveColour), 100) << density;
    }
}

// Found by the key storm (att400:5, seed 1024, key 10410): the reflection of
// the parabola at a plotting density of 10^5 put 10^10 dots on a ray, an
// hour's drawing for one key. Its dots are now at least a quarter pixel
// apart; the reflection is still drawn.
TEST(StormFindings, TheReflectionAtAHugeDensityDrawsInBoundedWork) {
    const auto parabola = [] { KeepEquation(0, 0, 1, -4, 0, 0); }; // y^2 = 4x
    RunProgramOn("Ctrl-E", parabola);
    const int before = CountInGraphPanel(ColourRoles.TitleColour);
    for (const char* density : {"1", "100000"}) {
        const std::uint64_t start = DrawingOperations();
        RunProgramOn(std::string("Ctrl-D D \"") + density + "\" Enter Esc Ctrl-E E R", parabola);
        EXPECT_LE(DrawingOperations() - start, 20'000'000u) << density;
        EXPECT_GT(CountInGraphPanel(ColourRoles.TitleColour) +
                      CountInGraphPanel(ColourRoles.CurveColour),
                  before + 100)
            << density;
    }
}

class FileFindings : public InTempDir {};

// Found by fuzzing the saved curve file: a view that is not a number, or
// with a width or stretch not positive, or one whose height overflows, left a
// window nothing could be drawn in for the rest of the run. The current view
// now stays, and the curves are retrieved all the same.
TEST_F(FileFindings, ADamagedViewInACurveFileKeepsTheWindow) {
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    const Real huge = std::ldexp(1.0L, 16000);
    const struct {
        const char* what;
        Real x, y, halfWidth, stretch;
    } views[] = {{"NaN centre", nan, 0, 10, 1},
                 {"negative width", 0, 0, -10, 1},
                 {"zero stretch", 0, 0, 10, 0},
                 {"infinite width", 0, 0, huge * huge, 1},
                 {"overflowing height", 0, 0, huge, huge}};
    for (const auto& v : views) {
        std::string file;
        for (Real r : {12345.0L, 1.0L, v.x, v.y, v.halfWidth, v.stretch, 1.0L, 0.0L, 1.0L, 0.0L,
                       0.0L, -4.0L}) {
            const RealBytes b = EncodeReal10(r);
            file.append(b.begin(), b.end());
        }
        WriteFile("VIEW.SPX", file);
        RunProgramOn("Ctrl-R Enter");
        const GraphWindowRec& w = CurrentGraphWindow();
        EXPECT_EQ(w.HalfWidth, 5.0L) << v.what; // the default window
        EXPECT_EQ(w.ViewCentre.x, 0.0L) << v.what;
        EXPECT_EQ(Curves.CurveCount, 1) << v.what;
        EXPECT_GT(CountInGraphPanel(Curves.CurveList[1].Colour), 100) << v.what;
    }
}

} // namespace
