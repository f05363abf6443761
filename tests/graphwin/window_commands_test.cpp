// The window commands driven by key scripts as a user types them: the XY
// cursor, Window Change with its zoom and stretch dialogs, and the plotting
// density, read back from the menu panel and the window records.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/message.h"
#include "graphwin/axes.h"
#include "graphwin/window_commands.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_reader.h"
#include "ui/graphics_startup.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

namespace {

// A started display in the given mode with its windows at their defaults,
// the cursor sprites made and window 2 current with its axes.
void StartWindows(int driver, int mode) {
    // Graphics come up first because the steps after them write to the display or use its panels.
    // Each run in this group passes through here, so a script starts from the default window and
    // not from what the previous script left.
    StartGraphics(driver, mode);
    SetWindowDefaults();
    CreateCursorSprites();
    ClearAndRedrawAxes();
    // Drawing the axes can post a message of its own, for instance when the tick units are
    // enlarged. Clearing it here means that a message found later comes from the command under
    // test.
    Pending.PendingMessage = 0;
}

using Prepare = std::function<void()>;

// Runs command on script after prepare; the script must end with the
// command. Returns the command's result through changed when it has one.
void RunCommand(const std::string& script, const std::function<void()>& command,
                const Prepare& prepare = {}, int driver = VGA, int mode = 2) {
    // ASSERT_TRUE needs a function returning void, which is one reason a command's result travels
    // through a variable. The prepare step runs after the display is set up and just before the
    // command, so it may alter window records or take a picture to compare with.
    ASSERT_TRUE(RunKeys(script, [&] {
        StartWindows(driver, mode);
        if (prepare) prepare();
        command();
    }));
}

// The same for a command left waiting when the script runs out.
void RunCommandUntilExhausted(const std::string& script, const std::function<void()>& command,
                              const Prepare& prepare = {}) {
    ASSERT_TRUE(RunKeysUntilExhausted(script, [&] {
        StartWindows(VGA, 2);
        if (prepare) prepare();
        command();
    }));
}

// Holds the result of the last WindowChange that returned. A run that ends with the command still
// waiting never reaches the assignment and leaves the old value, so test this after RunCommand,
// not after RunCommandUntilExhausted.
bool changed = false;
void WindowChange() {
    changed = WindowChangeCommand();
}

// Cells c1..c2 of menu row r as shown, blanks and all.
std::string MenuCellsShown(int c1, int c2, int r) {
    // Both ends are included: cells 9..19 give 19 + 1 - 9 = 11 cells, the width of the number
    // field in the Width row.
    return PanelCellsText(MenuPanelNumber, c1, r, c2 + 1 - c1);
}

// Returns a reference to the live record, so a check made after a run sees the state that run left
// behind.
const GraphWindowRec& Window2() {
    return Graph.GraphWindow[2];
}

TEST(WindowChangeTest, PanelShowsTheWindowInEveryMode) {
    const struct {
        int driver;
        int mode;
    } modes[] = {{VGA, 2}, {CGA, 4}, {EGA, 1}, {HercMono, 0}, {IBM8514, 1}};
    for (const auto& m : modes) {
        // The modes listed are all below 6, so each driver and mode pair gives its own trace
        // number: the remainder after dividing by 6 is the mode.
        SCOPED_TRACE(m.driver * 6 + m.mode);
        // The empty script leaves the command waiting for its first key, with its panel still on
        // the screen to be read.
        ASSERT_TRUE(RunKeysUntilExhausted("", [&m] {
            StartWindows(m.driver, m.mode);
            WindowChangeCommand();
        }));
        EXPECT_EQ(MenuTitle(), "Window Change");
        EXPECT_EQ(MenuRow(3), "       Center");
        EXPECT_EQ(MenuRow(4), "X =" + std::string(1, ' ') + FormatReal(0, 15, 13));
        EXPECT_EQ(MenuRow(5), "Y = " + FormatReal(0, 15, 13));
        // The width shown is twice HalfWidth, 2 * 5 = 10. The caption fills 8 cells, so the number
        // stands in cells 9..19, which other tests read on their own.
        EXPECT_EQ(MenuRow(7), "Width = " + FormatReal(10, 11, 9));
        EXPECT_EQ(MenuRow(9), "    Units/tick");
        EXPECT_EQ(MenuRow(10), "   Hori: " + FormatReal(1, 7, 5));
        EXPECT_EQ(MenuRow(11), "   Vert: " + FormatReal(1, 7, 5));
        EXPECT_EQ(MenuRow(14), "    Mark: ticks");
        EXPECT_EQ(MenuRow(15), "    Labels: no");
        EXPECT_EQ(MenuRow(17), "Zoom  Flex  Default");
        EXPECT_EQ(MenuRow(18), "   Stretch vert");
    }
}

// An entered width is stored halved: 8 gives HalfWidth 4 and, with the centre at 0, a right bound
// of 4. Zero is refused with a warning, and both the field and the record keep the old width of
// 10.
TEST(WindowChangeTest, WidthEightAndZero) {
    RunCommand("W 8 Enter Esc", WindowChange);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Window2().HalfWidth, 4.0L);
    EXPECT_EQ(Graph.WindowBounds.XMax, 4.0L);

    // Without the Esc the command is still open, so the field can be read as it was rewritten
    // after the entry.
    RunCommandUntilExhausted("W 8 Enter", WindowChange);
    EXPECT_EQ(MenuCellsShown(9, 19, 7), FormatReal(8, 11, 9));

    RunCommandUntilExhausted("W 0 Enter", WindowChange);
    EXPECT_EQ(MenuCellsShown(9, 19, 7), FormatReal(10, 11, 9));
    EXPECT_EQ(MessageLine(), "positive value?");
    EXPECT_EQ(Window2().HalfWidth, 5.0L);
}

// Unlike the width, a bad unit does not bring back the old value. Zero, a negative number, an
// empty entry and an unreadable one all become 1. Both units start at 4, so a result of 1 cannot
// be mistaken for an untouched field, and the other axis must still hold 4.
TEST(WindowChangeTest, BadTickUnitsFallBackToOne) {
    const struct {
        const char* keys;
        Real hori;
        Real vert;
    } cases[] = {{"H 2 Enter Esc", 2, 4}, {"V \".5\" Enter Esc", 4, 0.5L},
                 {"H 0 Enter Esc", 1, 4}, {"V - 3 Enter Esc", 4, 1},
                 {"H Enter Esc", 1, 4},   {"V 1 . . Enter Esc", 4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunCommand(c.keys, WindowChange, [] {
            Graph.GraphWindow[2].TickUnits[0] = 4;
            Graph.GraphWindow[2].TickUnits[1] = 4;
        });
        EXPECT_TRUE(changed);
        EXPECT_EQ(Window2().TickUnits[0], c.hori);
        EXPECT_EQ(Window2().TickUnits[1], c.vert);
    }
}

TEST(WindowChangeTest, EscAtOnceChangesNothing) {
    std::vector<std::uint8_t> before;
    // The picture is taken inside the run, after the axes are drawn, because each run sets up the
    // display anew.
    RunCommand("Esc", WindowChange, [&before] { before = GraphPanelPixels(); });
    EXPECT_FALSE(changed);
    EXPECT_EQ(GraphPanelPixels(), before);
    EXPECT_EQ(Window2().HalfWidth, 5.0L);
}

// The result reports whether the window was altered. Switching labels sets LabelsOn but leaves the
// result false, while a new choice of marks makes it true.
TEST(WindowChangeTest, LabelsAloneIsNoChangeButMarksAre) {
    RunCommand("L Esc", WindowChange);
    EXPECT_FALSE(changed);
    EXPECT_EQ(Graph.LabelsOn, 1);

    RunCommandUntilExhausted("L", WindowChange);
    EXPECT_EQ(MenuRow(15), "    Labels: yes");

    // Indexed by the number of M presses modulo 4: one press gives dots, two both, three a row
    // with no word, and four come round to ticks again.
    const char* marks[] = {"    Mark: ticks", "    Mark: dots", "    Mark: both", "    Mark:"};
    std::string keys;
    for (int n = 1; n <= 4; ++n) {
        // The script grows by one key per pass and is replayed from the default window, so pass n
        // tests n presses in a row and not one press on top of the previous run.
        keys += "M ";
        RunCommandUntilExhausted(keys, WindowChange);
        EXPECT_EQ(MenuRow(14), marks[n % 4]) << n;
        EXPECT_EQ(Window2().Marks, (Ticks + n) % 4);
    }
    RunCommand("M Esc", WindowChange);
    EXPECT_TRUE(changed);
}

TEST(WindowChangeTest, CentreAndDefault) {
    RunCommand("X \"1.5\" Enter Y - 2 Enter Esc", WindowChange);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Window2().ViewCentre.x, 1.5L);
    EXPECT_EQ(Window2().ViewCentre.y, -2.0L);
    // The bounds follow the new centre: 1.5 - 5 = -3.5.
    EXPECT_EQ(Graph.WindowBounds.XMin, -3.5L);

    RunCommand("D Esc", WindowChange, [] {
        GraphWindowRec& w = Graph.GraphWindow[2];
        // Fills the record with values that differ from the defaults in centre, width, units and
        // marks. D must reset centre, width, units and stretch, yet leave marks, axis names and
        // cursor step as set here.
        w = GraphWindowRec{{3, 4}, 9, 0, 2, {5, 6}, Dots, "UV", 1};
        // The record was written directly, so the values derived from it have to be brought up to
        // date before the command uses them.
        RecomputeWindow();
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(Window2().ViewCentre.x, 0);
    EXPECT_EQ(Window2().ViewCentre.y, 0);
    EXPECT_EQ(Window2().HalfWidth, 5);
    EXPECT_EQ(Window2().TickUnits[0], 1);
    EXPECT_EQ(Window2().TickUnits[1], 1);
    EXPECT_EQ(Window2().Stretch, Graphics.DefaultStretch);
    EXPECT_EQ(Window2().Marks, Dots);
    EXPECT_EQ(Window2().AxisNames, "UV");
    EXPECT_EQ(Window2().CursorStep, 1);
}

TEST(ZoomTest, ZoomByTenAcceptedAtOnce) {
    RunCommandUntilExhausted("Z", WindowChange);
    EXPECT_EQ(MenuTitle(), "Zoom X 10");
    EXPECT_EQ(MenuRow(6), "  ENTER to accept");

    // Enter accepts the zoom and ends Window Change as well, so no Esc follows. The centre and
    // stretch stay, and HalfWidth goes from 5 to 5 / 10 = 0.5.
    RunCommand("Z Enter", WindowChange);
    const Real stretch = Graphics.DefaultStretch;
    EXPECT_TRUE(changed);
    EXPECT_EQ(Window2().ViewCentre.x, 0);
    EXPECT_EQ(Window2().ViewCentre.y, 0);
    EXPECT_EQ(Window2().HalfWidth, 0.5L);
    EXPECT_EQ(Window2().Stretch, stretch);

    // Esc in the zoom goes back to Window Change, unchanged.
    RunCommand("Z Right Esc Esc", WindowChange);
    EXPECT_FALSE(changed);
    EXPECT_EQ(Window2().HalfWidth, 5);
}

TEST(ZoomTest, ZoomBoxMovesWithTheCursorKeys) {
    RunCommand("Z Right Up Enter", WindowChange);
    // One key press moves the box by 20 pixels. The window is 10 units wide, so on a panel of 400
    // pixels that is 20 * 10 / 400 = 0.5 units, and the upward move covers the same world
    // distance.
    const Real step = 20 * 10.0L / Panels.Panel[GraphPanelNumber].Width;
    EXPECT_NEAR(static_cast<double>(Window2().ViewCentre.x), static_cast<double>(step), 1e-15);
    EXPECT_NEAR(static_cast<double>(Window2().ViewCentre.y), static_cast<double>(step), 1e-15);
}

// A window whose cursor step is exactly 0.5 in x and y, centred at (1, 1).
void HalfUnitSteps() {
    GraphWindowRec& w = Graph.GraphWindow[2];
    w.ViewCentre = {1, 1};
    // Makes the window Width / 40 units wide, so 20 pixels are 0.5 units whatever the panel's
    // width. With 400 pixels, HalfWidth is 5 and the step is 20 * 10 / 400.
    w.HalfWidth = Panels.Panel[GraphPanelNumber].Width / 80.0L;
    RecomputeWindow();
}

TEST(ZoomTest, ZoomWindowShowsExactlyTheMarkedRectangle) {
    // M fixes one corner at the centre (1, 1). Four steps right and two up, at 0.5 each, put the
    // other corner at (3, 2).
    RunCommand("F M Right Right Right Right Up Up Enter", WindowChange, HalfUnitSteps);
    EXPECT_TRUE(changed);
    EXPECT_NEAR(static_cast<double>(Graph.WindowBounds.XMin), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(Graph.WindowBounds.XMax), 3, 1e-15);
    EXPECT_NEAR(static_cast<double>(Graph.WindowBounds.YMin), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(Graph.WindowBounds.YMax), 2, 1e-15);
    // The rectangle's edges must land on the panel's edges in both directions, whatever the
    // panel's shape. The right and lower bounds map to Width and Height themselves, one past the
    // last pixel, and the larger y is at row 0.
    EXPECT_EQ(ScreenX(1), 0);
    EXPECT_EQ(ScreenX(3), Panels.Width);
    EXPECT_EQ(ScreenY(2), 0);
    EXPECT_EQ(ScreenY(1), Panels.Height);
}

TEST(ZoomTest, ZoomWindowWithoutMarkRunsFromTheCentre) {
    // With no M the fixed corner is the centre (1, 1), and the cursor ends at (0, 0.5). It lies
    // left of and below that corner, so the bounds must be put in order to give 0..1 and 0.5..1.
    RunCommand("F Left Left Down Enter", WindowChange, HalfUnitSteps);
    EXPECT_TRUE(changed);
    EXPECT_NEAR(static_cast<double>(Graph.WindowBounds.XMin), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(Graph.WindowBounds.XMax), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(Graph.WindowBounds.YMin), 0.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(Graph.WindowBounds.YMax), 1, 1e-15);
}

TEST(ZoomTest, ThinZoomRectangleIsRefused) {
    // The first script has no extent at all, the second is 1 unit wide but has no height, and the
    // third gives up after marking.
    for (const char* keys : {"F Enter", "F M Right Right Enter", "F M Esc"}) {
        SCOPED_TRACE(keys);
        std::vector<std::uint8_t> before;
        RunCommandUntilExhausted(keys, WindowChange, [&before] {
            HalfUnitSteps();
            before = GraphPanelPixels();
        });
        // Back in Window Change with the window as it was and no marks left.
        EXPECT_EQ(MenuTitle(), "Window Change");
        EXPECT_EQ(Window2().ViewCentre.x, 1);
        EXPECT_EQ(Window2().HalfWidth, Panels.Panel[GraphPanelNumber].Width / 80.0L);
        EXPECT_EQ(GraphPanelPixels(), before);
    }
    // The refused zoom falls back to Window Change, so one Esc is enough to end the command, and
    // it reports no change.
    RunCommand("F Enter Esc", WindowChange, HalfUnitSteps);
    EXPECT_FALSE(changed);
}

// The scripts differ by one Esc. After factor 2 a single Esc ends the stretch dialog and Window
// Change together; factor 1 alters nothing, so the first Esc returns to Window Change and a second
// is needed to leave it.
TEST(StretchTest, FactorTwoHalvesTheStretchAndOneChangesNothing) {
    RunCommand("S F 2 Enter Esc", WindowChange);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Window2().Stretch, Graphics.DefaultStretch / 2);

    RunCommand("S F 1 Enter Esc Esc", WindowChange);
    EXPECT_FALSE(changed);
    EXPECT_EQ(Window2().Stretch, Graphics.DefaultStretch);

    // D restores the default whatever the stretch was.
    RunCommand("S D Esc", WindowChange, [] {
        Graph.GraphWindow[2].Stretch = 3 * Graphics.DefaultStretch;
        RecomputeWindow();
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(Window2().Stretch, Graphics.DefaultStretch);
}

TEST(StretchTest, FactorPanelAndItsFallback) {
    RunCommandUntilExhausted("S", WindowChange);
    EXPECT_EQ(MenuTitle(), "Vertical stretch");
    EXPECT_EQ(MenuRow(3), "  Factor = " + FormatReal(1, 6, 3));
    EXPECT_EQ(MenuRow(4), "      Default");

    // A zero factor is replaced by 1, the factor that leaves the stretch alone, and the warning is
    // shown.
    RunCommandUntilExhausted("S F 0 Enter", WindowChange);
    EXPECT_EQ(MenuCellsShown(12, 17, 3), FormatReal(1, 6, 3));
    EXPECT_EQ(MessageLine(), "positive value?");
}

TEST(CursorTest, StartsAtTheCentreWhenOutsideAndShowsItsPoint) {
    // Only x lies outside the window of -5..5, but both coordinates must go to the centre,
    // including the y of 1 that would have fitted.
    RunCommandUntilExhausted("", CursorCommand, [] { Graph.CursorPoint = {100, 1}; });
    EXPECT_EQ(Graph.CursorPoint.x, 0);
    EXPECT_EQ(Graph.CursorPoint.y, 0);
    EXPECT_EQ(MenuTitle(), "Cursor");
    EXPECT_EQ(MenuRow(3), "\x1B\x18\x19\x1A  Home end Page");
    EXPECT_EQ(MenuRow(4), "Ins=step  Del-->cen");
    EXPECT_EQ(MenuRow(6), "X = " + FormatReal(0, 15, 13));
    EXPECT_EQ(MenuRow(7), "Y = " + FormatReal(0, 15, 13));

    // A point inside stays where it was; Ins makes the step one pixel.
    RunCommandUntilExhausted("Ins Right Right", CursorCommand, [] { Graph.CursorPoint = {1, 2}; });
    // Two steps of one pixel each: on a panel 400 pixels wide, 1 + 2 * 10 / 400 = 1.05.
    EXPECT_EQ(MenuCellsShown(5, 19, 6),
              FormatReal(1 + 2 * 10.0L / Panels.Panel[GraphPanelNumber].Width, 15, 13));
    EXPECT_EQ(MenuCellsShown(5, 19, 7), FormatReal(2, 15, 13));
}

TEST(CursorTest, EscLeavesTheWindowAsItWasAndKeepsThePoint) {
    std::vector<std::uint8_t> before;
    RunCommand("Up Up Esc", CursorCommand, [&before] { before = GraphPanelPixels(); });
    // Equal pixels show that the cursor was taken off the picture again, while its point stays in
    // Graph for later use.
    EXPECT_EQ(GraphPanelPixels(), before);
    EXPECT_EQ(Graph.CursorPoint.x, 0);
    EXPECT_GT(Graph.CursorPoint.y, 0);
    // Alt-M and Ctrl-End do nothing in the cursor.
    RunCommand("Alt-M Ctrl-End Esc", CursorCommand, [&before] { before = GraphPanelPixels(); });
    EXPECT_EQ(GraphPanelPixels(), before);
}

TEST(DensityTest, DensityTwoHalvesThePlotStep) {
    Real step = 0;
    // The step for density 1 is saved before the command runs, to be compared with the one left
    // afterwards.
    RunCommand("D 2 Enter Esc", PlottingDensityCommand, [&step] { step = Graph.PlotStep; });
    EXPECT_EQ(Graph.PlotDensity, 2);
    EXPECT_EQ(Graph.PlotStep, step / 2);

    RunCommandUntilExhausted("", PlottingDensityCommand);
    EXPECT_EQ(MenuTitle(), "Plotting Density");
    EXPECT_EQ(MenuRow(3), "Density = " + FormatReal(1, 6, 4));
    EXPECT_EQ(MenuRow(4), " [1.00 is nominal]");
}

// Density treats a bad entry later than the width does: the field goes on showing 0 after the
// warning, and the value becomes 1 when the command is left, with the message still pending for
// the caller.
TEST(DensityTest, NotPositiveDensityWarnsAndBecomesOneOnLeaving) {
    RunCommandUntilExhausted("D 0 Enter", PlottingDensityCommand);
    EXPECT_EQ(MessageLine(), "positive value?");
    EXPECT_EQ(MenuCellsShown(11, 16, 3), FormatReal(0, 6, 4));

    RunCommand("D 0 Enter Esc", PlottingDensityCommand);
    EXPECT_EQ(Graph.PlotDensity, 1);
    EXPECT_EQ(Pending.PendingMessage, MsgPositiveValue);
}

// The commands reached from the main menu through their control keys, on a
// started program whose graph window shows its axes.
void RunMainMenu(const std::string& script) {
    ProgramRun run;
    run.prepare = ClearAndRedrawAxes;
    run.loop = false;
    RunProgram(script, run);
}

TEST(WindowKeysTest, ControlKeysOpenTheCommandsAndTheMenuComesBack) {
    // Gives the graph panel as it looks when no command was opened, for comparison with the
    // scripts that open one and leave it.
    RunMainMenu("Esc");
    const std::vector<std::uint8_t> idle = GraphPanelPixels();
    const struct {
        const char* keys;
        const char* title;
    } cases[] = {{"Ctrl-W", "Window Change"},  {"Ctrl-D", "Plotting Density"},
                 {"Ctrl-X", "Cursor"},         {"Ctrl-W Esc", "Main Menu"},
                 {"Ctrl-D Esc", "Main Menu"},  {"Ctrl-X Esc", "Main Menu"},
                 {"Ctrl-W L Esc", "Main Menu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        RunMainMenu(c.keys);
        EXPECT_EQ(MenuTitle(), c.title);
        // Scripts without Esc stop inside the command, where just the title is compared. The
        // others are back in the main menu, so the graph must be untouched, even after the labels
        // switch, and a lower menu row must be restored too.
        if (std::string(c.keys).find("Esc") != std::string::npos) {
            EXPECT_EQ(GraphPanelPixels(), idle);
            EXPECT_EQ(MenuRow(16), " New Graph Delete");
        }
    }
}

TEST(WindowKeysTest, AChangedWindowIsDrawnAgain) {
    RunMainMenu("Ctrl-W W 8 Enter Esc");
    EXPECT_EQ(Window2().HalfWidth, 4);
    // ScreenX and Panels.Width depend on the selected panel, so the graph panel is chosen before
    // they are read. The window now ends at x = 4, which maps to the right edge.
    SelectPanel(GraphPanelNumber);
    EXPECT_EQ(ScreenX(4), Panels.Width);
    // The picture is the new window's, not the old one's.
    const std::vector<std::uint8_t> redrawn = GraphPanelPixels();
    RunMainMenu("Esc");
    EXPECT_NE(GraphPanelPixels(), redrawn);

    // The labels switch shows at the next redraw only.
    RunMainMenu("Ctrl-W L Esc Ctrl-E");
    const std::vector<std::uint8_t> lettered = GraphPanelPixels();
    // The same keys without L, with the same redraw, so a difference between the two pictures
    // comes from the labels.
    RunMainMenu("Ctrl-W Esc Ctrl-E");
    EXPECT_NE(GraphPanelPixels(), lettered);
}

TEST(WindowKeysTest, DensityFromTheMainMenu) {
    RunMainMenu("Ctrl-D D 2 Enter Esc");
    EXPECT_EQ(Graph.PlotDensity, 2);
    // The window's width divided by pixels times density: on 400 pixels, 10 / (400 * 2) = 0.0125,
    // or half a pixel per step.
    EXPECT_EQ(Graph.PlotStep, 2 * Window2().HalfWidth / (Panels.Panel[GraphPanelNumber].Width * 2));
}

} // namespace
