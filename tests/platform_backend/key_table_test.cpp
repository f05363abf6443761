// The PC key table against its three readers: every key the key script
// names gives the same bytes as that key pressed in the window, and reads
// as the program's code for it in common/key_codes.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/key_codes.h"
#include "common/pc_keys.h"
#include "platform/key_script.h"
#include "platform/sdl_keys.h"

namespace {

using Bytes = std::vector<int>;

// The program's code for every name, as the program's own constants and
// their runs (F1..F10, Ctrl-F1.., Alt-1..Alt-9, Ctrl-A..Ctrl-Z) give it.
KeyCode ProgramCode(const std::string& name) {
    const struct {
        const char* name;
        KeyCode code;
    } named[] = {
        {"Esc", KeyEsc},
        {"Enter", KeyEnter},
        {"Backspace", KeyBackspace},
        {"Space", KeySpace},
        {"Tab", KeyTab},
        {"Home", KeyHome},
        {"Up", KeyUp},
        {"PgUp", KeyPgUp},
        {"Left", KeyLeft},
        {"Right", KeyRight},
        {"End", KeyEnd},
        {"Down", KeyDown},
        {"PgDn", KeyPgDn},
        {"Ins", KeyIns},
        {"Del", KeyDel},
        {"Ctrl-End", KeyCtrlEnd},
        {"Alt-F4", KeyAltF4},
        {"Ctrl-Left", KeyCtrlLeft},
        {"Ctrl-Right", KeyCtrlRight},
        {"Alt-0", KeyAlt0},
        {"Alt-Minus", KeyAltMinus},
        {"Alt-Equals", KeyAltEquals},
        {"Alt-Q", KeyAltQ},
        {"Alt-W", KeyAltW},
        {"Alt-E", KeyAltE},
        {"Alt-R", KeyAltR},
        {"Alt-T", KeyAltT},
        {"Alt-Y", KeyAltY},
        {"Alt-U", KeyAltU},
        {"Alt-I", KeyAltI},
        {"Alt-O", KeyAltO},
        {"Alt-P", KeyAltP},
        {"Alt-A", KeyAltA},
        {"Alt-S", KeyAltS},
        {"Alt-D", KeyAltD},
        {"Alt-F", KeyAltF},
        {"Alt-G", KeyAltG},
        {"Alt-H", KeyAltH},
        {"Alt-J", KeyAltJ},
        {"Alt-K", KeyAltK},
        {"Alt-L", KeyAltL},
        {"Alt-Z", KeyAltZ},
        {"Alt-X", KeyAltX},
        {"Alt-C", KeyAltC},
        {"Alt-V", KeyAltV},
        {"Alt-B", KeyAltB},
        {"Alt-N", KeyAltN},
        {"Alt-M", KeyAltM},
    };
    for (const auto& n : named)
        if (name == n.name) return n.code;
    const auto number = [&](std::size_t from) { return std::stoi(name.substr(from)); };
    if (name.rfind("Ctrl-F", 0) == 0 && name.size() > 6)
        return static_cast<KeyCode>(KeyCtrlF1 + number(6) - 1);
    if (name.rfind("F", 0) == 0) return static_cast<KeyCode>(KeyF1 + number(1) - 1);
    if (name.rfind("Alt-", 0) == 0) return static_cast<KeyCode>(KeyAlt1 + number(4) - 1);
    if (name.rfind("Ctrl-", 0) == 0) return static_cast<KeyCode>(KeyCtrlA + (name[5] - 'A'));
    ADD_FAILURE() << "no program code for " << name;
    return 0;
}

// The code ReadKeyCode makes of the bytes, before its translation table.
KeyCode ReadAs(const Bytes& bytes) {
    return static_cast<KeyCode>(bytes.size() == 2 ? bytes[1] + ExtendedKeyBase : bytes[0]);
}

// Some key of the window, pressed with mod, that gives bytes; a character
// arrives as typed text.
bool WindowTypes(const Bytes& bytes, Uint16 mod) {
    if (bytes.size() == 1 && bytes[0] >= ' ')
        return SdlTextBytes(std::string(1, static_cast<char>(bytes[0])).c_str()) == bytes;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        SDL_Keysym k{};
        k.scancode = static_cast<SDL_Scancode>(sc);
        k.mod = mod;
        if (SdlKeyBytes(k) == bytes) return true;
    }
    return false;
}

TEST(KeyTable, EveryNamedKeyAgreesInTheScriptTheWindowAndTheProgram) {
    int names = 0;
    for (const PcKey& k : PcKeys) {
        const struct {
            unsigned char bit;
            const char* prefix;
            int code;
            Uint16 mod;
        } ways[] = {{NamePlain, "", k.Plain, 0},
                    {NameCtrl, "Ctrl-", k.Ctrl, KMOD_LCTRL},
                    {NameAlt, "Alt-", k.Alt, KMOD_LALT}};
        for (const auto& w : ways) {
            if ((k.Named & w.bit) == 0) continue;
            const std::string name = std::string(w.prefix) + k.Name;
            SCOPED_TRACE(name);
            ++names;
            const Bytes bytes = KeyNameBytes(name);
            ASSERT_FALSE(bytes.empty());
            EXPECT_EQ(bytes, CodeBytes(w.code));
            EXPECT_TRUE(WindowTypes(bytes, w.mod));
            EXPECT_EQ(ReadAs(bytes), ProgramCode(name));
        }
    }
    EXPECT_EQ(names,
              15 + 10 + 4 + 3 + 26 * 2 + 10 + 2 +
                  1); // as the README lists them, and Ctrl-Left/Right; Alt-F4 (the close button)
}

} // namespace
