// The driver of the screen cases (screen_cases.h): each case is one test,
// run in all 29 adapter modes; a failure names the case and the mode.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/screens/screen_cases.h"
#include "tests/support/adapter_modes.h"
#include "tests/support/program_run.h"

// A case shows as its name in the test listing.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

namespace {

class Screen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Screen, Shows) {
    const ScreenCase& c = GetParam();
    for (const ModeCase& m : AllModes) {
        SCOPED_TRACE(::testing::Message()
                     << "driver " << m.Driver << " mode " << m.Mode << ", keys " << c.keys);
        RunProgramInMode(m.Driver, m.Mode, c.keys);
        if (c.title != nullptr) {
            EXPECT_EQ(MenuTitle(), c.title);
        }
        for (const auto& [row, text] : c.rows) EXPECT_EQ(MenuRow(row), text) << "row " << row;
        if (c.message != nullptr) {
            EXPECT_EQ(MessageLine(), c.message);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Screen, ::testing::ValuesIn(ScreenCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& p) {
                             return std::string(p.param.name);
                         });

} // namespace
