// Inside the platform layer only: writing to a file descriptor that may be a
// pipe or a device, for the printer service and the PNG writer. A write that
// makes no progress for a bounded time gives up instead of blocking the
// program, and a reader that went away is an error rather than SIGPIPE.
#pragma once

#include <cstddef>

enum class WriteOutcome { Written, Failed, TimedOut };

// Writes all size bytes to fd (best opened O_NONBLOCK). While the
// destination has no room, waits up to stallMs at a time for it to take
// more; TimedOut when it took nothing for that long. Failed leaves errno.
WriteOutcome WriteAll(int fd, const void* data, std::size_t size, int stallMs);
