// The picture's rectangle in the window and the sharp factor (picture_rect.h).
#include "platform/picture_rect.h"

#include <algorithm>

namespace {

// Room left above the picture for a window manager's title bar.
constexpr int TitleBarRoom = 48;

PictureRect Centred(int outW, int outH, int w, int h) {
    return PictureRect{(outW - w) / 2, (outH - h) / 2, w, h};
}

PictureRect FourByThree(int outW, int outH) {
    const int t = std::max(0, std::min(outW / 4, outH / 3));
    return Centred(outW, outH, 4 * t, 3 * t);
}

} // namespace

PictureRect FitPicture(int outW, int outH, int frameWidth, int wholeScale) {
    const int pw = frameWidth;
    const int ph = frameWidth * 3 / 4;
    if (wholeScale > 0 && pw > 0 && ph > 0) {
        const int s = std::min(outW / pw, outH / ph);
        if (s >= 1) return Centred(outW, outH, pw * s, ph * s);
    }
    return FourByThree(outW, outH);
}

int SharpFactor(int shown, int source) {
    if (source <= 0 || shown <= source) return 1;
    return (shown + source - 1) / source;
}

void WindowSizeFor(int usableW, int usableH, int frameWidth, int wholeScale, int& w, int& h) {
    if (wholeScale > 0) {
        w = frameWidth * wholeScale;
        h = frameWidth * 3 / 4 * wholeScale;
        return;
    }
    const PictureRect r = FourByThree(usableW, std::max(0, usableH - TitleBarRoom));
    // Never smaller than the picture's own size: a tiny desktop still gets
    // every pixel (the window manager may then shrink it).
    w = std::max(r.W, frameWidth);
    h = std::max(r.H, frameWidth * 3 / 4);
}
