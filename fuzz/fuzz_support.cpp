// The fuzz targets' shared start (fuzz_support.h).
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "commands/key_table.h"
#include "common/message.h"
#include "curves/curve_list.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "shell/program_reset.h"
#include "ui/block_stack.h"
#include "ui/graphics_startup.h"
#include "ui/panels.h"

namespace {
// Thrown by the script-end hook to unwind out of a dialog that still waits for keys; FuzzRunKeys
// catches it.
struct ScriptUsedUp {};
[[noreturn]] void StopDialog() {
    throw ScriptUsedUp{};
}
} // namespace

const std::string& FuzzScratch() {
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / "verali-fuzz-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so d must be a writable buffer and
        // holds the real directory name afterwards.
        if (mkdtemp(d.data()) == nullptr) std::abort();
        return d + "/";
    }();
    return dir;
}

void FuzzStartProgram() {
    FuzzScratch();
    StartHeadless("");
    SetScriptEndHook(&StopDialog);
    ResetProgram();
    Graphics.AskStoredGraphs = false;
    HeapReset();
    // A fixed seed starts every process with the same random sequence, so that a finding can be
    // repeated.
    SetRandomSeed(1);
    SetDetectedAdapter(VGA, 2);
    GraphicsStartUp();
    ComputeLayout();
    ClearScreen();
    FuzzFreshList();
}

void FuzzFreshList() {
    SetWindowDefaults();
    ResetCurveList();
    SetMenuKeys(); // as the display start gives them
    Pending.PendingMessage = 0;
}

bool FuzzRunKeys(const std::string& script, const std::function<void()>& body) {
    if (!StartHeadless(script)) std::abort(); // the target built a bad script
    // Taken before body runs, so that Release can give back what a dialog cut off by the exception
    // had allocated.
    const HeapMark mark = Mark();
    try {
        body();
    } catch (const ScriptUsedUp&) {
        // A box left open: its saved screen goes, as a display restart drops it.
        Release(mark);
        BlockStackStartUp();
        return false;
    }
    return true;
}

std::string TypedScript(const std::uint8_t* data, std::size_t size) {
    static const char* const editing[] = {"Left",      "Right", "Home", "End",
                                          "Backspace", "Del",   "Ins",  "Esc"};
    std::string script, quoted;
    // Closes the quoted string collected so far, if there is one, so that typed text and key names
    // keep the order of the input. The bytes 'a', '"' and 8 give "a\"" followed by Left, since 8 %
    // 8 is 0.
    const auto flush = [&] {
        if (!quoted.empty()) script += " \"" + quoted + "\"";
        quoted.clear();
    };
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (data[i] >= 32 && data[i] < 127) {
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        } else {
            flush();
            script += std::string(" ") + editing[data[i] % 8];
        }
    }
    flush();
    return script;
}

void FuzzCheck(const std::string& fault) {
    if (fault.empty()) return;
    std::fprintf(stderr, "finding: %s\n", fault.c_str());
    // Aborting is what makes the fuzzer record the current input as a finding.
    std::abort();
}
