// The printer device behind the dump. Each send hands the waiting bytes one
// by one to the printer service and stops at the first byte the printer did
// not take; the rest of the buffer is dropped.
#include "printing/printer_device.h"

#include "platform/bios.h"
#include "printing/printing.h"

PrinterDeviceState PrinterDevice{};

namespace {

constexpr int PrintCharacter = 0; // printer service function: print one byte
constexpr std::uint8_t StatusSelected = 0x10;
constexpr std::uint8_t StatusPaperOut = 0x20;
constexpr std::uint8_t StatusIoError = 0x08;
constexpr std::uint8_t StatusTimeOut = 0x01;

// The byte arrived: the printer is still selected and reported neither an
// I/O error nor a time-out.
bool Taken(std::uint8_t status) {
    return (status & StatusSelected) != 0 && (status & (StatusIoError | StatusTimeOut)) == 0;
}

void NoteStatus(std::uint8_t status) {
    if (!Taken(status) && PrinterDevice.IoResult == 0)
        PrinterDevice.IoResult = (status & StatusPaperOut) != 0 ? IoPaperOut : IoWriteFault;
}

void Send() {
    PrinterDeviceState& d = PrinterDevice;
    std::uint8_t status = StatusSelected;
    for (int i = 0; i < d.BufferPosition && Taken(status); ++i)
        status = PrinterService(PrintCharacter, d.Port, d.Buffer[i]);
    d.BufferPosition = 0;
    NoteStatus(status);
}

} // namespace

void PrinterDeviceStartUp() {
    Printing.PrinterPort = 1;
    PrinterDevice = PrinterDeviceState{};
    PrinterDevice.Port = 0;
}

void SetPrinterPort() {
    PrinterDevice.Port = Printing.PrinterPort - 1;
}

void PrinterJobStart() {
    PrinterDevice.BufferPosition = 0;
    NoteStatus(BeginPrinterJob(PrinterDevice.Port));
}

void PrinterJobEnd() {
    if (PrinterDevice.BufferPosition > 0 && PrinterDevice.IoResult == 0) Send();
    PrinterDevice.BufferPosition = 0;
    NoteStatus(EndPrinterJob(PrinterDevice.Port));
}

void PrinterWrite(std::string_view bytes) {
    PrinterDeviceState& d = PrinterDevice;
    if (d.IoResult != 0) return;
    for (const char c : bytes) {
        d.Buffer[d.BufferPosition++] = static_cast<std::uint8_t>(c);
        if (d.BufferPosition == PrinterBufferSize) {
            Send();
            if (d.IoResult != 0) return;
        }
    }
    if (d.BufferPosition > 0) Send();
}

int PrinterIoResult() {
    const int result = PrinterDevice.IoResult;
    PrinterDevice.IoResult = 0;
    return result;
}
