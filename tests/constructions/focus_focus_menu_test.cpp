// The focus-focus menu driven from the main menu (N T): the start ellipse,
// the mode switch, the point on the conic, e and a typed, the degenerate
// segment and rays, coinciding foci and the fields of a kept hyperbola.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/colour_roles.h"
#include "constructions/focus_focus_menu.h"
#include "curves/curve_list.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_reader.h"

namespace {

void ExpectProportional(const Real (&expected)[7]) {
    const Real k = WorkingCurve.Coef[1] / expected[1];
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(static_cast<double>(WorkingCurve.Coef[i]), static_cast<double>(k * expected[i]),
                    1e-12 * std::fabs(static_cast<double>(k)))
            << "coefficient " << i;
}

std::string PointShown(int row) {
    return MenuCells(7, 17, row);
}

TEST(FocusFocusTest, StartValuesGiveTheEllipse) {
    RunProgramOn("N T G");
    EXPECT_EQ(Trimmed(MenuRow(1)), "Focus-Focus");
    EXPECT_EQ(MenuRow(3), "Focus #1:");
    EXPECT_EQ(PointShown(4), Shown(2, 11, 8));
    EXPECT_EQ(PointShown(8), Shown(-2, 11, 8));
    EXPECT_EQ(PointShown(13), Shown(3, 11, 8));
    EXPECT_EQ(MenuCells(11, 19, 15), Shown(0.5L, 9, 6));
    EXPECT_EQ(MenuCells(11, 19, 16), Shown(4, 9, 6));
    EXPECT_EQ(MenuRow(17), "  Mode: ellipse");
    EXPECT_EQ(MenuRow(19), " Graph Keep Rubout");
    // Focus 1 selected: its x and y letters are highlighted.
    EXPECT_NE(PanelCellInk(MenuPanelNumber, 3, 4), PanelCellInk(MenuPanelNumber, 3, 8));
    EXPECT_EQ(WorkingCurve.Kind, KindEllipse);
    ExpectProportional({0, 12, 0, 16, 0, 0, -192});
    EXPECT_GT(CountInGraphPanel(ColourRoles.CurveColour), 100);
}

TEST(FocusFocusTest, ModeSwitchGivesTheHyperbola) {
    RunProgramOn("N T M G");
    EXPECT_EQ(MenuRow(17), "  Mode: hyperbola");
    EXPECT_EQ(MenuCells(11, 19, 15), Shown(2, 9, 6));
    EXPECT_EQ(MenuCells(11, 19, 16), Shown(1, 9, 6));
    EXPECT_EQ(PointShown(12), Shown(-1, 11, 8));
    EXPECT_EQ(PointShown(13), Shown(0, 11, 8));
    EXPECT_EQ(WorkingCurve.Kind, KindHyperbola);
    ExpectProportional({0, 1, 0, -1.0L / 3, 0, 0, -1}); // x^2 - y^2/3 = 1
}

TEST(FocusFocusTest, PointOnTheLineOfTheFociGivesSegmentOrRays) {
    const struct {
        const char* keys;
        CurveKind kind;
        Real a;
        WorldPoint centre;
    } cases[] = {
        {"P X \"0\" Enter Y \"0\" Enter", KindEllipse, 2, {0, 0}},
        {"M P X \"5\" Enter Y \"0\" Enter", KindHyperbola, 2, {0, 0}},
        {"1 X \"3\" Enter Y \"1\" Enter 2 X \"3\" Enter Y \"5\" Enter P X \"3\" Enter Y \"3\" "
         "Enter",
         KindEllipse,
         2,
         {3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunProgramOn(std::string("N T ") + c.keys + " G");
        EXPECT_EQ(MenuCells(11, 19, 15), Shown(1, 9, 6));
        EXPECT_EQ(WorkingCurve.Kind, c.kind);
        EXPECT_EQ(WorkingCurve.SemiB, 0);
        EXPECT_EQ(WorkingCurve.SemiA, c.a);
        EXPECT_EQ(WorkingCurve.FocalC, c.a);
        // The centre, turned back into the world, is the midpoint of the foci.
        const Real cs = std::cos(WorkingCurve.Angle);
        const Real sn = std::sin(WorkingCurve.Angle);
        const WorldPoint m = WorkingCurve.Centre;
        EXPECT_NEAR(static_cast<double>(m.x * cs - m.y * sn), static_cast<double>(c.centre.x),
                    1e-15);
        EXPECT_NEAR(static_cast<double>(m.x * sn + m.y * cs), static_cast<double>(c.centre.y),
                    1e-15);
        EXPECT_GT(CountInGraphPanel(ColourRoles.CurveColour), 20);
    }
}

TEST(FocusFocusTest, SegmentBetweenTheFociIsDrawnFromFocusToFocus) {
    RunProgramOn("N T P X \"0\" Enter Y \"0\" Enter G");
    const int segment = CountInGraphPanel(ColourRoles.CurveColour);
    // x from -2 to 2 on the x axis: a span of 4 world units.
    RunProgramOn("N S A \"0\" Enter C \"0\" Enter E \"1\" Enter F \"0\" Enter G");
    const int axisLine = CountInGraphPanel(ColourRoles.CurveColour);
    EXPECT_GT(segment, 0);
    EXPECT_LT(segment, axisLine);
}

TEST(FocusFocusTest, PointFromWhichNoSemiAxisCanBeMeasured) {
    RunProgramOn("N T M P X \"0\" Enter Y \"5\" Enter");
    EXPECT_EQ(MessageLine(), "Points too close.");
    EXPECT_EQ(MenuCells(11, 19, 16), Shown(0, 9, 6));
    EXPECT_EQ(MenuCells(11, 19, 15), Shown(2, 9, 6)); // e as it was
    RunProgramOn("N T M P X \"0\" Enter Y \"5\" Enter G");
    ExpectProportional({0, 1, 0, -1.0L / 3, 0, 0, -1}); // built from e
}

TEST(FocusFocusTest, TypedEOrAThatCannotBeReplaced) {
    const struct {
        const char* keys;
        const char* message;
    } cases[] = {
        {"E \"1\" Enter", "inconsistent data"}, {"E \"-3\" Enter", "positive value?"},
        {"E Enter", "positive value?"},         {"S \"2\" Enter", "inconsistent data"},
        {"S \"0\" Enter", "positive value?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunProgramOn(std::string("N T ") + c.keys);
        EXPECT_EQ(MessageLine(), c.message);
        EXPECT_EQ(MenuCells(11, 19, 15), Shown(0.5L, 9, 6));
        EXPECT_EQ(MenuCells(11, 19, 16), Shown(4, 9, 6));
        EXPECT_EQ(PointShown(12), Shown(-4, 11, 8));
        EXPECT_EQ(PointShown(13), Shown(0, 11, 8));
        EXPECT_EQ(MenuRow(17), "  Mode: ellipse");
    }
    // A typed a beyond c makes a hyperbola.
    RunProgramOn("N T S \"1\" Enter G");
    EXPECT_EQ(MenuRow(17), "  Mode: hyperbola");
    ExpectProportional({0, 1, 0, -1.0L / 3, 0, 0, -1});
}

TEST(FocusFocusTest, CoincidingFociRefuseAndLeaveThePoint) {
    const std::string equal = "N T 2 X \"2\" Enter ";
    RunProgramOn(equal);
    EXPECT_EQ(MessageLine(), "Points too close.");
    for (const char* more :
         {"G", "K", "E \"0.5\" Enter G", "M G", "S \"3\" Enter G", "S Enter M E \"2\" Enter K"}) {
        SCOPED_TRACE(more);
        RunProgramOn(equal + more);
        EXPECT_EQ(MessageLine(), "Points too close.");
        EXPECT_EQ(Curves.CurveCount, 0);
        EXPECT_EQ(WorkingCurve.Coef[6], -8.41L);
        EXPECT_EQ(CountInGraphPanel(ColourRoles.CurveColour), 0);
        EXPECT_EQ(FocusFocus.Points[2].x, 2);
        EXPECT_EQ(FocusFocus.Points[2].y, 3);
        EXPECT_TRUE(std::isfinite(FocusFocus.SemiA));
        EXPECT_TRUE(std::isfinite(FocusFocus.Eccentricity));
    }
}

TEST(FocusFocusTest, KeptHyperbolaFillsItsFociAndVertex) {
    // x^2 - y^2/3 = 1 turned by 45 degrees and moved to the centre (1, 1).
    const auto keep = [] { KeepEquation(1, 4, 1, -6, -6, 3); };
    RunProgramOn("N T", keep);
    const CurveSlot& kept = Curves.CurveList[1];
    ASSERT_EQ(kept.Kind, KindHyperbola);
    const FocusFocusState& f = FocusFocus;
    EXPECT_EQ(MenuRow(17), "  Mode: hyperbola");
    // The vertex lies between the centre and focus 1, a away from the centre.
    WorldPoint centre{(f.Points[0].x + f.Points[1].x) / 2, (f.Points[0].y + f.Points[1].y) / 2};
    const Real toF1 = std::hypot(f.Points[0].x - f.Points[2].x, f.Points[0].y - f.Points[2].y);
    const Real toCentre = std::hypot(centre.x - f.Points[2].x, centre.y - f.Points[2].y);
    EXPECT_NEAR(static_cast<double>(toCentre), static_cast<double>(kept.SemiA), 1e-12);
    EXPECT_NEAR(static_cast<double>(toF1), static_cast<double>(kept.FocalC - kept.SemiA), 1e-12);
    // Linked: Graph draws the kept hyperbola in its own colour.
    RunProgramOn("N T G", keep);
    EXPECT_GT(CountInGraphPanel(kept.Colour), 100);
    // Retyping its eccentricity 2 unlinks and builds from the filled foci:
    // the kept equation again.
    RunProgramOn("N T E \"2\" Enter G", keep);
    ExpectProportional({0, 1, 4, 1, -6, -6, 3});
}

// Two foci 1e-9 apart with the point on the conic 3 away: an ellipse of
// eccentricity 1.7e-10, whose squared semi-axes differ by c^2 = 2.5e-19, a
// part 3e-20 of a^2: the circle of radius 3 (by the circle tolerance), drawn.
TEST(FocusFocusTest, FociVeryCloseTogetherGiveTheCircle) {
    RunProgramOn("N T 1 X \"0.0000000005\" Enter 2 X \"-0.0000000005\" Enter "
                 "P X \"0\" Enter Y \"3\" Enter G");
    EXPECT_NE(MessageLine(), "Graph fills plane!");
    EXPECT_EQ(WorkingCurve.Kind, KindCircle);
    EXPECT_NEAR(static_cast<double>(WorkingCurve.SemiA), 3, 1e-9);
    EXPECT_GT(CountInGraphPanel(ColourRoles.CurveColour), 100);
}

} // namespace
