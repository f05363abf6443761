// The window commands. The control-key dispatcher calls CursorCommand,
// WindowChangeCommand (and clears and redraws the window when it reports a
// change) and PlottingDensityCommand. Numbers are typed with the number
// entry over the cells where they are shown; a failed or abandoned entry
// leaves 0 and a pending message, which the fallbacks below count as a bad
// value.
#include "graphwin/window_commands.h"

#include <cmath>
#include <string>

#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "graphwin/pull_down.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "ui/graphics_startup.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

namespace {

// The least value accepted as positive, and the least difference that counts as a change or as a
// side of a rectangle.
constexpr Real Tiny = 1e-17L;

// Clears columns c1..c2 of row and writes text there.
void ShowText(int c1, int c2, int row, const std::string& text) {
    // OutText is given no position, so the text goes where ClearField leaves the current position.
    // An empty text just blanks the columns.
    ClearField(c1, row, c2, row);
    SetColor(ColourRoles.TextColour);
    OutText(text);
}

// Opens an entry field over columns c1..c2 of row and reads x.
void EnterReal(int c1, int c2, int row, Real& x) {
    // The result is not judged here: callers test the value and MessagePending, and choose their
    // own fallback.
    OpenField(c1, row, c2, row);
    ReadReal(x);
}

void OpenCommandPanel(const std::string& title) {
    OpenPanel(Panels.MenuPanel);
    DrawTitle(title);
}

// The cursor keys, which every command here moves a point with.
KeySet CursorKeys() {
    return Keyboard.NavigationKeys;
}

// A range test, so it relies on the movement keys having codes between KeyHome and KeyDel. Esc,
// Enter and clicks are handled apart from it.
bool IsMoveKey(KeyCode k) {
    return k >= KeyHome && k <= KeyDel;
}

// Window Change's panel: the labels; the values are shown separately.
void DrawWindowChangePanel() {
    OpenCommandPanel("Window Change");
    WriteMenuText("       Center");
    ShowXYLabels();
    NextLine();
    WriteMenuText("@Width =");
    NextLine();
    WriteMenuText("    Units/tick");
    WriteMenuText("   @Hori:");
    WriteMenuText("   @Vert:");
    // Fixes the last labels to rows 14 and 15, where WindowChangeCommand writes the marks and the
    // yes/no of the labels. Moving a label means moving its value and its entry field too.
    MoveToCell(1, 14);
    WriteMenuText("    @Mark:");
    WriteMenuText("    @Labels:");
    NextLine();
    WriteMenuText("@Zoom  @Flex  @Default");
    WriteMenuText("   @Stretch vert");
}

void ShowWindowNumbers(const GraphWindowRec& w) {
    ShowReal(5, 19, 4, 15, 13, w.ViewCentre.x);
    ShowReal(5, 19, 5, 15, 13, w.ViewCentre.y);
    ShowReal(9, 19, 7, 11, 9, 2 * w.HalfWidth);
    ShowReal(10, 16, 10, 7, 5, w.TickUnits[0]);
    ShowReal(10, 16, 11, 7, 5, w.TickUnits[1]);
}

// A value that is none of the three gives an empty text, so that ShowText leaves the field blank.
const char* MarksText(std::uint8_t marks) {
    switch (marks) {
    case Ticks: return "ticks";
    case Dots: return "dots";
    case Both: return "both";
    default: return "";
    }
}

// H and V: the tick units of one axis; not positive or not read: 1.
void EnterTickUnits(int row, Real& units) {
    // Reads straight into the window's units. The posted message and a failed entry share one
    // fallback: typing -2 posts the message, and the pending message then sets the units to 1.
    EnterReal(10, 16, row, units);
    if (units < Tiny) PostMessage(MsgPositiveValue);
    if (MessagePending()) units = 1.0L;
}

// W: the full width; not positive or not read: 10.
void EnterWidth(GraphWindowRec& w) {
    // HalfWidth holds the full width until the last line halves it: typing 8 leaves 4, and a bad
    // entry leaves 5, which is shown as a width of 10.
    EnterReal(9, 19, 7, w.HalfWidth);
    if (w.HalfWidth < Tiny) PostMessage(MsgPositiveValue);
    w.HalfWidth = MessagePending() ? 5.0L : w.HalfWidth * 0.5L;
}

// F1..F4: the pull-down window of the key starts with w's view. Opening or
// selecting it is the pull-down windows' own key action.
void CopyToPullDown(const GraphWindowRec& w, KeyCode k) {
    // Subtracting 154 turns the four key codes into window numbers 5..8. Marks and axis names are
    // not copied, so the pull-down window keeps its own.
    GraphWindowRec& p = Graph.GraphWindow[k - 154];
    p.ViewCentre = w.ViewCentre;
    p.HalfWidth = w.HalfWidth;
    p.HalfHeight = w.HalfHeight;
    p.TickUnits[0] = w.TickUnits[0];
    p.TickUnits[1] = w.TickUnits[1];
    p.Stretch = w.Stretch;
}

// The Flex zoom's rectangle becomes w's view.
bool FlexZoom(GraphWindowRec& w) {
    WorldPoint p = w.ViewCentre;
    WorldPoint q = p;
    if (!ZoomToRectangle(p, q)) return false;
    // The corners may be marked in any order, so each bound takes the smaller or larger
    // coordinate: x values 3 and 1 give XMin 1 and XMax 3. SetWindowFromBounds must come after all
    // four are set.
    Graph.WindowBounds.XMin = std::fmin(p.x, q.x);
    Graph.WindowBounds.XMax = std::fmax(p.x, q.x);
    Graph.WindowBounds.YMin = std::fmin(p.y, q.y);
    Graph.WindowBounds.YMax = std::fmax(p.y, q.y);
    SetWindowFromBounds();
    return true;
}

} // namespace

void ShowCursorKeyHelp() {
    const std::string arrows{'\x1B', '\x18', '\x19', '\x1A'};
    WriteMenuText(arrows + "  Home end Page");
    WriteMenuText("Ins=step  Del-->cen");
}

void CursorCommand() {
    OpenCommandPanel("Cursor");
    ShowCursorKeyHelp();
    GraphWindowRec& w = CurrentGraphWindow();
    // The two added blanks make names[0] and names[1] valid even when the window has no axis
    // names.
    const std::string names = w.AxisNames + "  ";
    MoveToCell(1, 6);
    WriteMenuText(std::string(1, names[0]) + " =");
    WriteMenuText(std::string(1, names[1]) + " =");
    SelectPanel(Panels.CurrentWindow);
    // A reference, so each move is stored in Graph.CursorPoint and the next call resumes there,
    // unless the point is then outside the window.
    WorldPoint& p = Graph.CursorPoint;
    if (!IsInsideWindow(p)) p = w.ViewCentre;
    for (;;) {
        SelectPanel(Panels.MenuPanel);
        ShowReal(5, 19, 6, 15, 13, p.x);
        ShowReal(5, 19, 7, 15, 13, p.y);
        SelectPanel(Panels.CurrentWindow);
        XorSpriteAt(p, Graph.HollowBoxImage);
        const KeyCode k = WaitHotKey(CursorKeys() + MakeKeySet({KeyClick}));
        // A second XOR at the same point restores the picture, so this must come before p is
        // moved.
        XorSpriteAt(p, Graph.HollowBoxImage);
        if (k == KeyEsc) break;
        if (IsMoveKey(k)) MoveByCursorKey(k, p);
        if (k == KeyClick) MoveToClick(p);
    }
    SelectPanel(Panels.MenuPanel);
}

bool WindowChangeCommand() {
    GraphWindowRec& w = CurrentGraphWindow();
    bool changed = false;
    const KeySet keys = KeySet("DFHLMSVWXYZ") + PullDown.PullDownKeys;
    // 'Z' is in each of the redraw lists below, so the first pass draws the whole panel with all
    // its values.
    KeyCode last = 'Z';
    for (;;) {
        const std::string redraw(1, static_cast<char>(last));
        // Flex, Stretch and Zoom put their own panel in the menu area, so when one is given up the
        // labels must be drawn again. The other keys refresh just the values they can alter.
        if (std::string("FSZ").find(redraw) != std::string::npos) DrawWindowChangePanel();
        ShowMessage();
        if (std::string("DFHSVWXYZ").find(redraw) != std::string::npos) ShowWindowNumbers(w);
        if (std::string("FMSZ").find(redraw) != std::string::npos)
            ShowText(11, 15, 14, MarksText(w.Marks));
        if (std::string("FLSZ").find(redraw) != std::string::npos)
            ShowText(13, 15, 15, Graph.LabelsOn != 0 ? "yes" : "no");
        const KeyCode k = WaitHotKey(keys);
        last = k;
        // These keys count as a change even if the entry fails, because the fallback may have
        // replaced the old value. F, S and Z count when accepted; L does not count.
        if (KeyIn("DHMVWXY", k)) changed = true;
        bool leave = false;
        switch (k) {
        case 'D':
            w.HalfWidth = 5.0L;
            w.ViewCentre = Origin;
            w.TickUnits[0] = w.TickUnits[1] = 1.0L;
            w.Stretch = Graphics.DefaultStretch;
            break;
        case 'F':
            if (FlexZoom(w)) changed = leave = true;
            break;
        case 'H': EnterTickUnits(10, w.TickUnits[0]); break;
        case 'V': EnterTickUnits(11, w.TickUnits[1]); break;
        case 'L': Graph.LabelsOn = static_cast<std::uint8_t>(1 - Graph.LabelsOn); break;
        // Steps through four values, 3 going back to 0.
        case 'M': w.Marks = static_cast<std::uint8_t>((w.Marks + 1) % 4); break;
        case 'S':
            if (VerticalStretchDialog()) changed = leave = true;
            break;
        case 'W': EnterWidth(w); break;
        case 'X': EnterReal(5, 19, 4, w.ViewCentre.x); break;
        case 'Y': EnterReal(5, 19, 5, w.ViewCentre.y); break;
        case 'Z': {
            // ZoomByTen moves its argument even when Esc ends it, so it gets a copy and the view's
            // centre changes on acceptance alone.
            WorldPoint p = w.ViewCentre;
            if (ZoomByTen(p)) {
                w.ViewCentre = p;
                w.HalfWidth = 0.1L * w.HalfWidth;
                changed = leave = true;
            }
            break;
        }
        case KeyEsc: leave = true; break;
        default:
            // The view is copied before PullDownKey acts, so that the window already has it when
            // it opens. The closing keys skip the copy.
            if (k >= KeyF1 && k < KeyF1 + 4) CopyToPullDown(w, k);
            PullDownKey(k); // opens, selects or closes that pull-down window
            break;
        }
        if (leave) break;
    }
    RecomputeWindow();
    return changed;
}

bool ZoomByTen(WorldPoint& p) {
    OpenCommandPanel("Zoom X 10");
    ShowCursorKeyHelp();
    NextLine();
    WriteMenuText("  ENTER to accept");
    SelectPanel(Panels.CurrentWindow);
    SetWriteMode(XorPut);
    SetColor(ColourRoles.TextColour);
    const GraphWindowRec& w = CurrentGraphWindow();
    const Real hx = 0.1L * w.HalfWidth;
    const Real hy = 0.1L * w.HalfHeight;
    const KeySet keys = CursorKeys() + MakeKeySet({KeyEnter, KeyClick});
    KeyCode k = 0;
    do {
        // The corners are computed once per pass and used for both XOR drawings, so the second
        // erases exactly what the first drew before p moves.
        const WorldPoint a{p.x - hx, p.y + hy};
        const WorldPoint b{p.x + hx, p.y - hy};
        DrawWorldRectangle(a, b);
        k = WaitHotKey(keys);
        DrawWorldRectangle(a, b);
        if (k == KeyClick)
            MoveToClick(p);
        else
            MoveByCursorKey(k, p);
    } while (k != KeyEnter && k != KeyEsc);
    // Without this, later drawing would still be combined with the picture by XOR.
    SetWriteMode(CopyPut);
    return k == KeyEnter;
}

bool ZoomToRectangle(WorldPoint& p, WorldPoint& q) {
    OpenCommandPanel("Zoom Window");
    ShowCursorKeyHelp();
    NextLine();
    WriteMenuText("    @Mark corner");
    WriteMenuText("then go to opposite");
    WriteMenuText(" corner and ENTER");
    bool marked = false;
    SelectPanel(Panels.CurrentWindow);
    SetWriteMode(XorPut);
    SetColor(ColourRoles.TextColour);
    // A click moves the corner there; the first marks it, the second is
    // the opposite corner, and accepts.
    const KeySet keys = CursorKeys() + MakeKeySet({KeyEnter, 'M', KeyClick});
    KeyCode k = 0;
    do {
        const WorldPoint at = p;
        XorSpriteAt(at, Graph.FilledBoxImage);
        if (marked) DrawWorldRectangle(at, q);
        k = WaitHotKey(keys);
        XorSpriteAt(at, Graph.FilledBoxImage);
        if (marked) DrawWorldRectangle(at, q);
        // A click is turned into the key it stands for before the tests below, so a first click
        // marks its corner in the same pass and a second one ends the loop.
        if (k == KeyClick && MoveToClick(p)) k = marked ? KeyEnter : 'M';
        if (k == 'M') {
            marked = true;
            q = p;
        } else if (IsMoveKey(k)) {
            MoveByCursorKey(k, p);
        }
    } while (k != KeyEnter && k != KeyEsc);
    SetWriteMode(CopyPut);
    // A rectangle without width or height is refused, as it cannot become a view: corners (1, 2)
    // and (1, 5) give false even after ENTER.
    return k == KeyEnter && std::fabs(p.x - q.x) >= Tiny && std::fabs(p.y - q.y) >= Tiny;
}

bool VerticalStretchDialog() {
    OpenCommandPanel("Vertical stretch");
    WriteMenuText("  @Factor =");
    WriteMenuText("      @Default");
    GraphWindowRec& w = CurrentGraphWindow();
    Real f = 1.0L;
    for (;;) {
        ShowMessage();
        ShowReal(12, 17, 3, 6, 3, f);
        const KeyCode k = WaitHotKey("DF");
        if (k == KeyEsc) break;
        // Picks the factor that leads back to the default when the stretch is divided by it below:
        // stretch 3 with default 1.5 gives 2, and 3 / 2 is 1.5.
        if (k == 'D') f = w.Stretch / Graphics.DefaultStretch;
        if (k == 'F') {
            EnterReal(12, 17, 3, f);
            if (f < Tiny) PostMessage(MsgPositiveValue);
            if (MessagePending()) f = 1.0L;
        }
    }
    // Esc is the one way out of the loop and applies the factor shown; a factor of 1 means no
    // change. The negated test also turns away a NaN.
    if (!(std::fabs(1 - f) > Tiny)) return false;
    w.Stretch = w.Stretch / f;
    return true;
}

void PlottingDensityCommand() {
    OpenCommandPanel("Plotting Density");
    WriteMenuText("@Density =");
    WriteMenuText(" [1.00 is nominal]");
    for (;;) {
        ShowMessage();
        ShowReal(11, 16, 3, 6, 4, Graph.PlotDensity);
        const KeyCode k = WaitHotKey("D");
        if (k == 'D') EnterReal(11, 16, 3, Graph.PlotDensity);
        // Tested after every key, so a bad density posts its message for ShowMessage on the next
        // pass. The value stays until the loop ends, where the nominal 1 replaces it.
        if (Graph.PlotDensity < Tiny) PostMessage(MsgPositiveValue);
        if (k == KeyEsc) break;
    }
    if (Graph.PlotDensity < Tiny) Graph.PlotDensity = 1.0L;
    RecomputeWindow();
}
