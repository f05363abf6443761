// The program's entry: the platform options, then the program itself, or the
// back-end test card when --test-card asks for it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/graph.h"
#include "platform/platform.h"
#include "platform/test_card.h"
#include "shell/main_loop.h"

namespace {

// --test-card: a diagnostic of the back-end, in the detected mode.
[[noreturn]] void ShowTestCard() {
    std::int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    if (driver < 0) {
        if (const std::string missing = DisplayMissing(); !missing.empty()) {
            std::fprintf(stderr, "verali: %s\n", missing.c_str());
            Halt(1);
        }
        std::printf("Graphics Error: %s\nProgram aborted.\n", GraphErrorMsg(GraphResult()).c_str());
        Halt(0);
    }
    RunTestCard();
    Halt(0);
}

} // namespace

int main(int argc, char** argv) {
    const int code = PlatformStart(argc, argv);
    if (code >= 0) return code;
    if (TestCardRequested()) ShowTestCard();
    RunProgram(); // ends through Halt: Ctrl-End, or a display that cannot start
}
