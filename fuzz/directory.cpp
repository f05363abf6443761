// Fuzz target: the directory listing and its browser. The input's lines but
// the last name the entries of a fresh directory (a line's first byte odd
// makes a subdirectory, even a file; "/" and NUL are dropped); the last line
// is the keys pressed in the browser (arrows, Enter, D Enter, Esc), which
// lists that directory for ".SPX" files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/message.h"
#include "datafiles/data_files.h"
#include "fuzz/fuzz_support.h"
#include "ui/block_stack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = (FuzzStartProgram(), true);
    (void)started;
    const std::filesystem::path dir = FuzzScratch() + "list";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directory(dir);
    std::string line;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(data[i]));
        }
    }
    const std::string keys = line;
    for (std::size_t i = 0; i < lines.size() && i < 200; ++i) {
        if (lines[i].empty()) continue;
        const bool subdirectory = (lines[i][0] & 1) != 0;
        std::string name;
        for (std::size_t j = 1; j < lines[i].size() && name.size() < 120; ++j)
            if (lines[i][j] != '/' && lines[i][j] != '\0') name.push_back(lines[i][j]);
        if (name.empty() || name == "." || name == "..") continue;
        if (subdirectory)
            std::filesystem::create_directory(dir / name, ec);
        else
            std::ofstream(dir / name) << name;
    }
    static const char* const pressed[] = {"Up",    "Down",    "Left", "Right",
                                          "Enter", "D Enter", "Down", "Right"};
    std::string script;
    for (std::size_t i = 0; i < keys.size() && i < 64; ++i)
        script += std::string(" ") + pressed[static_cast<std::uint8_t>(keys[i]) % 8];
    script += " Esc";
    DataSet.DataDirectory = dir.string();
    DataSet.DataFileName.clear();
    Pending.PendingMessage = 0;
    const bool finished = FuzzRunKeys(script, [] { DirectoryDialog("SPX"); });
    if (DataSet.EntryCount < 0 || DataSet.EntryCount > MaxFileEntries)
        FuzzCheck("EntryCount " + std::to_string(DataSet.EntryCount));
    if (DataSet.EntryCount > 0 && (DataSet.Selected < 1 || DataSet.Selected > DataSet.EntryCount))
        FuzzCheck("Selected " + std::to_string(DataSet.Selected));
    if (finished && BlockStack.Depth != 0)
        FuzzCheck("block stack depth " + std::to_string(BlockStack.Depth) + " after the browser");
    return 0;
}
