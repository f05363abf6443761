// The SDL2 window back-end behind backend.h: shows the indexed framebuffer
// through its palette as the largest 4:3 picture the window holds, scaled
// sharply (picture_rect.h), and turns SDL's key and text events into the PC keyboard's bytes. The
// raster layer opens it from InitGraph and CloseGraph; the keyboard calls
// (crt.h) present, poll and wait through it.
#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "common/pc_keys.h"
#include "platform/backends.h"
#include "platform/framebuffer.h"
#include "platform/pc_text.h"
#include "platform/picture_rect.h"
#include "platform/platform.h"
#include "platform/png_writer.h"
#include "platform/pointer.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_library.h"
#include "platform/signals.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point ProgramStart = Clock::now();

// Queued in place of a key by F12: the screenshot is written when the program
// next polls, after it has read (and drawn) the keys typed before it.
constexpr int ScreenshotMark = -2;
// Queued in place of a key by Shift-F12: the program's numbered figures.
constexpr int FigureMark = -3;
// The scan code a close request queues after 0: Alt-F4, as the PC table has it.
constexpr int AltF4Scan = PcKeyNamed("F4").Alt & ~ExtendedFlag;

struct SdlState {
    bool Started; // SDL, window and renderer are up
    bool Failed;  // no display: never try again
    SDL_Window* Window;
    SDL_Renderer* Renderer;
    SDL_Texture* Texture; // the framebuffer, shown with nearest-neighbour pixels
    int TextureW, TextureH;
    SDL_Texture* Sharp; // the framebuffer enlarged by whole factors, shown smoothly
    int SharpW, SharpH;
    std::vector<std::uint32_t> Argb; // one frame converted through the palette
    std::deque<int> Keys;            // key bytes not yet read
    bool CommandKey;                 // the last key-down gave an Alt/Ctrl code: drop its text
    bool FullScreen;
    std::string Missing; // why no window could be opened (SdlDisplayMissing)
    unsigned RefreshMs;  // shortest time between two presents
    unsigned long LastPresent;
    bool Presented;     // at least one frame shown (for the start-up timing)
    unsigned IdlePolls; // empty key polls in a row, with no delay or printer output between them
    unsigned long IdleSince; // the last present, event, key, Delay or printer output
};
SdlState Sdl{};

// About a quarter of a second of empty 1 ms polls, then 15 ms waits; once
// nothing at all has happened for a second (no frame shown, no event), 250 ms
// waits. Any event ends a wait at once, so a key is still answered at once.
constexpr unsigned IdlePollsBeforeLongWait = 250;
constexpr unsigned LongIdleWaitMs = 15;
constexpr unsigned long QuietMsBeforeDeepWait = 1000;
constexpr unsigned DeepIdleWaitMs = 250;

void SleepMs(unsigned ms) {
    const timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    nanosleep(&t, nullptr);
}

unsigned long NowMs() {
    return static_cast<unsigned long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - ProgramStart).count());
}

// The size the window opens at (not full screen): --scale N times the
// picture, or the largest 4:3 picture the usable desktop holds.
void WindowSize(int& w, int& h) {
    SDL_Rect usable{0, 0, 640, 480};
    if (SdlLib.GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 640, 480};
    WindowSizeFor(usable.w, usable.h, Frame.Width, Platform.Scale, w, h);
}

// The whole screen the window is on, for full screen without a window
// manager (which would otherwise leave the window where it was placed).
SDL_Rect DisplayBounds() {
    const int display = Sdl.Window != nullptr ? SdlLib.GetWindowDisplayIndex(Sdl.Window) : 0;
    SDL_Rect bounds{0, 0, 640, 480};
    SdlLib.GetDisplayBounds(display < 0 ? 0 : display, &bounds);
    return bounds;
}

// Full screen on or off. The window is first placed over the whole screen
// (or back at its own size, centred), so that a session without a window
// manager, which ignores the full-screen request, still shows it so.
void SetFullScreen(bool on) {
    Sdl.FullScreen = on;
    if (on) {
        const SDL_Rect b = DisplayBounds();
        SdlLib.SetWindowPosition(Sdl.Window, b.x, b.y);
        SdlLib.SetWindowSize(Sdl.Window, b.w, b.h);
        SdlLib.SetWindowFullscreen(Sdl.Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SdlLib.SetWindowFullscreen(Sdl.Window, 0);
        int w = 0, h = 0;
        WindowSize(w, h);
        SdlLib.SetWindowSize(Sdl.Window, w, h);
        SdlLib.SetWindowPosition(Sdl.Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    Frame.Dirty = true;
}

// The texture's pixels are 0xFFRRGGBB words, which both these formats read;
// the window's own (XRGB on a 24-bit X display) lets the software renderer
// copy and scale rows as they are instead of converting every pixel.
Uint32 TextureFormat() {
    return SdlLib.GetWindowPixelFormat(Sdl.Window) == SDL_PIXELFORMAT_RGB888
               ? SDL_PIXELFORMAT_RGB888
               : SDL_PIXELFORMAT_ARGB8888;
}

void Shutdown() {
    if (Sdl.Sharp != nullptr) SdlLib.DestroyTexture(Sdl.Sharp);
    Sdl.Sharp = nullptr;
    Sdl.SharpW = Sdl.SharpH = 0;
    if (Sdl.Texture != nullptr) SdlLib.DestroyTexture(Sdl.Texture);
    if (Sdl.Renderer != nullptr) SdlLib.DestroyRenderer(Sdl.Renderer);
    if (Sdl.Window != nullptr) SdlLib.DestroyWindow(Sdl.Window);
    SdlLib.Quit();
    Sdl.Texture = nullptr;
    Sdl.Renderer = nullptr;
    Sdl.Window = nullptr;
    Sdl.Started = false;
    Sdl.TextureW = Sdl.TextureH = 0;
}

// A GPU the session can draw with: a DRM render node this user may open.
// Without one, OpenGL would run on a CPU rasteriser (llvmpipe), which takes
// longer to start and several times the memory of SDL's own software
// renderer, to show the same nearest-neighbour picture.
bool GpuRenderNode() {
    DIR* dir = opendir("/dev/dri");
    if (dir == nullptr) return false;
    bool found = false;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name.rfind("renderD", 0) == 0 && access(("/dev/dri/" + name).c_str(), R_OK | W_OK) == 0)
            found = true;
    }
    closedir(dir);
    return found;
}

// With no session bus to reach, SDL's input-method and screensaver support
// would have D-Bus "autolaunch" one: a fork and exec of dbus-launch at every
// start, and a daemon left behind where it is installed. An address that is
// no socket (D-Bus takes an empty one as none) makes them fail at once; a desktop session, which
// sets the address or has its bus socket in the runtime directory, is untouched.
void KeepDbusFromAutolaunching() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0) return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 0);
}

// Why no window could be opened, once: the one line the program ends with.
void NoDisplay(const std::string& why) {
    if (Sdl.Missing.empty()) Sdl.Missing = why;
}

// The reason SDL found no display to show a window on.
std::string MissingDisplay(const char* sdlError) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == 0) && (wayland == nullptr || *wayland == 0))
        return "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)";
    std::string named = x11 != nullptr && *x11 != 0 ? std::string("DISPLAY=") + x11
                                                    : std::string("WAYLAND_DISPLAY=") + wayland;
    if (sdlError != nullptr && *sdlError != 0) named += ": " + std::string(sdlError);
    return "no X11 or Wayland display (" + named + ")";
}

// The program's icon on the window, from the picture the build drew of it:
// beside the program in the build tree, or where the package installs it.
// A missing or unreadable icon leaves the window without one.
void SetIcon() {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return;
    exe[n] = 0;
    std::string dir = exe;
    dir.erase(dir.find_last_of('/') + 1);
    for (const char* relative :
         {"../verali.png", "../../share/icons/hicolor/256x256/apps/verali.png"}) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, (dir + relative).c_str()) == 0) continue;
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
            png_image_free(&image);
            continue;
        }
        SDL_Surface* icon = SdlLib.CreateRGBSurfaceWithFormatFrom(
            pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
            static_cast<int>(image.width * 4), SDL_PIXELFORMAT_RGBA32);
        if (icon != nullptr) {
            SdlLib.SetWindowIcon(Sdl.Window, icon);
            SdlLib.FreeSurface(icon);
        }
        return;
    }
}

// The render target of the sharp scaling, kept while its size holds; shown
// with linear filtering. nullptr when the renderer has no render targets.
SDL_Texture* SharpTexture(int w, int h) {
    if (Sdl.Sharp != nullptr && Sdl.SharpW == w && Sdl.SharpH == h) return Sdl.Sharp;
    if (Sdl.Sharp != nullptr) SdlLib.DestroyTexture(Sdl.Sharp);
    Sdl.Sharp = SdlLib.CreateTexture(Sdl.Renderer, TextureFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
    Sdl.SharpW = Sdl.SharpH = 0;
    if (Sdl.Sharp == nullptr) return nullptr;
    SdlLib.SetTextureScaleMode(Sdl.Sharp, SDL_ScaleModeLinear);
    Sdl.SharpW = w;
    Sdl.SharpH = h;
    return Sdl.Sharp;
}

// The close button: the Alt-F4 bytes, once until they are read, so that
// clicking it again while the program asks does not answer for the user.
void QueueCloseRequest() {
    for (std::size_t i = 0; i + 1 < Sdl.Keys.size(); ++i)
        if (Sdl.Keys[i] == 0 && Sdl.Keys[i + 1] == AltF4Scan) return;
    Sdl.Keys.push_back(0);
    Sdl.Keys.push_back(AltF4Scan);
}

bool Start() {
    std::string why;
    if (!LoadSdlLibrary(why)) {
        NoDisplay("no SDL2 library (" + why + ")");
        return false;
    }
    KeepDbusFromAutolaunching();
    // Without either display variable there is nothing to show a window on;
    // asking SDL would only let its Wayland driver write its own complaint to
    // standard error. With DISPLAY alone, X11 is the one to try.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const bool hasX11 = x11 != nullptr && *x11 != 0;
        const bool hasWayland = wayland != nullptr && *wayland != 0;
        if (!hasX11 && !hasWayland) {
            NoDisplay(MissingDisplay(nullptr));
            return false;
        }
        if (!hasWayland) SdlLib.SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    SdlLib.SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0"); // nearest neighbour (see Show)
    // SDL's software renderer unless a GPU is there to accelerate; the
    // SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION environment
    // variables still choose over this. The software renderer draws into the
    // window's surface, which SDL would otherwise back with an OpenGL texture
    // (and so load OpenGL after all): the X11 shared-memory image instead.
    if (!GpuRenderNode()) {
        SdlLib.SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SdlLib.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Video and events only: with the joystick subsystem on, a blocking event
    // wait falls back to polling and the idle menus would burn a core.
    if (SdlLib.Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        NoDisplay(MissingDisplay(SdlLib.GetError()));
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; that is
    // no display, unless SDL_VIDEODRIVER asks for one of them.
    const char* driver = SdlLib.GetCurrentVideoDriver();
    const std::string name = driver != nullptr ? driver : "";
    if ((name == "offscreen" || name == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        NoDisplay(MissingDisplay(nullptr));
        SdlLib.Quit();
        return false;
    }
    int w = 0, h = 0;
    WindowSize(w, h);
    Sdl.FullScreen = Platform.Fullscreen;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (Sdl.FullScreen) { // over the whole screen from the start (see SetFullScreen)
        const SDL_Rect b = DisplayBounds();
        x = b.x, y = b.y, w = b.w, h = b.h;
    }
    Sdl.Window = SdlLib.CreateWindow("Verali", x, y, w, h,
                                     SDL_WINDOW_RESIZABLE |
                                         (Sdl.FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (Sdl.Window != nullptr) Sdl.Renderer = SdlLib.CreateRenderer(Sdl.Window, -1, 0);
    if (Sdl.Renderer == nullptr) {
        NoDisplay(std::string("SDL2 cannot open a window: ") + SdlLib.GetError());
        Shutdown();
        return false;
    }
    SetIcon();
    SDL_DisplayMode mode{};
    const int display = SdlLib.GetWindowDisplayIndex(Sdl.Window);
    const int hz =
        SdlLib.GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0;
    Sdl.RefreshMs = 1000 / static_cast<unsigned>(hz > 0 ? hz : 60);
    SdlLib.StartTextInput();
    Sdl.Started = true;
    return true;
}

// Where the picture is in the window's output pixels now: FitPicture for
// the renderer's output size. Show draws it there; Click maps through it.
PictureRect ShownPicture() {
    int ow = 0, oh = 0;
    SdlLib.GetRendererOutputSize(Sdl.Renderer, &ow, &oh);
    return FitPicture(ow, oh, Frame.Width, Platform.Scale);
}

void Show() {
    if (Frame.Width != Sdl.TextureW || Frame.Height != Sdl.TextureH) return;
    Sdl.Argb.resize(Frame.Pixels.size());
    for (std::size_t i = 0; i < Frame.Pixels.size(); ++i)
        Sdl.Argb[i] = 0xFF000000u | Frame.Rgb[Frame.Pixels[i]];
    SdlLib.UpdateTexture(Sdl.Texture, nullptr, Sdl.Argb.data(), Frame.Width * 4);
    const PictureRect r = ShownPicture();
    const SDL_Rect dest{r.X, r.Y, r.W, r.H};
    // Sharp scaling: whole pixels up to the next whole factor, then a smooth
    // step down to the picture's size, so that no screen pixel is shown wider
    // than its neighbours and edges stay crisp. A whole factor goes straight.
    const int kx = SharpFactor(r.W, Frame.Width), ky = SharpFactor(r.H, Frame.Height);
    SDL_Texture* shown = Sdl.Texture;
    if (kx * Frame.Width != r.W || ky * Frame.Height != r.H) {
        shown = SharpTexture(kx * Frame.Width, ky * Frame.Height);
        if (shown != nullptr && SdlLib.SetRenderTarget(Sdl.Renderer, shown) == 0) {
            SdlLib.RenderCopy(Sdl.Renderer, Sdl.Texture, nullptr, nullptr);
            SdlLib.SetRenderTarget(Sdl.Renderer, nullptr);
        } else {
            shown = Sdl.Texture; // no render targets here: nearest neighbour only
        }
    }
    SdlLib.SetRenderDrawColor(Sdl.Renderer, 0, 0, 0, 255);
    SdlLib.RenderClear(Sdl.Renderer);
    SdlLib.RenderCopy(Sdl.Renderer, shown, nullptr, &dest);
    SdlLib.RenderPresent(Sdl.Renderer);
    Frame.Dirty = false;
    Sdl.LastPresent = Sdl.IdleSince = NowMs();
    if (!Sdl.Presented) {
        Sdl.Presented = true;
        // For the start-up measurements: the moment on the monotonic clock,
        // which the measuring script compares with the moment it launched us.
        if (std::getenv("VERALI_TIMING") != nullptr) {
            timespec t{};
            clock_gettime(CLOCK_MONOTONIC, &t);
            SDL_RendererInfo info{};
            SdlLib.GetRendererInfo(Sdl.Renderer, &info);
            std::fprintf(stderr, "verali: first frame at %.3f ms, renderer %s\n",
                         static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6,
                         info.name != nullptr ? info.name : "?");
        }
    }
}

void WriteScreenshot() {
    std::string name, why;
    if (WriteNumberedPng(name, why))
        std::fprintf(stderr, "verali: wrote %s\n", name.c_str());
    else if (!name.empty())
        std::fprintf(stderr, "verali: cannot write %s: %s\n", name.c_str(), why.c_str());
    else
        std::fprintf(stderr, "verali: cannot write a screenshot: %s\n", why.c_str());
}

} // namespace

std::vector<int> SdlTextBytes(const char* text) {
    return PcTextBytes(text);
}

// The PC key (common/pc_keys.h) of an SDL key: the keypad's navigation keys
// only while Num Lock is off, a letter as the layout names it, else as it
// sits on the keyboard; nullptr for a key the PC keyboard lacks.
static const PcKey* SdlPcKey(const SDL_Keysym& k) {
    static const struct {
        SDL_Scancode key;
        const char* name;
        bool pad; // a keypad key that types a digit while Num Lock is on
    } named[] = {
        {SDL_SCANCODE_ESCAPE, "Esc", false},     {SDL_SCANCODE_RETURN, "Enter", false},
        {SDL_SCANCODE_KP_ENTER, "Enter", false}, {SDL_SCANCODE_BACKSPACE, "Backspace", false},
        {SDL_SCANCODE_TAB, "Tab", false},        {SDL_SCANCODE_SPACE, "Space", false},
        {SDL_SCANCODE_MINUS, "Minus", false},    {SDL_SCANCODE_EQUALS, "Equals", false},
        {SDL_SCANCODE_HOME, "Home", false},      {SDL_SCANCODE_KP_7, "Home", true},
        {SDL_SCANCODE_UP, "Up", false},          {SDL_SCANCODE_KP_8, "Up", true},
        {SDL_SCANCODE_PAGEUP, "PgUp", false},    {SDL_SCANCODE_KP_9, "PgUp", true},
        {SDL_SCANCODE_LEFT, "Left", false},      {SDL_SCANCODE_KP_4, "Left", true},
        {SDL_SCANCODE_RIGHT, "Right", false},    {SDL_SCANCODE_KP_6, "Right", true},
        {SDL_SCANCODE_END, "End", false},        {SDL_SCANCODE_KP_1, "End", true},
        {SDL_SCANCODE_DOWN, "Down", false},      {SDL_SCANCODE_KP_2, "Down", true},
        {SDL_SCANCODE_PAGEDOWN, "PgDn", false},  {SDL_SCANCODE_KP_3, "PgDn", true},
        {SDL_SCANCODE_INSERT, "Ins", false},     {SDL_SCANCODE_KP_0, "Ins", true},
        {SDL_SCANCODE_DELETE, "Del", false},     {SDL_SCANCODE_KP_PERIOD, "Del", true},
    };
    const SDL_Scancode sc = k.scancode;
    const bool numLock = (k.mod & KMOD_NUM) != 0;
    for (const auto& n : named)
        if (sc == n.key && !(n.pad && numLock)) return FindPcKey(n.name);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
        return FindPcKey("F" + std::to_string(sc - SDL_SCANCODE_F1 + 1));
    if (k.sym >= SDLK_a && k.sym <= SDLK_z)
        return FindPcKey(std::string(1, static_cast<char>('A' + (k.sym - SDLK_a))));
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return FindPcKey(std::string(1, static_cast<char>('A' + (sc - SDL_SCANCODE_A))));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) // 1..9, then 0
        return FindPcKey(std::to_string((sc - SDL_SCANCODE_1 + 1) % 10));
    return nullptr;
}

std::vector<int> SdlKeyBytes(const SDL_Keysym& k) {
    const bool ctrl = (k.mod & KMOD_CTRL) != 0;
    // Left Alt only: the right one is AltGr on many layouts, which types text.
    const bool alt = (k.mod & KMOD_LALT) != 0 && (k.mod & KMOD_MODE) == 0;
    const bool shift = (k.mod & KMOD_SHIFT) != 0;
    const PcKey* key = SdlPcKey(k);
    if (key == nullptr) return {};
    const int code = CodeWith(*key, ctrl, alt, shift);
    if (!IsExtended(code) && code >= ' ') return {}; // a character: it arrives as text input
    return CodeBytes(code);
}

namespace {

// Alt-Enter (full screen), F12 (screenshot) and Shift-F12 (figures) are the
// window's own keys;
// every other key queues its PC bytes.
void KeyDown(const SDL_Keysym& k) {
    const bool alt = (k.mod & KMOD_LALT) != 0 && (k.mod & KMOD_MODE) == 0;
    Sdl.CommandKey = (k.mod & KMOD_CTRL) != 0 || alt;
    const SDL_Scancode sc = k.scancode;
    if (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER)) {
        SetFullScreen(!Sdl.FullScreen);
        return;
    }
    if (sc == SDL_SCANCODE_F12)
        return Sdl.Keys.push_back((k.mod & KMOD_SHIFT) != 0 ? FigureMark : ScreenshotMark);
    for (int b : SdlKeyBytes(k)) Sdl.Keys.push_back(b);
}

// A press of the left button at window point (wx, wy): the framebuffer pixel
// under it, through the picture's rectangle, and the keys that means there
// (platform/pointer.h). Presses on the borders round the picture do nothing.
void Click(int wx, int wy) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SdlLib.GetWindowSize(Sdl.Window, &ww, &wh);
    SdlLib.GetRendererOutputSize(Sdl.Renderer, &ow, &oh);
    if (ww <= 0 || wh <= 0 || Frame.Width <= 0 || Frame.Height <= 0) return;
    // Window points and output pixels differ on a high-density screen.
    const long long ox = static_cast<long long>(wx) * ow / ww;
    const long long oy = static_cast<long long>(wy) * oh / wh;
    const PictureRect r = ShownPicture();
    if (r.W <= 0 || r.H <= 0 || ox < r.X || oy < r.Y || ox >= r.X + r.W || oy >= r.Y + r.H) return;
    const int fx = static_cast<int>((ox - r.X) * Frame.Width / r.W);
    const int fy = static_cast<int>((oy - r.Y) * Frame.Height / r.H);
    for (int b : ClickBytes(fx, fy)) Sdl.Keys.push_back(b);
}

void Handle(const SDL_Event& e) {
    Sdl.IdleSince = NowMs();
    switch (e.type) {
    // The close button (or the window manager's Alt-F4) arrives as Alt-F4,
    // which the program answers in its menus: it asks before losing work.
    case SDL_QUIT: QueueCloseRequest(); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) QueueCloseRequest();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Frame.Dirty = true;
        break;
    case SDL_KEYDOWN: KeyDown(e.key.keysym); break;
    case SDL_MOUSEBUTTONDOWN: // a touch of the screen too, as SDL reports it
        if (e.button.button == SDL_BUTTON_LEFT) Click(e.button.x, e.button.y);
        break;
    case SDL_TEXTINPUT:
        if (Sdl.CommandKey)
            Sdl.CommandKey = false; // the text of an Alt or Ctrl key
        else
            for (int b : SdlTextBytes(e.text.text)) Sdl.Keys.push_back(b);
        break;
    default: break;
    }
}

void Pump() {
    SDL_Event e;
    while (SdlLib.PollEvent(&e) != 0) Handle(e);
}

int TakeKey() {
    while (!Sdl.Keys.empty() &&
           (Sdl.Keys.front() == ScreenshotMark || Sdl.Keys.front() == FigureMark)) {
        const int mark = Sdl.Keys.front();
        Sdl.Keys.pop_front();
        if (mark == ScreenshotMark)
            WriteScreenshot();
        else
            WriteNumberedFigures();
    }
    if (Sdl.Keys.empty()) return -1;
    const int b = Sdl.Keys.front();
    Sdl.Keys.pop_front();
    Sdl.IdlePolls = 0;
    return b;
}

} // namespace

bool SdlOpenDisplay() {
    if (!Sdl.Started) {
        if (Sdl.Failed) return false;
        if (!Start()) {
            Sdl.Failed = true;
            return false;
        }
    }
    if (Frame.Width != Sdl.TextureW || Frame.Height != Sdl.TextureH) {
        if (Sdl.Texture != nullptr) SdlLib.DestroyTexture(Sdl.Texture);
        Sdl.Texture = SdlLib.CreateTexture(Sdl.Renderer, TextureFormat(),
                                           SDL_TEXTUREACCESS_STREAMING, Frame.Width, Frame.Height);
        if (Sdl.Texture == nullptr) {
            std::fprintf(stderr, "verali: %s\n", SdlLib.GetError());
            Shutdown();
            Sdl.Failed = true;
            return false;
        }
        Sdl.TextureW = Frame.Width;
        Sdl.TextureH = Frame.Height;
        if (!Sdl.FullScreen) {
            int w = 0, h = 0;
            WindowSize(w, h);
            SdlLib.SetWindowSize(Sdl.Window, w, h);
        }
    }
    Frame.Dirty = true;
    return true;
}

// Shows the frame if it changed, at most once per display refresh: a
// present that comes sooner waits for the refresh interval to pass.
void SdlPresent() {
    if (!Sdl.Started || !Frame.Dirty) return;
    const unsigned long since = NowMs() - Sdl.LastPresent;
    if (Sdl.Presented && since < Sdl.RefreshMs) SleepMs(static_cast<Uint32>(Sdl.RefreshMs - since));
    Show();
}

// Milliseconds until the next present may come (0: now).
static unsigned long MsToNextPresent() {
    const unsigned long since = NowMs() - Sdl.LastPresent;
    return Sdl.Presented && since < Sdl.RefreshMs ? Sdl.RefreshMs - since : 0;
}

// The present of an animation's delay and of its look at the keyboard: the
// frame is shown when a refresh is due and never waited for, so the
// animation's own delay sets its pace; a later one shows the frame.
static void PresentWhenDue() {
    if (Sdl.Started && Frame.Dirty && MsToNextPresent() == 0) Show();
}

// The text screen can wait for keys before InitGraph has opened the window.
static bool EnsureWindow() {
    return Sdl.Started || SdlOpenDisplay();
}

int SdlPollKey(unsigned waitMs) {
    if (!EnsureWindow()) {
        SleepMs(waitMs); // no display: no key will come, but do not spin
        return -1;
    }
    // A poll that may not wait (an animation's) presents only when due.
    const auto present = waitMs > 0 ? SdlPresent : PresentWhenDue;
    present();
    if (Sdl.Keys.empty()) {
        // An empty poll blocks on the event queue (which pumps it). Once a
        // menu has sat idle for a while (polls in a row with no Delay or
        // printer output between them, so not an animation or a print job
        // that polls once per row), each poll waits longer: a key still wakes
        // it at once, and an idle menu costs next to no CPU. A menu that
        // has not changed the screen for a second waits longest; a blinking
        // cursor, which draws every tenth of a second, keeps the 15 ms waits.
        if (++Sdl.IdlePolls > IdlePollsBeforeLongWait && waitMs > 0 && waitMs < LongIdleWaitMs)
            waitMs =
                NowMs() - Sdl.IdleSince >= QuietMsBeforeDeepWait ? DeepIdleWaitMs : LongIdleWaitMs;
        SDL_Event e;
        if (SdlLib.WaitEventTimeout(&e, static_cast<int>(waitMs)) != 0) {
            Handle(e);
            Pump();
        }
        present();
    }
    return TakeKey();
}

int SdlReadKey() {
    if (!EnsureWindow()) {
        std::fprintf(stderr, "verali: no display to read keys from\n");
        Halt(1);
    }
    for (;;) {
        const int b = SdlPollKey(250);
        if (b >= 0) return b;
        EndIfTerminationRequested(); // a signal while waiting: the program ends at once
    }
}

void SdlDelay(unsigned ms) {
    Sdl.IdlePolls = 0;
    Sdl.IdleSince = NowMs();
    const unsigned long end = NowMs() + ms;
    for (;;) {
        if (Sdl.Started) {
            Pump();
            PresentWhenDue();
        }
        const unsigned long now = NowMs();
        if (now >= end) break;
        // A changed frame wakes the wait when its present falls due.
        unsigned long wait = end - now;
        if (Sdl.Started && Frame.Dirty) wait = std::min(wait, std::max(MsToNextPresent(), 1ul));
        SDL_Event e;
        if (Sdl.Started && SdlLib.WaitEventTimeout(&e, static_cast<int>(wait)) != 0)
            Handle(e);
        else if (!Sdl.Started)
            SleepMs(static_cast<Uint32>(end - now));
    }
}

void SdlNoteOutput() {
    Sdl.IdlePolls = 0;
    Sdl.IdleSince = NowMs();
}

unsigned long SdlTicks() {
    return NowMs();
}

const std::string& SdlDisplayMissing() {
    return Sdl.Missing;
}

// Halt calls this just before the process ends, which closes the window and
// every X connection with it. The window is not destroyed first, nor SDL
// quit: SDL 2.26 wakes its own SDL_WaitEventTimeout by sending the window an
// event on a second X connection whenever an event arrives during the wait
// (the key that ends the program does), and when the X server handles our
// DestroyWindow before that send, the BadWindow error is read as SDL_Quit
// closes that connection and Xlib's handler ends the program with 1. A
// loaded machine makes that order likely.
void SdlClose() {}
