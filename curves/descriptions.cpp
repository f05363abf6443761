// The description texts of a curve, written into the menu column. The main
// menu and the rotation menu show ShowCurvePanel; Ctrl-A and the
// second-degree menu show ShowEquationPanel; the Extras label their points
// and lines with ShowPoint and ShowLine.
#include "curves/descriptions.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/colour_roles.h"
#include "common/real_maths.h"
#include "curves/analysis.h"
#include "curves/geometry.h"
#include "platform/graph.h"
#include "ui/graphics_startup.h"
#include "ui/messages.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

namespace {

// Every number of the panels is 13 wide with 11 decimals; the coefficient of
// y in a line is 12 wide with 10.
std::string Number(Real x) {
    return FormatReal(x, 13, 11);
}

// SlopeNumber and the ShowsAsZero test in LineTexts share these two values, so the sign is chosen
// on the same digits that get printed. With separate values a minus could stand before a slope of
// zeros.
constexpr int SlopeWidth = 12, SlopeDecimals = 10;

std::string SlopeNumber(Real x) {
    return FormatReal(x, SlopeWidth, SlopeDecimals);
}

// The test is absolute, not scaled to the size of the terms, so it suits quantities of order one
// such as the parts of a line's normal or |m| - 1.
bool IsZero(Real x) {
    return std::fabs(x) < ZeroTolerance;
}

} // namespace

void OpenDescriptionPanel() {
    SelectPanel(Panels.MenuPanel);
    DrawBox(1, 3, 19, 15, 0, ColourRoles.HighlightColour);
}

void ShowPoint(const WorldPoint& p) {
    WorldPoint w;
    ToWorld(p, w);
    WriteMenuText(" x = " + Number(w.x));
    WriteMenuText(" y = " + Number(w.y));
}

namespace {

// The world equation of a curve-frame line as the one or two texts of the
// panel: "identity", " y = c", " x = c", or " x +- m y" over "   = c".
std::vector<std::string> LineTexts(const LineRec& line) {
    // Only the normal is turned. The frame is rotated about the origin without a shift, so C0
    // stays the same in world coordinates. With Angle 90 degrees the line u - 2 = 0 has normal (1,
    // 0), which turns to (0, 1), and the text becomes y = 2. Passing the same point twice works
    // because ToWorld copies its input first.
    WorldPoint normal{line.Cu, line.Cv};
    ToWorld(normal, normal);
    const Real a = normal.x;
    const Real b = normal.y;
    const Real c = line.C0;
    // Both parts of the normal are tested before the general case, since the code below divides by
    // a.
    if (IsZero(a)) {
        if (IsZero(b)) return {"identity"};
        return {" y = " + Number(-c / b)};
    }
    if (IsZero(b)) return {" x = " + Number(-c / a)};
    // Dividing a x + b y + c = 0 by a gives x + m y = -k. For 2x - 6y + 4 = 0, m is -3 and k is 2,
    // so the texts read x - 3y over = -2.
    const Real m = b / a;
    const Real k = c / a;
    // A slope that shows as zero is a rounding leftover: no minus for it.
    std::string first =
        m < 0 && !ShowsAsZero(std::fabs(m), SlopeWidth, SlopeDecimals) ? " x - " : " x + ";
    // The sign is already in the text, so the absolute value is written; a slope of 1 or -1 is
    // left out, giving x + y or x - y.
    if (!IsZero(std::fabs(m) - 1)) first += SlopeNumber(std::fabs(m));
    return {first + "y", "   = " + Number(-k)};
}

std::string PointText(const WorldPoint& p) {
    WorldPoint w;
    ToWorld(p, w);
    return Number(w.x) + ", " + Number(w.y);
}

std::string LineText(const LineRec& line) {
    std::string out;
    for (const std::string& t : LineTexts(line)) out += t;
    return out;
}

} // namespace

void ShowLine(const LineRec& line) {
    for (const std::string& t : LineTexts(line)) WriteMenuText(t);
}

std::string CurveDrawnSummary(const CurveSlot& c, bool visible) {
    static const char* const Names[] = {"Circle",
                                        "Ellipse",
                                        "Hyperbola",
                                        "Parabola",
                                        "Line",
                                        "Two parallel lines",
                                        "Two crossing lines",
                                        "One point",
                                        "Empty graph",
                                        "Whole plane"};
    // Names is indexed by the value of CurveKind, so its order must follow the enum. A value
    // outside 0..9 is called "Curve" and ends in the default branch below.
    const int kind = static_cast<int>(c.Kind);
    const std::string name = kind >= 0 && kind <= 9 ? Names[kind] : "Curve";
    if (!visible) return name + ", nothing drawn: the curve is outside the window";
    // This must come before the first PointText or LineText, which turn their input by the frame
    // set here. The return above leaves the frame as it was.
    SetFrame(c.Angle);
    const std::string centre = "centre " + PointText(c.Centre);
    // The foci lie on the u axis through the centre, FocalC to each side, for both ellipse and
    // hyperbola. With centre (0, 0), FocalC 3 and Angle 90 degrees they come out in the world as
    // (0, -3) and (0, 3).
    const WorldPoint f1{c.Centre.x - c.FocalC, c.Centre.y}, f2{c.Centre.x + c.FocalC, c.Centre.y};
    switch (c.Kind) {
    case KindCircle: return name + " drawn; " + centre + "; radius " + Number(c.SemiA);
    case KindEllipse:
    case KindHyperbola:
        return name + " drawn; " + centre + "; foci " + PointText(f1) + " and " + PointText(f2) +
               "; semiaxes " + Number(c.SemiA) + ", " + Number(c.SemiB) + "; eccentricity " +
               Number(c.FocalC / c.SemiA);
    case KindParabola:
        // Centre holds the vertex here. Line1 is the parabola's shape u = f(v), not a line
        // equation, so only Line2 may go to LineText.
        return name + " drawn; focus " + PointText(c.Focus) + "; vertex " + PointText(c.Centre) +
               "; directrix " + LineText(c.Line2);
    case KindLine: return name + " drawn: " + LineText(c.Line1);
    case KindParallelLines:
    case KindCrossingLines:
        return name + " drawn: " + LineText(c.Line1) + " and " + LineText(c.Line2);
    case KindPoint: return name + " drawn: " + PointText(c.Centre);
    default: return name;
    }
}

void ShowEquationPanel(bool inMenu) {
    // CurrentEntry is 0 for an empty list, which selects the working curve without a separate
    // test.
    const CurveSlot& slot = Curves.CurveList[inMenu ? 0 : Curves.CurrentEntry];
    if (!inMenu) OpenDescriptionPanel();
    WriteMenuText("2nd deg equation is");
    std::string terms = " Axx + Bxy + Cyy +";
    if (Graphics.SpecialCharsAvailable) {
        // The indices 3 and 15 are the second x of "xx" and the second y of "yy" in the text
        // above, so any change to that text must move them too.
        terms[3] = static_cast<char>(253);  // x squared
        terms[15] = static_cast<char>(253); // y squared
    }
    WriteMenuText(terms);
    WriteMenuText("  Dx + Ey + F = 0,");
    NextLine();
    WriteMenuText(" where");
    NextLine();
    for (char letter = 'A'; letter <= 'F'; ++letter)
        WriteMenuText((inMenu ? std::string(" @") : std::string(" ")) + letter + " =");
    SetColor(ColourRoles.TextColour);
    for (int i = 1; i <= 6; ++i) {
        // The values go to fixed cells, A in row 9 down to F in row 14, beside the letters written
        // by the loop above. Adding or removing a text line before those letters needs the same
        // shift here.
        MoveToCell(6, 8 + i);
        OutText(Number(slot.Coef[i]));
    }
    if (!inMenu) PressAnyKey();
}

void ShowCurvePanel() {
    const int n = Curves.CurrentEntry;
    const CurveSlot& slot = Curves.CurveList[n];
    // ShowPoint and ShowLine below read this frame, so it is set before either is called.
    SetFrame(slot.Angle);

    const std::string aText = " a = " + Number(slot.SemiA);
    const std::string bText = " b = " + Number(slot.SemiB);
    // The eccentricity means something only for ellipses and hyperbolas,
    // whose SemiA is positive; other kinds may hold a zero SemiA.
    const bool conic = slot.Kind == KindEllipse || slot.Kind == KindHyperbola;
    const std::string eText = conic ? " e = " + Number(slot.FocalC / slot.SemiA) : std::string();
    // Angle is kept in radians and shown in degrees: Pi / 6 gives 30.
    const std::string angleText = " " + Number(slot.Angle * 180 / Pi) + " deg";

    OpenDescriptionPanel();
    SetColor(slot.Colour);
    // Entry 0 is the working curve, not a kept one, so its fields are not described even though
    // the texts above were formed from them.
    if (n == 0) {
        OutText("the list is empty");
    } else {
        switch (slot.Kind) {
        case KindCircle:
            WriteMenuText("Circle center:     ");
            ShowPoint(slot.Centre);
            WriteMenuText("Radius:");
            WriteMenuText(" r = " + Number(slot.SemiA));
            break;
        case KindEllipse:
        case KindHyperbola:
            WriteMenuText(slot.Kind == KindEllipse ? "Ellipse center:    " : "Hyperbola center:  ");
            ShowPoint(slot.Centre);
            WriteMenuText(slot.Kind == KindEllipse ? "Semiaxis lengths:" : "Semiaxis lengths:  ");
            WriteMenuText(aText);
            WriteMenuText(bText);
            WriteMenuText("Eccentricity:");
            WriteMenuText(eText);
            break;
        case KindParabola:
            WriteMenuText("Parabola focus:");
            ShowPoint(slot.Focus);
            WriteMenuText("Vertex:");
            ShowPoint(slot.Centre);
            WriteMenuText("Directrix:");
            ShowLine(slot.Line2);
            break;
        case KindLine:
            WriteMenuText("A single line:");
            ShowLine(slot.Line1);
            break;
        case KindParallelLines:
        case KindCrossingLines:
            WriteMenuText("First line:");
            ShowLine(slot.Line1);
            WriteMenuText("Second line:");
            ShowLine(slot.Line2);
            break;
        case KindPoint:
            WriteMenuText("One-point graph:");
            ShowPoint(slot.Centre);
            break;
        case KindEmpty: WriteMenuText("Graph is empty."); break;
        case KindPlane: WriteMenuText("Graph fills plane."); break;
        }
        // The range test relies on the enum order: kinds 1 to 6, from ellipse to crossing lines,
        // show an angle, while circle (0), point (7), empty (8) and plane (9) do not. A kind
        // inserted or moved in the enum would change who gets it.
        if (slot.Kind >= KindEllipse && slot.Kind <= KindCrossingLines) {
            WriteMenuText("Angle:");
            WriteMenuText(angleText);
        }
    }
    // The two arrow characters fill columns 18 and 19 of row 15, the last row of the panel, for an
    // empty list as well.
    MoveToCell(18, 15);
    SetColor(ColourRoles.TextColour);
    OutText(std::string{static_cast<char>(24), static_cast<char>(25)});
}
