// The printer device: the output channel through which the dump sends every
// byte to the BIOS printer service of the selected port. A write appends to
// a 128-byte buffer, which is sent whenever it fills and at the end of every
// write; the service keeps a job's bytes until the job ends and then writes
// them whole. A printer that stops taking bytes leaves an I/O error pending;
// further writes are skipped until the job reads the result with
// PrinterIoResult.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int PrinterBufferSize = 128;
inline constexpr int IoPaperOut = 159;   // the printer reported no paper
inline constexpr int IoWriteFault = 160; // any other failure to take a byte

struct PrinterDeviceState {
    std::uint8_t Buffer[PrinterBufferSize];
    int BufferPosition; // bytes waiting
    int Port;           // BIOS printer number: PrinterPort - 1
    int IoResult;       // 0, or the pending error of a failed send
};

extern PrinterDeviceState PrinterDevice;

// PrinterPort 1 (LPT1), an empty buffer, port 0, no error; called once at
// start-up and by tests.
void PrinterDeviceStartUp();
// The device takes PrinterPort - 1 as its port; the printing menu calls it
// after the port changes.
void SetPrinterPort();
// A dump's job on the device's port: Start opens the printer's destination
// (a destination that cannot be written leaves the error pending at once);
// End hands over what is waiting, has the job written whole and closed, and
// leaves an error pending when that failed. DumpRegion brackets every dump.
void PrinterJobStart();
void PrinterJobEnd();
// Appends bytes and sends them; skipped while an error is pending.
void PrinterWrite(std::string_view bytes);
// The pending result (0, IoPaperOut or IoWriteFault), which it clears.
int PrinterIoResult();
