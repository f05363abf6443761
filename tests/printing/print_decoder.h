// Reads a printer byte stream back into dots, as a printer would: the
// dot-matrix bands (ESC "3" 24, band headers, columns, CR LF, the closing
// spacing) and the printer-command-language raster rows (ESC *t, *r, *b
// with their plane data, ESC *rB, ESC E). Anything else is an error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecodedPrint {
    // Dots[row][column]: bit p - 1 set when plane p has a dot (one plane:
    // bit 0 is the dot).
    std::vector<std::vector<std::uint8_t>> Dots;
    int Columns = 0;     // dot columns per band, or bytes per raster row times 8
    int Bands = 0;       // dot matrix: bands sent
    int Resolution = 0;  // raster: ESC *t
    int Width = -1;      // raster: ESC *r ... S, -1 when not sent
    int Planes = -1;     // raster: ESC *r ... U, -1 when not sent
    std::string Closing; // the bytes after the last band or row
    std::string Error;   // empty when the whole stream was understood
};

// header: the bytes after ESC that start every band ("L", "*\x27", ...).
DecodedPrint DecodeDotMatrix(const std::string& bytes, const std::string& header, int bandHeight);
DecodedPrint DecodeRaster(const std::string& bytes);
