// The PC BIOS services the program uses: the video palette service, the
// graphics character table and the parallel printer service.
#pragma once

#include <cstdint>

// Video BIOS function 10h/00h: set one of the 16 palette registers to a 6-bit
// EGA value; what is on screen is recoloured at once.
void SetPaletteRegister(int reg, int value);

// True when the graphics character table is present (always, here).
bool GraphicsCharTablePresent();

// Printer service (interrupt 17h) for port 0 (LPT1) or 1 (LPT2):
// function 0 prints the byte, function 2 reads the status; both return the
// status byte: 0x90 when the destination can be written (and took the byte);
// 0x08, an I/O error with "selected" cleared, when it cannot be opened or a
// write fails; 0x01, a time-out with "selected" cleared, when it took no
// byte for PrinterTimeOutMs. LPTn writes to the path in the environment
// variable VERALI_LPTn, by default LPTn.PRN in the current directory,
// appended to.
//
// Inside a print job the bytes are kept and reach the destination together
// when the job ends; a byte printed outside a job is a job of its own.
std::uint8_t PrinterService(int function, int port, std::uint8_t byte);
// The printer device's job: Begin opens the destination (the status tells
// whether it can be written); End writes the job's bytes in one piece under
// an exclusive lock, so that jobs of instances printing at once do not mix,
// closes the destination and returns the job's status.
std::uint8_t BeginPrinterJob(int port);
std::uint8_t EndPrinterJob(int port);
void ClosePrinters(); // ends the jobs open (for tests)

constexpr int PrinterTimeOutMs = 10000;
void SetPrinterTimeOut(int ms); // tests: a shorter time-out
