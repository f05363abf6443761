// The key storm in every display mode (key_storm.h). CI runs a short storm;
// the environment sets a longer one:
//   VERALI_STORM_KEYS  keys per mode (default 3000)
//   VERALI_STORM_SEED  the first mode's seed (default 1; mode i uses seed + i)
//   VERALI_STORM_MODES modes to run, e.g. "vga:2,cga:4" (default all)
// A failure names its seed and writes the keys since the program last started
// as a key script beside the test, to replay with the program itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/real_codec.h"
#include "platform/graph.h"
#include "tests/robustness/key_storm.h"
#include "tests/support/adapter_modes.h"
#include "tests/support/temp_dir.h"

namespace {

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::strtol(v, nullptr, 10) : fallback;
}

bool ModeWanted(const std::string& name) {
    const char* v = std::getenv("VERALI_STORM_MODES");
    if (v == nullptr || *v == '\0') return true;
    const std::string list = std::string(",") + v + ",";
    return list.find("," + name + ",") != std::string::npos;
}

std::string RealsFile(const std::vector<Real>& values) {
    std::string bytes;
    for (Real v : values) {
        const RealBytes b = EncodeReal10(v);
        bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    return bytes;
}

class KeyStorm : public InTempDir, public ::testing::WithParamInterface<ModeCase> {
  protected:
    KeyStorm() : outDir_(std::filesystem::current_path()) {}
    void SetUp() override {
        InTempDir::SetUp();
        // "?" shows the program's own help document.
        if (const char* source = std::getenv("VERALI_SOURCE_DIR")) setenv("KARDOC", source, 1);
        // Files for the browser and Retrieve data to find: a good curve file,
        // one of 48 curves, one cut short, one of junk, an empty one and a subdirectory.
        WriteFile("CURVES.SPX", RealsFile({12345, 3, 0, 0, 10, 1,   1, 0, 1,  0, 0, -4,
                                           1,     0, 4, 0, 0,  -16, 1, 0, -1, 0, 0, -1}));
        std::vector<Real> full = {12345, 48, 1, -1, 8, 1};
        for (int i = 0; i < 48; ++i)
            for (Real c : {1.0L, 0.0L, 1.0L + i % 3, 0.0L, 0.0L, -1.0L - i}) full.push_back(c);
        WriteFile("FULL.SPX", RealsFile(full));
        WriteFile("SHORT.SPX", RealsFile({12345, 5, 1, 2}));
        std::string junk;
        for (int i = 0; i < 400; ++i) junk.push_back(static_cast<char>(i * 37 + 11));
        WriteFile("JUNK.SPX", junk);
        WriteFile("EMPTY.SPX", "");
        std::filesystem::create_directory("SUB");
        WriteFile("SUB/MORE.SPX", RealsFile({12345, 1, 0, 0, 5, 1, 0, 0, 0, 1, 0, 0}));
    }
    std::filesystem::path outDir_;
};

TEST_P(KeyStorm, HoldsTheProgramsInvariants) {
    const ModeCase m = GetParam();
    const std::string name = ModeName(m.Driver, m.Mode);
    if (!ModeWanted(name)) GTEST_SKIP() << name << " not in VERALI_STORM_MODES";
    long index = 0;
    while (AllModes[index].Driver != m.Driver || AllModes[index].Mode != m.Mode) ++index;
    const StormRun run{m.Driver, m.Mode,
                       static_cast<std::uint64_t>(EnvNumber("VERALI_STORM_SEED", 1) + index),
                       EnvNumber("VERALI_STORM_KEYS", 3000)};
    const StormFigures f = RunKeyStorm(run);
    std::printf(
        "storm %s seed %llu: %ld keys, %ld program ends, %ld menu waits, %d curves at most, "
        "at most %llu drawing operations for one key\n",
        name.c_str(), static_cast<unsigned long long>(run.Seed), f.Keys, f.Ends, f.MenuWaits,
        f.MostCurves, static_cast<unsigned long long>(f.MaxDrawing));
    if (!f.Failure.empty()) {
        const std::string file = "key-storm-" + name.substr(0, name.find(':')) + "-" +
                                 std::to_string(m.Mode) + "-seed" + std::to_string(run.Seed) +
                                 ".keys";
        const std::filesystem::path path = outDir_ / file;
        std::ofstream(path) << "# key storm " << name << " seed " << run.Seed << ": " << f.Failure
                            << "\n# replay in a scratch directory: verali --headless"
                            << " --adapter " << name << " --seed 1 --keys " << file << "\n"
                            << f.Script << "\n";
        ADD_FAILURE() << name << " seed " << run.Seed << " after " << f.Keys
                      << " keys: " << f.Failure << "\n  keys since the last start: " << path;
    }
    EXPECT_EQ(f.Keys, run.Keys);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, KeyStorm, ::testing::ValuesIn(AllModes),
                         [](const ::testing::TestParamInfo<ModeCase>& p) {
                             std::string n = ModeName(p.param.Driver, p.param.Mode);
                             n[n.find(':')] = '_';
                             return n;
                         });

} // namespace
