// Key reading for every menu: the translation table, the key sets and the
// hot-key wait.
#include "ui/keys.h"

#include "platform/crt.h"
#include "ui/screen_text.h"

KeyboardState Keyboard{};

KeySet MakeKeySet(std::initializer_list<int> codes) {
    KeySet set;
    for (int c : codes) set.push_back(static_cast<char>(c));
    return set;
}

void KeysStartUp() {
    for (int i = 0; i < 256; ++i) Keyboard.KeyTranslation[i] = static_cast<std::uint8_t>(i);
    // The top-row Alt keys stand for keys a small keyboard may lack.
    for (int i = 0; i < 4; ++i) {
        Keyboard.KeyTranslation[KeyAlt1 + i] = static_cast<std::uint8_t>(KeyF1 + i);
        Keyboard.KeyTranslation[KeyAlt5 + i] = static_cast<std::uint8_t>(KeyCtrlF1 + i);
    }
    Keyboard.KeyTranslation[KeyAlt9] = KeyEnd;
    Keyboard.KeyTranslation[KeyAlt0] = KeyCtrlEnd;
    Keyboard.KeyTranslation[KeyAltMinus] = KeyIns;
    Keyboard.KeyTranslation[KeyAltEquals] = KeyHome;
    // Window Change also on Alt-W: a browser keeps Ctrl-W (it closes the tab).
    Keyboard.KeyTranslation[KeyAltW] = KeyCtrlW;

    // The framework's own start sets, before any menu gives its own (the
    // main menu's come from the control-key table, commands/key_table).
    Keyboard.MenuControlKeys = MakeKeySet({KeyCtrlH, KeyCtrlK, KeyHelp, KeyAltK});
    Keyboard.AcceptedKeys = Keyboard.MenuControlKeys;
    Keyboard.RedrawKeys = MakeKeySet({KeyCtrlF, KeyCtrlH, KeyCtrlK, KeyCtrlO, KeyCtrlP, KeyCtrlV,
                                      KeyCtrlW, KeyHelp, KeyAltK, KeyAltM});
    Keyboard.NavigationKeys = MakeKeySet(
        {KeyHome, KeyUp, KeyPgUp, KeyLeft, KeyRight, KeyEnd, KeyDown, KeyPgDn, KeyIns, KeyDel});
}

namespace {
KeyCode TranslateNextKey(bool pressed) {
    if (!pressed) return Keyboard.KeyTranslation[0];
    int c = static_cast<unsigned char>(ReadKey());
    if (c == 0) c = (static_cast<unsigned char>(ReadKey()) + ExtendedKeyBase) & 0xFF;
    return Keyboard.KeyTranslation[c];
}
} // namespace

KeyCode ReadKeyCode() {
    return TranslateNextKey(KeyPressed());
}

KeyCode ReadKeyCodeAtOnce() {
    return TranslateNextKey(KeyWaiting());
}

bool AnsweredCloseRequest(KeyCode k) {
    if (k != KeyAltF4 || Keyboard.CloseRequest == nullptr) return false;
    void (*const request)() = Keyboard.CloseRequest;
    Keyboard.CloseRequest = nullptr; // its own question is not asked again
    request();
    Keyboard.CloseRequest = request;
    return true;
}

KeyCode WaitHotKey(const KeySet& keys) {
    for (;;) {
        if (Keyboard.WaitObserver != nullptr) Keyboard.WaitObserver(keys);
        KeyCode k = ReadKeyCode();
        if (k == 0) continue;
        if (k >= 'a' && k <= 'z') k = static_cast<KeyCode>(k - 32);
        if (k == KeyCtrlC) k = KeyCtrlE; // Ctrl-C answers wherever Ctrl-E is meant
        if (AnsweredCloseRequest(k)) continue;
        if (KeyIn(keys, k) || k == KeyEsc || k == KeyAltM || k == KeyCtrlEnd) return k;
        // Speech on or off, and the last thing said again, in every wait; a
        // menu that takes the control keys gets them through its dispatcher.
        if (k == KeyAltS) ToggleSpeech();
        if (k == KeyAltL) RepeatLastSaid();
    }
}
