// The figure recipes of the README and the manual page, run as a reader
// copies them: the README's block after its "recipe" mark, the manual's
// EXAMPLE as man shows it. Each runs in a scratch directory with the built
// program as `verali` on the PATH, and the picture it names must hold the
// curve: many lit pixels in the graph area, in each of its four quarters,
// other than the axes' colour.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Source(const std::string& relative) {
    const char* root = std::getenv("VERALI_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/" + relative;
}

std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
    return out;
}

// The indented block that follows the README's "<!-- recipe: ... -->" line.
std::string ReadmeRecipe(const std::string& readme) {
    std::string recipe;
    bool in = false;
    for (const std::string& line : Lines(readme)) {
        if (line.rfind("<!-- recipe:", 0) == 0) {
            in = true;
            continue;
        }
        if (!in) continue;
        if (line.rfind("    ", 0) != 0) break;
        recipe += line.substr(4) + "\n";
    }
    return recipe;
}

// The lines of the manual's EXAMPLE indented beyond its text, as man shows
// them, less the indentation of the first.
std::string ManualRecipe() {
    const std::string shown =
        CommandOutput("MANWIDTH=200 man -l '" + Source("docs/verali.1") + "' 2>/dev/null");
    std::string recipe;
    bool in = false;
    std::size_t indent = 0;
    for (const std::string& line : Lines(shown)) {
        if (line == "EXAMPLE") {
            in = true;
            continue;
        }
        if (!in) continue;
        if (!line.empty() && line[0] != ' ') break; // the next section or the footer
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || first <= 7) {
            if (!recipe.empty()) break;
            continue;
        }
        if (recipe.empty()) indent = first;
        recipe += line.substr(indent) + "\n";
    }
    return recipe;
}

// The picture after the recipe's --snap.
std::string SnapName(const std::string& recipe) {
    const std::size_t at = recipe.find("--snap ");
    if (at == std::string::npos) return "";
    const std::size_t from = at + 7;
    return recipe.substr(from, recipe.find_first_of(" \n", from) - from);
}

class RecipesTest : public InTempDir {};

TEST_F(RecipesTest, TheReadmeAndManualFiguresShowTheCurve) {
    const struct {
        const char* where;
        std::string recipe;
    } cases[] = {{"README", ReadmeRecipe(ReadFile(Source("README.md")))},
                 {"manual page", ManualRecipe()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        SCOPED_TRACE(c.recipe);
        ASSERT_NE(c.recipe.find("verali"), std::string::npos);
        const std::string snap = SnapName(c.recipe);
        ASSERT_FALSE(snap.empty());

        const fs::path dir = fs::current_path() / "recipe";
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
        fs::create_symlink(VERALI_PROGRAM, dir / "bin" / "verali");
        std::ofstream(dir / "recipe.sh") << c.recipe;
        const std::string command = "cd '" + dir.string() + "' && PATH='" + (dir / "bin").string() +
                                    ":'\"$PATH\" sh recipe.sh >/dev/null 2>&1 </dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        int w = 0, h = 0;
        const std::vector<std::uint32_t> rgb = ReadPngRgb((dir / snap).string(), w, h);
        fs::remove_all(dir);
        ASSERT_EQ(w, 640);
        ASSERT_EQ(h, 480);
        // The graph area of the 640 x 480 screen, its axes drawn in yellow.
        constexpr int L = 178, T = 8, R = 633, B = 471;
        constexpr std::uint32_t Axes = 0xFFFF55;
        int lit = 0, quarters[4] = {};
        for (int y = T; y <= B; ++y)
            for (int x = L; x <= R; ++x) {
                const std::uint32_t p = rgb[static_cast<std::size_t>(y) * w + x];
                if (p == 0 || p == Axes) continue;
                ++lit;
                ++quarters[(x > (L + R) / 2 ? 1 : 0) + (y > (T + B) / 2 ? 2 : 0)];
            }
        EXPECT_GT(lit, 800); // the ellipse is about 1100 pixels round
        for (int q : quarters) EXPECT_GT(q, 150);
    }
}

} // namespace
