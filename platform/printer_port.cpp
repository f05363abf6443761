// The parallel printer service: the printing dump hands each byte to port 0
// (LPT1) or 1 (LPT2), and the printer-ready test reads the status. A port's
// destination is the path in VERALI_LPT1 / VERALI_LPT2 (a file or a device),
// by default LPT1.PRN / LPT2.PRN in the current directory, appended to.
//
// A print job (BeginPrinterJob .. EndPrinterJob) opens the destination at its
// start and closes it at its end, so that a file moved or deleted between
// jobs (sent to lp, say) is never written again: the next job makes a new
// one. Its bytes are gathered in memory and written at the end in one piece
// under an exclusive lock of the destination, so that jobs of several
// instances printing at once follow each other whole. A byte outside a job
// is a job of its own. Nothing waits without bound: a FIFO without a reader
// fails at once, and a destination that takes no byte for PrinterTimeOutMs
// (a pipe whose reader stopped reading, a lock nobody gives back) gives the
// time-out status; a failed write gives the I/O-error status; both clear
// "selected", which ends a print job.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/backends.h"
#include "platform/bios.h"
#include "platform/fd_output.h"

namespace {

constexpr std::uint8_t StatusReady = 0x90;   // not busy, selected
constexpr std::uint8_t StatusIoError = 0x08; // I/O error, not selected
constexpr std::uint8_t StatusTimeOut = 0x01; // time-out, busy, not selected
constexpr int PortCount = 2;
constexpr int LockPollMs = 5;

struct PrinterPort {
    int Fd = -1; // the destination, open during a job
    bool InJob = false;
    std::uint8_t Status = StatusReady; // of the job so far
    std::string Bytes;                 // the job's bytes, written at its end
};

struct PrinterState {
    PrinterPort Ports[PortCount];
    int TimeOutMs = PrinterTimeOutMs; // SetPrinterTimeOut
};

PrinterState Printers;

std::string Destination(int port) {
    const char* variable = port == 0 ? "VERALI_LPT1" : "VERALI_LPT2";
    const char* value = std::getenv(variable);
    if (value && *value) return value;
    return port == 0 ? "LPT1.PRN" : "LPT2.PRN";
}

// Opens the port's destination for appending, without waiting: -1 when it
// cannot be written. A device that is not there (a printer unplugged) must
// not turn into a plain file under /dev: only ordinary destinations are
// created.
int OpenDestination(int port) {
    const std::string path = Destination(port);
    const int create = path.rfind("/dev/", 0) == 0 ? 0 : O_CREAT;
    const int fd =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | create, 0666);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// The exclusive lock of the destination, waited for up to the time-out. A
// destination that cannot be locked at all (some devices and file systems)
// is written without it.
bool Lock(int fd) {
    for (int waited = 0;; waited += LockPollMs) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return true;
        if (waited >= Printers.TimeOutMs) return false;
        const timespec pause{0, LockPollMs * 1000000L};
        nanosleep(&pause, nullptr);
    }
}

void Begin(PrinterPort& p, int port) {
    p.Fd = OpenDestination(port);
    p.InJob = true;
    p.Status = p.Fd >= 0 ? StatusReady : StatusIoError;
    p.Bytes.clear();
}

std::uint8_t End(PrinterPort& p) {
    if (!p.InJob) return StatusReady;
    if (p.Fd >= 0 && p.Status == StatusReady && !p.Bytes.empty()) {
        Platform.Backend->NoteOutput();
        if (!Lock(p.Fd)) {
            p.Status = StatusTimeOut;
        } else {
            const WriteOutcome outcome =
                WriteAll(p.Fd, p.Bytes.data(), p.Bytes.size(), Printers.TimeOutMs);
            if (outcome == WriteOutcome::TimedOut) p.Status = StatusTimeOut;
            if (outcome == WriteOutcome::Failed) p.Status = StatusIoError;
            flock(p.Fd, LOCK_UN);
        }
    }
    if (p.Fd >= 0 && close(p.Fd) != 0 && p.Status == StatusReady) p.Status = StatusIoError;
    const std::uint8_t status = p.Status;
    p = PrinterPort{};
    return status;
}

} // namespace

std::uint8_t BeginPrinterJob(int port) {
    if (port < 0 || port >= PortCount) return StatusIoError;
    PrinterPort& p = Printers.Ports[port];
    End(p);
    Begin(p, port);
    return p.Status;
}

std::uint8_t EndPrinterJob(int port) {
    if (port < 0 || port >= PortCount) return StatusIoError;
    return End(Printers.Ports[port]);
}

std::uint8_t PrinterService(int function, int port, std::uint8_t byte) {
    if (port < 0 || port >= PortCount) return StatusIoError;
    PrinterPort& p = Printers.Ports[port];
    if (!p.InJob) {
        if (function != 0) { // 1 (initialise) and 2 (status) only report
            const int fd = OpenDestination(port);
            if (fd < 0) return StatusIoError;
            close(fd);
            return StatusReady;
        }
        Begin(p, port);
        if (p.Status == StatusReady) p.Bytes.push_back(static_cast<char>(byte));
        return End(p);
    }
    if (function == 0 && p.Status == StatusReady) p.Bytes.push_back(static_cast<char>(byte));
    return p.Status;
}

void SetPrinterTimeOut(int ms) {
    Printers.TimeOutMs = ms;
}

void ClosePrinters() {
    for (auto& p : Printers.Ports) End(p);
}
