// The window back-end's key table: SDL key-downs and typed text to the bytes
// ReadKey returns, without opening a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_script.h"
#include "platform/sdl_keys.h"

namespace {

using Bytes = std::vector<int>;

// These are the left-hand modifier keys; the table names KMOD_RALT itself where it needs the right
// Alt.
constexpr Uint16 Ctrl = KMOD_LCTRL, Alt = KMOD_LALT, Shift = KMOD_LSHIFT, Num = KMOD_NUM;

// Empty bytes mean that the key-down gives nothing, either because the character arrives as typed
// text or because the key has no code.
struct KeyCase {
    const char* what;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
    Bytes bytes;
};

// Modifiers choose between the kinds of result. Keypad 8 is the Up arrow without Num Lock; with
// it, the digit is left to the text event, so that one press does not give two keys. Ctrl goes by
// the layout's letter: the Q position with sym a gives 1, not 17. Left Alt on Q gives 0 16, but
// the Mode bit beside it marks AltGr, and the key-down then gives nothing.
TEST(SdlKeys, KeyDownsGiveThePcKeyboardBytes) {
    const KeyCase cases[] = {
        {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, {13}},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, {13}},
        {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, {27}},
        {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, {8}},
        {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, {9}},
        {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, {0, 59}},
        {"F10", SDL_SCANCODE_F10, SDLK_F10, 0, {0, 68}},
        {"Ctrl-F1", SDL_SCANCODE_F1, SDLK_F1, Ctrl, {0, 94}},
        {"Ctrl-F4", SDL_SCANCODE_F4, SDLK_F4, Ctrl, {0, 97}},
        {"Home", SDL_SCANCODE_HOME, SDLK_HOME, 0, {0, 71}},
        {"Up", SDL_SCANCODE_UP, SDLK_UP, 0, {0, 72}},
        {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, {0, 73}},
        {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, {0, 75}},
        {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, {0, 77}},
        {"End", SDL_SCANCODE_END, SDLK_END, 0, {0, 79}},
        {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, {0, 80}},
        {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, {0, 81}},
        {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, {0, 82}},
        {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, {0, 83}},
        {"Ctrl-End", SDL_SCANCODE_END, SDLK_END, Ctrl, {0, 117}},
        {"keypad 8, Num Lock off", SDL_SCANCODE_KP_8, SDLK_KP_8, 0, {0, 72}},
        {"keypad 8, Num Lock on: a digit typed", SDL_SCANCODE_KP_8, SDLK_KP_8, Num, {}},
        {"Ctrl-A", SDL_SCANCODE_A, SDLK_a, Ctrl, {1}},
        {"Ctrl-Z", SDL_SCANCODE_Z, SDLK_z, Ctrl, {26}},
        {"Ctrl with the layout's letter", SDL_SCANCODE_Q, SDLK_a, Ctrl, {1}},
        {"Alt-Q", SDL_SCANCODE_Q, SDLK_q, Alt, {0, 16}},
        {"Alt-P", SDL_SCANCODE_P, SDLK_p, Alt, {0, 25}},
        {"Alt-A", SDL_SCANCODE_A, SDLK_a, Alt, {0, 30}},
        {"Alt-L", SDL_SCANCODE_L, SDLK_l, Alt, {0, 38}},
        {"Alt-Z", SDL_SCANCODE_Z, SDLK_z, Alt, {0, 44}},
        {"Alt-M", SDL_SCANCODE_M, SDLK_m, Alt, {0, 50}},
        {"Alt-1", SDL_SCANCODE_1, SDLK_1, Alt, {0, 120}},
        {"Alt-9", SDL_SCANCODE_9, SDLK_9, Alt, {0, 128}},
        {"Alt-0", SDL_SCANCODE_0, SDLK_0, Alt, {0, 129}},
        {"Alt-minus", SDL_SCANCODE_MINUS, SDLK_MINUS, Alt, {0, 130}},
        {"Alt-equals", SDL_SCANCODE_EQUALS, SDLK_EQUALS, Alt, {0, 131}},
        {"a: typed as text", SDL_SCANCODE_A, SDLK_a, 0, {}},
        {"Shift-N: typed as text", SDL_SCANCODE_N, SDLK_n, Shift, {}},
        {"5: typed as text", SDL_SCANCODE_5, SDLK_5, 0, {}},
        {"right Alt is AltGr: typed as text", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, {}},
        {"AltGr reported as Alt and Mode", SDL_SCANCODE_Q, SDLK_q, KMOD_LALT | KMOD_MODE, {}},
        {"Ctrl-1 has no code", SDL_SCANCODE_1, SDLK_1, Ctrl, {}},
    };
    for (const KeyCase& c : cases) {
        // Zeroed first because only three of its fields are set below.
        SDL_Keysym k{};
        k.scancode = c.scancode;
        k.sym = c.sym;
        k.mod = c.mod;
        EXPECT_EQ(SdlKeyBytes(k), c.bytes) << c.what;
    }
}

// A key typed in the window and the same key named in a script give the
// same bytes, for every letter with Alt and with Ctrl.
TEST(SdlKeys, LettersAgreeWithTheKeyScript) {
    // Both SDL ranges run from A to Z without gaps, so i picks the same letter in each. For i = 23
    // the letter is X: Alt gives 0 45 and Ctrl gives 24.
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('A' + i);
        SDL_Keysym k{};
        k.scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
        k.sym = SDLK_a + i;
        k.mod = Alt;
        EXPECT_EQ(SdlKeyBytes(k), KeyNameBytes(std::string("Alt-") + letter)) << letter;
        // Assigned rather than added, so that Alt is no longer held for the Ctrl half.
        k.mod = Ctrl;
        EXPECT_EQ(SdlKeyBytes(k), KeyNameBytes(std::string("Ctrl-") + letter)) << letter;
    }
}

// The input is UTF-8, and each character becomes one code page byte or nothing. C3 A9 decodes to 3
// * 64 + 41 = 233, e acute, which is 130 in the code page. A character without a place there is
// skipped with all its bytes, and the text after it still counts. Bytes holds ints, so values
// above 127 stay positive.
TEST(SdlKeys, TypedTextGivesCodePage437) {
    const struct {
        const char* text;
        Bytes bytes;
    } cases[] = {
        {"a", {'a'}},
        {"4.75", {'4', '.', '7', '5'}},
        {"\xC3\xA9", {130}},          // e acute
        {"\xC3\x9F", {225}},          // sharp s
        {"\xC2\xB2", {253}},          // superscript two
        {"\xE2\x8C\x90", {169}},      // reversed not sign, a three-byte character
        {"\xE2\x82\xAC", {}},         // the euro sign is not in the code page
        {"\xF0\x9F\x98\x80x", {'x'}}, // a four-byte character is dropped whole
        {"\x7F", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlTextBytes(c.text), c.bytes) << c.text;
}

} // namespace
