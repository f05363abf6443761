// KeyPressed, ReadKey, Delay and TickCount (crt.h) for the menus and the
// animations, over whichever back-end runs. KeyPressed keeps the byte it
// polled so that the following ReadKey returns it. Each of the three ends
// the program as Ctrl-End does once SIGTERM, SIGHUP or SIGINT asked for it
// (platform/signals.h).
#include "platform/backends.h"
#include "platform/crt.h"
#include "platform/signals.h"

namespace {
struct KeyLookaheadState {
    int Lookahead;      // byte seen by KeyPressed, -1 when none
    void (*WaitHook)(); // SetKeyWaitHook
    bool InHook;
};
KeyLookaheadState Keyboard{-1, nullptr, false};

// The program is about to wait for a key, or to look whether one came: the
// hook reports the screen first (not again from inside itself).
void BeforeKeyWait() {
    if (Keyboard.WaitHook == nullptr || Keyboard.InHook) return;
    Keyboard.InHook = true;
    Keyboard.WaitHook();
    Keyboard.InHook = false;
}
} // namespace

void SetKeyWaitHook(void (*hook)()) {
    Keyboard.WaitHook = hook;
}

void StartKeyboard() {
    Keyboard.Lookahead = -1;
}

namespace {
bool Poll(unsigned waitMs) {
    EndIfTerminationRequested();
    if (Keyboard.Lookahead >= 0) return true;
    BeforeKeyWait();
    if (waitMs > 0) Platform.Backend->Present(); // a no-wait poll presents when due
    Keyboard.Lookahead = Platform.Backend->PollKey(waitMs);
    return Keyboard.Lookahead >= 0;
}
} // namespace

bool KeyPressed() {
    return Poll(1);
}

bool KeyWaiting() {
    return Poll(0);
}

char ReadKey() {
    EndIfTerminationRequested();
    int b = Keyboard.Lookahead;
    Keyboard.Lookahead = -1;
    if (b < 0) {
        BeforeKeyWait();
        Platform.Backend->Present();
        b = Platform.Backend->ReadKey();
    }
    return static_cast<char>(b);
}

void Delay(unsigned ms) {
    EndIfTerminationRequested();
    Platform.Backend->Delay(ms);
}

unsigned long TickCount() {
    return Platform.Backend->Ticks();
}
