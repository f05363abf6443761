// The Extras menu. The main menu calls ExtrasMenu for an ellipse, hyperbola
// or parabola; each extra draws into the current graph window and writes its
// items into the label box under the menu lines. Points go in CurveColour
// (DrawWorldPoint), lines in the entry's own colour.
#include "constructions/extras_menu.h"

#include <string>

#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "constructions/demonstrations.h"
#include "curves/descriptions.h"
#include "curves/geometry.h"
#include "curves/plotting.h"
#include "graphwin/window_contents.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/panels.h"

ExtrasState Extras{};

namespace {

struct ExtraLine {
    char Key;
    const char* Text;
};

// The menu lines in the order they are shown; each kind offers five of them.
constexpr ExtraLine ExtraLines[] = {
    {'F', "       @Foci"},    {'V', "     @Vertices"},  {'D', "    @Directrices"},
    {'S', "     @Symmetry"},  {'A', "    @Asymptotes"}, {'T', " @Trace with string"},
    {'R', "    @Reflection"},
};

// The label box spans columns 1..19 from row 12: two items of up to three
// rows each, or one item for a parabola.
constexpr int BoxTop = 12;
constexpr int BoxLeft = 1;
constexpr int BoxRight = 19;

KeySet OfferedKeys(CurveKind kind) {
    switch (kind) {
    case KindEllipse: return "DFSVT";
    case KindHyperbola: return "DFSVA";
    case KindParabola: return "DFSVR";
    default: return "";
    }
}

// An item of the label box: a point or a line of the entry's frame.
struct Item {
    bool IsPoint;
    WorldPoint Point;
    LineRec Line;
};

Item PointItem(Real u, Real v) {
    return Item{true, WorldPoint{u, v}, LineRec{0, 0, 0}};
}
Item LineItem(Real cu, Real cv, Real c0) {
    return Item{false, Origin, LineRec{cu, cv, c0}};
}

void DrawItem(const Item& item) {
    if (item.IsPoint) {
        WorldPoint p;
        ToWorld(item.Point, p);
        DrawWorldPoint(p);
        RecordPoint(p, ColourRoles.CurveColour);
    } else {
        DrawLine(item.Line);
        RecordLine(item.Line, Extras.Entry.Angle, GetColor());
    }
}

// Draws the items in the graph window (selected, colour set), then clears the
// label box and writes the label over each item.
void ShowItems(const char* label, const Item* items, int count, bool parabola) {
    for (int i = 0; i < count; ++i) DrawItem(items[i]);
    SelectPanel(Panels.MenuPanel);
    DrawBox(BoxLeft, BoxTop, BoxRight, parabola ? BoxTop + 2 : BoxTop + 5, 0,
            ColourRoles.HighlightColour);
    for (int i = 0; i < count; ++i) {
        WriteMenuText(label);
        if (items[i].IsPoint) {
            ShowPoint(items[i].Point);
        } else {
            ShowLine(items[i].Line);
        }
    }
}

// The points or lines of key k for the entry c (not a parabola).
void CentralExtra(KeyCode k, const CurveSlot& c) {
    const Real h = c.Centre.x;
    const Real kk = c.Centre.y;
    const Real a = c.SemiA;
    const Real b = c.SemiB;
    const Real f = c.FocalC;
    Item items[2];
    switch (k) {
    case 'F':
        items[0] = PointItem(h + f, kk);
        items[1] = PointItem(h - f, kk);
        ShowItems("Focus:", items, 2, false);
        break;
    case 'V':
        items[0] = PointItem(h + a, kk);
        items[1] = PointItem(h - a, kk);
        ShowItems("Vertex:", items, 2, false);
        break;
    case 'D':
        items[0] = LineItem(1, 0, -h - a * a / f);
        items[1] = LineItem(1, 0, -h + a * a / f);
        ShowItems("Directrix:", items, 2, false);
        break;
    case 'S':
        items[0] = LineItem(0, 1, -kk);
        items[1] = LineItem(1, 0, -h);
        ShowItems("Symmetry:", items, 2, false);
        break;
    case 'A':
        items[0] = LineItem(b, -a, a * kk - b * h);
        items[1] = LineItem(b, a, -b * h - a * kk);
        ShowItems("Asymptote:", items, 2, false);
        break;
    case 'T': TraceWithString(c); break;
    default: break;
    }
}

void ParabolaExtra(KeyCode k, const CurveSlot& c) {
    Item item{};
    switch (k) {
    case 'F':
        item = PointItem(c.Focus.x, c.Focus.y);
        ShowItems("Focus:", &item, 1, true);
        break;
    case 'V':
        item = PointItem(c.Centre.x, c.Centre.y);
        ShowItems("Vertex:", &item, 1, true);
        break;
    case 'D':
        item = LineItem(c.Line2.Cu, c.Line2.Cv, c.Line2.C0);
        ShowItems("Directrix:", &item, 1, true);
        break;
    case 'S':
        item = LineItem(0, 1, -c.Centre.y);
        ShowItems("Symmetry:", &item, 1, true);
        break;
    case 'R': DrawReflection(c); break;
    default: break;
    }
}

void DrawExtrasPanel(const KeySet& offered) {
    OpenPanel(Panels.MenuPanel);
    DrawTitle("Extras");
    for (const ExtraLine& line : ExtraLines)
        if (KeyIn(offered, static_cast<KeyCode>(line.Key))) WriteMenuText(line.Text);
}

} // namespace

void ExtrasMenuStartUp() {
    Extras = ExtrasState{};
}

void ExtrasMenu() {
    Extras.Entry = Curves.CurveList[Curves.CurrentEntry];
    const CurveSlot& c = Extras.Entry;
    const KeySet offered = OfferedKeys(c.Kind);
    if (offered.empty()) return;
    DrawExtrasPanel(offered);
    for (;;) {
        ShowMessage();
        const KeyCode k = WaitHotKey(offered);
        if (k == KeyEsc) return;
        // Every extra turns its frame points into the world by the entry's
        // angle; the demonstrations rely on it as well.
        SetFrame(c.Angle);
        SelectPanel(Panels.CurrentWindow);
        SetColor(c.Colour);
        if (c.Kind == KindParabola) {
            ParabolaExtra(k, c);
        } else {
            CentralExtra(k, c);
        }
    }
}
