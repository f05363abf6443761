// SIGTERM, SIGHUP and SIGINT (signals.h): the handler removes the named
// temporary files and records the request; the key layer ends the program.
// Everything the handler touches is a fixed array or a sig_atomic_t, and it
// calls only unlink, which is async-signal-safe.
#include "platform/signals.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "platform/platform.h"

namespace {

constexpr int TempSlots = 16; // more than the saves one command opens at once

struct SignalState {
    volatile sig_atomic_t Requested = 0;
    volatile sig_atomic_t SlotUsed[TempSlots] = {};
    char TempPath[TempSlots][PATH_MAX] = {};
    int BlockDepth = 0; // nested BlockTerminationSignals calls
};

SignalState Signals;

constexpr int Handled[] = {SIGTERM, SIGHUP, SIGINT};

void OnTermination(int) {
    for (int i = 0; i < TempSlots; ++i)
        if (Signals.SlotUsed[i]) {
            unlink(Signals.TempPath[i]);
            Signals.SlotUsed[i] = 0;
        }
    Signals.Requested = 1;
}

sigset_t HandledSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : Handled) sigaddset(&set, s);
    return set;
}

} // namespace

void StartSignalHandling() {
    struct sigaction action {};
    action.sa_handler = OnTermination;
    action.sa_mask = HandledSet();
    action.sa_flags = SA_RESTART;
    for (const int s : Handled) sigaction(s, &action, nullptr);
}

bool TerminationRequested() {
    return Signals.Requested != 0;
}

void EndIfTerminationRequested() {
    if (Signals.Requested) Halt(0);
}

void BlockTerminationSignals() {
    if (Signals.BlockDepth++ > 0) return;
    const sigset_t set = HandledSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void UnblockTerminationSignals() {
    if (Signals.BlockDepth == 0 || --Signals.BlockDepth > 0) return;
    const sigset_t set = HandledSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

int HoldTempFile(const char* path) {
    if (std::strlen(path) >= PATH_MAX) return -1;
    BlockTerminationSignals();
    int slot = -1;
    for (int i = 0; i < TempSlots && slot < 0; ++i)
        if (!Signals.SlotUsed[i]) {
            std::strcpy(Signals.TempPath[i], path);
            Signals.SlotUsed[i] = 1;
            slot = i;
        }
    UnblockTerminationSignals();
    return slot;
}

void ReleaseTempFile(int slot) {
    if (slot < 0 || slot >= TempSlots) return;
    BlockTerminationSignals();
    Signals.SlotUsed[slot] = 0;
    UnblockTerminationSignals();
}
