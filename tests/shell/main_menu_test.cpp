// The whole program run in-process on key scripts, as a user drives it: the
// first main menu, its keys on an empty and a filled list, the redraw rules,
// the keys lists, the switches, erasing, drawing and restarting the display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/colour_roles.h"
#include "common/real_codec.h"
#include "curves/curve_list.h"
#include "graphwin/axes.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_reader.h"
#include "tests/support/temp_dir.h"
#include "ui/graphics_startup.h"
#include "ui/info_screens.h"
#include "ui/keys.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

namespace {

// Goes through the same globals as the program: it fills WorkingCurve and lets KeepCurve put it on
// the list. Equal semi-axes make the circle. The last curve kept becomes the current entry.
void KeepCircle(Real radius) {
    WorkingCurve.Kind = KindCircle;
    WorkingCurve.SemiA = WorkingCurve.SemiB = radius;
    WorkingCurve.Centre = {0, 0};
    WorkingCurve.Angle = 0;
    KeepCurve();
}

// Needs a >= b, or the square root is of a negative number. For a = 0.0001 and b = 0.00005, FocalC
// is about 0.0000866.
void KeepEllipse(Real a, Real b) {
    WorkingCurve.Kind = KindEllipse;
    WorkingCurve.SemiA = a;
    WorkingCurve.SemiB = b;
    WorkingCurve.FocalC = std::sqrt(a * a - b * b);
    WorkingCurve.Centre = {0, 0};
    WorkingCurve.Angle = 0;
    KeepCurve();
}

// The number as the description panel shows it, in the fixed or the
// floating-point display.
std::string Shown(Real x, bool floating) {
    // FormatReal follows the global FloatFormat, so it is set for one call and then put back;
    // tests read that flag after a run.
    const bool was = LineEditor.FloatFormat;
    LineEditor.FloatFormat = floating;
    std::string s = FormatReal(x, 13, 11);
    LineEditor.FloatFormat = was;
    return s;
}

TEST(MainMenuTest, FirstMenuShowsTitleMessageAndEmptyList) {
    RunProgramOn("");
    EXPECT_EQ(MenuRow(3), "the list is empty"); // title, rows and message: screen_cases.h

    char version[8];
    // The buffer holds seven characters and the final null; snprintf cuts anything longer.
    std::snprintf(version, sizeof version, "%4.2Lf", InfoScreens.VersionNumber);
    const std::string title = std::string("VERALI ver ") + version;
    const PanelRec& p = Panels.Panel[GraphPanelNumber];
    // Each character is taken as 16 pixels wide. A four-character version makes the title 15
    // characters, so 240 pixels, and half of what the panel has left over lies on each side.
    const int width = 16 * static_cast<int>(title.size());
    EXPECT_EQ(ScreenText(p.Outer.x1 + (p.Width - width) / 2, p.Outer.y1 + (p.Height - 16) / 2,
                         static_cast<int>(title.size()), 2),
              title);

    EXPECT_EQ(Messages.MessageTexts[46], "Focus on directrix.");
    EXPECT_EQ(Messages.MessageTexts[47], "Points too close.");
    EXPECT_EQ(Messages.MessageTexts[48], "Graph fills plane!");
    EXPECT_TRUE(Graphics.AskStoredGraphs);
}

TEST(MainMenuTest, ListKeysDoNothingOnAnEmptyList) {
    // The idle picture comes from a run of one key too, like the runs compared with it.
    RunProgramOn("Esc");
    const std::vector<std::uint8_t> idle = ScreenPixels();
    for (const char* key : {"G", "D", "E", "Up", "Down"}) {
        SCOPED_TRACE(key);
        RunProgramOn(key);
        EXPECT_EQ(Curves.CurveCount, 0);
        EXPECT_EQ(Curves.CurrentEntry, 0);
        // Compared inside EXPECT_TRUE, so a mismatch prints no pixel bytes.
        EXPECT_TRUE(ScreenPixels() == idle);
    }
}

// The list starts on the last entry kept, 3. Down wraps from there to 1, and three Ups go 3, 2, 1
// and back to 3.
TEST(MainMenuTest, UpAndDownWrapOverThreeEntries) {
    const struct {
        const char* keys;
        int entry;
    } cases[] = {{"", 3},          {"Down", 1},    {"Up", 2},
                 {"Down Down", 2}, {"Down Up", 3}, {"Up Up Up", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // The callback fills the list before the keys are typed, so the arrows find three entries.
        RunProgramOn(c.keys, [] {
            for (Real r : {1.0L, 2.0L, 3.0L}) KeepCircle(r);
        });
        EXPECT_EQ(Curves.CurrentEntry, c.entry);
        // Each radius equals its entry number, so this row shows that the description moved along
        // with CurrentEntry.
        EXPECT_EQ(MenuRow(7), " r = " + Shown(c.entry, false));
    }
}

// Alt-F changes how the description shows a small number without redrawing
// it, so the row shows whether a later key redrew the panel.
TEST(MainMenuTest, DescriptionRedrawnOnlyAfterKeysThatCoverIt) {
    // Small enough to read differently in the two number formats, which the cases rely on.
    constexpr Real small = 0.0001L;
    const struct {
        const char* keys;
        bool ellipse;
        bool redrawn;
    } cases[] = {
        {"Alt-F", false, false},           {"Alt-F E", false, false},
        {"Alt-F E Esc", true, true},       {"Alt-F Alt-M Esc", false, true},
        {"Alt-F Ctrl-S", false, false},    {"Alt-F Ctrl-K Esc", false, true},
        {"Alt-F Home Esc", false, false},  {"Alt-F Ctrl-A Esc", false, true},
        {"Alt-F Down", false, true},       {"Alt-F Ctrl-H Esc", false, true},
        {"Alt-F Ctrl-P Esc", false, true},
    };
    // If both formats gave the same text, row 7 could not tell a redrawn panel from an untouched
    // one.
    ASSERT_NE(Shown(small, false), Shown(small, true));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + (c.ellipse ? " on an ellipse" : " on a circle"));
        RunProgramOn(c.keys,
                     [&c] { c.ellipse ? KeepEllipse(small, small / 2) : KeepCircle(small); });
        // A redrawn row has the floating form that Alt-F switched on; an untouched one still has
        // the fixed form it was first drawn in.
        EXPECT_EQ(MenuRow(7), (c.ellipse ? " a = " : " r = ") + Shown(small, c.redrawn));
        // Holds for "Alt-F E" too: on a circle, E leaves the main menu up, while on an ellipse the
        // script needs Esc to come back.
        EXPECT_EQ(Trimmed(MenuRow(1)), "Main Menu");
        EXPECT_EQ(MenuRow(16), " New Graph Delete");
    }
}

// A key typed while the keys list is open must give the same screen as the key typed directly, so
// the cases come in pairs. Esc closes the list and changes nothing.
TEST(MainMenuTest, KeyPickedFromTheKeysListActsAsThatKey) {
    const struct {
        const char* keys;
        int row;
        const char* shows;
    } cases[] = {
        {"Ctrl-A", 3, "2nd deg equation is"},
        {"Ctrl-K Ctrl-A", 3, "2nd deg equation is"},
        {"Alt-M", 1, "Sizes"},
        {"Alt-K Alt-M", 1, "Sizes"},
        {"Ctrl-K", 1, "Ctrl-Keys"},
        {"Alt-K", 1, "Alt-Keys"},
        {"Ctrl-K Esc", 1, "Main Menu"},
        {"Ctrl-K Esc", 3, "the list is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunProgramOn(c.keys);
        EXPECT_EQ(Trimmed(MenuRow(c.row)), c.shows);
    }
    // Alt-B opens no menu to read back, so its effect is checked in the label size.
    RunProgramOn("Alt-K Alt-B");
    EXPECT_EQ(Axes.LabelSize, 2);
}

TEST(MainMenuTest, BigLabelSwitchTwiceGivesTheStartSize) {
    RunProgramOn("Alt-B");
    EXPECT_EQ(Axes.LabelSize, 2);
    // This run must start from size 1 again: from the 2 left by the run before, two switches would
    // end at 2.
    RunProgramOn("Alt-B Alt-B");
    EXPECT_EQ(Axes.LabelSize, 1);
}

TEST(MainMenuTest, FloatingPointSwitchPostsItsMessage) {
    RunProgramOn("Alt-F");
    EXPECT_TRUE(LineEditor.FloatFormat);
    EXPECT_EQ(MessageLine(), "floating points");
    RunProgramOn("Alt-F Alt-F");
    EXPECT_FALSE(LineEditor.FloatFormat);
    EXPECT_EQ(MessageLine(), "fixed points");
}

TEST(MainMenuTest, GraphDrawsTheEntryWithAxesAndEraseLeavesTheAxes) {
    const auto keep = [] { KeepCircle(2); };
    RunProgramOn("G", keep);
    const int colour = Curves.CurveList[1].Colour;
    // Curve and axes are told apart by colour alone, so the pixel counts below mean nothing if the
    // two are equal.
    ASSERT_NE(colour, ColourRoles.TitleColour);
    EXPECT_GT(CountInGraphPanel(colour), 100);
    EXPECT_GT(CountInGraphPanel(ColourRoles.TitleColour), 100);
    EXPECT_TRUE(Panels.Panel[GraphPanelNumber].AxesDrawn);

    // G comes first so that there is a curve to erase; the same circle is kept, so its colour from
    // the first run still applies.
    for (const char* keys : {"G Ctrl-E", "G Ctrl-C"}) {
        SCOPED_TRACE(keys);
        RunProgramOn(keys, keep);
        EXPECT_EQ(CountInGraphPanel(colour), 0);
        EXPECT_GT(CountInGraphPanel(ColourRoles.TitleColour), 100);
        EXPECT_TRUE(Panels.Panel[GraphPanelNumber].AxesDrawn);
    }
}

TEST(MainMenuTest, GraphOfAnEmptyOrWholePlaneCurvePostsItsMessage) {
    const struct {
        CurveKind kind;
        const char* message;
    } cases[] = {{KindEmpty, "nothing to show"}, {KindPlane, "Graph fills plane!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        RunProgramOn("G", [&c] {
            // Only Kind is set here; the other fields of WorkingCurve stay as they were.
            WorkingCurve.Kind = c.kind;
            KeepCurve();
        });
        EXPECT_EQ(MessageLine(), c.message);
    }
}

TEST(MainMenuTest, DeleteRemovesTheCurrentEntry) {
    RunProgramOn("D", [] {
        KeepCircle(1);
        KeepCircle(2);
    });
    EXPECT_EQ(Curves.CurveCount, 1);
    EXPECT_EQ(Curves.CurrentEntry, 1);
    // Entry 2 was current and is the one deleted. The radii differ, so r = 1 shows that the right
    // curve is left and described.
    EXPECT_EQ(MenuRow(7), " r = " + Shown(1, false));
}

TEST(MainMenuTest, CreditsCloseWithoutTrace) {
    // Two keys, to match "Home Esc" below.
    RunProgramOn("Esc Esc");
    const std::vector<std::uint8_t> idle = ScreenPixels();
    RunProgramOn("Home");
    // Without this check, a Home key that did nothing would pass the test as well.
    EXPECT_FALSE(ScreenPixels() == idle);
    RunProgramOn("Home Esc");
    EXPECT_TRUE(ScreenPixels() == idle);
}

// Ctrl-G, directly or picked from the keys list, restarts the display
// through the card dialogue: card V, mode 2, three pull-down windows.
TEST(MainMenuTest, RestartGivesAnEmptyListAndDefaultWindows) {
    for (const char* keys : {"Ctrl-G V 2 3", "Ctrl-K Ctrl-G V 2 3"}) {
        SCOPED_TRACE(keys);
        RunProgramOn(keys, [] {
            KeepCircle(1);
            KeepCircle(2);
            // Values other than the defaults, so that the 5 and 1 expected below can only come
            // from the restart.
            Graph.GraphWindow[2].HalfWidth = 7;
            Graph.GraphWindow[2].TickUnits[0] = 2;
            // Brings the bounds in line with the changed window before the keys run; the restart
            // must then bring XMin back to -5 as well.
            RecomputeWindow();
        });
        EXPECT_TRUE(Graphics.RestartFlag);
        EXPECT_EQ(Graphics.PullDownCount, 3);
        EXPECT_EQ(Curves.CurveCount, 0);
        EXPECT_EQ(Curves.CurrentEntry, 0);
        EXPECT_EQ(Graph.GraphWindow[2].HalfWidth, 5);
        EXPECT_EQ(Graph.GraphWindow[2].TickUnits[0], 1);
        EXPECT_EQ(Graph.WindowBounds.XMin, -5);
        EXPECT_EQ(MenuRow(3), "the list is empty");
        EXPECT_EQ(MessageLine(), "Home to see credits");
    }
}

TEST(MainMenuTest, ResetOfTheListSetsTheMainMenuKeysAndLabels) {
    RunProgramOn("");
    // The sets are compared whole, so adding or dropping a key fails here. Ctrl-H, Ctrl-K and
    // Ctrl-P (8, 11, 16) are in this one, but Ctrl-S (19) is only in MenuControlKeys, which fits
    // the redraw cases above.
    EXPECT_EQ(Keyboard.RedrawKeys, MakeKeySet({4, 6, 8, 11, 15, 16, 23, 24, 63, 137, 150}));
    // Alt-S (131) and Alt-L (138) switch speech and repeat the last thing said.
    EXPECT_EQ(Keyboard.MenuControlKeys,
              MakeKeySet({4, 5, 8, 11, 15, 16, 19, 23, 24, 63, 131, 133, 135, 137, 138, 148}));
    // The index is the key's control code, the letter's place in the alphabet: 1 for A, 18 for R,
    // 19 for S, 24 for X.
    EXPECT_EQ(KeyLabels[1], "Ctrl-@Analytic geom");
    EXPECT_EQ(KeyLabels[18], "Ctrl-@Retrieve data");
    EXPECT_EQ(KeyLabels[19], "Ctrl-@Save data");
    EXPECT_EQ(KeyLabels[24], "Ctrl-@XY cursor");
}

// Ctrl-S and Ctrl-R write and read files in the current directory.
class MainMenuFilesTest : public InTempDir {};

TEST_F(MainMenuFilesTest, CtrlKThenPickingCtrlSSavesAsCtrlSDoes) {
    const auto keep = [] {
        KeepCircle(1);
        KeepCircle(2);
    };
    RunProgramOn(R"(Ctrl-S "DIRECT" Enter)", keep);
    EXPECT_EQ(MessageLine(), "done");
    RunProgramOn(R"(Ctrl-K Ctrl-S "PICKED" Enter)", keep);
    EXPECT_EQ(MessageLine(), "done");
    EXPECT_EQ(Trimmed(MenuRow(1)), "Main Menu"); // the keys list gave way to the menu
    const std::string direct = ReadFile("DIRECT.SPX");
    // 90 bytes a curve. The size also keeps two empty files from passing as equal below.
    EXPECT_EQ(direct.size(), 180u); // two curves
    EXPECT_EQ(ReadFile("PICKED.SPX"), direct);
}

TEST_F(MainMenuFilesTest, CtrlRRetrievesThenDrawsTheCurrentEntry) {
    std::string file;
    // The last six numbers are the coefficients of x^2 + y^2 - 4 = 0, a circle of radius 2, which
    // is the SemiA expected below.
    for (Real r : {12345.0L, 1.0L, 0.0L, 0.0L, 5.0L, 1.0L, 1.0L, 0.0L, 1.0L, 0.0L, 0.0L, -4.0L}) {
        const RealBytes b = EncodeReal10(r);
        file.append(b.begin(), b.end());
    }
    WriteFile("CIRCLE.SPX", file);
    // No name is typed; Enter alone takes the file just written.
    RunProgramOn("Ctrl-R Enter");
    // Stops the test here if nothing was read, since the checks below use entry 1.
    ASSERT_EQ(Curves.CurveCount, 1);
    EXPECT_EQ(Curves.CurveList[1].SemiA, 2);
    EXPECT_EQ(MenuRow(7), " r = " + Shown(2, false));              // described
    EXPECT_GT(CountInGraphPanel(Curves.CurveList[1].Colour), 100); // and drawn
    EXPECT_EQ(MessageLine(), "");

    // Cancelled, the working curve is drawn all the same.
    RunProgramOn("Ctrl-R Esc");
    EXPECT_EQ(Curves.CurveCount, 0);
    // The list is empty, so there is no entry to take a colour from; the working curve is looked
    // for in CurveColour.
    EXPECT_GT(CountInGraphPanel(ColourRoles.CurveColour), 100);
    EXPECT_EQ(MessageLine(), "");
}

} // namespace
