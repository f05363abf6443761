// Key reading for every menu: the translation table, the key sets and the
// hot-key wait.
#include "ui/keys.h"

#include "platform/crt.h"

KeyboardState Keyboard{};

KeySet MakeKeySet(std::initializer_list<int> codes) {
    KeySet set;
    for (int c : codes) set.push_back(static_cast<char>(c));
    return set;
}

void ResetKeys() {
    for (int i = 0; i < 256; ++i) Keyboard.KeyTranslation[i] = static_cast<std::uint8_t>(i);
    // The top-row Alt keys stand for keys a small keyboard may lack.
    for (int i = 0; i < 4; ++i) {
        Keyboard.KeyTranslation[220 + i] = static_cast<std::uint8_t>(KeyF1 + i);
        Keyboard.KeyTranslation[224 + i] = static_cast<std::uint8_t>(KeyCtrlF1 + i);
    }
    Keyboard.KeyTranslation[228] = KeyEnd;
    Keyboard.KeyTranslation[229] = KeyCtrlEnd;
    Keyboard.KeyTranslation[230] = KeyIns;
    Keyboard.KeyTranslation[231] = KeyHome;

    Keyboard.MenuControlKeys = MakeKeySet({8, 11, '?', KeyAltK});
    Keyboard.AcceptedKeys = Keyboard.MenuControlKeys;
    Keyboard.RedrawKeys = MakeKeySet({6, 8, 11, 15, 16, 22, 23, '?', KeyAltK, KeyAltM});
    Keyboard.NavigationKeys = MakeKeySet(
        {KeyHome, KeyUp, KeyPgUp, KeyLeft, KeyRight, KeyEnd, KeyDown, KeyPgDn, KeyIns, KeyDel});
}

KeyCode ReadKeyCode() {
    if (!KeyPressed()) return Keyboard.KeyTranslation[0];
    int c = static_cast<unsigned char>(ReadKey());
    if (c == 0) c = (static_cast<unsigned char>(ReadKey()) + 100) & 0xFF;
    return Keyboard.KeyTranslation[c];
}

KeyCode WaitHotKey(const KeySet& keys) {
    for (;;) {
        KeyCode k = ReadKeyCode();
        if (k == 0) continue;
        if (k >= 'a' && k <= 'z') k = static_cast<KeyCode>(k - 32);
        if (k == 3) k = 5; // Ctrl-C answers wherever Ctrl-E is meant
        if (KeyIn(keys, k) || k == KeyEsc || k == KeyAltM || k == KeyCtrlEnd) return k;
    }
}
