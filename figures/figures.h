// Figures for worksheets: the current graph window drawn again through
// cairo as SVG, PDF (one A4 or Letter page) or PNG at a chosen resolution,
// from one drawing of what the window shows (window_contents.h): its frame,
// axes, ticks or dots, the curves with their exact shapes (conic_paths.h),
// the Extras' points and lines and the texts, clipped to the window. The
// shell installs ExportFigureFile and ExportNumberedFigures as the platform's
// export hooks (--export, export:FILE, Shift-F12).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class FigureFormat : std::uint8_t { Svg, Pdf, Png };
enum class FigureStyle : std::uint8_t { Screen, Paper };

struct FigureOptions {
    FigureStyle Style;
    double WidthMm;   // the figure's width on the page (PNG: pixels = width x dpi)
    int Dpi;          // PNG resolution, and the one the curve tolerance is measured at
    bool Letter;      // PDF page Letter, else A4
    bool TickNumbers; // paper style: numbers at the major ticks
};

// What the last drawing held: path pieces by kind, for the tests and the
// benchmark.
struct FigureCounts {
    int Curves;              // curves drawn
    int Pieces;              // cubic pieces of all conic arcs
    int MostPiecesPerRun;    // of one run (an arc or branch part in the window), any kind
    int MostPiecesPerBranch; // of one run of a hyperbola
    int Segments;            // straight segments (lines, axes, ticks)
    int Texts;
};

inline constexpr double DefaultFigureWidthMm = 160;
inline constexpr int DefaultFigureDpi = 300;
// The figure's curves lie within this many pixels of the true curve at the
// export's resolution.
inline constexpr double FigureTolerancePx = 0.05;
// Paper style: the diameter of a point's mark, and the thinnest line.
inline constexpr double PaperMarkMm = 1.2;
inline constexpr double PaperThinLinePt = 0.5;

struct FigureState {
    FigureCounts Last;
};

extern FigureState Figures;

void FiguresStartUp();

// The options for format f from the command line's --export-* settings:
// paper style for PDF and screen for the others unless a style was given.
FigureOptions FigureOptionsFor(FigureFormat f);
// The format named by path's extension (.svg, .pdf, .png, any case); false
// for another.
bool FigureFormatOf(const std::string& path, FigureFormat& f);

// The current graph window as the bytes of a figure. false with why when the
// window shows nothing to draw (no curve, mark or text: the title, the help
// or a cleared window) or cairo fails.
bool EncodeFigure(FigureFormat f, const FigureOptions& o, std::vector<unsigned char>& out,
                  std::string& why);

// --export FILE and export:FILE: encodes the figure for path's format and
// writes it with the platform's atomic write.
bool ExportFigureFile(const std::string& path, std::string& why);
// Shift-F12: the next free verali-NNN.svg, .pdf and .png, each in its own
// default style; the message line says what was written, or that nothing
// was (the reason on standard error).
void ExportNumberedFigures();
