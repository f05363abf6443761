// The headless back-end: no window, a virtual clock, keys served from the
// key script, screenshots written as PNG. The keyboard calls (crt.h) reach it
// through backend.h when --headless or StartHeadless chose it.
#include <cstdio>
#include <utility>

#include "common/constinit.h"
#include "platform/backends.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace {

// Key-less polling this long after the script ran out ends the run.
constexpr unsigned long long IdleEndMs = 5000;
// Empty polls in a row, with no clock reading, Delay or printer output
// between them, after which the program is taken to sit idle in a menu: the
// next empty poll moves the clock on to the next token's time at once, so
// that a long wait: costs no real time. A program that times something reads
// the clock or delays, and keeps the 1 ms steps.
constexpr unsigned IdlePollsBeforeJump = 250;

struct HeadlessState {
    KeyScript Script;
    std::size_t Next;              // position of the next token in Script.Code
    int PendingScan;               // scan code of the extended key being served, -1 none
    unsigned long long Clock;      // virtual ms
    unsigned long long DueAt;      // the next token is not served before this
    unsigned long long LastServed; // clock when the last token was served
    unsigned IdlePolls;            // empty polls in a row (IdlePollsBeforeJump)
};
VERALI_CONSTINIT HeadlessState Headless{};

bool TokensLeft() {
    return Headless.Next < Headless.Script.Code.size();
}

bool UsedUp() {
    return !TokensLeft() && Headless.PendingScan < 0 && Headless.Clock >= Headless.DueAt;
}

// Waits right after a key (or at the start) count from that moment, even if
// the program asks for its next key only later.
void StartWaits() {
    ScriptToken t;
    for (std::size_t pos = Headless.Next;
         NextToken(Headless.Script, pos, t) && t.kind == ScriptToken::Wait; Headless.Next = pos) {
        const unsigned long long from =
            Headless.DueAt > Headless.Clock ? Headless.DueAt : Headless.Clock;
        Headless.DueAt = from + t.ms;
    }
}

// The next key byte that is due, serving waits and snaps on the way; -1 when
// none is due yet or the script is used up.
int TakeDue() {
    if (Headless.PendingScan >= 0) {
        const int b = Headless.PendingScan;
        Headless.PendingScan = -1;
        return b;
    }
    ScriptToken t;
    while (Headless.Clock >= Headless.DueAt && NextToken(Headless.Script, Headless.Next, t)) {
        Headless.LastServed = Headless.Clock;
        Headless.IdlePolls = 0;
        switch (t.kind) {
        case ScriptToken::Wait: Headless.DueAt = Headless.Clock + t.ms; break;
        case ScriptToken::Snap:
            if (std::string why; !WritePng(t.path, &why)) {
                std::fprintf(stderr, "verali: cannot write %s (key script line %d): %s\n",
                             ShownText(t.path).c_str(), t.line, why.c_str());
                Platform.SnapFailed = true; // the run goes on, and ends with code 1
            }
            break;
        case ScriptToken::Export:
            if (std::string why; !WriteFigure(t.path, why)) {
                std::fprintf(stderr, "verali: cannot write %s (key script line %d): %s\n",
                             ShownText(t.path).c_str(), t.line, why.c_str());
                Platform.SnapFailed = true;
            }
            break;
        case ScriptToken::NumberedExport: WriteNumberedFigures(); break;
        case ScriptToken::Click:
            // What the press means is read from the screen as it is now.
            t.bytes = ClickBytes(t.x, t.y);
            if (t.bytes.empty()) break; // off the screen: nothing
            [[fallthrough]];
        case ScriptToken::Key:
            if (t.bytes.size() > 1) Headless.PendingScan = t.bytes[1];
            StartWaits();
            return t.bytes.front();
        }
    }
    return -1;
}

// The script is used up: the key feed's next piece becomes the script. False
// when there is no feed or it gave nothing.
bool Refill() {
    if (Platform.KeyFeed == nullptr) return false;
    const std::string more = Platform.KeyFeed();
    KeyScript parsed;
    std::string error;
    if (more.empty() || !ParseKeyScript(more, parsed, error) || parsed.Code.empty()) return false;
    Headless.Script = std::move(parsed);
    Headless.Next = 0;
    StartWaits();
    return true;
}

// The script is used up while the program waits for a key: the test's hook,
// or the end of the program.
[[noreturn]] void EndOfScript() {
    if (Platform.ScriptEndHook != nullptr) Platform.ScriptEndHook();
    Halt(0);
}

} // namespace

void StartHeadlessScript(KeyScript script) {
    Headless = HeadlessState{std::move(script), 0, -1, 0, 0, 0, 0};
    StartWaits();
}

bool HeadlessOpenDisplay() {
    return true;
}

int HeadlessPollKey(unsigned waitMs) {
    int b = TakeDue();
    if (b < 0 && UsedUp() && Refill()) b = TakeDue();
    if (b >= 0) return b;
    if (UsedUp()) {
        const unsigned long long since =
            Headless.LastServed > Headless.DueAt ? Headless.LastServed : Headless.DueAt;
        if (Headless.Clock - since >= IdleEndMs) EndOfScript();
    }
    if (++Headless.IdlePolls > IdlePollsBeforeJump && TokensLeft() &&
        Headless.Clock < Headless.DueAt) {
        Headless.Clock = Headless.DueAt; // nothing can happen before the token is due
        return -1;
    }
    // A poll that finds nothing costs its wait, as the window's does; the
    // animations' look between two steps (no wait) costs nothing.
    Headless.Clock += waitMs;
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
        if (Refill()) continue;
        EndOfScript();
    }
}

void HeadlessDelay(unsigned ms) {
    Headless.IdlePolls = 0;
    Headless.Clock += ms;
}

void HeadlessNoteOutput() {
    Headless.IdlePolls = 0;
}

unsigned long HeadlessTicks() {
    Headless.IdlePolls = 0; // the program times something
    return static_cast<unsigned long>(Headless.Clock);
}
