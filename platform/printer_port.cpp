// The parallel printer service: the printing dump hands each byte to port 0
// (LPT1) or 1 (LPT2), and the printer-ready test reads the status. A port's
// destination is the path in VERALI_LPT1 / VERALI_LPT2 (a file or a device),
// by default LPT1.PRN / LPT2.PRN in the current directory, appended to. It is
// opened at first use and kept open; a changed variable moves it. Each byte
// is written straight through, so the status tells whether it arrived.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/backend.h"
#include "platform/bios.h"

namespace {

constexpr std::uint8_t StatusReady = 0x90;   // not busy, selected
constexpr std::uint8_t StatusIoError = 0x08; // I/O error, not selected
constexpr int PortCount = 2;

struct PrinterPort {
    int Fd = -1;
    std::string Path;  // the destination Fd writes to
    bool Pipe = false; // a FIFO or socket: a vanished reader must not kill us
};

struct PrinterState {
    PrinterPort Ports[PortCount];
};

PrinterState Printers;

std::string Destination(int port) {
    const char* variable = port == 0 ? "VERALI_LPT1" : "VERALI_LPT2";
    const char* value = std::getenv(variable);
    if (value && *value) return value;
    return port == 0 ? "LPT1.PRN" : "LPT2.PRN";
}

void Shut(PrinterPort& p) {
    if (p.Fd >= 0) close(p.Fd);
    p.Fd = -1;
    p.Path.clear();
    p.Pipe = false;
}

// Opens the port's current destination unless it is open already. A FIFO
// without a reader fails at once instead of blocking.
bool Ready(PrinterPort& p, const std::string& path) {
    if (p.Fd >= 0 && p.Path == path) return true;
    Shut(p);
    // A device that is not there (a printer unplugged) must not turn into a
    // plain file under /dev: only ordinary destinations are created.
    const int create = path.rfind("/dev/", 0) == 0 ? 0 : O_CREAT;
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | create, 0666);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    p.Fd = fd;
    p.Path = path;
    p.Pipe = S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
    return true;
}

// Writes one byte to a pipe with SIGPIPE held back, so that a reader that
// went away gives an error instead of ending the program.
bool WriteToPipe(int fd, std::uint8_t byte) {
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    ssize_t written;
    do written = write(fd, &byte, 1);
    while (written < 0 && errno == EINTR);
    if (written < 0 && errno == EPIPE) {
        const timespec none{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none); // drop the signal we caused
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written == 1;
}

bool WriteByte(const PrinterPort& p, std::uint8_t byte) {
    if (p.Pipe) return WriteToPipe(p.Fd, byte);
    ssize_t written;
    do written = write(p.Fd, &byte, 1);
    while (written < 0 && errno == EINTR);
    return written == 1;
}

} // namespace

std::uint8_t PrinterService(int function, int port, std::uint8_t byte) {
    if (port < 0 || port >= PortCount) return StatusIoError;
    PrinterPort& p = Printers.Ports[port];
    if (!Ready(p, Destination(port))) return StatusIoError;
    if (function != 0) return StatusReady; // 1 (initialise) and 2 (status) only report
    BackendNoteOutput();
    if (WriteByte(p, byte)) return StatusReady;
    Shut(p); // try the destination afresh at the next call
    return StatusIoError;
}

void ClosePrinters() {
    for (auto& p : Printers.Ports) Shut(p);
}
