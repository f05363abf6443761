// The framework's start-up, called once by the program's start-up before the
// first graphics start, and the decoding of the credits it stores.
#include "ui/ui_startup.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "common/message.h"
#include "common/real.h"
#include "platform/random.h"
#include "ui/block_stack.h"
#include "ui/graphics_startup.h"
#include "ui/info_screens.h"
#include "ui/keys.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/number_entry.h"
#include "ui/palette.h"
#include "ui/panels.h"
#include "ui/screen_text.h"

namespace {

// The key byte of column j (1..36): a short linear recurrence, small enough
// that every scrambled code stays a byte.
constexpr std::uint8_t CreditKeyByte(int j) {
    int k = 11;
    for (int i = 1; i < j; ++i) k = (k * 7 + 5) % 29 + 1;
    return static_cast<std::uint8_t>(k);
}

// What the Home key shows: what the program is, what it does and where its
// help is.
constexpr std::string_view PlainCredits[CreditLineCount] = {
    "   VERALI: conic sections on screen",
    "",
    "Define a curve by its equation, by",
    "focus and directrix, by two foci,",
    "as a circle, through five points,",
    "or turn a kept curve about (0,0).",
    "Its kind, centre, axes, foci and",
    "asymptotes are drawn and described.",
    "",
    "Help: press ? to read VERALI.DOC",
    "Keys: Ctrl-K and Alt-K list them",
};

using ScrambledLine = std::array<std::uint8_t, CreditLineLength + 1>; // length, then codes

// The lines as the program holds them: each code raised by its column's key.
constexpr std::array<ScrambledLine, CreditLineCount> Scramble() {
    std::array<ScrambledLine, CreditLineCount> out{};
    for (int i = 0; i < CreditLineCount; ++i) {
        const std::string_view line = PlainCredits[i];
        if (line.size() > static_cast<std::size_t>(CreditLineLength)) throw "credit line too long";
        out[i][0] = static_cast<std::uint8_t>(line.size());
        for (std::size_t j = 0; j < line.size(); ++j)
            out[i][j + 1] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(line[j]) +
                                                      CreditKeyByte(static_cast<int>(j) + 1));
    }
    return out;
}

constexpr std::array<ScrambledLine, CreditLineCount> StoredCredits = Scramble();

} // namespace

void UserInterfaceStartUp() {
    GraphicsStateStartUp(); // CardDriver 0 (detect), no restart, PullDownCount 0
    LineEditorStartUp();    // FloatFormat off, ReplaceOnFirstKey on
    PendingMessageStartUp();
    PanelsStartUp(); // CurrentWindow 2, menu and message panel 3, no axes drawn
    SharedConstantsStartUp();
    InfoScreensStartUp(); // no key labels, no credits
    for (int j = 1; j <= CreditLineLength; ++j) InfoScreens.CreditKey[j] = CreditKeyByte(j);
    for (int i = 0; i < CreditLineCount; ++i) {
        const ScrambledLine& line = StoredCredits[i];
        InfoScreens.CreditLines[i + 1].assign(reinterpret_cast<const char*>(&line[1]), line[0]);
    }
    KeysStartUp();     // translation table and the four key sets
    MessagesStartUp(); // AnimationDelay 51
    Randomize();
    InfoScreens.VersionNumber = 2 + 8 * Random();
    NumberEntryStartUp();
    PaletteStartUp();
    BlockStackStartUp();
    ScreenTextStartUp(); // nothing reported yet; the transcript and speech from the options
}

void UnscrambleCredits() {
    for (int i = 1; i <= CreditLineCount; ++i) {
        std::string& line = InfoScreens.CreditLines[i];
        for (std::size_t j = 0; j < line.size() && j < static_cast<std::size_t>(CreditLineLength);
             ++j)
            line[j] = static_cast<char>(static_cast<std::uint8_t>(line[j]) -
                                        InfoScreens.CreditKey[j + 1]);
    }
}
