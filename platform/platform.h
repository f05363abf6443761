// The platform layer's own start and end, and the few hooks that tests and
// the screenshot tools use. The program above calls PlatformStart once from
// main and Halt to end; nothing else here is for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Parses the platform options (--headless, --keys FILE, --snap FILE.png,
// --export FILE.svg|.pdf|.png with --export-style, --export-width,
// --export-dpi, --export-paper and --export-numbers, --adapter NAME[:MODE],
// --scale N, --fullscreen, --seed N, --test-card, --transcript FILE, --speak,
// --version, --help) and chooses the back-end. Returns -1 to go on, or an
// exit code (0 after --version or --help, 2 for a bad option, a missing file
// or a bad script, and for a --snap or snap: screen whose directory does not
// exist).
int PlatformStart(int argc, char** argv);
bool TestCardRequested();
// --transcript FILE ("" without it) and --speak, for the screen's text
// channel (ui/screen_text), which the program reset starts from them.
const std::string& TranscriptPath();
bool SpeechRequested();
// Called whenever the program is about to wait for a key or to look whether
// one came, before the screen is presented: the text channel reports what
// the screen shows there. nullptr: none.
void SetKeyWaitHook(void (*hook)());

// After InitGraph found no display: what is missing, as the one line the
// program ends with on standard error ("no X11 or Wayland display (DISPLAY
// and WAYLAND_DISPLAY are not set); --headless runs without one", or "no
// SDL2 library (...)"). Empty while a display is open, or when the failure
// was of another kind (an adapter the program asked for that is not there).
std::string DisplayMissing();

// Ends the program: writes the --snap screen and the --export figure, closes
// the back-end, exits (with code 1 instead of 0 when one of them, or a snap:
// screen or export: figure of the script, could not be written).
[[noreturn]] void Halt(int code);

// Starts the headless back-end in-process on a key script (tests). Returns
// false and sets error to "line N: unknown token 'X'" for a bad script.
bool StartHeadless(const std::string& script, std::string* error = nullptr);
// Called instead of ending the process when a headless script is used up
// while the program waits for a key; tests install one that throws.
void SetScriptEndHook(void (*hook)());
void SetDetectedAdapter(std::int16_t driver, std::int16_t mode); // as --adapter
// Called when a headless script is used up while the program waits for a
// key, before the end hook: returns more script (parsed as StartHeadless
// parses it) to serve from then on, or "" to end. The key storm feeds its
// keys one at a time through it. nullptr: none.
void SetKeyFeed(std::string (*feed)());
// Called by Halt instead of ending the process (the key storm restarts the
// program from it); the hook must not return. nullptr: Halt ends the process.
void SetHaltHook(void (*hook)(int code));
// The number of drawing operations so far (each line, bar, pixel, clear,
// text and image put counts one, a rectangle one per side, on the text
// screen too). When it
// reaches limit, hook runs: the key storm's hang detector, which throws from
// it. A limit of 0 runs no hook.
std::uint64_t DrawingOperations();
void SetDrawingLimit(std::uint64_t limit, void (*hook)());

// The framebuffer as colour indices, and the palette that shows it.
struct FrameView {
    int width;
    int height;
    const std::uint8_t* pixels; // width * height, row-major
};
FrameView CurrentFrame();
std::uint32_t ColourRGB(int index); // 0xRRGGBB of a colour number now
// The screen as the user sees it, as a PNG file (png_writer.cpp); on failure
// false, with the reason in why.
bool WritePng(const std::string& path, std::string* why = nullptr);

// The 8 bytes of a glyph of the 8x8 code page 437 font, top row first, bit 7
// the leftmost pixel.
const std::uint8_t* FontGlyph(std::uint8_t code);

// Writes bytes to path as the screenshots are written: a regular file (or
// the file a symlink names) is replaced by renaming a finished temporary
// file over it, a device or FIFO is written in place without blocking, and
// nothing is left half written. On failure false, with the reason in why.
bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes,
                         std::string* why = nullptr);
// Creates stem + extension[i] with contents[i] for every i, for the first
// stem verali-001 ... verali-999 in the current directory for which none of
// the names exists, each created exclusively; on failure removes the files
// this call created and returns false with why (stem is set when one was
// chosen).
bool WriteNumberedFiles(const std::vector<std::string>& extensions,
                        const std::vector<std::vector<unsigned char>>& contents, std::string& stem,
                        std::string& why);

// What the figure options asked for: Style 0 (each format's own), 1 screen
// or 2 paper; WidthMm 0 for the default; Dpi; Letter (else A4) paper;
// TickNumbers for --export-numbers.
struct ExportSettings {
    int Style;
    double WidthMm;
    int Dpi;
    bool Letter;
    bool TickNumbers;
};
const ExportSettings& ExportOptions();
// The program's figure writer, which the platform calls for --export at the
// end of the run and for export:FILE in a key script (write: false with the
// reason in why), and for Shift-F12 in the window or in a key script
// (numbered: writes the next free verali-NNN set and reports it itself).
// nullptr: none (the platform then reports that figures cannot be written).
void SetExportHooks(bool (*write)(const std::string& path, std::string& why), void (*numbered)());
