// The parallel printer service: the printing dump hands each byte to port 0
// (LPT1) or 1 (LPT2), and the printer-ready test reads the status. A port's
// destination is the path in VERALI_LPT1 / VERALI_LPT2 (a file or a device),
// by default LPT1.PRN / LPT2.PRN in the current directory, appended to. It is
// opened at first use and kept open; a changed variable moves it. Each byte
// is written straight through, so the status tells whether it arrived: a
// failed write gives the I/O-error status, and a destination that takes no
// byte for PrinterTimeOutMs (a pipe whose reader stopped reading) the
// time-out status; both clear "selected", which ends a print job.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/backends.h"
#include "platform/bios.h"
#include "platform/fd_output.h"

namespace {

constexpr std::uint8_t StatusReady = 0x90;   // not busy, selected
constexpr std::uint8_t StatusIoError = 0x08; // I/O error, not selected
constexpr std::uint8_t StatusTimeOut = 0x01; // time-out, busy, not selected
constexpr int PortCount = 2;

struct PrinterPort {
    int Fd = -1;
    std::string Path; // the destination Fd writes to
};

struct PrinterState {
    PrinterPort Ports[PortCount];
    int TimeOutMs = PrinterTimeOutMs; // SetPrinterTimeOut
};

constinit PrinterState Printers;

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
}

// Opens the port's current destination unless it is open already. A FIFO
// without a reader fails at once instead of blocking; the descriptor stays
// non-blocking, so that a destination that stops taking bytes cannot hang us.
bool Ready(PrinterPort& p, const std::string& path) {
    if (p.Fd >= 0 && p.Path == path) return true;
    Shut(p);
    // A device that is not there (a printer unplugged) must not turn into a
    // plain file under /dev: only ordinary destinations are created.
    const int create = path.rfind("/dev/", 0) == 0 ? 0 : O_CREAT;
    const int fd =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | create, 0666);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return false;
    }
    p.Fd = fd;
    p.Path = path;
    return true;
}

} // namespace

std::uint8_t PrinterService(int function, int port, std::uint8_t byte) {
    if (port < 0 || port >= PortCount) return StatusIoError;
    PrinterPort& p = Printers.Ports[port];
    if (!Ready(p, Destination(port))) return StatusIoError;
    if (function != 0) return StatusReady; // 1 (initialise) and 2 (status) only report
    Platform.Backend->NoteOutput();
    const WriteOutcome outcome = WriteAll(p.Fd, &byte, 1, Printers.TimeOutMs);
    if (outcome == WriteOutcome::Written) return StatusReady;
    Shut(p); // try the destination afresh at the next call
    return outcome == WriteOutcome::TimedOut ? StatusTimeOut : StatusIoError;
}

void SetPrinterTimeOut(int ms) {
    Printers.TimeOutMs = ms;
}

void ClosePrinters() {
    for (auto& p : Printers.Ports) Shut(p);
}
