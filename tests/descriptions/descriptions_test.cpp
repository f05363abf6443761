// The description and equation panels read back from the screen: every curve
// kind, the forms of the line writer, the angle text, and the equation panel
// of Ctrl-A and of the second-degree menu.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/message.h"
#include "common/real_maths.h"
#include "curves/curve_list.h"
#include "curves/descriptions.h"
#include "curves/geometry.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "tests/support/screen_reader.h"
#include "ui/graphics_startup.h"
#include "ui/line_editor.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

namespace {

// Expected numbers go through FormatReal itself, so the tests pin which value stands on which row,
// not the digits that FormatReal produces.
std::string N(Real x) {
    return FormatReal(x, 13, 11);
}
// The factor before y has its own format, 12 and 10 where the other numbers take 13 and 11, so the
// two helpers are not interchangeable.
std::string Slope(Real x) {
    return FormatReal(x, 12, 10);
}

class DescriptionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test draws on a screen that
        // did not start.
        ASSERT_TRUE(StartHeadless(""));
        StartGraphics(VGA, 2);
        LineEditorStartUp(); // fixed-point display
        // Curves is global and outlives a test, so each test starts from a reset list instead of
        // what the one before stored.
        ResetCurveList();
    }

    // Stores s as the only entry of the list and makes it current.
    static void StoreOnly(const CurveSlot& s) {
        // Entries count from 1. Slot 0 holds the reset curve that Reset() copies and must not be
        // overwritten here.
        Curves.CurveList[1] = s;
        Curves.CurveCount = 1;
        Curves.CurrentEntry = 1;
    }

    // Rows 3 up to the last non-empty row of the description box (rows 3..14;
    // row 15 holds the arrow hint).
    static std::vector<std::string> BoxLines() {
        // Only trailing blank rows are dropped: a blank row between texts stays an empty string,
        // and index 0 is row 3. Rows left over from a longer description would show up as extra
        // lines and fail the comparison.
        std::vector<std::string> lines;
        for (int r = 3; r <= 14; ++r) lines.push_back(PanelRowText(MenuPanelNumber, r));
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }

    static std::string ArrowHint() { return PanelCellsText(MenuPanelNumber, 18, 15, 2); }
};

// Returns a copy, so a case can change its slot without touching the list. As the circle case
// shows, slot 0 is the circle round the origin with radius 2.9.
CurveSlot Reset() {
    return Curves.CurveList[0];
}

// Functions rather than ready values: the table is initialised before any SetUp has run, when slot
// 0 does not yet hold the reset curve.
struct KindCase {
    const char* name;
    CurveSlot (*slot)();
    std::vector<std::string> (*lines)();
};

const KindCase KindCases[] = {
    {"circle", [] { return Reset(); },
     [] {
         return std::vector<std::string>{"Circle center:", " x = " + N(0), " y = " + N(0),
                                         "Radius:", " r = " + N(2.9L)};
     }},
    {"ellipse turned a quarter",
     [] {
         CurveSlot s = Reset();
         s.Kind = KindEllipse;
         // Centres are in the curve's own axes, before the turn. A turn by t shows (u cos t - v
         // sin t, u sin t + v cos t), so (1, 2) after a quarter turn reads x = -2, y = 1.
         s.Centre = {1, 2};
         s.SemiA = 3;
         s.SemiB = 2;
         s.FocalC = std::sqrt(5.0L);
         s.Angle = Pi / 2;
         return s;
     },
     [] {
         return std::vector<std::string>{"Ellipse center:", " x = " + N(-2),
                                         " y = " + N(1),    "Semiaxis lengths:",
                                         " a = " + N(3),    " b = " + N(2),
                                         "Eccentricity:",   " e = " + N(std::sqrt(5.0L) / 3),
                                         "Angle:",          " " + N(90) + " deg"};
     }},
    {"hyperbola",
     [] {
         CurveSlot s = Reset();
         s.Kind = KindHyperbola;
         s.Centre = {-1, 0.5L};
         s.SemiA = 2;
         s.SemiB = 1;
         // For a hyperbola the squares add, 4 + 1 = 5, where the ellipse above subtracts them, 9 -
         // 4 = 5. The eccentricity is FocalC / SemiA in both, here above 1.
         s.FocalC = std::sqrt(5.0L);
         s.Angle = 0;
         return s;
     },
     [] {
         return std::vector<std::string>{"Hyperbola center:",
                                         " x = " + N(-1),
                                         " y = " + N(0.5L),
                                         "Semiaxis lengths:",
                                         " a = " + N(2),
                                         " b = " + N(1),
                                         "Eccentricity:",
                                         " e = " + N(std::sqrt(5.0L) / 2),
                                         "Angle:",
                                         " " + N(0) + " deg"};
     }},
    {"parabola, vertical directrix",
     [] {
         CurveSlot s = Reset();
         s.Kind = KindParabola;
         s.Centre = {1, 0};
         s.Focus = {3, 0};
         // Not a line for this kind but the curve itself, u = (0.125 v + 0) v + 1. The factor is 1
         // / (4 * 2), with 2 the distance from the vertex at 1 to the focus at 3.
         s.Line1 = {0.125L, 0, 1};
         // The directrix u + 1 = 0, as far behind the vertex as the focus is in front of it.
         s.Line2 = {1, 0, 1};
         s.Angle = 0;
         return s;
     },
     [] {
         return std::vector<std::string>{
             "Parabola focus:", " x = " + N(3), " y = " + N(0),  "Vertex:", " x = " + N(1),
             " y = " + N(0),    "Directrix:",   " x = " + N(-1), "Angle:",  " " + N(0) + " deg"};
     }},
    {"parabola turned a quarter, horizontal directrix",
     [] {
         CurveSlot s = Reset();
         s.Kind = KindParabola;
         s.Centre = {1, 0};
         s.Focus = {3, 0};
         s.Line1 = {0.125L, 0, 1};
         s.Line2 = {1, 0, 1};
         // Only the turn differs from the case before. It carries the directrix u = -1 to y = -1,
         // so the label of that row must change from x to y.
         s.Angle = Pi / 2;
         return s;
     },
     [] {
         // cos(pi/2) is not quite 0: the world x of the focus is 3 cos(pi/2).
         const Real c = std::cos(Pi / 2);
         return std::vector<std::string>{"Parabola focus:",   " x = " + N(3 * c), " y = " + N(3),
                                         "Vertex:",           " x = " + N(c),     " y = " + N(1),
                                         "Directrix:",        " y = " + N(-1),    "Angle:",
                                         " " + N(90) + " deg"};
     }},
    {"single line with a slope",
     [] {
         CurveSlot s = Reset();
         s.Kind = KindLine;
         // 2x - 4y + 6 = 0 is divided by the factor of x and its constant moved to the right: x -
         // 2y = -3. The minus is written as the operator, so the slope itself is shown without a
         // sign.
         s.Line1 = {2, -4, 6};
         s.Angle = 0;
         return s;
     },
     [] {
         return std::vector<std::string>{"A single line:", " x - " + Slope(2) + "y",
                                         "   = " + N(-3), "Angle:", " " + N(0) + " deg"};
     }},
    {"single line of slope one after an eighth turn",
     [] {
         CurveSlot s = Reset();
         s.Kind = KindLine;
         // The line u = 1 turned by 45 degrees is x cos + y sin = 1. Dividing by cos(pi/4) gives x
         // + y = sqrt(2), and a factor of one is not written.
         s.Line1 = {1, 0, -1};
         s.Angle = Pi / 4;
         return s;
     },
     [] {
         return std::vector<std::string>{"A single line:", " x + y", "   = " + N(std::sqrt(2.0L)),
                                         "Angle:", " " + N(45) + " deg"};
     }},
    {"parallel lines, horizontal and vertical",
     [] {
         CurveSlot s = Reset();
         s.Kind = KindParallelLines;
         // 2y - 4 = 0 gives y = 2, and 3x + 6 = 0 below gives x = -2. The two are not parallel:
         // Kind picks the headings, while each line is described from its own coefficients.
         s.Line1 = {0, 2, -4};
         s.Line2 = {3, 0, 6};
         s.Angle = 0;
         return s;
     },
     [] {
         return std::vector<std::string>{"First line:",   " y = " + N(2), "Second line:",
                                         " x = " + N(-2), "Angle:",       " " + N(0) + " deg"};
     }},
    {"crossing lines, slope minus one and identity",
     [] {
         CurveSlot s = Reset();
         s.Kind = KindCrossingLines;
         s.Line1 = {1, -1, 0};
         // With both factors zero there is no line to write, and the text is "identity" even
         // though the constant is 5.
         s.Line2 = {0, 0, 5};
         s.Angle = 0;
         return s;
     },
     [] {
         return std::vector<std::string>{"First line:",      " x - y",   "   = " + N(0),
                                         "Second line:",     "identity", "Angle:",
                                         " " + N(0) + " deg"};
     }},
    {"one point",
     [] {
         CurveSlot s = Reset();
         s.Kind = KindPoint;
         s.Centre = {1, 2};
         // The description has no angle row, yet the turn still counts: (1, 2) must come out as
         // (-2, 1).
         s.Angle = Pi / 2;
         return s;
     },
     [] {
         return std::vector<std::string>{"One-point graph:", " x = " + N(-2), " y = " + N(1)};
     }},
    {"empty graph",
     [] {
         CurveSlot s = Reset();
         s.Kind = KindEmpty;
         s.SemiA = 0; // no eccentricity is worked out for it
         return s;
     },
     [] { return std::vector<std::string>{"Graph is empty."}; }},
    {"whole plane",
     [] {
         CurveSlot s = Reset();
         s.Kind = KindPlane;
         return s;
     },
     [] { return std::vector<std::string>{"Graph fills plane."}; }},
};

TEST_F(DescriptionTest, EveryKindIsDescribedWithTheArrowHint) {
    for (const KindCase& c : KindCases) {
        SCOPED_TRACE(c.name);
        // The slot is built only now, after SetUp, and replaces entry 1, so the cases do not pile
        // up in the list.
        StoreOnly(c.slot());
        ShowCurvePanel();
        EXPECT_EQ(BoxLines(), c.lines());
        // Characters 0x18 and 0x19 are the up and down arrows of the PC character set.
        EXPECT_EQ(ArrowHint(), "\x18\x19");
    }
}

TEST_F(DescriptionTest, EmptyListShowsOnlyItsTextInTheResetColour) {
    Curves.CurveList[0].Colour = 2;
    ShowCurvePanel();
    EXPECT_EQ(BoxLines(), std::vector<std::string>{"the list is empty"});
    EXPECT_EQ(ArrowHint(), "\x18\x19");
    // The "t" of the text is drawn in slot 0's colour.
    const PanelRec& p = Panels.Panel[MenuPanelNumber];
    const FrameView f = CurrentFrame();
    // Text rows are 16 pixels high and start 4 pixels inside the panel, so row 3 begins at
    // Outer.y1 + 36. The scan covers the top 8 by 8 pixels of its first cell, and one pixel of
    // colour 2 is enough.
    bool inked = false;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            inked |= f.pixels[(p.Outer.y1 + 2 * 16 + 4 + y) * f.width + p.Outer.x1 + 4 + x] == 2;
    EXPECT_TRUE(inked);
}

TEST_F(DescriptionTest, LineWriterForms) {
    // The three numbers of line stand for Cu u + Cv v + C0 = 0 in axes turned by angle.
    struct LineCase {
        LineRec line;
        Real angle;
        std::vector<std::string> lines;
    };
    // Signs are settled by the division: {-2, 2, 4} over -2 is x - y - 2 = 0, shown as x - y = 2.
    // The slopes 1e-12 and 1e-9 lie on either side of the size below which a slope counts as zero
    // and loses its minus.
    const LineCase cases[] = {
        {{0, 0, 3}, 0, {"identity"}},
        {{0, 4, 2}, 0, {" y = " + N(-0.5L)}},
        {{4, 0, 2}, 0, {" x = " + N(-0.5L)}},
        {{1, 0, 0}, 0, {" x = " + N(0)}}, // no minus sign on a zero
        {{1, 1, -1}, 0, {" x + y", "   = " + N(1)}},
        {{-2, 2, 4}, 0, {" x - y", "   = " + N(2)}},
        {{2, 1, -1}, 0, {" x + " + Slope(0.5L) + "y", "   = " + N(0.5L)}},
        // A slope that is only a leftover shows as zero, without a minus.
        {{1, -1e-12L, 3}, 0, {" x + " + Slope(0) + "y", "   = " + N(-3)}},
        {{1, -1e-9L, 3}, 0, {" x - " + Slope(1e-9L) + "y", "   = " + N(-3)}},
        {{1, 0, -2}, Pi / 2, {" y = " + N(2)}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.lines.front());
        // Opened afresh for each case: a one-line form follows a two-line one, and the check for a
        // blank row below would otherwise meet the old second line.
        OpenPanel(MenuPanelNumber);
        MoveToCell(1, 3);
        // The angle reaches ShowLine through SetFrame, not as an argument, so it has to be set
        // before each line is written.
        SetFrame(c.angle);
        ShowLine(c.line);
        std::vector<std::string> shown;
        for (int r = 3; r < 3 + static_cast<int>(c.lines.size()) + 1; ++r)
            shown.push_back(PanelRowText(MenuPanelNumber, r));
        std::vector<std::string> expected = c.lines;
        expected.push_back(""); // and nothing below
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(DescriptionTest, EquationPanelOfAnEmptyListShowsTheWorkingCurveThenWaits) {
    EXPECT_TRUE(RunKeysUntilExhausted("", [] { ShowEquationPanel(false); }));
    // These twelve rows fill rows 3 to 14 completely. The working curve is the reset circle x^2 +
    // y^2 - 8.41 = 0, where 8.41 is 2.9 squared, and \xFD is the raised 2 of the PC character set.
    const std::vector<std::string> expected = {
        "2nd deg equation is",
        Graphics.SpecialCharsAvailable ? " Ax\xFD + Bxy + Cy\xFD +" : " Axx + Bxy + Cyy +",
        "  Dx + Ey + F = 0,",
        "",
        " where",
        "",
        " A = " + N(1),
        " B = " + N(0),
        " C = " + N(1),
        " D = " + N(0),
        " E = " + N(0),
        " F = " + N(-8.41L)};
    EXPECT_EQ(BoxLines(), expected);
    // The prompt stands on the panel's last row, below the rows BoxLines reads, so it needs a
    // check of its own.
    EXPECT_EQ(PanelRowText(MenuPanelNumber, Panels.Panel[MenuPanelNumber].Rows), "press any key");
}

TEST_F(DescriptionTest, SquaresShowOnlyWithTheGraphicsCharacters) {
    for (const bool special : {false, true}) {
        Graphics.SpecialCharsAvailable = special;
        EXPECT_TRUE(RunKeys("Esc", [] { ShowEquationPanel(false); }));
        EXPECT_EQ(PanelRowText(MenuPanelNumber, 4),
                  special ? " Ax\xFD + Bxy + Cy\xFD +" : " Axx + Bxy + Cyy +");
    }
}

TEST_F(DescriptionTest, MainMenuShowsTheCurrentEntrySecondDegreeMenuTheWorkingCurve) {
    CurveSlot kept = Reset();
    // Coef counts from 1, so A to F become 1 to 6. A is 1 in the working curve too; it is F, 6
    // against -8.41, that tells which curve the panel shows.
    for (int i = 1; i <= 6; ++i) kept.Coef[i] = i;
    StoreOnly(kept);

    EXPECT_TRUE(RunKeys("Esc", [] { ShowEquationPanel(false); }));
    EXPECT_EQ(PanelRowText(MenuPanelNumber, 9), " A = " + N(1));
    EXPECT_EQ(PanelRowText(MenuPanelNumber, 14), " F = " + N(6));

    OpenPanel(MenuPanelNumber);
    DrawTitle("Second-degree");
    ShowEquationPanel(true); // no key wait inside the menu
    EXPECT_EQ(PanelRowText(MenuPanelNumber, 3), "2nd deg equation is");
    EXPECT_EQ(PanelRowText(MenuPanelNumber, 9), " A = " + N(1));
    EXPECT_EQ(PanelRowText(MenuPanelNumber, 14), " F = " + N(-8.41L));
}

} // namespace
