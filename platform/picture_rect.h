// Where the window shows the framebuffer, and by how much it enlarges it
// before the smooth step down. The SDL back-end calls these at every present
// and when it sizes its window; the mouse maps window pixels to screen pixels
// through the same rectangle.
#pragma once

// A rectangle of window pixels: left, top, width, height.
struct PictureRect {
    int X, Y, W, H;
};

// The picture of a framebuffer frameWidth pixels wide (always shown 4:3,
// whatever the mode's pixel shape) in an output of outW x outH pixels,
// centred. With wholeScale 0 it is the largest 4:3 rectangle that fits
// (4t x 3t pixels); with wholeScale N (--scale) the largest whole multiple of
// the picture's own size that fits, or the 4:3 fit when not even one does.
PictureRect FitPicture(int outW, int outH, int frameWidth, int wholeScale);

// The whole factor the framebuffer is enlarged by with nearest-neighbour
// pixels along one axis before the smooth step down to shown pixels: the
// smallest whole number at least shown / source (at least 1), so that the
// step down never enlarges and every source pixel is the same number of
// pixels wide before it.
int SharpFactor(int shown, int source);

// The window for the picture when it opens (not full screen): the largest
// 4:3 rectangle inside the usable desktop of usableW x usableH pixels less
// the room a title bar takes; with wholeScale N, N times the picture's size.
void WindowSizeFor(int usableW, int usableH, int frameWidth, int wholeScale, int& w, int& h);
