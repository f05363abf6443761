// Pull-down windows: their buffers, opening, selecting and closing. The
// dispatcher and Window Change call PullDownKey; the main loop builds the
// buffers after the window defaults.
#include "graphwin/pull_down.h"

#include <cstring>

#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "ui/graphics_startup.h"
#include "ui/panels.h"

// Shows and hides graph windows by swapping screen pixels with memory. Each configured window has
// one buffer holding whichever of its two pictures is not on screen, and Open and Close exchange
// it with the screen through the shared ScratchImage. WindowOpen tells which picture that is, so
// the flag must change together with the buffer. AllocatePullDownWindows has to run first, since
// PullDownKey skips windows without buffers.
PullDownState PullDown{};

namespace {

// Captures and puts work on the whole screen, at the panel's own pixels.
const PixelRect& SelectScreenFor(int w) {
    SelectPanel(1);
    return Panels.Panel[w].Outer;
}

void Capture(int w, void* image) {
    const PixelRect& r = SelectScreenFor(w);
    GetImage(r.x1, r.y1, r.x2, r.y2, image);
}

void Put(int w, const void* image) {
    const PixelRect& r = SelectScreenFor(w);
    PutImage(r.x1, r.y1, image, CopyPut);
}

bool Configured(int w) {
    return w >= FirstPullDown && w <= LastPullDown && PullDown.WindowImage[w] != nullptr &&
           PullDown.ScratchImage != nullptr;
}

void Open(int w) {
    Panels.CurrentWindow = static_cast<std::uint8_t>(w);
    RecomputeWindow();
    if (PullDown.WindowOpen[w] == 1) return; // only selected
    // Scratch takes the covered picture before Put overwrites those pixels, and the buffer is
    // overwritten only once its drawing is on screen; in another order one of the two pictures is
    // lost.
    Capture(w, PullDown.ScratchImage);
    Put(w, PullDown.WindowImage[w]);
    SelectPanel(w);
    SetColor(ColourRoles.HighlightColour);
    Rectangle(0, 0, Panels.Width, Panels.Height);
    SetColor(ColourRoles.TextColour);
    PullDown.WindowOpen[w] = 1;
    std::memcpy(PullDown.WindowImage[w], PullDown.ScratchImage, Graphics.QuarterImageSize);
    RecomputeWindow();
}

void Close(int w) {
    if (PullDown.WindowOpen[w] == 0) return;
    Capture(w, PullDown.ScratchImage);
    Put(w, PullDown.WindowImage[w]);
    std::memcpy(PullDown.WindowImage[w], PullDown.ScratchImage, Graphics.QuarterImageSize);
    PullDown.WindowOpen[w] = 0;
    Panels.CurrentWindow = FirstWindow;
    // Runs upwards so that the last match wins: with 5 and 7 still open, 7 becomes current; with
    // none open FirstWindow stays.
    for (int i = FirstPullDown; i <= LastPullDown; ++i)
        if (PullDown.WindowOpen[i] == 1) Panels.CurrentWindow = static_cast<std::uint8_t>(i);
    RecomputeWindow();
}

} // namespace

void PullDownStartUp() {
    PullDown = PullDownState{};
    for (int i = 1; i <= 3; ++i) PullDown.WindowOpen[i] = 1;
}

void AllocatePullDownWindows() {
    // A new display starts with every window closed and the old buffers
    // gone with the heap released by the card dialogue.
    for (int i = FirstPullDown; i <= LastPullDown; ++i) {
        PullDown.WindowOpen[i] = 0;
        PullDown.WindowImage[i] = nullptr;
    }
    PullDown.ScratchImage = nullptr;
    PullDown.PullDownKeys.clear();
    if (Graphics.PullDownCount > LastPullDown - FirstPullDown + 1)
        Graphics.PullDownCount = LastPullDown - FirstPullDown + 1;
    const int count = Graphics.PullDownCount;
    if (count == 0) return;
    // One buffer more than there are windows, for the scratch image: four windows need five. The
    // total is compared with the heap before the first allocation, so a shortage leaves no partial
    // set.
    const std::uint64_t total = std::uint64_t{Graphics.QuarterImageSize} * (count + 1);
    const std::int32_t avail = MaxAvail();
    if (Graphics.QuarterImageSize == 0 || avail < 0 || static_cast<std::uint64_t>(avail) < total) {
        Graphics.PullDownCount = 0;
        return;
    }
    for (int i = FirstPullDown; i < FirstPullDown + count; ++i) {
        PullDown.WindowImage[i] = HeapAlloc(Graphics.QuarterImageSize);
        Capture(i, PullDown.WindowImage[i]);
        // Window 5 gets codes 159 and 194; PullDownKey subtracts the same 154 and 189 to get 5
        // back.
        PullDown.PullDownKeys += static_cast<char>(i + 154);
        PullDown.PullDownKeys += static_cast<char>(i + 189);
    }
    PullDown.ScratchImage = HeapAlloc(Graphics.QuarterImageSize);
    // Capture left panel 1 selected.
    SelectPanel(Panels.CurrentWindow);
}

void PullDownKey(KeyCode key) {
    if (key >= KeyF1 && key <= KeyF1 + 3) {
        const int w = key - 154;
        if (Configured(w)) Open(w);
    } else if (key >= KeyCtrlF1 && key <= KeyCtrlF1 + 3) {
        const int w = key - 189;
        if (Configured(w)) Close(w);
    }
}
