// Fuzz target: AnalyseEquation on six arbitrary 80-bit patterns (10 bytes
// each, copied into the Real as they are: unnormals, pseudo-denormals and
// signalling NaNs included), then the curve drawn and described.
#include <cstdint>
#include <cstring>

#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "curves/descriptions.h"
#include "curves/plotting.h"
#include "fuzz/curve_checks.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = (FuzzStartProgram(), true);
    (void)started;
    if (size < 60) return 0;
    FuzzFreshList();
    for (int i = 1; i <= 6; ++i) {
        Real x = 0;
        std::memcpy(&x, data + 10 * (i - 1), 10);
        WorkingCurve.Coef[i] = x;
    }
    AnalyseEquation(WorkingCurve);
    if (WorkingCurve.Kind < KindCircle || WorkingCurve.Kind > KindPlane)
        FuzzCheck("kind " + std::to_string(WorkingCurve.Kind));
    DrawCurve(0);
    KeepCurve();
    ShowCurvePanel();
    return 0;
}
