// The glyphs on the screen as characters (text_layer.h). The raster sources
// call the Text* hooks of raster.h as they draw: graph_text.cpp for each
// glyph and for the text screen, graph.cpp for bars and clears, and
// graph_image.cpp for screen images, which carry the glyphs under them so that
// a box restored over a menu gives its text back.
#include "platform/text_layer.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

#include "platform/raster.h"

namespace {

struct TextLayerState {
    // By (Y, X): reading order, and the glyphs near a rectangle found fast.
    std::map<std::pair<int, int>, ScreenGlyph> Glyphs;
    int MaxSide; // pixels of the largest glyph kept since the last clear
    std::uint64_t Generation;
    std::uint8_t Attribute;
    // The glyphs inside each screen image when it was taken, relative to its
    // top left, by the image's buffer.
    std::map<const void*, std::vector<ScreenGlyph>> Images;
    std::vector<ScreenGlyph> Listed; // ScreenGlyphs, made again when stale
    std::uint64_t ListedGeneration;
    bool ListedValid;
    bool Off; // KeepTextLayer(false): nothing is kept
};
TextLayerState TextLayer{};

bool Overlaps(const ScreenGlyph& g, long long x1, long long y1, long long x2, long long y2) {
    const long long side = 8LL * g.Size;
    return g.X <= x2 && g.X + side - 1 >= x1 && g.Y <= y2 && g.Y + side - 1 >= y1;
}

int Clamped(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2));
}

void Keep(const ScreenGlyph& g) {
    TextLayer.Glyphs[{g.Y, g.X}] = g;
    TextLayer.MaxSide = std::max(TextLayer.MaxSide, 8 * g.Size);
}

} // namespace

void SetTextAttribute(std::uint8_t attribute) {
    TextLayer.Attribute = attribute;
}
std::uint8_t GetTextAttribute() {
    return TextLayer.Attribute;
}

const std::vector<ScreenGlyph>& ScreenGlyphs() {
    if (!TextLayer.ListedValid || TextLayer.ListedGeneration != TextLayer.Generation) {
        TextLayer.Listed.clear();
        for (const auto& [at, g] : TextLayer.Glyphs) TextLayer.Listed.push_back(g);
        TextLayer.ListedGeneration = TextLayer.Generation;
        TextLayer.ListedValid = true;
    }
    return TextLayer.Listed;
}

std::uint64_t ScreenTextGeneration() {
    return TextLayer.Generation;
}

void KeepTextLayer(bool on) {
    TextLayer.Off = !on;
    if (!on) TextLayerClear();
}
bool TextLayerKept() {
    return !TextLayer.Off;
}

void TextLayerGlyph(int x, int y, std::uint8_t code, int size) {
    if (TextLayer.Off) return;
    TextLayerErase(x, y, x + 8LL * size - 1, y + 8LL * size - 1);
    Keep(ScreenGlyph{x, y, code, static_cast<std::uint8_t>(size), TextLayer.Attribute});
}

// Visits only the rows and columns where a glyph of at most MaxSide pixels
// could reach the rectangle.
void TextLayerErase(long long x1, long long y1, long long x2, long long y2) {
    if (TextLayer.Off) return;
    auto& glyphs = TextLayer.Glyphs;
    const int left = Clamped(x1 - TextLayer.MaxSide + 1);
    auto it = glyphs.lower_bound({Clamped(y1 - TextLayer.MaxSide + 1), left});
    while (it != glyphs.end() && it->first.first <= y2) {
        const auto [y, x] = it->first;
        if (x < left) {
            it = glyphs.lower_bound({y, left});
        } else if (x > x2) {
            it = glyphs.lower_bound({y + 1, left}); // the next row
        } else if (Overlaps(it->second, x1, y1, x2, y2)) {
            it = glyphs.erase(it);
        } else {
            ++it;
        }
    }
    ++TextLayer.Generation;
}

void TextLayerClear() {
    TextLayer.Glyphs.clear();
    TextLayer.MaxSide = 0;
    TextLayer.Images.clear();
    ++TextLayer.Generation;
}

void TextLayerChanged() {
    ++TextLayer.Generation;
}

void TextLayerSaveImage(const void* buffer, long long x1, long long y1, long long x2,
                        long long y2) {
    if (TextLayer.Off) return;
    // A glyph only partly inside is kept too: a box drawn inside the image
    // takes it from the layer, and putting the image back restores the part
    // the box covered while the rest of it stayed on the screen.
    std::vector<ScreenGlyph> inside;
    for (const auto& [at, kept] : TextLayer.Glyphs)
        if (ScreenGlyph g = kept; Overlaps(g, x1, y1, x2, y2)) {
            g.X = static_cast<int>(g.X - x1);
            g.Y = static_cast<int>(g.Y - y1);
            inside.push_back(g);
        }
    TextLayer.Images[buffer] = std::move(inside);
}

void TextLayerPutImage(const void* buffer, long long x, long long y, long long width,
                       long long height, const ClipBox& clip) {
    if (TextLayer.Off) return;
    const long long x1 = std::max<long long>(x, clip.X1), y1 = std::max<long long>(y, clip.Y1);
    const long long x2 = std::min<long long>(x + width - 1, clip.X2);
    const long long y2 = std::min<long long>(y + height - 1, clip.Y2);
    if (x1 > x2 || y1 > y2) return;
    TextLayerErase(x1, y1, x2, y2);
    const auto saved = TextLayer.Images.find(buffer);
    if (saved == TextLayer.Images.end()) return;
    for (ScreenGlyph g : saved->second) {
        g.X = static_cast<int>(g.X + x);
        g.Y = static_cast<int>(g.Y + y);
        if (Overlaps(g, x1, y1, x2, y2)) Keep(g);
    }
}
