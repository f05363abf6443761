// Fuzz target: the settings file. The input is VERALI.INI; the display is
// started as the main loop starts it (which reads the file), in the mode the
// first byte picks, and the values taken are checked against their ranges.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/colour_roles.h"
#include "common/message.h"
#include "fuzz/fuzz_support.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "shell/main_loop.h"
#include "shell/settings_file.h"
#include "ui/graphics_startup.h"
#include "ui/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = (FuzzStartProgram(), true);
    (void)started;
    static const std::string path = FuzzScratch() + "VERALI.INI";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    static const int modes[][2] = {{VGA, 2},     {CGA, 4},    {EGA, 1},   {HercMono, 0},
                                   {IBM8514, 1}, {ATT400, 0}, {EGA64, 1}, {PC3270, 0}};
    const auto& m = modes[size > 0 ? data[0] % 8 : 0];
    SetDetectedAdapter(static_cast<std::int16_t>(m[0]), static_cast<std::int16_t>(m[1]));
    HeapReset();
    Graphics.CardDriver = 0; // detect, as the first start does
    Graphics.CardMode = 0;
    SettingsFile.FileName = path.c_str();
    Pending.PendingMessage = 0;
    StartDisplay();
    const int top = ColourRoles.MaxColour;
    for (const int c : {ColourRoles.TextColour, ColourRoles.TitleColour,
                        ColourRoles.HighlightColour, ColourRoles.CurveColour})
        if (c < 1 || c > top)
            FuzzCheck("a colour role " + std::to_string(c) + " of 1.." + std::to_string(top));
    if (Graphics.PullDownCount > 4)
        FuzzCheck("PullDownCount " + std::to_string(Graphics.PullDownCount));
    for (int i = 1; i <= 15; ++i)
        if (Palette.Entry[i] > 63) FuzzCheck("palette entry " + std::to_string(i));
    return 0;
}
