// Graphics start-up, the card dialogue and the screen layout, run by the
// shell's main loop on every (re)start of the display.
#include "ui/graphics_startup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/colour_roles.h"
#include "platform/bios.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "ui/panels.h"

// Brings the display up and divides the screen into panels. GraphicsStartUp opens the driver,
// after the card dialogue on a restart, and then fills the shared Graphics record and the colour
// roles. ComputeLayout turns that record and the screen size into panel rectangles, so it has to
// follow a successful start; ClearScreen then paints the empty frame. Memory taken after the heap
// mark belongs to one graphics session and is released when the dialogue opens the next.
GraphicsState Graphics{};
// Binds to the base part of Graphics, so there is one set of metrics: a write through Graphics is
// seen here at once, with nothing to copy.
CellMetricsState& CellMetrics = Graphics;

namespace {

struct CardChoice {
    char letter;
    std::int16_t driver;
    int highestMode;
};

// A highest mode of 0 means the card has a single mode, and the dialogue then skips the mode
// question.
constexpr CardChoice Cards[] = {
    {'A', ATT400, 5},  {'C', CGA, 4},  {'E', EGA, 1},    {'H', HercMono, 0},
    {'I', IBM8514, 1}, {'M', MCGA, 5}, {'P', PC3270, 0}, {'V', VGA, 2},
};

// One ordinary key, upper-cased. An extended key (0 and its scan code) is
// read whole and gives 0, so that its scan code cannot pass for a letter or
// a digit.
char ReadPlainKey() {
    char c = ReadKey();
    if (c == 0) {
        ReadKey();
        return 0;
    }
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return c;
}

// Waits until a digit in 0..highest arrives and ignores the rest; highest must itself be one
// digit. The 0 that stands for an extended key lies below '0' and is rejected too.
int ReadDigitUpTo(int highest) {
    for (;;) {
        const char c = ReadPlainKey();
        if (c >= '0' && c <= '0' + highest) return c - '0';
    }
}

// Needs ModeCode to be set already. Modes not listed get no text margin and a gap of 4.
void SetMarginAndGap() {
    int m = 0;
    int gy = 4;
    switch (Graphics.ModeCode) {
    case 19:
    case 25:
    case 33:
    case 55: m = 3, gy = 7; break;
    case 42:
    case 60: m = 3, gy = 6; break;
    case 17:
    case 36:
    case 53:
    case 56: m = 4, gy = 8; break;
    case 37: m = 8, gy = 8; break;
    default: break;
    }
    Graphics.CellMargin = static_cast<std::int16_t>(m);
    Graphics.FrameGapY = static_cast<std::int16_t>(gy);
}

// With 16 colours the highlight is drawn from 10..13, which keeps it apart from the title's 14; it
// can differ after each start. With 4 colours the roles are 1 and 2, and with 2 colours every role
// is the maximum colour.
void SetColours() {
    const int maxColour = GetMaxColor();
    ColourRoles.MaxColour = static_cast<std::int16_t>(maxColour);
    ColourRoles.TextColour = ColourRoles.MaxColour;
    ColourRoles.HighlightColour = ColourRoles.MaxColour;
    ColourRoles.TitleColour = ColourRoles.MaxColour;
    if (maxColour > 14) {
        ColourRoles.HighlightColour = static_cast<std::int16_t>(10 + Random(4));
        ColourRoles.TitleColour = 14;
    } else if (maxColour > 2) {
        ColourRoles.HighlightColour = 1;
        ColourRoles.TitleColour = 2;
    }
    ColourRoles.CurveColour = ColourRoles.HighlightColour;
}

PixelRect Rect(int x1, int y1, int x2, int y2) {
    return PixelRect{static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                     static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
}

PixelRect Shrunk(const PixelRect& r) {
    return Rect(r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1);
}

} // namespace

void GraphicsStateStartUp() {
    Graphics = GraphicsState{};
    Graphics.CellWidth = 8;
    Graphics.CellHeight = 8;
    Graphics.FrameGapX = 6;
    Graphics.FrameGapY = 4;
    Graphics.DefaultStretch = 1.0L;
}

void CardDialogue() {
    // This also frees the cursor image, which was allocated after the mark, so its pointer is
    // cleared next.
    Release(Graphics.GraphMark);
    Graphics.CursorImage = nullptr;
    CloseGraph();
    GotoXY(1, 1);
    TextWriteLn("A=ATT  C=CGA  E=EGA  H=Herc  I=IBM8514  M=MCGA  P=PC3270  V=VGA");
    TextWrite("Which card? ");
    const CardChoice* card = nullptr;
    while (card == nullptr) {
        const char c = ReadPlainKey();
        for (const CardChoice& choice : Cards)
            if (c != 0 && choice.letter == c) card = &choice;
    }
    TextWriteLn(std::string(1, card->letter));
    Graphics.CardDriver = card->driver;
    Graphics.CardMode = 0;
    if (card->highestMode > 0) {
        TextWrite("Palette\\resolution [0.." + std::to_string(card->highestMode) + "]? ");
        Graphics.CardMode = static_cast<std::int16_t>(ReadDigitUpTo(card->highestMode));
    }
    if (Graphics.AskStoredGraphs) {
        TextWrite("Number of pull-down windows [0..4]? ");
        Graphics.PullDownCount = static_cast<std::uint8_t>(ReadDigitUpTo(4));
    }
}

void GraphicsStartUp() {
    if (Graphics.RestartFlag) CardDialogue();

    const std::int16_t driver = Graphics.CardDriver;
    std::int16_t result = grError;
    for (const char* dir : {"", "..\\", "\\"}) {
        // InitGraph writes to its driver argument, so each directory is tried with the driver
        // first asked for.
        Graphics.CardDriver = driver;
        InitGraph(Graphics.CardDriver, Graphics.CardMode, dir);
        result = GraphResult();
        if (result == grOk) break;
    }
    if (result != grOk) {
        // No display at all (no X11 or Wayland session, no SDL2) is a failure
        // of the run: one line on standard error and exit code 1, where the
        // person who started the program sees it.
        if (const std::string missing = DisplayMissing(); !missing.empty()) {
            std::fprintf(stderr, "verali: %s\n", missing.c_str());
            Halt(1);
        }
        const std::string first = "Graphics Error: " + GraphErrorMsg(result);
        const std::string second = "Program aborted.";
        TextWriteLn(first);
        TextWriteLn(second);
        std::printf("%s\n%s\n", first.c_str(), second.c_str());
        std::fflush(stdout);
        Halt(0);
    }

    Graphics.IsIBM8514 = Graphics.CardDriver == IBM8514;
    // Must come after InitGraph and before the cursor image is allocated, so that a release frees
    // the image but nothing allocated up to here.
    Graphics.GraphMark = Mark();
    Graphics.DefaultStretch =
        static_cast<Real>(GetMaxX() + 1) * 0.72L / static_cast<Real>(GetMaxY() + 1);
    Graphics.FrameGapX = 6;
    // Uses the driver as InitGraph left it: VGA (9) in mode 2 gives 9 * 6 + 2 = 56.
    Graphics.ModeCode = static_cast<std::int16_t>(Graphics.CardDriver * 6 + Graphics.CardMode);
    switch (Graphics.ModeCode) {
    case 18:
    case 19:
    case 24:
    case 54:
    case 55:
    case 56: Graphics.PaletteSettable = true; break;
    default: Graphics.PaletteSettable = false; break;
    }
    SetMarginAndGap();
    SetColours();

    SetTextStyle(0, 0, 1);
    // The margin counts above and below the text, so SetMarginAndGap has to run first: an 8-pixel
    // font with margin 4 gives cells 16 high.
    Graphics.CellHeight = static_cast<std::int16_t>(TextHeight("H") + 2 * Graphics.CellMargin);
    Graphics.CellWidth = static_cast<std::int16_t>(TextWidth("W"));
    Graphics.CursorImage =
        HeapAlloc(ImageSize(0, 0, Graphics.CellWidth - 1, Graphics.CellHeight - 1));
    Graphics.SpecialCharsAvailable = GraphicsCharTablePresent();
}

void ComputeLayout() {
    const int maxX = GetMaxX();
    const int maxY = GetMaxY();
    const int w = Graphics.CellWidth;
    const int m = Graphics.CellMargin;
    const int gx = Graphics.FrameGapX;
    const int gy = Graphics.FrameGapY;

    Graphics.DividerY = static_cast<std::int16_t>(maxY);
    // Room for 19 text columns, a margin on both sides and the two frame gaps: 19 * 8 + 8 + 12 =
    // 172 in mode 56.
    Graphics.DividerX = static_cast<std::int16_t>(19 * w + 2 * m + 2 * gx);
    const int dx = Graphics.DividerX;
    const int dy = Graphics.DividerY;

    // Panel 2 is a whole number of 8-pixel units wide and high.
    const int l = dx + gx;
    int r = maxX - gx;
    // Both edges are inclusive, hence the + 1; a span of 461 pixels loses 5 on the right and
    // becomes 456.
    r -= (r + 1 - l) % 8;
    int b = dy - gy;
    b -= (b + 1 - gy) % 8;
    int hw = (r + 1 - l) / 2;
    hw -= hw % 8;
    int hh = (b + 1 - gy) / 2;
    hh -= hh % 8;

    DefinePanel(1, Rect(0, 0, maxX, maxY), Rect(1, 1, maxX - 1, maxY - 1));
    DefinePanel(2, Rect(l, gy, r, b), Rect(dx + 1, 1, maxX - 1, dy - 1));
    DefinePanel(3, Rect(gx, gy, dx - gx, b), Rect(1, 1, dx - 1, dy - 1));
    DefinePanel(4, Rect(gx, dy + gy, r, maxY - gy), Rect(1, dy + 1, maxX - 1, maxY - 1));
    // Each quarter is anchored to its own corner of panel 2, so pixels lost in rounding hw and hh
    // become a gap in the middle. For 456 pixels, hw is 224 and 8 columns stay free.
    const PixelRect quarters[4] = {
        Rect(l, gy, l + hw - 1, gy + hh - 1),
        Rect(r + 1 - hw, gy, r, gy + hh - 1),
        Rect(l, b + 1 - hh, l + hw - 1, b),
        Rect(r + 1 - hw, b + 1 - hh, r, b),
    };
    for (int i = 0; i < 4; ++i) DefinePanel(5 + i, quarters[i], Shrunk(quarters[i]));
    Graphics.QuarterImageSize =
        ImageSize(quarters[0].x1, quarters[0].y1, quarters[0].x2, quarters[0].y2);

    // Panel 9, the animation panel: about s pixels square on the screen.
    const int s = ColourRoles.MaxColour >= 15 ? 127 : 255;
    int h = static_cast<int>(std::llround(static_cast<Real>(s) / Graphics.DefaultStretch));
    // Leaves h + 1, the inclusive height, a multiple of 8. At 640x480 the stretch is 0.96, so 127
    // / 0.96 rounds to 132 and h becomes 127, a block 128 pixels high.
    h = h - h % 8 - 1;
    const int aw = std::min(s, r - l);
    h = std::min(h, b - gy);
    const PixelRect animation = Rect(l, gy, l + aw, gy + h);
    DefinePanel(9, animation, Shrunk(animation));
    Graphics.AnimationBlockSize = ImageSize(animation.x1, animation.y1, animation.x2, animation.y2);
}

void ClearScreen() {
    ClearDevice();
    DrawScreenFrame();
}
