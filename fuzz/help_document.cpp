// Fuzz target: the help document reader and viewer. The input but its last
// line is the document; its last line is the keys pressed in the viewer
// (the cursor keys, PgUp/PgDn, Home/End, and Enter with a search text typed
// from the following bytes).
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/message.h"
#include "fuzz/fuzz_support.h"
#include "help/help_viewer.h"
#include "platform/heap.h"
#include "ui/block_stack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started =
        (FuzzStartProgram(), setenv("KARDOC", FuzzScratch().c_str(), 1), true);
    (void)started;
    std::size_t split = size;
    while (split > 0 && data[split - 1] != '\n') --split;
    std::ofstream(FuzzScratch() + "FUZZ.DOC", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(split));
    static const char* const pressed[] = {"Up", "Down", "PgUp", "PgDn", "Home", "End", "Down"};
    std::string script;
    for (std::size_t i = split; i < size && i < split + 48; ++i) {
        const std::uint8_t b = data[i];
        if (b % 8 == 7 && i + 1 < size) {
            const std::size_t n = 1 + data[i + 1] % 6;
            script += " Enter" + TypedScript(data + i + 1, std::min(n, size - i - 1)) + " Enter";
            i += n;
        } else {
            script += std::string(" ") + pressed[b % 7];
        }
    }
    script += " Esc";
    Pending.PendingMessage = 0;
    const HeapMark before = Mark();
    const bool finished = FuzzRunKeys(script, [] { ShowHelpDocument("FUZZ"); });
    if (finished && Mark() != before) FuzzCheck("the help lines were not given back");
    if (finished && BlockStack.Depth != 0) FuzzCheck("a screen block left on the stack");
    const int count = Help.HelpLineCount; // int: a wider count would be caught too
    if (count < 0 || count > MaxHelpLines + 2) FuzzCheck("HelpLineCount " + std::to_string(count));
    return 0;
}
