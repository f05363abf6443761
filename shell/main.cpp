// The program's entry: the platform options, graphics, then the test card
// until the main loop is written.
#include <cstdint>
#include <cstdio>

#include "platform/graph.h"
#include "platform/platform.h"
#include "platform/test_card.h"

int main(int argc, char** argv) {
    const int code = PlatformStart(argc, argv);
    if (code >= 0) return code;
    std::int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    if (driver < 0) {
        std::printf("Graphics Error: %s\nProgram aborted.\n", GraphErrorMsg(GraphResult()).c_str());
        Halt(0);
    }
    RunTestCard();
    Halt(0);
}
