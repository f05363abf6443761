// Fuzz target: the saved curve file. The input is the file; it is read as
// Retrieve data reads it, and the curves it adds are checked and drawn.
#include <cstdint>
#include <fstream>

#include "common/message.h"
#include "curves/curve_list.h"
#include "curves/plotting.h"
#include "curves/saved_file.h"
#include "fuzz/curve_checks.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = (FuzzStartProgram(), true);
    (void)started;
    const std::string path = FuzzScratch() + "FUZZ.SPX";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FuzzFreshList();
    RecordFile file;
    file.Assign(path, 10);
    file.Reset();
    if (file.IOResult() != 0) return 0;
    ReadCurveFile(file);
    FuzzCheck(CurveListFault());
    FuzzCheck(WindowFault());
    for (int i = 1; i <= Curves.CurveCount; ++i) DrawCurve(i);
    return 0;
}
