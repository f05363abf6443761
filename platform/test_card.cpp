// The test card (test_card.h), drawn only through the raster and keyboard
// calls the program itself uses, so that what it shows is what the program
// would show on this back-end.
#include "platform/test_card.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/crt.h"
#include "platform/graph.h"

namespace {

constexpr int Margin = 4;
constexpr int KeyHistory = 4;

struct Layout {
    int perRow2;   // size-2 glyphs per row
    int rowsPage2; // size-2 glyph rows on one page
    int pages;     // page 0 holds everything but the size-2 glyphs
};

Layout ComputeLayout() {
    Layout l{};
    l.perRow2 = (GetMaxX() + 1 - 2 * Margin) / 16;
    l.rowsPage2 = (GetMaxY() + 1 - 12 - 24) / 16;
    const int rows = (256 + l.perRow2 - 1) / l.perRow2;
    l.pages = 1 + (rows + l.rowsPage2 - 1) / l.rowsPage2;
    return l;
}

void Text(int x, int y, const std::string& s) {
    OutTextXY(x, y, s);
}

void Glyph(int x, int y, int code) {
    Text(x, y, std::string(1, static_cast<char>(code)));
}

// The first page: the size-1 glyphs, the colour bar, XOR lines, a rectangle
// and an image saved, erased and put back (and put once more beside it).
void DrawMainPage() {
    const int maxX = GetMaxX();
    const int top = GetMaxColor();
    for (int code = 0; code < 256; ++code)
        Glyph(Margin + (code % 32) * 8, 12 + (code / 32) * 8, code);

    // A bar of every colour, framed so that colour 0 shows.
    const int barTop = 84, barBottom = 100;
    const int colours = top + 1;
    const int each = (maxX + 1 - 2 * Margin) / colours > 0 ? (maxX + 1 - 2 * Margin) / colours : 1;
    for (int c = 0; c < colours; ++c) {
        SetFillStyle(SolidFill, c);
        Bar(Margin + c * each, barTop, Margin + (c + 1) * each - 1, barBottom);
    }
    SetColor(top);
    Rectangle(Margin - 1, barTop - 1, Margin + colours * each, barBottom + 1);

    // A rectangle with a cross in it; lines over the bar and the rectangle
    // drawn twice in XOR must leave no trace.
    const int boxTop = 108, boxW = 96, boxH = 48;
    Rectangle(Margin, boxTop, Margin + boxW, boxTop + boxH);
    Line(Margin, boxTop, Margin + boxW, boxTop + boxH);
    Line(Margin, boxTop + boxH, Margin + boxW, boxTop);
    Text(Margin + 8, boxTop + 4, "XOR");
    SetWriteMode(XorPut);
    for (int pass = 0; pass < 2; ++pass) {
        Line(0, barTop - 2, maxX, barBottom + 2);
        Line(Margin, boxTop + boxH / 2, Margin + boxW, boxTop + boxH / 2);
        Rectangle(Margin + 10, boxTop + 10, Margin + boxW - 10, boxTop + boxH - 10);
    }
    SetWriteMode(CopyPut);

    // The box saved, erased, put back, and put once more to its right.
    const int x2 = Margin + boxW, y2 = boxTop + boxH;
    std::vector<std::uint8_t> image(ImageSize(Margin, boxTop, x2, y2));
    GetImage(Margin, boxTop, x2, y2, image.data());
    SetFillStyle(SolidFill, 0);
    Bar(Margin, boxTop, x2, y2);
    PutImage(Margin, boxTop, image.data(), CopyPut);
    if (x2 + 8 + boxW <= maxX) PutImage(x2 + 8, boxTop, image.data(), CopyPut);
}

void DrawGlyphPage(const Layout& l, int page) {
    SetTextStyle(0, 0, 2);
    const int first = (page - 1) * l.rowsPage2 * l.perRow2;
    for (int i = 0; i < l.rowsPage2 * l.perRow2 && first + i < 256; ++i)
        Glyph(Margin + (i % l.perRow2) * 16, 12 + (i / l.perRow2) * 16, first + i);
    SetTextStyle(0, 0, 1);
}

// The bytes of the last keys read, newest last ("0 72" for Up).
void DrawKeys(const std::deque<std::string>& keys) {
    const int y = GetMaxY() - 20;
    SetFillStyle(SolidFill, 0);
    Bar(0, y, GetMaxX(), y + 7);
    std::string line = "Keys:";
    for (const std::string& k : keys) line += " " + k + " |";
    if (!keys.empty()) line.pop_back();
    SetColor(GetMaxColor());
    Text(Margin, y, line);
}

void DrawPage(const Layout& l, int page, const std::deque<std::string>& keys) {
    ClearDevice();
    SetColor(GetMaxColor());
    SetTextStyle(0, 0, 1);
    SetTextJustify(LeftText, TopText);
    SetWriteMode(CopyPut);
    Text(Margin, 2,
         "Test card " + std::to_string(GetMaxX() + 1) + "x" + std::to_string(GetMaxY() + 1) + " " +
             std::to_string(GetMaxColor() + 1) + " colours " + std::to_string(page + 1) + "/" +
             std::to_string(l.pages));
    if (page == 0)
        DrawMainPage();
    else
        DrawGlyphPage(l, page);
    SetColor(GetMaxColor());
    Text(Margin, GetMaxY() - 10, "Space next page, Esc ends");
    DrawKeys(keys);
}

} // namespace

void RunTestCard() {
    const Layout l = ComputeLayout();
    int page = 0;
    std::deque<std::string> keys;
    DrawPage(l, page, keys);
    for (;;) {
        const int b = static_cast<unsigned char>(ReadKey());
        if (b == 27) return;
        const int scan = b == 0 ? static_cast<unsigned char>(ReadKey()) : -1;
        keys.push_back(b == 0 ? "0 " + std::to_string(scan) : std::to_string(b));
        if (keys.size() > KeyHistory) keys.pop_front();
        const int before = page;
        if (b == ' ' || scan == 81) page = (page + 1) % l.pages;
        if (scan == 73) page = (page + l.pages - 1) % l.pages;
        if (page != before)
            DrawPage(l, page, keys);
        else
            DrawKeys(keys);
    }
}
