// The pending message: posted by any operation that fails or finishes, shown
// and cleared by the next menu that waits for a key (ui/messages). It is also
// the status of the last operation: callers stop a sequence while one is
// pending.
#pragma once

#include "common/types.h"

struct PendingState {
    MessageCode PendingMessage;
};

extern PendingState Pending;

// Nothing pending. Called by the program reset.
inline void PendingMessageStartUp() {
    Pending.PendingMessage = 0;
}

inline void PostMessage(MessageCode code) {
    Pending.PendingMessage = code;
}
inline bool MessagePending() {
    return Pending.PendingMessage != 0;
}
