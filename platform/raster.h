// Inside the platform layer only: the state of the raster layer shared by its
// sources (graph.cpp draws, graph_text.cpp writes text and the text screen,
// graph_image.cpp moves screen images, palette.cpp colours the frame).
#pragma once

#include <cstdint>

struct RasterState {
    bool Started;                // StartGraph has run (StartHeadless starts it once)
    std::int16_t Result;         // for GraphResult
    std::int16_t DetectedDriver; // what driver 0 finds (SetDetectedAdapter)
    std::int16_t DetectedMode;
    int MaxColour;                      // colours of the mode - 1; pixel values are masked by it
    int ViewX1, ViewY1, ViewX2, ViewY2; // viewport, screen pixels, inside the screen
    bool Clip;
    int CurX, CurY; // current position, viewport-relative
    int Colour;
    int FillPattern;
    int FillColour;
    int WriteMode; // lines and rectangles only
    int TextSize;
    int JustifyH, JustifyV;
    std::uint8_t PaletteRegs[16]; // 6-bit EGA values
};

extern RasterState Raster;

// The rectangle drawing may touch, in screen pixels: the viewport when
// clipping is on, else the whole screen.
struct ClipBox {
    int X1, Y1, X2, Y2;
};
ClipBox CurrentClip();
bool GraphicsActive(); // false on the text screen (drawing calls are ignored)

// Writes one screen pixel with the write operation (0 copy, 1 xor, 2 or,
// 3 and, 4 not); the caller has clipped. Used by every drawing source.
void WritePixel(int x, int y, int colour, int op);
// Fills the screen rectangle, cut to the clip box, with a colour (copy).
void FillClipped(long long x1, long long y1, long long x2, long long y2, int colour);

// palette.cpp: the colours of the current mode into Frame.Rgb (at InitGraph,
// CloseGraph and start-up), and the default EGA register values.
void ApplyModePalette();
void ResetPaletteRegisters();
std::uint32_t EgaValueRgb(int value);

// graph_text.cpp: makes the frame the cleared 80x25 text screen (start-up,
// CloseGraph), or redraws it from the kept cells (after a failed InitGraph).
void EnterTextScreen(bool clear);

// text_layer.cpp: the hooks by which the drawing sources keep the glyphs on
// the screen (text_layer.h). Coordinates are screen pixels.
void TextLayerGlyph(int x, int y, std::uint8_t code, int size); // a glyph drawn at (x, y)
void TextLayerErase(long long x1, long long y1, long long x2, long long y2); // a bar or clear
void TextLayerClear();   // the whole screen wiped (clear, mode change)
void TextLayerChanged(); // the text screen's cells changed
// A screen image taken from the rectangle, and one put back with its top left
// at (x, y), cut to the clip box (copy mode only).
void TextLayerSaveImage(const void* buffer, long long x1, long long y1, long long x2, long long y2);
void TextLayerPutImage(const void* buffer, long long x, long long y, long long width,
                       long long height, const ClipBox& clip);
