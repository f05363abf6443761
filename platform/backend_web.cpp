// The browser back-end behind backend.h (the browser build, emscripten): the
// indexed framebuffer shown on the page's canvas through its palette, the
// page's key-downs queued as the PC keyboard's bytes (web_keys.h), and key
// polls and delays that hand control back to the browser (ASYNCIFY) so that
// it can draw and deliver events. The page's script (web/page.js) keeps the
// canvas, the working folder in IndexedDB and the downloads; it calls
// WebKeyDown and WebUnsaved below.
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "platform/framebuffer.h"
#include "platform/platform.h"
#include "platform/png_writer.h"
#include "platform/pointer.h"
#include "platform/web_keys.h"

// The page's side (web/page.js), reached through Module. The tests and
// corpus replays of the browser build run under node without a page: there
// the working folder is the host's and nothing is stored or offered.
EM_JS(void, JsPresent, (const std::uint8_t* rgba, int w, int h),
      { Module.veraliPresent(HEAPU8.subarray(rgba, rgba + w * h * 4), w, h); });
EM_JS(void, JsDownload, (const char* name, const std::uint8_t* bytes, int n, const char* type), {
    Module.veraliDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + n), UTF8ToString(type));
});
EM_JS(void, JsStoreFiles, (), {
    if (Module.veraliStoreFiles) Module.veraliStoreFiles();
});
EM_JS(void, JsEnded, (int code), {
    if (Module.veraliEnded) Module.veraliEnded(code);
});
// web/library_verali.js: sleeps up to ms (0: only lets the browser run
// once); a key-down ends the wait early when wakeable.
extern "C" void verali_wait(int ms, int wakeable);

namespace {

// Queued in place of a key by F12: the picture is offered when the program
// next polls, after it has read (and drawn) the keys typed before it.
constexpr int ScreenshotMark = -2;

// A key poll or a zero delay less than this after the last yield does not
// yield again: a print job polls once per row and an animation draws between
// short delays, and each yield costs a turn of the browser's event loop.
constexpr unsigned long YieldGapMs = 12;
// The idle back-off, as in the window: a quarter second of short polls,
// then 15 ms waits, and 250 ms once nothing has changed for a second. A key
// ends any wait at once.
constexpr unsigned long ShortPollsMs = 250;
constexpr unsigned LongIdleWaitMs = 15;
constexpr unsigned long QuietMsBeforeDeepWait = 1000;
constexpr unsigned DeepIdleWaitMs = 250;
// Printer output that has stopped this long is a finished job: it is offered.
constexpr unsigned long PrintQuietMs = 400;

struct WebState {
    std::deque<int> Keys;
    std::vector<std::uint8_t> Rgba; // one frame through the palette
    double Start;                   // emscripten_get_now at the first call
    unsigned long LastYield;
    unsigned long ActiveSince; // the last key, Delay or printer output
    unsigned long IdleSince;   // the same, or the last frame shown
    unsigned long LastOutput;  // the last printer byte
    bool PrintPending;         // printer bytes not yet offered
    int Screenshots;           // pictures offered so far (for their names)
};
WebState Web{};

unsigned long NowMs() {
    if (Web.Start == 0) Web.Start = emscripten_get_now();
    return static_cast<unsigned long>(emscripten_get_now() - Web.Start);
}

void Show() {
    const int w = Frame.Width, h = Frame.Height;
    if (w <= 0 || h <= 0) return;
    std::uint32_t rgb[256];
    for (int i = 0; i < 256; ++i) rgb[i] = ColourRGB(i);
    Web.Rgba.resize(static_cast<std::size_t>(w) * h * 4);
    std::uint8_t* out = Web.Rgba.data();
    const std::uint8_t* in = Frame.Pixels.data();
    for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h; i < n; ++i, out += 4) {
        const std::uint32_t c = rgb[in[i]];
        out[0] = static_cast<std::uint8_t>(c >> 16);
        out[1] = static_cast<std::uint8_t>(c >> 8);
        out[2] = static_cast<std::uint8_t>(c);
        out[3] = 255;
    }
    JsPresent(Web.Rgba.data(), w, h);
    Frame.Dirty = false;
    Web.IdleSince = NowMs();
}

// The bytes of a printer file, offered as a download and then emptied.
void OfferPrinterFile(const char* path, const char* name) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    close(fd);
    if (bytes.empty()) return;
    JsDownload(name, bytes.data(), static_cast<int>(bytes.size()), "application/octet-stream");
    truncate(path, 0);
}

void OfferPrintJob() {
    if (!Web.PrintPending || NowMs() - Web.LastOutput < PrintQuietMs) return;
    Web.PrintPending = false;
    // The page points VERALI_LPT1 and VERALI_LPT2 at these (memory, not storage).
    OfferPrinterFile("/tmp/LPT1.PRN", "LPT1.PRN");
    OfferPrinterFile("/tmp/LPT2.PRN", "LPT2.PRN");
}

void OfferScreenshot() {
    std::vector<unsigned char> png;
    if (!EncodeScreenPng(png)) return;
    char name[32];
    std::snprintf(name, sizeof name, "verali-%03d.png", ++Web.Screenshots);
    JsDownload(name, png.data(), static_cast<int>(png.size()), "image/png");
}

// Shows the frame if it changed and lets the browser run for up to ms.
void Yield(unsigned ms, bool wakeable) {
    if (Frame.Dirty) Show();
    verali_wait(static_cast<int>(ms), wakeable ? 1 : 0);
    Web.LastYield = NowMs();
}

int TakeKey() {
    while (!Web.Keys.empty() && Web.Keys.front() == ScreenshotMark) {
        Web.Keys.pop_front();
        OfferScreenshot();
    }
    if (Web.Keys.empty()) return -1;
    const int b = Web.Keys.front();
    Web.Keys.pop_front();
    Web.ActiveSince = Web.IdleSince = NowMs();
    return b;
}

} // namespace

// The page's keydown handler: true when the key is the program's (the page
// then keeps it from the browser). F12 is the page's screenshot key.
extern "C" EMSCRIPTEN_KEEPALIVE int WebKeyDown(const char* code, const char* key,
                                               unsigned modifiers) {
    if (std::string(code) == "F12") {
        Web.Keys.push_back(ScreenshotMark);
        return 1;
    }
    const std::vector<int> bytes = WebKeyBytes(code, key, modifiers);
    for (int b : bytes) Web.Keys.push_back(b);
    return bytes.empty() ? 0 : 1;
}

// The page's pointerdown on the canvas, at framebuffer pixel (x, y): the keys
// a click there means (platform/pointer.h), as in the window.
extern "C" EMSCRIPTEN_KEEPALIVE void WebClick(int x, int y) {
    for (int b : ClickBytes(x, y)) Web.Keys.push_back(b);
}

// The keys typed but not yet read (the browser test waits for none).
extern "C" EMSCRIPTEN_KEEPALIVE int WebQueuedKeys() {
    return static_cast<int>(Web.Keys.size());
}

// Asked by the page before it is closed or reloaded (beforeunload).
extern "C" EMSCRIPTEN_KEEPALIVE int WebUnsaved() {
    return UnsavedWork() ? 1 : 0;
}

namespace {

bool WebOpenDisplay() {
    Frame.Dirty = true;
    return true;
}

void WebPresent() {
    // The canvas changes only when the browser gets control: the frame is
    // shown at the next yield.
}

int WebPollKey(unsigned waitMs) {
    OfferPrintJob();
    int b = TakeKey();
    if (b >= 0) return b;
    const unsigned long now = NowMs();
    // Idle: the long waits, at once (an idle menu polls in a loop, which
    // would spin until the gap had passed). At work: no yield within the gap.
    if (now - Web.ActiveSince > ShortPollsMs && waitMs < LongIdleWaitMs)
        waitMs = now - Web.IdleSince >= QuietMsBeforeDeepWait ? DeepIdleWaitMs : LongIdleWaitMs;
    else if (waitMs <= 1 && now - Web.LastYield < YieldGapMs)
        return -1;
    Yield(waitMs, true);
    return TakeKey();
}

int WebReadKey() {
    for (;;) {
        const int b = WebPollKey(250);
        if (b >= 0) return b;
    }
}

void WebDelay(unsigned ms) {
    const unsigned long now = NowMs();
    Web.ActiveSince = Web.IdleSince = now;
    if (ms == 0 && now - Web.LastYield < YieldGapMs) return;
    Yield(ms, false);
}

void WebNoteOutput() {
    Web.ActiveSince = Web.IdleSince = Web.LastOutput = NowMs();
    Web.PrintPending = true;
}

unsigned long WebTicks() {
    return NowMs();
}

void WebClose() {
    Web.LastOutput = 0;
    OfferPrintJob();
    if (Frame.Dirty) Show();
    JsStoreFiles();
    JsEnded(0);
}

void WebFileClosed() {
    JsStoreFiles();
}

} // namespace

const BackendTable WebBackend{WebOpenDisplay, WebPresent, WebPollKey, WebReadKey,   WebDelay,
                              WebNoteOutput,  WebTicks,   WebClose,   WebFileClosed};
