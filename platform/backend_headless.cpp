// The headless back-end: no window, a virtual clock, keys served from the
// key script, screenshots written as PNG. The keyboard calls (crt.h) reach it
// through backend.h when --headless or StartHeadless chose it.
#include <cstdio>
#include <utility>

#include "platform/backends.h"
#include "platform/platform.h"

namespace {

// Key-less polling this long after the script ran out ends the run.
constexpr unsigned long long IdleEndMs = 5000;

struct HeadlessState {
    std::vector<ScriptToken> Tokens;
    std::size_t Next;              // next token to serve
    std::vector<int> Pending;      // rest of the key being served (scan code)
    unsigned long long Clock;      // virtual ms
    unsigned long long DueAt;      // the next token is not served before this
    unsigned long long LastServed; // clock when the last token was served
};
constinit HeadlessState Headless{};

bool UsedUp() {
    return Headless.Next >= Headless.Tokens.size() && Headless.Pending.empty() &&
           Headless.Clock >= Headless.DueAt;
}

// Waits right after a key (or at the start) count from that moment, even if
// the program asks for its next key only later.
void StartWaits() {
    while (Headless.Next < Headless.Tokens.size() &&
           Headless.Tokens[Headless.Next].kind == ScriptToken::Wait) {
        const unsigned long long from =
            Headless.DueAt > Headless.Clock ? Headless.DueAt : Headless.Clock;
        Headless.DueAt = from + Headless.Tokens[Headless.Next++].ms;
    }
}

// The next key byte that is due, serving waits and snaps on the way; -1 when
// none is due yet or the script is used up.
int TakeDue() {
    if (!Headless.Pending.empty()) {
        const int b = Headless.Pending.front();
        Headless.Pending.erase(Headless.Pending.begin());
        return b;
    }
    while (Headless.Next < Headless.Tokens.size() && Headless.Clock >= Headless.DueAt) {
        const ScriptToken& t = Headless.Tokens[Headless.Next++];
        Headless.LastServed = Headless.Clock;
        switch (t.kind) {
        case ScriptToken::Wait: Headless.DueAt = Headless.Clock + t.ms; break;
        case ScriptToken::Snap:
            if (std::string why; !WritePng(t.path, &why)) {
                std::fprintf(stderr, "verali: cannot write %s (key script line %d): %s\n",
                             t.path.c_str(), t.line, why.c_str());
                Platform.SnapFailed = true; // the run goes on, and ends with code 1
            }
            break;
        case ScriptToken::Key:
            Headless.Pending.assign(t.bytes.begin() + 1, t.bytes.end());
            StartWaits();
            return t.bytes.front();
        }
    }
    return -1;
}

// The script is used up while the program waits for a key: the test's hook,
// or the end of the program.
[[noreturn]] void EndOfScript() {
    if (Platform.ScriptEndHook != nullptr) Platform.ScriptEndHook();
    Halt(0);
}

} // namespace

void StartHeadlessScript(std::vector<ScriptToken> tokens) {
    Headless = HeadlessState{std::move(tokens), 0, {}, 0, 0, 0};
    StartWaits();
}

bool HeadlessOpenDisplay() {
    return true;
}

int HeadlessPollKey(unsigned waitMs) {
    const int b = TakeDue();
    if (b >= 0) return b;
    if (UsedUp()) {
        const unsigned long long since =
            Headless.LastServed > Headless.DueAt ? Headless.LastServed : Headless.DueAt;
        if (Headless.Clock - since >= IdleEndMs) EndOfScript();
    }
    // A poll that finds nothing costs at least 1 ms, as the window's does.
    Headless.Clock += waitMs > 0 ? waitMs : 1;
    return -1;
}

int HeadlessReadKey() {
    for (;;) {
        const int b = TakeDue();
        if (b >= 0) return b;
        if (Headless.Clock < Headless.DueAt) {
            Headless.Clock = Headless.DueAt; // nothing happens until the token is due
            continue;
        }
        EndOfScript();
    }
}

void HeadlessDelay(unsigned ms) {
    Headless.Clock += ms;
}

unsigned long HeadlessTicks() {
    return static_cast<unsigned long>(Headless.Clock);
}
