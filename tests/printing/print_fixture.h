// A print test runs in a fresh temporary directory, so LPT1.PRN and
// LPT2.PRN are files of its own, with the printing modules in their start
// state on a headless display.
#pragma once

#include <cstdlib>
#include <string>

#include "colours/colour_menu.h"
#include "platform/bios.h"
#include "printing/printer_device.h"
#include "printing/printing.h"
#include "tests/platform_system/temp_dir.h"
#include "tests/support/screen_reader.h"

// The display in driver/mode and the printing and colour modules as the
// program starts them.
inline void StartPrinting(int driver, int mode) {
    StartGraphics(driver, mode);
    ColoursStartUp();
    PrinterDeviceStartUp();
    PrintingStartUp();
}

class PrintTest : public InTempDir {
  public:
    // What reached a port's destination file so far.
    static std::string Printed(const std::string& path = "LPT1.PRN") {
        ClosePrinters();
        return ReadFile(path);
    }

  protected:
    void SetUp() override {
        InTempDir::SetUp();
        unsetenv("VERALI_LPT1");
        unsetenv("VERALI_LPT2");
        ClosePrinters();
    }
    void TearDown() override {
        ClosePrinters();
        unsetenv("VERALI_LPT1");
        unsetenv("VERALI_LPT2");
        InTempDir::TearDown();
    }
};
