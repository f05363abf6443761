// Rounding leftovers of the analysis and of turned frames (a cosine of 90
// degrees, a sine of 180) as the user meets them in the panels: a value that
// shows as zero at the panel's precision is written without a sign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "ui/panels.h"

namespace {

struct Case {
    const char* what;
    Real a, b, c, d, e, f; // the kept curve
    const char* keys;
    std::vector<std::pair<int, const char*>> rows; // menu rows as shown
};

TEST(ZeroSign, LeftoversShowAsZeroWithoutASign) {
    const Case cases[] = {
        {"a parabola's focus", 1, 0, 0, 0, -1, 0, "", {{4, " x = 0.00000000000"}}},
        {"the focus-directrix fields of a standing ellipse",
         4,
         0,
         1,
         0,
         0,
         -16,
         "N F",
         {{4, "X = 0.0000000000000"}, {11, "  A =  0.00000000"}}},
        {"the same parabola there", 1, 0, 0, 0, -1, 0, "N F", {{4, "X = 0.0000000000000"}}},
        {"the two-foci fields", 4, 0, 1, 0, 0, -16, "N T", {{4, "  x =  0.00000000"}}},
        {"a focus in the Extras", 4, 0, 1, 0, 0, -16, "E F", {{13, " x = 0.00000000000"}}},
        {"a vertex in the Extras", -1, 0, 1, 0, 0, -1, "E V", {{13, " x = 0.00000000000"}}},
        {"a turned parabola kept",
         0,
         0,
         1,
         -1,
         0,
         0,
         R"(N R A "180" Enter K Esc Esc)",
         {{5, " y = 0.00000000000"}}},
        {"a slanted parabola's vertex",
         1,
         -2,
         1,
         -1,
         -1,
         0,
         "",
         {{8, " y = 0.00000000000"}, {10, " x + y"}}},
        {"B of a turned hyperbola",
         0,
         1,
         0,
         0,
         0,
         -1,
         R"(N R A "45" Enter K Esc Esc Ctrl-A)",
         {{10, " B = 0.00000000000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunProgramOn(c.keys, [&] { KeepEquation(c.a, c.b, c.c, c.d, c.e, c.f); });
        for (const auto& [row, text] : c.rows) EXPECT_EQ(MenuRow(row), text) << "row " << row;
        for (int r = 1; r <= Panels.Panel[MenuPanelNumber].Rows; ++r) {
            const std::string row = MenuRow(r);
            EXPECT_EQ(row.find("-0.0"), std::string::npos) << "row " << r << ": " << row;
            EXPECT_EQ(row.find("- 0.0"), std::string::npos) << "row " << r << ": " << row;
        }
    }
}

} // namespace
