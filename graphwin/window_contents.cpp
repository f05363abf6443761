// The record of what each graph window shows (window_contents.h). Plotting,
// the Extras and the text primitive add to it as they draw; the figure
// export reads it.
#include "graphwin/window_contents.h"

#include <algorithm>
#include <cstring>

#include "ui/panels.h"

// Keeps one list of drawn items per window, oldest first. The public Record functions pack their
// arguments into a blank item and pass it to Record, which files it under Panels.CurrentWindow, so
// the right window must be current before the call. Same decides which earlier item a new one
// replaces or, in colour 0, removes. A list grows until ForgetWindowContents or
// WindowContentsStartUp empties it.
WindowContentsState WindowContents{};

void WindowContentsStartUp() {
    for (std::vector<ShownItem>& items : WindowContents.Items) items.clear();
}

void ForgetWindowContents(int w) {
    if (w >= 0 && w <= LastWindow) WindowContents.Items[w].clear();
}

namespace {

bool SameCurve(const CurveSlot& a, const CurveSlot& b) {
    if (a.Kind != b.Kind) return false;
    // Coefficients count from 1, so Coef[0] takes no part. The comparison is exact: an erasing
    // call must pass the very values that were drawn, and a NaN matches nothing.
    for (int i = 1; i <= 6; ++i)
        if (a.Coef[i] != b.Coef[i]) return false;
    return a.SemiA == b.SemiA && a.SemiB == b.SemiB && a.Angle == b.Angle &&
           a.Centre.x == b.Centre.x && a.Centre.y == b.Centre.y && a.Line1.Cu == b.Line1.Cu &&
           a.Line1.Cv == b.Line1.Cv && a.Line1.C0 == b.Line1.C0 && a.Line2.Cu == b.Line2.Cu &&
           a.Line2.Cv == b.Line2.Cv && a.Line2.C0 == b.Line2.C0;
}

// Colour is left out on purpose of the match, since an item redrawn in another colour must find
// its old self; a text's Size is left out too.
bool Same(const ShownItem& a, const ShownItem& b) {
    if (a.Kind != b.Kind) return false;
    switch (a.Kind) {
    case ShownKind::Curve: return SameCurve(a.Curve, b.Curve);
    case ShownKind::Point: return a.Point.x == b.Point.x && a.Point.y == b.Point.y;
    case ShownKind::Line:
        return a.Curve.Angle == b.Curve.Angle && a.Curve.Line1.Cu == b.Curve.Line1.Cu &&
               a.Curve.Line1.Cv == b.Curve.Line1.Cv && a.Curve.Line1.C0 == b.Curve.Line1.C0;
    case ShownKind::Text:
        return a.Text == b.Text && a.Point.x == b.Point.x && a.Point.y == b.Point.y &&
               a.Justify[0] == b.Justify[0] && a.Justify[1] == b.Justify[1];
    }
    return false;
}

// Into the current window: an equal item leaves its old place; colour 0
// only removes.
void Record(ShownItem item) {
    const int w = Panels.CurrentWindow;
    if (w < FirstWindow || w > LastWindow) return;
    std::vector<ShownItem>& items = WindowContents.Items[w];
    const auto old = std::find_if(items.rbegin(), items.rend(),
                                  [&](const ShownItem& i) { return Same(i, item); });
    // A reverse iterator's base() lies one past its element, hence the next: in A B C with B
    // found, old.base() is C and next(old).base() is B.
    if (old != items.rend()) items.erase(std::next(old).base());
    // Tested after the erase, so in a full list of 4096 an equal item still finds room, the count
    // having dropped to 4095.
    if (item.Colour == 0 || items.size() >= MaxShownItems) return;
    items.push_back(std::move(item));
}

ShownItem Blank(ShownKind kind, int colour) {
    ShownItem item{};
    item.Kind = kind;
    item.Colour = static_cast<std::int16_t>(colour);
    return item;
}

} // namespace

void RecordCurve(const CurveSlot& c, int colour) {
    if (c.Kind == KindEmpty || c.Kind == KindPlane) return; // nothing drawn
    ShownItem item = Blank(ShownKind::Curve, colour);
    item.Curve = c;
    Record(std::move(item));
}

void RecordPoint(const WorldPoint& p, int colour) {
    ShownItem item = Blank(ShownKind::Point, colour);
    item.Point = p;
    Record(std::move(item));
}

void RecordLine(const LineRec& line, Real angle, int colour) {
    ShownItem item = Blank(ShownKind::Line, colour);
    item.Curve.Line1 = line;
    item.Curve.Angle = angle;
    Record(std::move(item));
}

void RecordText(const std::string& text, const WorldPoint& p, int colour, int h, int v, int size) {
    ShownItem item = Blank(ShownKind::Text, colour);
    item.Text = text;
    item.Point = p;
    item.Justify[0] = static_cast<std::int8_t>(h);
    item.Justify[1] = static_cast<std::int8_t>(v);
    item.Size = static_cast<std::int16_t>(size);
    Record(std::move(item));
}
