// The dot-matrix and raster dumps. Screen colours become inks through the
// printing menu's tables: grey levels laid as 8 x 8 dither tiles (transposed
// between the two families: a band indexes a tile by column, a raster row by
// row) or, with several planes, one bit of the ink per plane. Tiles are
// aligned to the region's top-left pixel.
#include "printing/print_screen.h"

#include <algorithm>
#include <string>

#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "platform/graph.h"
#include "printing/printer_device.h"
#include "printing/printing.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/panels.h"

PrintJobState PrintJob{};

namespace {

constexpr char Esc = 27;

// The ink of the pixel (x, y) of the viewport. Colours above 15 (the
// 256-colour modes) print with the ink of colour 15.
int InkAt(int x, int y) {
    return Printing.InkOfColour[std::min(GetPixel(x, y), ScreenColourCount - 1)];
}

// Bit 7 - k of a tile byte, for k = 0..7.
bool TileBit(int ink, int byteNumber, int k) {
    return (DitherTiles[ink][byteNumber % 8] & (0x80 >> k)) != 0;
}

// After each band or row: a waiting key is read, and Esc ends the dump.
void CheckKeyboard() {
    if (ReadKeyCode() == KeyEsc) PrintJob.Abort = true;
}

void Send(std::string_view bytes) {
    PrinterWrite(bytes);
}

// Rows below the region, which the groups of the last band may reach, print
// blank.
void DotMatrixDump() {
    const PrinterModelRec& model = SelectedModel();
    const int w = PrintJob.W, h = PrintJob.H;
    const int n = w + 1;
    std::string header{Esc, model.Command};
    if (model.CommandArgument >= 0) header += static_cast<char>(model.CommandArgument);
    header += static_cast<char>(n % 256);
    header += static_cast<char>(n / 256);
    const int groups = model.BandHeight / 8;

    Send(std::string{Esc, '3', 24});
    std::string band;
    for (int y = 0; y <= h && !PrintJob.Abort; y += model.BandHeight) {
        Send(header);
        for (int x = 0; x <= w; ++x) {
            band.clear();
            for (int g = 0; g < groups; ++g) {
                const int r0 = y + 8 * g;
                int byte = 0;
                for (int k = 0; k < 8 && r0 + k <= h; ++k)
                    if (TileBit(InkAt(x, r0 + k), x, k)) byte |= 0x80 >> k;
                band += static_cast<char>(byte);
            }
            Send(band);
        }
        Send("\r\n");
        CheckKeyboard();
    }
    // The 24-pin models (ESC "*") have a default spacing of their own.
    if (model.Command == '*')
        Send(std::string{Esc, '2'});
    else
        Send(std::string{Esc, '3', 36});
}

void RasterDump() {
    const PrinterModelRec& model = SelectedModel();
    const int w = PrintJob.W, h = PrintJob.H;
    const int n = w / 8 + 1;
    const int planes = Printing.ColourPlanes;
    const std::string esc(1, Esc);
    Send(esc + "*t" + std::to_string(model.Resolution) + "R");
    if (model.MaxPlanes > 1) {
        Send(esc + "*r" + std::to_string(8 * n) + "S");
        Send(esc + "*r" + std::to_string(planes) + "U");
    }
    Send(esc + "*r0A");
    std::string row(static_cast<std::size_t>(n), '\0');
    for (int y = 0; y <= h && !PrintJob.Abort; ++y) {
        for (int p = 1; p <= planes; ++p) {
            Send(esc + "*b" + std::to_string(n) + (p < planes ? "V" : "W"));
            for (int i = 0; i < n; ++i) {
                int byte = 0;
                for (int k = 0; k < 8; ++k) {
                    const int x = 8 * i + k;
                    if (x > w) break;
                    const int ink = InkAt(x, y);
                    const bool dot = planes == 1 ? TileBit(ink, y, k) : ((ink >> (p - 1)) & 1) != 0;
                    if (dot) byte |= 0x80 >> k;
                }
                row[static_cast<std::size_t>(i)] = static_cast<char>(byte);
            }
            Send(row);
        }
        CheckKeyboard();
    }
    Send(esc + "*rB");
    Send(esc + "E");
}

} // namespace

void DumpRegion(int w, int h) {
    CheckPrintSettings();
    PrintJob.Abort = false;
    PrintJob.W = w;
    PrintJob.H = h;
    PrinterJobStart();
    if (SelectedModelIsPcl())
        RasterDump();
    else
        DotMatrixDump();
    PrinterJobEnd();
}

void PrintScreen() {
    ShowPauseHint();
    PrintJob.Abort = false;
    const int r = Printing.PrintWholeScreen ? 1 : 2;
    SelectPanel(r);
    const int w = Panels.Width, h = Panels.Height;
    if (r == 2) {
        SetColor(ColourRoles.TextColour);
        Rectangle(0, 0, w, h);
    }
    DumpRegion(w, h);
    if (r == 2) {
        SetColor(0);
        Rectangle(0, 0, w, h);
        SetColor(ColourRoles.TextColour);
    }
    const bool failed = PrinterIoResult() != 0;
    if (failed) PostMessage(MsgIoError);
    ShowMessage();
    // Every menu draws itself again after Ctrl-P, over the message line: the
    // failure stays pending so that the menu shows it, until the next key.
    if (failed) PostMessage(MsgIoError);
    Printing.PrintRequested = false;
}
