// The built program run headless as a script user runs it: with --transcript
// it writes what the screen says (menus, and the curves drawn); without it,
// the screen's text is not kept, and the pictures are the same either way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class TranscriptRun : public InTempDir {};

TEST_F(TranscriptRun, ATranscriptSaysTheMenusAndCurvesAndChangesNoPixel) {
    std::ofstream("keys.txt") << "N snap:menu.png C G\n";
    const std::string program = VERALI_PROGRAM;
    const std::string common = program + " --headless --seed 1 --keys keys.txt";
    ASSERT_EQ(std::system((common + " --transcript said.txt --snap with.png").c_str()), 0);
    const std::string said = FileText("said.txt");
    EXPECT_NE(said.find("New Example"), std::string::npos) << said;
    EXPECT_NE(said.find("Circle drawn"), std::string::npos) << said;
    const std::string menuWith = FileText("menu.png");
    ASSERT_EQ(std::system((common + " --snap without.png").c_str()), 0);
    EXPECT_EQ(FileText("menu.png"), menuWith);
    EXPECT_EQ(FileText("without.png"), FileText("with.png"));
    EXPECT_FALSE(FileText("with.png").empty());
}

} // namespace
