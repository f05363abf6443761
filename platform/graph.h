// The raster contract: an indexed framebuffer in one of the classic adapter
// modes, drawn through viewports with clipping. Every part of the program that
// draws goes through these calls; the back-end (window or headless) only ever
// sees the finished framebuffer. Coordinates are pixels, y downward, relative
// to the current viewport.
#pragma once

#include <cstdint>
#include <string>

// Adapter (driver) numbers; driver * 6 + mode is the program's mode code.
enum GraphDriver : std::int16_t {
    Detect = 0,
    CGA = 1,
    MCGA = 2,
    EGA = 3,
    EGA64 = 4,
    EGAMono = 5,
    IBM8514 = 6,
    HercMono = 7,
    ATT400 = 8,
    VGA = 9,
    PC3270 = 10
};

// GraphResult codes.
enum GraphError : std::int16_t {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grInvalidMode = -10,
    grError = -11
};

enum WriteMode : int { CopyPut = 0, XorPut = 1 };
enum TextJustify : int { LeftText = 0, CenterText = 1, RightText = 2, BottomText = 0, TopText = 2 };
enum FillPattern : int { EmptyFill = 0, SolidFill = 1 };

// Start-up of the raster layer: the cleared text screen, no graphics, the
// default palette registers, detection answering VGA mode 2. PlatformStart
// runs it first; StartHeadless runs it when nothing has yet (a test, a fuzz
// target, a benchmark); tests call it to begin from a known state. The
// back-end is untouched.
void StartGraph();

// Starts graphics. driver 0 detects (VGA mode 2 unless the --adapter option
// names other hardware) and leaves the detected driver and mode in the
// arguments. The path is accepted for compatibility and ignored. On failure
// driver holds the (negative) error code, so callers restore it before a retry.
void InitGraph(std::int16_t& driver, std::int16_t& mode, const std::string& driverPath);
std::int16_t GraphResult(); // result of the last InitGraph, then reset to grOk
std::string GraphErrorMsg(std::int16_t code);
void CloseGraph(); // back to the 80x25 text screen (crt.h)

int GetMaxX();
int GetMaxY();
int GetMaxColor(); // 1, 3, 15 or 255

void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void ClearViewPort();
void ClearDevice(); // whole screen to colour 0, viewport reset to the screen

void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
int GetX();
int GetY();

void SetColor(int colour);
int GetColor();
void SetFillStyle(int pattern, int colour);
void SetWriteMode(int mode); // CopyPut or XorPut; lines and rectangles only
int GetWriteMode();

void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2); // filled with the fill colour, no border

// The drawing settings: viewport and clipping, current position, colour,
// fill, write mode, text size and justification. The close request's
// question saves them before it writes on the message line in the middle of
// a menu's wait, and puts them back after.
struct DrawingSettings {
    int ViewX1, ViewY1, ViewX2, ViewY2;
    bool Clip;
    int CurX, CurY, Colour, FillPattern, FillColour, WriteMode, TextSize, JustifyH, JustifyV;
};
DrawingSettings GetDrawingSettings();
void SetDrawingSettings(const DrawingSettings& s);

// Text in the 8x8 font; size n draws 8n x 8n characters. font and direction
// are accepted for compatibility (only the horizontal bitmap font exists).
void SetTextStyle(int font, int direction, int size);
void SetTextJustify(int horiz, int vert);
void OutText(const std::string& s); // advances CP by the width when left-justified
void OutTextXY(int x, int y, const std::string& s);
int TextWidth(const std::string& s);
int TextHeight(const std::string& s);

// Screen images: a 4-byte header (width-1, height-1, little-endian 16-bit)
// then one byte per pixel. ImageSize is 32-bit: large modes exceed 64 KB.
std::uint32_t ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* buffer);
void PutImage(int x, int y, const void* buffer, int op); // CopyPut or XorPut

// Palette registers of the 16-colour modes, 6-bit EGA values (bios.h sets
// them through the video service; this reads them back).
int GetPaletteRegister(int reg);
