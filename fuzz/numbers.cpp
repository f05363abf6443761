// Fuzz target: number entry and display. The first byte picks the field's
// width and decimals and the number display switch; the next ten are an
// arbitrary 80-bit pattern for FormatReal; the rest is typed into a number
// field (printable bytes as themselves, the others as editing keys) and read
// with ReadReal, whose value is shown again.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/message.h"
#include "fuzz/fuzz_support.h"
#include "ui/line_editor.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = (FuzzStartProgram(), true);
    (void)started;
    if (size < 11) return 0;
    const int w = data[0] % 24;
    const int d = (data[0] / 24) % 10;
    LineEditor.FloatFormat = (data[0] & 0x80) != 0;
    Real x = 0;
    std::memcpy(&x, data + 1, 10);
    (void)FormatReal(x, w, d);
    const std::string typed = TypedScript(data + 11, size - 11) + " Enter";
    FuzzRunKeys(typed, [w, d] {
        Pending.PendingMessage = 0;
        SelectPanel(3);
        OpenField(2, 4, 14, 4);
        Real value = 0;
        ReadReal(value);
        if (!MessagePending()) {
            if (!std::isfinite(value)) FuzzCheck("ReadReal gave a value that is not finite");
            ShowReal(2, 14, 4, w, d, value);
        }
    });
    return 0;
}
