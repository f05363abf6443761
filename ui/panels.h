// The panel table and the character-cell drawing of every menu, title, field
// and box. The screen layout (ui/graphics_startup) defines the nine panels;
// menus of every subsystem select or open a panel and address its text by
// 1-based columns and rows of cells. Cell (c, r) has its text origin at
// pixel ((c - 1) * CellWidth + CellMargin, (r - 1) * CellHeight + CellMargin)
// of the current panel.
#pragma once

#include <cstdint>
#include <string>

// A rectangle in screen pixels, corners included.
struct PixelRect {
    std::int16_t x1;
    std::int16_t y1;
    std::int16_t x2;
    std::int16_t y2;
};

struct PanelRec {
    PixelRect Outer;      // the viewport of the panel
    PixelRect Inner;      // the area wiped when the panel is opened
    std::int16_t Columns; // (x2 + 1 - x1 - m) div W
    std::int16_t Rows;    // (y2 + 1 - y1) div H
    std::int16_t Width;   // x2 - x1
    std::int16_t Height;  // y2 - y1
    bool AxesDrawn;       // set by the graph window once its axes are drawn
};

// Where WriteMenuText may write and where the line editor places its text,
// in cells of the current panel.
struct TextWindowRec {
    std::int16_t Top;
    std::int16_t Left;
    std::int16_t Width;
    std::int16_t Height;
};

inline constexpr int PanelCount = 9;

struct PanelState {
    PanelRec Panel[PanelCount + 1]; // entries 1..9; 0 unused
    // The current panel and copies of its size fields.
    std::uint8_t Current;
    std::int16_t Rows;
    std::int16_t Columns;
    std::int16_t Width;
    std::int16_t Height;
    TextWindowRec TextWindow;
    // Panels named by role: menu and message column are 3; CurrentWindow is
    // the graph window's panel, 2 at start-up, 5..8 for pull-down windows.
    std::uint8_t MenuPanel;
    std::uint8_t MessagePanel;
    std::uint8_t CurrentWindow;
    // The edit field prepared by OpenField for the line editor (ui/editor):
    // cell count, cell where the text begins, cell of the cursor.
    std::int16_t EditCapacity;
    std::int16_t EditStart;
    std::int16_t EditCursor;
};

extern PanelState Panels;

// Start values: roles 3, 3, 2; all panels empty with AxesDrawn false;
// current panel 1; edit field empty. Called by the program reset and tests.
void PanelsStartUp();

// Fills entry n and derives columns, rows, width and height from the current
// cell metrics (ComputeLayout calls it for every panel).
void DefinePanel(int n, PixelRect outer, PixelRect inner);
void SelectPanel(int n); // viewport := outer rectangle, clipped
// Wipes the inner rectangle, selects n, TextWindow := whole panel, CP := (m, m);
// panels above 4 get a frame in HighlightColour. AxesDrawn[n] := false.
void OpenPanel(int n);
void FramePanel();      // rectangle round the current panel in the current colour
void DrawScreenFrame(); // screen frame and the two divider lines

int CellX(int c); // text origin of column c / row r in the current panel
int CellY(int r);
void MoveToCell(int c, int r);
void NextLine(); // CP := (m, y + H)

// Boxes and fields in cells; each sets TextWindow to the cells given.
void DrawBox(int c1, int r1, int c2, int r2, int fill, int frame);
void DrawFrame(int c1, int r1, int c2, int r2, int colour);
void ClearField(int c1, int r1, int c2, int r2);
// Highlighted edit field with the cursor image taken from its first cell;
// sets EditCapacity and EditStart := 0 for the line editor.
void OpenField(int c1, int r1, int c2, int r2);
void FillCells(int c1, int r1, int c2, int r2, int colour);
void ShowCellChar(bool highlight, int c, int r, char ch);

// Menu text at the CP: "@" marks the next character as a hot key; wraps
// inside TextWindow and is cut to it; ends at the start of the next line.
void WriteMenuText(const std::string& s);
// s in at most cells character cells: whole when it fits, else visibly cut:
// its start and the mark CutAtEnd, or (keepEnd) the mark CutAtStart and its
// end. The browser cuts long names and paths, the questions long names.
inline constexpr char CutAtEnd = '\xAF';   // code 175, >>
inline constexpr char CutAtStart = '\xAE'; // code 174, <<
std::string FitToCells(const std::string& s, int cells, bool keepEnd);
// A click on cells c1..c2 of row r of the current panel presses code (a PC
// code, common/pc_keys.h), until something is painted over them. The hot
// letters of WriteMenuText make their own; a question's answers use this.
void AddCellClickTarget(int c1, int c2, int r, int code);
// The same in another colour than TextColour (titles); hot keys are marked
// the same way.
void WriteMenuTextIn(int colour, const std::string& s);
// Title row of the current panel, centred with blanks, in TitleColour;
// leaves TextWindow one row high and as wide as the panel.
void DrawTitle(const std::string& s);
