// The five-point construction; see five_point_menu.h.
#include "constructions/five_point_menu.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/key_codes.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "constructions/construction_loop.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "graphwin/world_window.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

FivePointMenuState FivePoint;

void FivePointMenuStartUp() {
    FivePoint.SelectedPoint = 1;
}

Real Determinant5(Real n[5][5]) {
    // A pivot counts as zero against the size of its column as given, so that
    // points scaled about the origin take the same pivots.
    Real size[5] = {};
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) size[j] = std::max(size[j], std::fabs(n[i][j]));
    for (int j = 0; j < 4; ++j) {
        int r = j;
        while (r < 5 && !(std::fabs(n[r][j]) > ZeroTolerance * size[j])) ++r;
        if (r == 5) continue; // nothing to eliminate with in this column
        const bool exchanged = r > j;
        if (exchanged)
            for (int col = j; col < 5; ++col) std::swap(n[r][col], n[j][col]);
        for (int i = j + 1; i < 5; ++i) {
            const Real factor = n[i][j] / n[j][j];
            for (int col = j; col < 5; ++col) n[i][col] -= factor * n[j][col];
        }
        // The diagonal's product keeps the determinant's sign.
        if (exchanged) n[j][j] = -n[j][j];
    }
    Real det = 1.0L;
    for (int i = 0; i < 5; ++i) det *= n[i][i];
    return det;
}

namespace {

// Points closer than this part of their spread coincide; three points whose
// triangle is thinner than this part of its two sides lie on one line.
constexpr Real PointTolerance = 1e-15L;

bool Coincide(const WorldPoint& p, const WorldPoint& q) {
    const Real d = std::hypot(q.x - p.x, q.y - p.y);
    return d <= PointTolerance * (std::hypot(p.x, p.y) + std::hypot(q.x, q.y));
}

bool Collinear(const WorldPoint& p, const WorldPoint& q, const WorldPoint& r) {
    const Real ux = q.x - p.x, uy = q.y - p.y, vx = r.x - p.x, vy = r.y - p.y;
    return std::fabs(ux * vy - uy * vx) <= PointTolerance * std::hypot(ux, uy) * std::hypot(vx, vy);
}

// The line through p and q as (a, b, c): a x + b y + c = 0.
struct PointLine {
    Real A, B, C;
};
PointLine LineThrough(const WorldPoint& p, const WorldPoint& q) {
    return {q.y - p.y, p.x - q.x, q.x * p.y - p.x * q.y};
}

// Five points that fix no conic (two coincide, or four lie on a line), or
// that fix a pair of lines (three on one line, the other two on another):
// decided on the points, whatever their scale. For a pair, the product of
// the two lines' equations goes into product; false for a proper conic.
bool DegenerateConic(const WorldPoint pts[6], Real product[6], bool& none) {
    none = false;
    for (int c = 0; c < 6; ++c) product[c] = 0.0L;
    for (int i = 1; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j)
            if (Coincide(pts[i], pts[j])) {
                none = true;
                return true;
            }
    for (int i = 1; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j)
            for (int k = j + 1; k <= 5; ++k) {
                if (!Collinear(pts[i], pts[j], pts[k])) continue;
                int rest[2], n = 0;
                for (int m = 1; m <= 5; ++m)
                    if (m != i && m != j && m != k) rest[n++] = m;
                if (Collinear(pts[i], pts[j], pts[rest[0]]) ||
                    Collinear(pts[i], pts[j], pts[rest[1]])) {
                    none = true; // four on one line: a line and any other line
                    return true;
                }
                const PointLine l = LineThrough(pts[i], pts[j]);
                const PointLine m = LineThrough(pts[rest[0]], pts[rest[1]]);
                const Real p[6] = {l.A * m.A,
                                   l.A * m.B + l.B * m.A,
                                   l.B * m.B,
                                   l.A * m.C + l.C * m.A,
                                   l.B * m.C + l.C * m.B,
                                   l.C * m.C};
                for (int c = 0; c < 6; ++c) product[c] = p[c];
                return true;
            }
    return false;
}

} // namespace

bool SolveFivePoints(const WorldPoint points[6], Real coef[7]) {
    Real m[5][6];
    for (int i = 0; i < 5; ++i) {
        const Real x = points[i + 1].x;
        const Real y = points[i + 1].y;
        const Real row[6] = {x * x, x * y, y * y, x, y, 1.0L};
        for (int k = 0; k < 6; ++k) m[i][k] = row[k];
    }
    Real solved[6];
    for (int k = 0; k < 6; ++k) {
        Real minor[5][5];
        for (int i = 0; i < 5; ++i)
            for (int col = 0, c = 0; col < 6; ++col)
                if (col != k) minor[i][c++] = m[i][col];
        const Real det = Determinant5(minor);
        solved[k] = k % 2 == 0 ? det : -det;
        if (!std::isfinite(solved[k])) return false;
    }
    // The elimination leaves rounding where the exact determinant of a
    // degenerate set is 0 or a pair of lines, and the analysis would read it
    // as a thin conic: such a set gets exact zeros, or the product of its two
    // lines scaled onto the computed coefficients (same size and sign).
    Real product[6];
    bool none = false;
    if (DegenerateConic(points, product, none)) {
        Real along = 0.0L, norm = 0.0L;
        for (int k = 0; k < 6; ++k) {
            along += solved[k] * product[k];
            norm += product[k] * product[k];
        }
        const Real scale = none || !(norm > 0.0L) ? 0.0L : along / norm;
        for (int k = 0; k < 6; ++k) solved[k] = scale * product[k];
        if (!std::isfinite(scale)) return false;
    }
    for (int k = 0; k < 6; ++k) coef[k + 1] = solved[k];
    return true;
}

namespace {

const PanelLine FivePointLines[] = {
    {3, "Point #@1:"},  {4, " x ="},        {5, " y ="},        {7, "Point #@2:"},
    {8, " x ="},        {9, " y ="},        {11, "Point #@3:"}, {12, " x ="},
    {13, " y ="},       {15, "Point #@4:"}, {16, " x ="},       {17, " y ="},
    {19, "Point #@5:"}, {20, " x ="},       {21, " y ="},       {23, " @Graph @Keep @Rubout"},
};

// The coordinates of the working curve's five points, shown when the panel
// is drawn; X and Y edit those of the selected point.
MenuField PointField(int i, bool y) {
    WorldPoint& p = Curves.CurveList[0].FivePoints[i];
    return {0,    6, 18, static_cast<std::int8_t>(4 * i + (y ? 1 : 0)), 13, 11, y ? &p.y : &p.x,
            false};
}
const MenuField PointFields[] = {PointField(1, false), PointField(1, true),  PointField(2, false),
                                 PointField(2, true),  PointField(3, false), PointField(3, true),
                                 PointField(4, false), PointField(4, true),  PointField(5, false),
                                 PointField(5, true)};

// Where the hollow box was drawn during the key wait, so that the same XOR
// removes it.
struct Mark {
    bool Shown;
    WorldPoint At;
};
Mark SelectedMark{false, {0.0L, 0.0L}};

// The x and y letters in column 2, the selected point's highlighted.
void ShowPointLetters() {
    for (int i = 1; i <= 5; ++i) {
        ShowCellChar(i == FivePoint.SelectedPoint, 2, 4 * i, 'x');
        ShowCellChar(i == FivePoint.SelectedPoint, 2, 4 * i + 1, 'y');
    }
}

// During the key wait the selected point carries the hollow box in the graph
// window, when it lies inside it.
void MarkSelectedPoint(KeyCode) {
    SelectPanel(Panels.CurrentWindow);
    SelectedMark.At = WorkingCurve.FivePoints[FivePoint.SelectedPoint];
    SelectedMark.Shown = IsInsideWindow(SelectedMark.At);
    if (SelectedMark.Shown) XorSpriteAt(SelectedMark.At, Graph.HollowBoxImage);
}

void UnmarkSelectedPoint() {
    if (SelectedMark.Shown) XorSpriteAt(SelectedMark.At, Graph.HollowBoxImage);
    SelectedMark.Shown = false;
    SelectPanel(Panels.MenuPanel);
}

void EditSelectedCoordinate(KeyCode k) {
    const int s = FivePoint.SelectedPoint;
    const MenuField& field = PointFields[2 * (s - 1) + (k == 'Y' ? 1 : 0)];
    EditField(field);
}

// A click in the graph window: the selected point takes its place, on the
// grid of cursor steps from the window's centre that the cursor keys move
// on, and the next point is selected, so that five clicks give five points.
bool TakeClickedPoint() {
    WorldPoint p = CurrentGraphWindow().ViewCentre;
    if (!MoveToClick(p)) return true;
    const int s = FivePoint.SelectedPoint;
    WorkingCurve.FivePoints[s] = p;
    for (const MenuField& f : {PointFields[2 * (s - 1)], PointFields[2 * (s - 1) + 1]})
        ShowReal(f.FirstColumn, f.LastColumn, f.Row, f.Width, f.Decimals, *f.Value);
    FivePoint.SelectedPoint = static_cast<std::uint8_t>(s % 5 + 1);
    ShowPointLetters();
    return true;
}

bool ActOnFivePointKey(KeyCode k) {
    switch (k) {
    case '1':
    case '2':
    case '3':
    case '4':
    case '5': FivePoint.SelectedPoint = static_cast<std::uint8_t>(k - '0'); break;
    case KeyDown: FivePoint.SelectedPoint = FivePoint.SelectedPoint % 5 + 1; break;
    case KeyUp: FivePoint.SelectedPoint = (FivePoint.SelectedPoint + 3) % 5 + 1; break;
    case 'X':
    case 'Y': EditSelectedCoordinate(k); return true;
    case KeyClick: return TakeClickedPoint();
    default: return false; // G, K and R: the common commands
    }
    ShowPointLetters();
    return true;
}

// G and K: the curve through the five points. Points so far out that a
// coefficient would not be finite leave the equation as it was.
bool SolveFromPoints() {
    if (!SolveFivePoints(WorkingCurve.FivePoints, WorkingCurve.Coef)) {
        PostMessage(MsgOverflow);
        return false;
    }
    AnalyseEquation(WorkingCurve);
    return true;
}

const char FivePointKeys[] = {'1',
                              '2',
                              '3',
                              '4',
                              '5',
                              'G',
                              'K',
                              'R',
                              'X',
                              'Y',
                              static_cast<char>(KeyUp),
                              static_cast<char>(KeyDown),
                              static_cast<char>(KeyClick)};

const ConstructionMenu FivePointConstruction{
    .Title = "Five Points",
    .Lines = FivePointLines,
    .Fields = PointFields,
    .OwnKeys = std::string_view(FivePointKeys, sizeof FivePointKeys),
    .ControlKeys = "",
    .HasLinkedCurve = false,
    .DrawExtras = ShowPointLetters,
    .Validate = nullptr,
    .BeforeWait = MarkSelectedPoint,
    .AfterWait = UnmarkSelectedPoint,
    .Act = ActOnFivePointKey,
    .Build = SolveFromPoints,
};

} // namespace

void FivePointMenu() {
    FivePointMenuStartUp();
    if (Curves.CurrentEntry != 0)
        for (int i = 1; i <= 5; ++i)
            WorkingCurve.FivePoints[i] = Curves.CurveList[Curves.CurrentEntry].FivePoints[i];
    Construction.LinkedCurve = 0;
    RunConstructionMenu(FivePointConstruction);
}
