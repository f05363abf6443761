// A print test runs in a fresh temporary directory, so LPT1.PRN and
// LPT2.PRN are files of its own; StartGraphics gives it the printing modules
// in their start state.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/bios.h"
#include "printing/printing.h"
#include "tests/support/screen_reader.h"
#include "tests/support/temp_dir.h"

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
