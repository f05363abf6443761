// The raster layer's state, the adapter modes, InitGraph and CloseGraph, the
// viewport and the pixel, line, rectangle and bar operations that every
// drawing part of the program goes through.
#include "platform/graph.h"

#include <algorithm>
#include <cstdlib>

#include "platform/backends.h"
#include "platform/framebuffer.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/raster.h"

// Keeps the one framebuffer and the one drawing state, and turns viewport-relative drawing calls
// into colour indices in that buffer. InitGraph finds the mode in a table, sizes a blank frame,
// resets palette and drawing settings and then has the back-end open the display; CloseGraph goes
// back to the text screen. A drawing call first asks GraphicsActive, which counts it and refuses
// it in text mode, then adds the viewport origin, clips to CurrentClip, masks the colour with
// MaxColour and marks the frame dirty. Errors wait in Raster.Result until GraphResult reads and
// clears them.
FrameBufferState Frame;
RasterState Raster;

namespace {

// Colours must be a power of two and at most 256: InitGraph makes MaxColour = Colours - 1, which
// serves as a bit mask, and a pixel is one byte.
struct ModeInfo {
    std::int16_t Driver;
    std::int16_t Mode;
    int Width;
    int Height;
    int Colours;
};

// Every mode of every adapter; driver * 6 + mode is the program's mode code.
constexpr ModeInfo Modes[] = {
    {CGA, 0, 320, 200, 4},      {CGA, 1, 320, 200, 4},       {CGA, 2, 320, 200, 4},
    {CGA, 3, 320, 200, 4},      {CGA, 4, 640, 200, 2},       {MCGA, 0, 320, 200, 4},
    {MCGA, 1, 320, 200, 4},     {MCGA, 2, 320, 200, 4},      {MCGA, 3, 320, 200, 4},
    {MCGA, 4, 640, 200, 2},     {MCGA, 5, 640, 480, 2},      {EGA, 0, 640, 200, 16},
    {EGA, 1, 640, 350, 16},     {EGA64, 0, 640, 200, 16},    {EGA64, 1, 640, 350, 4},
    {EGAMono, 3, 640, 350, 2},  {IBM8514, 0, 640, 480, 256}, {IBM8514, 1, 1024, 768, 256},
    {HercMono, 0, 720, 348, 2}, {ATT400, 0, 320, 200, 4},    {ATT400, 1, 320, 200, 4},
    {ATT400, 2, 320, 200, 4},   {ATT400, 3, 320, 200, 4},    {ATT400, 4, 640, 200, 2},
    {ATT400, 5, 640, 400, 2},   {VGA, 0, 640, 200, 16},      {VGA, 1, 640, 350, 16},
    {VGA, 2, 640, 480, 16},     {PC3270, 0, 720, 350, 2},
};

// Null when the pair is not in the table. Mode numbers need not start at 0: EGAMono has only mode
// 3, so EGAMono with mode 0 finds nothing.
const ModeInfo* FindMode(int driver, int mode) {
    for (const ModeInfo& m : Modes)
        if (m.Driver == driver && m.Mode == mode) return &m;
    return nullptr;
}

// Lets InitGraph tell an unknown adapter from a wrong mode of a known one. Detect (0) has no
// entry, so it must be replaced by a real driver before this test.
bool DriverExists(int driver) {
    return std::any_of(std::begin(Modes), std::end(Modes),
                       [driver](const ModeInfo& m) { return m.Driver == driver; });
}

// The mode detection settles on for an adapter: its highest-numbered mode.
std::int16_t HighestMode(int driver) {
    // Stays -1 for a driver with no entry; VGA gives 2 and EGAMono 3.
    std::int16_t best = -1;
    for (const ModeInfo& m : Modes)
        if (m.Driver == driver) best = std::max(best, m.Mode);
    return best;
}

// Graphics state after a mode is set: whole-screen viewport, colour and fill
// the highest colour, copy mode, size-1 text from its top left.
void ResetDrawingState() {
    // Needs Frame.Width, Frame.Height and Raster.MaxColour of the new mode, so InitGraph sets
    // those first.
    Raster.ViewX1 = 0;
    Raster.ViewY1 = 0;
    Raster.ViewX2 = Frame.Width - 1;
    Raster.ViewY2 = Frame.Height - 1;
    Raster.Clip = true;
    Raster.CurX = 0;
    Raster.CurY = 0;
    Raster.Colour = Raster.MaxColour;
    Raster.FillPattern = SolidFill;
    Raster.FillColour = Raster.MaxColour;
    Raster.WriteMode = CopyPut;
    Raster.TextSize = 1;
    Raster.JustifyH = LeftText;
    Raster.JustifyV = TopText;
}

// Only driver is overwritten. After a detection whose display did not open, mode still holds the
// detected mode.
void Fail(std::int16_t& driver, std::int16_t code) {
    Raster.Result = code;
    driver = code;
}

// One Bresenham line in screen pixels (64-bit, so that far-off end points of
// mapped world segments neither overflow nor take long): pixel i along the
// major axis sits at the rounded minor offset i * minor / major. Only the
// part inside the clip box is walked. The end points are ordered first, so a
// line covers the same pixels whichever end it is drawn from.
void DrawLineAbs(long long x1, long long y1, long long x2, long long y2) {
    // Counts as one drawing operation. Marking the frame dirty is left to Line and Rectangle, so a
    // rectangle marks it once for all its sides.
    if (!GraphicsActive()) return;
    const ClipBox c = CurrentClip();
    const int colour = Raster.Colour;
    const int op = Raster.WriteMode == XorPut ? XorPut : CopyPut;
    const long long dx = std::llabs(x2 - x1);
    const long long dy = std::llabs(y2 - y1);
    // Only for CopyPut: a fill overwrites, while XOR has to combine with each pixel and so takes
    // the general loop below.
    if (dy == 0 && op == CopyPut) {
        // A row (panel frames, ticks, the axes): one fill of its visible part.
        if (y1 < c.Y1 || y1 > c.Y2) return;
        const long long left = std::max<long long>(std::min(x1, x2), c.X1);
        const long long right = std::min<long long>(std::max(x1, x2), c.X2);
        if (left > right) return;
        std::uint8_t* row = Frame.Pixels.data() + y1 * Frame.Width;
        std::fill(row + left, row + right + 1,
                  static_cast<std::uint8_t>(colour & Raster.MaxColour));
        return;
    }
    if (dx == 0 && op == CopyPut) {
        // A column (panel sides, the axes): its visible part, a row apart.
        if (x1 < c.X1 || x1 > c.X2) return;
        const long long top = std::max<long long>(std::min(y1, y2), c.Y1);
        const long long bottom = std::min<long long>(std::max(y1, y2), c.Y2);
        const auto ink = static_cast<std::uint8_t>(colour & Raster.MaxColour);
        std::uint8_t* p = Frame.Pixels.data() + x1;
        // When the column lies wholly above or below the clip box, top exceeds bottom and the loop
        // does nothing.
        for (long long y = top; y <= bottom; ++y) p[y * Frame.Width] = ink;
        return;
    }
    // A 45-degree line counts as x-major, so minor never exceeds major.
    const bool xMajor = dx >= dy;
    if (xMajor ? x1 > x2 : y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Major coordinate a from a1 to a1 + major; minor b from b1 by step sign.
    const long long a1 = xMajor ? x1 : y1;
    const long long b1 = xMajor ? y1 : x1;
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    const long long bEnd = xMajor ? y2 : x2;
    const long long step = bEnd >= b1 ? 1 : -1;
    const long long lo = xMajor ? c.X1 : c.Y1;
    const long long hi = xMajor ? c.X2 : c.Y2;
    // Skips the steps before and after the clip box along the major axis. A line from x = -1000 to
    // 500 with a clip box of 0 to 319 has major 1500, first 1000 and last 1319: 320 steps instead
    // of 1501.
    const long long first = std::max(0LL, lo - a1);
    const long long last = std::min(major, hi - a1);
    if (first > last) return;
    // off = (2 i minor + major) div (2 major), kept as a quotient and a
    // remainder that each step raises by 2 minor (at most one carry, since
    // minor <= major): one division per line, not per pixel.
    long long off = 0;
    // From (0,0) to (4,2): den is 8, off starts at 0 and rem at 4, and each step adds 4. The
    // carries come after i = 0 and i = 2, giving (0,0), (1,1), (2,1), (3,2), (4,2): an exact half
    // goes to the further minor coordinate.
    long long rem = 0;
    const long long den = 2 * major;
    if (major > 0 && first < (1LL << 30) && minor < (1LL << 30) && major < (1LL << 30)) {
        // Every line on screen: the numerator fits in 64 bits.
        const long long num = 2 * first * minor + major;
        off = num / den;
        rem = num - off * den;
    } else if (major > 0) {
        // For far-off end points the product may pass 64 bits. The results fit again, as off is at
        // most minor and rem is below den.
        const __int128 num = static_cast<__int128>(2 * first) * minor + major;
        off = static_cast<long long>(num / den);
        rem = static_cast<long long>(num - static_cast<__int128>(off) * den);
    }
    const std::uint8_t ink = static_cast<std::uint8_t>(colour & Raster.MaxColour);
    std::uint8_t* const pixels = Frame.Pixels.data();
    const long long width = Frame.Width;
    for (long long i = first; i <= last; ++i) {
        const long long a = a1 + i;
        const long long b = b1 + step * off;
        const long long x = xMajor ? a : b;
        const long long y = xMajor ? b : a;
        // The major coordinate is already inside through first and last, so this decides on the
        // minor one. A pixel outside is skipped but its step still counts, or the rest of the line
        // would shift.
        if (x >= c.X1 && x <= c.X2 && y >= c.Y1 && y <= c.Y2) {
            std::uint8_t& p = pixels[y * width + x];
            p = op == XorPut ? static_cast<std::uint8_t>(p ^ ink) : ink;
        }
        if (major > 0) {
            rem += 2 * minor;
            if (rem >= den) {
                rem -= den;
                ++off;
            }
        }
    }
}

// The ints from Line are widened before the viewport origin is added, so the sum cannot overflow.
void DrawLineRel(long long x1, long long y1, long long x2, long long y2) {
    DrawLineAbs(x1 + Raster.ViewX1, y1 + Raster.ViewY1, x2 + Raster.ViewX1, y2 + Raster.ViewY1);
}

} // namespace

namespace {
// Drawing operations counted for the hang detector (platform.h).
struct DrawingCountState {
    std::uint64_t Count;
    std::uint64_t Limit;
    void (*Hook)();
};
// Zeroed at compile time, so it is ready before any start-up code that draws. With a null Hook
// nothing is called.
constinit DrawingCountState Drawing{};
} // namespace

// The total since the program began; neither StartGraph nor SetDrawingLimit sets it back.
std::uint64_t DrawingOperations() {
    return Drawing.Count;
}

// The limit is a total, not a distance from now: to stop at the 1000th operation from here, pass
// DrawingOperations() + 1000. A total already passed does not call the hook.
void SetDrawingLimit(std::uint64_t limit, void (*hook)()) {
    Drawing.Limit = limit;
    Drawing.Hook = hook;
}

// Every drawing operation asks first, so it is counted here.
bool GraphicsActive() {
    // Tested for equality, so the hook runs on the one operation that reaches the limit and not on
    // those after it. If the hook returns, that operation goes on as usual. Calls refused in text
    // mode count too.
    if (++Drawing.Count == Drawing.Limit && Drawing.Hook != nullptr) Drawing.Hook();
    if (!Frame.TextMode) return true;
    Raster.Result = grNoInitGraph;
    return false;
}

// Inclusive screen coordinates. With clipping off, drawing may leave the viewport but still not
// the pixel buffer.
ClipBox CurrentClip() {
    if (Raster.Clip) return {Raster.ViewX1, Raster.ViewY1, Raster.ViewX2, Raster.ViewY2};
    return {0, 0, Frame.Width - 1, Frame.Height - 1};
}

// Takes screen coordinates and does not check them: the caller must have clipped, as PutPixel
// does.
void WritePixel(int x, int y, int colour, int op) {
    std::uint8_t& p = Frame.Pixels[static_cast<std::size_t>(y) * Frame.Width + x];
    const int c = colour & Raster.MaxColour;
    switch (op) {
    case XorPut: p = static_cast<std::uint8_t>(p ^ c); break;
    case 2: p = static_cast<std::uint8_t>(p | c); break;
    case 3: p = static_cast<std::uint8_t>(p & c); break;
    // The complement is masked back into the mode's range: with MaxColour 15, colour 5 stores 10.
    case 4: p = static_cast<std::uint8_t>(~c & Raster.MaxColour); break;
    default: p = static_cast<std::uint8_t>(c); break;
    }
}

// Corners are inclusive screen coordinates in either order. It does not ask GraphicsActive, so its
// callers do that first, and a bar is counted once.
void FillClipped(long long x1, long long y1, long long x2, long long y2, int colour) {
    const ClipBox c = CurrentClip();
    const long long left = std::max<long long>(std::min(x1, x2), c.X1);
    const long long right = std::min<long long>(std::max(x1, x2), c.X2);
    const long long top = std::max<long long>(std::min(y1, y2), c.Y1);
    const long long bottom = std::min<long long>(std::max(y1, y2), c.Y2);
    if (left > right || top > bottom) return;
    ForgetClickTargets(left, top, right, bottom);
    const auto value = static_cast<std::uint8_t>(colour & Raster.MaxColour);
    for (long long y = top; y <= bottom; ++y) {
        auto row = Frame.Pixels.begin() + static_cast<std::ptrdiff_t>(y * Frame.Width);
        std::fill(row + left, row + right + 1, value);
    }
    MarkFrameDirty();
}

// The assignment resets every field, so it has to come before the others. It also puts detection
// back to VGA mode 2, so SetDetectedAdapter must be called after this.
void StartGraph() {
    Raster = RasterState{};
    Raster.Started = true;
    Raster.Result = grOk;
    Raster.DetectedDriver = VGA;
    Raster.DetectedMode = 2;
    ResetPaletteRegisters();
    PointerStartUp();
    EnterTextScreen(true);
}

// A negative mode picks the highest one: EGA with -1 gives mode 1, 640x350. The driver is not
// checked here; an unknown one shows up as grNotDetected when InitGraph detects.
void SetDetectedAdapter(std::int16_t driver, std::int16_t mode) {
    Raster.DetectedDriver = driver;
    Raster.DetectedMode = mode >= 0 ? mode : HighestMode(driver);
}

void InitGraph(std::int16_t& driver, std::int16_t& mode, const std::string& /*driverPath*/) {
    // The checks down to the mode lookup come before Frame is touched, so a wrong driver or mode
    // leaves the present screen as it was.
    if (driver == Detect) {
        if (!DriverExists(Raster.DetectedDriver)) return Fail(driver, grNotDetected);
        driver = Raster.DetectedDriver;
        mode = Raster.DetectedMode;
    }
    if (!DriverExists(driver)) return Fail(driver, grInvalidDriver);
    const ModeInfo* info = FindMode(driver, mode);
    if (info == nullptr) return Fail(driver, grInvalidMode);

    // The order matters: NewBlankFrame allocates from Width and Height, and ResetDrawingState
    // takes the viewport from them and the colours from MaxColour.
    Frame.Width = info->Width;
    Frame.Height = info->Height;
    Frame.TextMode = false;
    Frame.Driver = info->Driver;
    Frame.Mode = info->Mode;
    NewBlankFrame();
    TextLayerClear();
    PointerStartUp();
    Raster.MaxColour = info->Colours - 1;
    ResetPaletteRegisters();
    ApplyModePalette();
    ResetDrawingState();
    MarkFrameDirty();
    if (!Platform.Backend->OpenDisplay()) {
        // No display: still in text mode, showing what the text screen held.
        EnterTextScreen(false);
        // Asked again because the frame has changed back to the text screen since the first call.
        // The answer is not used: the caller gets grNotDetected either way.
        Platform.Backend->OpenDisplay();
        return Fail(driver, grNotDetected);
    }
    Raster.Result = grOk;
}

// Also reports a drawing call made in text mode (grNoInitGraph) and a refused SetViewPort
// (grError). Reading clears it, so a caller that needs the code twice must keep it.
std::int16_t GraphResult() {
    const std::int16_t r = Raster.Result;
    Raster.Result = grOk;
    return r;
}

// An unlisted code appears with its number, as in "Graphics error (5)". Raster.Result is neither
// read nor cleared.
std::string GraphErrorMsg(std::int16_t code) {
    switch (code) {
    case grOk: return "No error";
    case grNoInitGraph: return "Graphics not initialized";
    case grNotDetected: return "Graphics hardware not detected";
    case grFileNotFound: return "Device driver file not found";
    case grInvalidDriver: return "Invalid device driver";
    case grNoLoadMem: return "Not enough memory to load driver";
    case grInvalidMode: return "Invalid graphics mode for selected driver";
    case grError: return "Graphics error";
    default: return "Graphics error (" + std::to_string(code) + ")";
    }
}

// Does nothing in text mode, so a second call is harmless to what the text screen shows.
void CloseGraph() {
    if (Frame.TextMode) return;
    ResetPaletteRegisters();
    EnterTextScreen(true);
    Platform.Backend->OpenDisplay();
}

// The screen's last column, whatever the viewport: 639 in a 640-wide mode.
int GetMaxX() {
    return Frame.Width - 1;
}
int GetMaxY() {
    return Frame.Height - 1;
}
int GetMaxColor() {
    return Raster.MaxColour;
}

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
    // Corners must be ordered and on the screen; at 640x480 the largest are 639 and 479. A refused
    // call keeps the old viewport and position. CurrentClip hands these bounds to code that writes
    // pixels without further checks.
    if (x1 < 0 || y1 < 0 || x2 >= Frame.Width || y2 >= Frame.Height || x1 > x2 || y1 > y2) {
        Raster.Result = grError;
        return;
    }
    Raster.ViewX1 = x1;
    Raster.ViewY1 = y1;
    Raster.ViewX2 = x2;
    Raster.ViewY2 = y2;
    Raster.Clip = clip;
    Raster.CurX = 0;
    Raster.CurY = 0;
}

void ClearViewPort() {
    if (!GraphicsActive()) return;
    const bool clip = Raster.Clip;
    Raster.Clip = true;
    // Clears to colour 0 whatever the fill style is. Of the drawing settings only the current
    // position ends up changed.
    FillClipped(Raster.ViewX1, Raster.ViewY1, Raster.ViewX2, Raster.ViewY2, 0);
    TextLayerErase(Raster.ViewX1, Raster.ViewY1, Raster.ViewX2, Raster.ViewY2);
    Raster.Clip = clip;
    Raster.CurX = 0;
    Raster.CurY = 0;
}

void ClearDevice() {
    if (!GraphicsActive()) return;
    std::fill(Frame.Pixels.begin(), Frame.Pixels.end(), 0);
    TextLayerClear();
    ForgetClickTargets(0, 0, Frame.Width - 1, Frame.Height - 1);
    MarkFrameDirty();
    // These bounds pass SetViewPort's check, and the call also moves the current position to 0, 0.
    // Colour, fill style and write mode stay.
    SetViewPort(0, 0, Frame.Width - 1, Frame.Height - 1, true);
}

// Relative to the viewport and not clipped, so the position may lie outside it.
void MoveTo(int x, int y) {
    Raster.CurX = x;
    Raster.CurY = y;
}
void MoveRel(int dx, int dy) {
    MoveTo(Raster.CurX + dx, Raster.CurY + dy);
}
int GetX() {
    return Raster.CurX;
}
int GetY() {
    return Raster.CurY;
}

// Too large a colour is masked, not refused: 17 in a 16-colour mode becomes 1.
void SetColor(int colour) {
    Raster.Colour = colour & Raster.MaxColour;
}
int GetColor() {
    return Raster.Colour;
}
void SetFillStyle(int pattern, int colour) {
    Raster.FillPattern = pattern;
    Raster.FillColour = colour & Raster.MaxColour;
}
DrawingSettings GetDrawingSettings() {
    const RasterState& r = Raster;
    // Filled by position, so the order must match the fields of DrawingSettings; two ints swapped
    // would still compile.
    return DrawingSettings{r.ViewX1,    r.ViewY1,   r.ViewX2,   r.ViewY2,      r.Clip,
                           r.CurX,      r.CurY,     r.Colour,   r.FillPattern, r.FillColour,
                           r.WriteMode, r.TextSize, r.JustifyH, r.JustifyV};
}

// Nothing is checked or masked here, so s should come from GetDrawingSettings in the same mode:
// its viewport becomes the clip box and its colours belong to that mode's range.
void SetDrawingSettings(const DrawingSettings& s) {
    RasterState& r = Raster;
    r.ViewX1 = s.ViewX1, r.ViewY1 = s.ViewY1, r.ViewX2 = s.ViewX2, r.ViewY2 = s.ViewY2;
    r.Clip = s.Clip;
    r.CurX = s.CurX, r.CurY = s.CurY, r.Colour = s.Colour;
    r.FillPattern = s.FillPattern, r.FillColour = s.FillColour, r.WriteMode = s.WriteMode;
    r.TextSize = s.TextSize, r.JustifyH = s.JustifyH, r.JustifyV = s.JustifyV;
}

int GetWriteMode() {
    return Raster.WriteMode;
}
void SetWriteMode(int mode) {
    Raster.WriteMode = mode == XorPut ? XorPut : CopyPut;
}

void PutPixel(int x, int y, int colour) {
    if (!GraphicsActive()) return;
    const ClipBox c = CurrentClip();
    const long long ax = static_cast<long long>(x) + Raster.ViewX1;
    const long long ay = static_cast<long long>(y) + Raster.ViewY1;
    if (ax < c.X1 || ax > c.X2 || ay < c.Y1 || ay > c.Y2) return;
    // CopyPut whatever SetWriteMode chose; the write mode acts on lines and rectangles.
    WritePixel(static_cast<int>(ax), static_cast<int>(ay), colour, CopyPut);
    MarkFrameDirty();
}

int GetPixel(int x, int y) {
    const long long ax = static_cast<long long>(x) + Raster.ViewX1;
    const long long ay = static_cast<long long>(y) + Raster.ViewY1;
    // Bounded by the screen, not the viewport: with the viewport at (100,50), GetPixel(-10, 0)
    // reads screen pixel (90,50). Outside the screen the answer is 0, the same as a pixel of
    // colour 0.
    if (ax < 0 || ay < 0 || ax >= Frame.Width || ay >= Frame.Height) return 0;
    return Frame.Pixels[static_cast<std::size_t>(ay * Frame.Width + ax)];
}

void Line(int x1, int y1, int x2, int y2) {
    DrawLineRel(x1, y1, x2, y2);
    MarkFrameDirty();
}

// The position moves to the end point as given, even if the line was clipped, so the next segment
// starts from its true place.
void LineTo(int x, int y) {
    Line(Raster.CurX, Raster.CurY, x, y);
    MoveTo(x, y);
}

// Each pixel of the outline is drawn once, so that in XOR mode a rectangle
// drawn twice (corners included) leaves the screen as it was.
void Rectangle(int x1, int y1, int x2, int y2) {
    const long long left = std::min(x1, x2), right = std::max(x1, x2);
    const long long top = std::min(y1, y2), bottom = std::max(y1, y2);
    DrawLineRel(left, top, right, top);
    if (bottom > top) DrawLineRel(left, bottom, right, bottom);
    // The sides leave out the corner rows. For (0,0) to (4,3) the rows take 5 pixels each and the
    // sides only y = 1 and 2, 14 pixels in all. Two rows or fewer have no sides, and a width of
    // one draws a single side.
    if (bottom - top >= 2) {
        DrawLineRel(left, top + 1, left, bottom - 1);
        if (right > left) DrawLineRel(right, top + 1, right, bottom - 1);
    }
    MarkFrameDirty();
}

void Bar(int x1, int y1, int x2, int y2) {
    if (!GraphicsActive()) return;
    // Any pattern but EmptyFill fills solid. The write mode is not used.
    const int colour = Raster.FillPattern == EmptyFill ? 0 : Raster.FillColour;
    const long long ax = static_cast<long long>(x1) + Raster.ViewX1;
    const long long ay = static_cast<long long>(y1) + Raster.ViewY1;
    const long long bx = static_cast<long long>(x2) + Raster.ViewX1;
    const long long by = static_cast<long long>(y2) + Raster.ViewY1;
    FillClipped(ax, ay, bx, by, colour);
    // FillClipped does not hand back its clipped box, so it is worked out again: the text layer is
    // erased under just the pixels that were filled, and not at all when none were.
    const ClipBox c = CurrentClip();
    const long long left = std::max(std::min(ax, bx), static_cast<long long>(c.X1));
    const long long top = std::max(std::min(ay, by), static_cast<long long>(c.Y1));
    const long long right = std::min(std::max(ax, bx), static_cast<long long>(c.X2));
    const long long bottom = std::min(std::max(ay, by), static_cast<long long>(c.Y2));
    if (left <= right && top <= bottom) TextLayerErase(left, top, right, bottom);
}

// The pointer is to Frame.Pixels itself. InitGraph puts a new vector there, so fetch the view
// again after a mode change.
FrameView CurrentFrame() {
    return {Frame.Width, Frame.Height, Frame.Pixels.data()};
}
