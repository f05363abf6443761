// The dump of the screen to the printer: the whole screen or the graph area,
// one screen pixel to one printer dot, as dot-matrix bands or as raster rows
// in printer command language, through the printer device. The Ctrl-P
// command runs PrintScreen after the printing menu asked for it.
#pragma once

struct PrintJobState {
    int W;      // the region's last column
    int H;      // the region's last row
    bool Abort; // Esc was pressed during the dump
};

extern PrintJobState PrintJob;

// Message 22, the region (panel 1 or 2, the graph area framed while it
// prints), the dump, message 28 ("i/o error") when the printer failed,
// shown and left pending for the menu's redraw; PrintRequested := false.
void PrintScreen();
// The selected model's dump of the pixels (0, 0)-(w, h) of the current
// viewport, with the keyboard checked after every band or row: Esc ends it
// after the current one, and the closing sequences still follow.
void DumpRegion(int w, int h);
