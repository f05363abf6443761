// Key codes through the translation table and the hot-key wait, typed as a
// person would on a headless key script.
#include <gtest/gtest.h>

#include "platform/graph.h"
#include "tests/support/screen_reader.h"
#include "ui/keys.h"

namespace {

// Feeds scripted keys to the keyboard code and compares the key codes that come out. KeysStartUp
// comes first in each test, since it sets the translation table and the key sets that the rest
// depends on. A typed key goes through the table to become a code, and WaitHotKey then accepts
// that code or goes on waiting.
TEST(Keys, TranslationIsIdentityButForTheTopRowAltKeys) {
    KeysStartUp();
    for (int raw = 0; raw < 256; ++raw) {
        int want = raw;
        // Raw 220 to 223 become 159 to 162, the codes of F1 to F4: raw 222 gives 159 + 2 = 161.
        // The next line does the same from 194, the code of Ctrl-F1.
        if (raw >= 220 && raw <= 223) want = 159 + raw - 220;
        if (raw >= 224 && raw <= 227) want = 194 + raw - 224;
        if (raw == 228) want = KeyEnd;
        if (raw == 229) want = KeyCtrlEnd;
        if (raw == 230) want = KeyIns;
        if (raw == 231) want = KeyHome;
        if (raw == KeyAltW) want = KeyCtrlW; // Window Change's second key
        EXPECT_EQ(Keyboard.KeyTranslation[raw], want) << raw;
    }
}

TEST(Keys, ReadKeyCodeOfTypedKeys) {
    struct Case {
        const char* script;
        KeyCode code;
    };
    const Case cases[] = {
        {"a", 'a'},         {"Enter", 13},       {"Esc", 27},      {"Backspace", 8},
        {"Ctrl-A", 1},      {"Ctrl-Z", 26},      {"Alt-F", 133},   {"Alt-M", 150},
        {"F1", 159},        {"F4", 162},         {"Ctrl-F1", 194}, {"Home", 171},
        {"Up", 172},        {"PgUp", 173},       {"Left", 175},    {"Right", 177},
        {"End", 179},       {"Down", 180},       {"PgDn", 181},    {"Ins", 182},
        {"Del", 183},       {"Ctrl-End", 217},   {"Alt-1", 159},   {"Alt-4", 162},
        {"Alt-5", 194},     {"Alt-8", 197},      {"Alt-9", 179},   {"Alt-0", 217},
        {"Alt-Minus", 182}, {"Alt-Equals", 171},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        KeyCode got = 0;
        ASSERT_TRUE(RunKeys(c.script, [&] {
            KeysStartUp();
            // A result of 0 counts as no key yet, so the read is repeated until a real code
            // arrives.
            do got = ReadKeyCode();
            while (got == 0);
        }));
        EXPECT_EQ(got, c.code);
    }
}

TEST(Keys, WaitHotKeyAnswers) {
    struct Case {
        const char* script;
        KeySet keys;
        KeyCode answer;
    };
    const Case cases[] = {
        {"n", "NGD", 'N'},                       // lower case selects
        {"x q 7 Up g", "NGD", 'G'},              // other keys are ignored
        {"Ctrl-C", MakeKeySet({5}), 5},          // Ctrl-C answers Ctrl-E
        {"Ctrl-C Esc", MakeKeySet({3}), KeyEsc}, // ... and never answers as itself
        {"Esc", "NGD", KeyEsc},                  // always accepted
        {"Alt-M", "", KeyAltM},
        {"Ctrl-End", "", KeyCtrlEnd},
        {"Alt-0", "Y", KeyCtrlEnd},                // Alt-0 acts as Ctrl-End
        {"Alt-1", MakeKeySet({KeyF1}), KeyF1},     // Alt-1 acts as F1
        {"F1 Esc", MakeKeySet({KeyAltK}), KeyEsc}, // F1 not accepted: wait goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        KeyCode got = 0;
        ASSERT_TRUE(RunKeys(c.script, [&] {
            KeysStartUp();
            // Translation comes before the test against the set: Alt-1 is accepted because the set
            // holds KeyF1. Esc, Alt-M and Ctrl-End end the wait even when the set is empty.
            got = WaitHotKey(c.keys);
        }));
        EXPECT_EQ(got, c.answer);
    }
}

TEST(Keys, WaitHotKeyKeepsWaitingWithoutAnAcceptedKey) {
    // None of the four keys is Z or a key that is accepted regardless, so the script must run out
    // while the wait is still going on.
    EXPECT_TRUE(RunKeysUntilExhausted("a b Enter F2", [] {
        KeysStartUp();
        WaitHotKey("Z");
    }));
}

TEST(Keys, StartKeySets) {
    KeysStartUp();
    EXPECT_EQ(Keyboard.MenuControlKeys, MakeKeySet({8, 11, 63, 137}));
    EXPECT_EQ(Keyboard.AcceptedKeys, Keyboard.MenuControlKeys);
    EXPECT_EQ(Keyboard.RedrawKeys, MakeKeySet({6, 8, 11, 15, 16, 22, 23, 63, 137, 150}));
    EXPECT_EQ(Keyboard.NavigationKeys,
              MakeKeySet({171, 172, 173, 175, 177, 179, 180, 181, 182, 183}));
    EXPECT_TRUE(KeyIn(Keyboard.RedrawKeys, KeyAltM));
    // Code 0 must stay outside the set, or a reading without a key would count as a request to
    // redraw.
    EXPECT_FALSE(KeyIn(Keyboard.RedrawKeys, 0));
}

} // namespace
