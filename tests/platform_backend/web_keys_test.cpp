// The browser's key-downs through the PC key table (platform/web_keys.h),
// checked natively and in the browser build: every key the key script
// names is reached by some browser key with the same bytes as the script
// gives, and the keys a layout or AltGr changes give what the window gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pc_keys.h"
#include "platform/key_script.h"
#include "platform/web_keys.h"

namespace {

using Bytes = std::vector<int>;

// The KeyboardEvent.code and .key of every key the PC table can name.
struct BrowserKey {
    std::string code, key;
};
std::vector<BrowserKey> BrowserKeys() {
    std::vector<BrowserKey> keys = {
        {"Escape", "Escape"},
        {"Enter", "Enter"},
        {"Backspace", "Backspace"},
        {"Tab", "Tab"},
        {"Space", " "},
        {"Minus", "-"},
        {"Equal", "="},
        {"Home", "Home"},
        {"ArrowUp", "ArrowUp"},
        {"PageUp", "PageUp"},
        {"ArrowLeft", "ArrowLeft"},
        {"ArrowRight", "ArrowRight"},
        {"End", "End"},
        {"ArrowDown", "ArrowDown"},
        {"PageDown", "PageDown"},
        {"Insert", "Insert"},
        {"Delete", "Delete"},
    };
    for (char c = 'A'; c <= 'Z'; ++c)
        keys.push_back({std::string("Key") + c, std::string(1, static_cast<char>(c + 32))});
    for (char c = '0'; c <= '9'; ++c) keys.push_back({std::string("Digit") + c, std::string(1, c)});
    for (int f = 1; f <= 10; ++f)
        keys.push_back({"F" + std::to_string(f), "F" + std::to_string(f)});
    return keys;
}

// Some browser key, pressed with modifiers, that gives bytes.
bool BrowserTypes(const Bytes& bytes, unsigned modifiers) {
    for (const BrowserKey& k : BrowserKeys())
        if (WebKeyBytes(k.code.c_str(), k.key.c_str(), modifiers) == bytes) return true;
    return false;
}

TEST(WebKeys, EveryNamedKeyIsReachedWithTheScriptsBytes) {
    int names = 0;
    for (const PcKey& k : PcKeys) {
        const struct {
            unsigned char bit;
            const char* prefix;
            unsigned modifiers;
        } ways[] = {
            {NamePlain, "", 0}, {NameCtrl, "Ctrl-", WebCtrl}, {NameAlt, "Alt-", WebLeftAlt}};
        for (const auto& w : ways) {
            if ((k.Named & w.bit) == 0) continue;
            const std::string name = std::string(w.prefix) + k.Name;
            SCOPED_TRACE(name);
            ++names;
            EXPECT_TRUE(BrowserTypes(KeyNameBytes(name), w.modifiers));
        }
    }
    EXPECT_GT(names, 90);
}

TEST(WebKeys, LayoutsNumLockAndAltGrAsInTheWindow) {
    const struct {
        const char *code, *key;
        unsigned modifiers;
        Bytes bytes;
    } cases[] = {
        {"KeyQ", "a", WebCtrl, {1}},        // an AZERTY A: the layout's letter
        {"KeyQ", "a", WebLeftAlt, {0, 30}}, // Alt-A
        {"KeyQ", "@", WebCtrl | WebLeftAlt | WebAltGraph, {'@'}}, // AltGr types text
        {"KeyE", "\xE2\x82\xAC", WebAltGraph, {}},                // the euro: not in code page 437
        {"Semicolon", "\xC3\xA9", 0, {130}},                      // an e acute
        {"Numpad7", "7", WebNumLock, {'7'}},                      // the keypad's digit
        {"Numpad7", "Home", 0, {0, 71}},                          // and its Home without Num Lock
        {"NumpadEnter", "Enter", 0, {13}},
        {"Tab", "Tab", WebShift, {0, 15}},
        {"F4", "F4", WebCtrl, {0, 97}},        // Ctrl-F4, if the browser lets it by
        {"KeyW", "w", WebLeftAlt, {0, 17}},    // Alt-W: Window Change's second key
        {"Digit8", "8", WebLeftAlt, {0, 127}}, // Alt-8: Ctrl-F4's second key
        {"Digit1", "!", WebShift, {'!'}},
        {"Digit1", "1", WebCtrl, {}}, // Ctrl-1 has no code
        {"ShiftLeft", "Shift", WebShift, {}},
        {"F11", "F11", 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebKeyBytes(c.code, c.key, c.modifiers), c.bytes) << c.code << " " << c.key;
}

} // namespace
