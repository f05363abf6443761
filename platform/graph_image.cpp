// Screen images: the blocks that the pull-down windows, the saved boxes under
// pop-ups, the edit-field cursor and the sprites keep and put back. A block is
// a 4-byte header (width - 1, height - 1, each little-endian 16-bit) followed
// by one colour index per pixel, row by row.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/framebuffer.h"
#include "platform/graph.h"
#include "platform/pointer.h"
#include "platform/raster.h"

namespace {

constexpr std::uint32_t HeaderBytes = 4;

struct Span {
    long long Left, Top, Width, Height;
};

Span Normalise(int x1, int y1, int x2, int y2) {
    const long long ax = x1, ay = y1, bx = x2, by = y2;
    return {std::min(ax, bx), std::min(ay, by), std::llabs(bx - ax) + 1, std::llabs(by - ay) + 1};
}

} // namespace

// Sizes too large for 32 bits (no screen has such a block) read as the
// largest size, so that no caller allocates a buffer too small for it.
std::uint32_t ImageSize(int x1, int y1, int x2, int y2) {
    const Span s = Normalise(x1, y1, x2, y2);
    const long long limit = (UINT32_MAX - HeaderBytes) / s.Width;
    if (s.Height > limit) return UINT32_MAX;
    return static_cast<std::uint32_t>(HeaderBytes + s.Width * s.Height);
}

// Pixels off the screen read as colour 0; the viewport does not cut a
// capture, only where it starts.
void GetImage(int x1, int y1, int x2, int y2, void* buffer) {
    const Span s = Normalise(x1, y1, x2, y2);
    auto* out = static_cast<std::uint8_t*>(buffer);
    const int w = static_cast<int>(s.Width - 1), h = static_cast<int>(s.Height - 1);
    out[0] = static_cast<std::uint8_t>(w & 0xFF);
    out[1] = static_cast<std::uint8_t>(w >> 8);
    out[2] = static_cast<std::uint8_t>(h & 0xFF);
    out[3] = static_cast<std::uint8_t>(h >> 8);
    TextLayerSaveImage(buffer, s.Left + Raster.ViewX1, s.Top + Raster.ViewY1,
                       s.Left + Raster.ViewX1 + s.Width - 1, s.Top + Raster.ViewY1 + s.Height - 1);
    std::uint8_t* p = out + HeaderBytes;
    // The columns of a row that lie on the screen, the same for every row.
    const long long left = s.Left + Raster.ViewX1;
    const long long onFirst = std::clamp<long long>(-left, 0, s.Width);
    const long long onEnd = std::clamp<long long>(Frame.Width - left, onFirst, s.Width);
    for (long long row = 0; row < s.Height; ++row, p += s.Width) {
        const long long y = s.Top + row + Raster.ViewY1;
        if (y < 0 || y >= Frame.Height) {
            std::fill(p, p + s.Width, 0);
            continue;
        }
        std::fill(p, p + onFirst, 0);
        std::copy_n(Frame.Pixels.data() + y * Frame.Width + left + onFirst, onEnd - onFirst,
                    p + onFirst);
        std::fill(p + onEnd, p + s.Width, 0);
    }
}

// Puts a block with its top left at (x, y) of the viewport, with op CopyPut
// or XorPut (2 OR, 3 AND and 4 NOT as the classic library had them); pixels
// outside the clip rectangle are left alone.
void PutImage(int x, int y, const void* buffer, int op) {
    if (!GraphicsActive()) return;
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    const int width = (in[0] | in[1] << 8) + 1;
    const int height = (in[2] | in[3] << 8) + 1;
    const ClipBox c = CurrentClip();
    const long long left = static_cast<long long>(x) + Raster.ViewX1;
    const long long top = static_cast<long long>(y) + Raster.ViewY1;
    const long long colFirst = std::max(0LL, c.X1 - left);
    const long long colLast = std::min<long long>(width - 1, c.X2 - left);
    const long long rowFirst = std::max(0LL, c.Y1 - top);
    const long long rowLast = std::min<long long>(height - 1, c.Y2 - top);
    const auto mask = static_cast<std::uint8_t>(Raster.MaxColour);
    if (op == CopyPut && rowFirst <= rowLast && colFirst <= colLast)
        ForgetClickTargets(left + colFirst, top + rowFirst, left + colLast, top + rowLast);
    for (long long row = rowFirst; row <= rowLast; ++row) {
        const std::uint8_t* src = in + HeaderBytes + row * width;
        if (op == CopyPut) {
            // Restoring a saved block (every pop-up's close): a row at a time.
            std::uint8_t* dst = Frame.Pixels.data() + (top + row) * Frame.Width + left;
            for (long long col = colFirst; col <= colLast; ++col)
                dst[col] = static_cast<std::uint8_t>(src[col] & mask);
            continue;
        }
        for (long long col = colFirst; col <= colLast; ++col)
            WritePixel(static_cast<int>(left + col), static_cast<int>(top + row), src[col], op);
    }
    // A sprite XORed over the picture leaves the text under it as it was.
    if (op == CopyPut) TextLayerPutImage(buffer, left, top, width, height, c);
    MarkFrameDirty();
}
