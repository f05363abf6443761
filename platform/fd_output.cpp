// Bounded writes to files, pipes and devices (fd_output.h), for the printer
// service and the PNG writer.
#include "platform/fd_output.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

// One write with SIGPIPE held back, so that a pipe whose reader went away
// gives EPIPE instead of ending the program.
ssize_t WriteOnce(int fd, const char* data, std::size_t size) {
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    ssize_t written;
    do written = write(fd, data, size);
    while (written < 0 && errno == EINTR);
    const int error = errno;
    if (written < 0 && error == EPIPE) {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) == 1) {
            const timespec none{0, 0};
            sigtimedwait(&pipeSignal, nullptr, &none); // drop the signal we caused
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return written;
}

} // namespace

WriteOutcome WriteAll(int fd, const void* data, std::size_t size, int stallMs) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = WriteOnce(fd, p, size);
        if (written > 0) {
            p += written;
            size -= static_cast<std::size_t>(written);
            continue;
        }
        if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            if (written == 0) errno = EIO;
            return WriteOutcome::Failed;
        }
        pollfd room{fd, POLLOUT, 0};
        int ready;
        do ready = poll(&room, 1, stallMs);
        while (ready < 0 && errno == EINTR);
        if (ready == 0) return WriteOutcome::TimedOut;
        if (ready < 0) return WriteOutcome::Failed;
        // POLLERR or POLLHUP: the next write reports the error itself.
    }
    return WriteOutcome::Written;
}
