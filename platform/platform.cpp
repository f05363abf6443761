// The platform layer's start and end: the options main passes to
// PlatformStart, the choice of back-end (one table of functions), Halt, and
// StartHeadless for the tests.
#include "platform/platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "common/constinit.h"
#include "platform/backend.h"
#include "platform/backends.h"
#include "platform/framebuffer.h"
#include "platform/graph.h"
#include "platform/random.h"
#include "platform/raster.h"
#include "platform/signals.h"
#include "platform/text_layer.h"
#include "platform/user_folder.h"

namespace {
// Each format's own style, its default width, 300 dpi, A4, no tick numbers.
constexpr ExportSettings DefaultFigure{0, 0, 300, false, false};
} // namespace

// Constant-initialised (see common/constinit.h), so that it is set before any code runs: a process
// that never calls PlatformStart (a test) is headless with an empty script.
VERALI_CONSTINIT PlatformState Platform{
    &HeadlessBackend, false, {},    0,  false,         nullptr, false,  nullptr,
    nullptr,          {},    false, {}, DefaultFigure, nullptr, nullptr};

// Puts every setting back to its starting value, so options left over from an earlier start cannot
// leak into this one. Hooks given to SetHaltHook, SetKeyFeed or SetScriptEndHook before this call
// are dropped with the rest; they have to be set after PlatformStart.
void StartPlatform() {
    // The program's figure writer stays: it is installed once, not an option.
    const auto write = Platform.ExportHook;
    // Both export hooks are read out before the assignment below overwrites the whole struct, and
    // go back in as its last two members.
    const auto numbered = Platform.NumberedExportHook;
    Platform =
        PlatformState{&HeadlessBackend, false, {},    0,  false,         nullptr, false,   nullptr,
                      nullptr,          {},    false, {}, DefaultFigure, write,   numbered};
    StartHeadlessScript({});
}

namespace {

// Printed as it stands by --help. The option chain in PlatformStart does the parsing, so an
// option, range or adapter name changed there has to be changed here by hand.
const char* const Usage =
    "usage: verali [options]\n"
    "  --headless           no window: keys from --keys, screens as PNG\n"
    "  --keys FILE          key script for --headless (- reads standard input)\n"
    "  --snap FILE.png      write the screen when the program ends\n"
    "  --export FILE        write the graph window as a figure when the program ends\n"
    "                       (FILE.svg, FILE.pdf or FILE.png)\n"
    "  --export-style S     screen (the screen's colours) or paper (white, dark lines);\n"
    "                       default paper for PDF, screen for SVG and PNG\n"
    "  --export-width W     figure width: 160mm by default; mm, cm, in or pt\n"
    "  --export-dpi N       PNG resolution, 300 by default (72 to 2400)\n"
    "  --export-paper P     PDF page: a4 (default) or letter\n"
    "  --export-numbers     paper style: numbers at the major ticks\n"
    "  --adapter NAME[:MODE] the graphics hardware detection finds: cga, mcga, ega,\n"
    "                       ega64, egamono, ibm8514, herc, att400, vga, pc3270\n"
    "  --scale N            whole window pixels per screen pixel (default: the largest\n"
    "                       4:3 picture that fits, at any factor)\n"
    "  --fullscreen         start in full screen (Alt-Enter toggles)\n"
    "  --seed N             seed the random generator instead of the clock\n"
    "  --test-card          show the back-end's test card (Esc ends)\n"
    "  --transcript FILE    write what the screen shows, as text lines, to FILE\n"
    "  --speak              say it through speech-dispatcher (Alt-S toggles)\n"
    "  --own-folder         work in the user's Verali folder (the desktop menu's way)\n"
    "  --version            the program's version\n"
    "  --help               this text\n";

// One --adapter choice: the driver number handed to SetDetectedAdapter and the first and last mode
// accepted after the colon, both inclusive.
struct Adapter {
    const char* name;
    std::int16_t driver;
    int firstMode, lastMode;
};
// Names are compared exactly, in lower case. A range need not start at 0: egamono has 3 to 3, so
// egamono:3 is accepted and egamono:0 is refused. The names are listed again in the usage text and
// in the --adapter error message.
const Adapter Adapters[] = {
    {"cga", 1, 0, 4},     {"mcga", 2, 0, 5},    {"ega", 3, 0, 1},  {"ega64", 4, 0, 1},
    {"egamono", 5, 3, 3}, {"ibm8514", 6, 0, 1}, {"herc", 7, 0, 0}, {"att400", 8, 0, 5},
    {"vga", 9, 0, 2},     {"pc3270", 10, 0, 0},
};

// Reads plain decimal digits, with no sign, space or prefix, up to and including max. The length
// limit of 20 is that of the largest 64-bit number. On false, value may hold the digits read so
// far, so callers must not use it. max has to be at least 9, or max - digit below would wrap
// round.
bool ParseNumber(const std::string& s, unsigned long long max, unsigned long long& value) {
    if (s.empty() || s.size() > 20) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        const unsigned long long digit = static_cast<unsigned long long>(c - '0');
        // Tests before multiplying, so that the sum can neither pass max nor overflow. With max
        // 2400, "2401" arrives here with value 240 and digit 1: (2400 - 1) / 10 is 239, and 240 is
        // greater, so it is refused. "2400" compares 240 with 240 and passes.
        if (value > (max - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// --adapter NAME[:MODE]; false for an unknown name or a mode the adapter lacks.
bool ApplyAdapter(const std::string& arg) {
    const std::size_t colon = arg.find(':');
    // Without a colon, find gives npos and substr takes the whole argument as the name.
    const std::string name = arg.substr(0, colon);
    for (const Adapter& a : Adapters) {
        if (name != a.name) continue;
        if (colon == std::string::npos) {
            SetDetectedAdapter(a.driver, -1); // its highest mode
            return true;
        }
        unsigned long long mode = 0;
        // "vga:" leaves an empty mode and "vga:1:2" leaves "1:2"; ParseNumber refuses both. Its
        // limit of 99 also keeps the casts to int and int16_t within range.
        if (!ParseNumber(arg.substr(colon + 1), 99, mode) || static_cast<int>(mode) < a.firstMode ||
            static_cast<int>(mode) > a.lastMode)
            return false;
        SetDetectedAdapter(a.driver, static_cast<std::int16_t>(mode));
        return true;
    }
    return false;
}

// A screen can be written at path: it names no directory, and the directory
// it goes in exists. Checked before the run, so that a screen that cannot be
// written is an option error rather than a message when the run is over.
bool SnapPathUsable(const std::string& path) {
    // The error_code forms of is_directory report a failure as false instead of throwing, so a
    // folder that cannot be examined counts as missing.
    std::error_code ec;
    if (path.empty() || std::filesystem::is_directory(path, ec)) return false;
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent and goes in the current directory. Permission to write
    // is not tested here, so writing may still fail later.
    return dir.empty() || std::filesystem::is_directory(dir, ec);
}

bool HasFigureExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    // The last dot must belong to the file name and not to a folder: in "out.d/figure" a slash
    // follows the dot, so there is no extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the cast to unsigned char.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "svg" || ext == "pdf" || ext == "png";
}

// "160mm", "6.3in", "16cm", "450pt" or a bare number of millimetres, from
// 10 mm to 2 m; false otherwise.
bool ParseWidth(const std::string& s, double& mm) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // Nothing converted leaves end at the start of the text. Writing the test as !(v > 0) also
    // refuses NaN, which v <= 0 would let through.
    if (end == s.c_str() || !(v > 0)) return false;
    // What strtod left over is the unit and must match exactly, so "160 mm" with its space is
    // refused. "6.3in" gives 6.3 * 25.4 = 160.02 mm; an unknown unit gives scale 0, which the
    // return line refuses.
    const std::string unit = end;
    const double scale = unit.empty() || unit == "mm" ? 1
                         : unit == "cm"               ? 10
                         : unit == "in"               ? 25.4
                         : unit == "pt"               ? 25.4 / 72
                                                      : 0;
    // Stored before the range is checked, so mm is changed even when the result is false;
    // PlatformStart stops with an error in that case.
    mm = v * scale;
    return scale > 0 && mm >= 10 && mm <= 2000;
}

// Prints the message and gives the code 2, so that PlatformStart can report a bad option and leave
// in one return statement.
int OptionError(const std::string& message) {
    std::fprintf(stderr, "verali: %s\n", message.c_str());
    return 2;
}

} // namespace

// Returns -1 when the program should go on, 0 after --help or --version, and 2 for a bad option or
// key script. Options are taken from left to right: a later value replaces an earlier one, and the
// first error or --help ends the scan.
int PlatformStart(int argc, char** argv) {
    // Has to come before the options are read, because it resets the very struct they are stored
    // in.
    StartPlatform();
    StartSignalHandling();
    StartGraph(); // the text screen, before --adapter sets the adapter found
    // The window is the default here, although StartPlatform leaves the headless back-end chosen;
    // the choice is changed back further down for --headless or --keys.
    Platform.Backend = &SdlBackend;
    bool headless = false;
    const char* keys = nullptr;
    bool ownFolder = false;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        // Takes the next argument as the option's value and moves i past it, whatever it looks
        // like: after --snap, "--speak" would be taken as a file name. False when the command line
        // ends first.
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string arg;
        unsigned long long n = 0;
        if (opt == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (opt == "--version") { // the package's version, from the build
            std::printf("verali %s\n", VERALI_VERSION);
            return 0;
        } else if (opt == "--own-folder") {
            ownFolder = true;
        } else if (opt == "--headless") {
            headless = true;
        } else if (opt == "--fullscreen") {
            Platform.Fullscreen = true;
        } else if (opt == "--test-card") {
            Platform.TestCard = true;
        } else if (opt == "--speak") {
            Platform.Speak = true;
        } else if (opt == "--transcript") {
            if (!value(arg) || arg.empty()) return OptionError("--transcript needs a file name");
            if (!SnapPathUsable(arg))
                return OptionError("cannot write a transcript to '" + ShownText(arg) + "'");
            Platform.Transcript = arg;
        } else if (opt == "--keys") {
            if (!value(arg)) return OptionError("--keys needs a file name (- for standard input)");
            // value has already moved i to the file name. The pointer into argv outlives this turn
            // of the loop, which arg does not.
            keys = argv[i];
        } else if (opt == "--snap") {
            if (!value(arg) || arg.empty()) return OptionError("--snap needs a file name");
            if (!SnapPathUsable(arg))
                return OptionError("cannot write a screen to '" + ShownText(arg) + "'");
            Platform.Snap = arg;
        } else if (opt == "--export") {
            if (!value(arg) || arg.empty()) return OptionError("--export needs a file name");
            if (!HasFigureExtension(arg))
                return OptionError("--export needs a name ending in .svg, .pdf or .png");
            if (!SnapPathUsable(arg))
                return OptionError("cannot write a figure to '" + ShownText(arg) + "'");
            Platform.Export = arg;
        } else if (opt == "--export-style") {
            if (!value(arg) || (arg != "screen" && arg != "paper"))
                return OptionError("--export-style needs screen or paper");
            // The default 0 means each format's own style, so a figure made without this option
            // can differ between PDF and the other formats.
            Platform.Figure.Style = arg == "screen" ? 1 : 2;
        } else if (opt == "--export-width") {
            if (!value(arg) || !ParseWidth(arg, Platform.Figure.WidthMm))
                return OptionError("--export-width needs a width from 10mm to 2000mm "
                                   "(mm, cm, in or pt)");
        } else if (opt == "--export-dpi") {
            // ParseNumber enforces the upper limit. The lower one is tested last, when n is known
            // to have been set by this option.
            if (!value(arg) || !ParseNumber(arg, 2400, n) || n < 72)
                return OptionError("--export-dpi needs a number from 72 to 2400");
            Platform.Figure.Dpi = static_cast<int>(n);
        } else if (opt == "--export-paper") {
            if (!value(arg) || (arg != "a4" && arg != "letter"))
                return OptionError("--export-paper needs a4 or letter");
            Platform.Figure.Letter = arg == "letter";
        } else if (opt == "--export-numbers") {
            Platform.Figure.TickNumbers = true;
        } else if (opt == "--adapter") {
            if (!value(arg) || !ApplyAdapter(arg))
                return OptionError("--adapter needs NAME[:MODE] with a mode of that adapter "
                                   "(names: cga mcga ega ega64 egamono ibm8514 herc att400 vga "
                                   "pc3270)");
        } else if (opt == "--scale") {
            if (!value(arg) || !ParseNumber(arg, 16, n) || n == 0)
                return OptionError("--scale needs a number from 1 to 16");
            Platform.Scale = static_cast<int>(n);
        } else if (opt == "--seed") {
            if (!value(arg) || !ParseNumber(arg, ~0ULL, n))
                return OptionError("--seed needs a whole number");
            SetRandomSeed(n);
        } else {
            return OptionError("unknown option '" + ShownText(opt) + "' (try --help)");
        }
    }
    // The own folder: the files named on the command line are taken where
    // the program was started, those a key script names in the folder.
    std::string keysPath = keys != nullptr ? keys : "";
    // Relative names have to be made absolute before EnterUserFolder, since they are resolved
    // against the directory that is current at that moment.
    if (ownFolder) {
        std::error_code ignored;
        // "-" stands for standard input and must stay as it is; made absolute, it would become the
        // name of a file.
        if (!keysPath.empty() && keysPath != "-")
            keysPath = std::filesystem::absolute(keysPath, ignored).string();
        if (!Platform.Snap.empty())
            Platform.Snap = std::filesystem::absolute(Platform.Snap, ignored).string();
        std::string why;
        // Failing to enter the folder does not end the program: it says why and goes on in the
        // directory it is in.
        if (!EnterUserFolder(&why))
            std::fprintf(stderr, "verali: cannot work in the own folder: %s; working in %s\n",
                         ShownText(why).c_str(),
                         ShownText(std::filesystem::current_path(ignored).string()).c_str());
        // keysPath is declared outside this block because keys points into it from here until the
        // script has been read.
        if (!keysPath.empty()) keys = keysPath.c_str();
    }
    // --keys alone is enough to run without a window. --headless without --keys runs with an empty
    // script.
    if (keys != nullptr || headless) {
        KeyScript script;
        std::string error;
        const bool standardInput = keys != nullptr && std::string(keys) == "-";
        const std::string source = standardInput     ? "standard input"
                                   : keys != nullptr ? ShownText(keys)
                                                     : "key script";
        if (keys != nullptr) {
            const int fd = standardInput ? 0 : open(keys, O_RDONLY | O_CLOEXEC);
            if (fd < 0) return OptionError(source + ": cannot read it: " + std::strerror(errno));
            // The result is kept so that the file is closed on the failing path too; standard
            // input was not opened here and is left open.
            const bool read = ReadKeyScript(fd, script, error);
            if (!standardInput) close(fd);
            if (!read) return OptionError(source + ": " + error);
        }
        std::size_t pos = 0;
        // Walks the whole packed script once before the run, so a bad name on its last line is
        // reported before any key is served. This comes after the change of folder, so relative
        // names are checked where they will be written. pos is local, and the back-end is still
        // given the complete script.
        for (ScriptToken t; NextToken(script, pos, t);) {
            if (t.kind == ScriptToken::Snap && !SnapPathUsable(t.path))
                return OptionError(source + ": line " + std::to_string(t.line) +
                                   ": cannot write a screen to '" + ShownText(t.path) + "'");
            if (t.kind == ScriptToken::Export && !HasFigureExtension(t.path))
                return OptionError(source + ": line " + std::to_string(t.line) +
                                   ": a figure's name ends in .svg, .pdf or .png");
            if (t.kind == ScriptToken::Export && !SnapPathUsable(t.path))
                return OptionError(source + ": line " + std::to_string(t.line) +
                                   ": cannot write a figure to '" + ShownText(t.path) + "'");
        }
        Platform.Backend = &HeadlessBackend;
        StartHeadlessScript(std::move(script));
        // Forgets a byte that KeyPressed may have polled earlier, which would otherwise be served
        // ahead of the script's first key.
        StartKeyboard();
        // A headless run says nothing aloud: its text is read only for a
        // transcript.
        KeepTextLayer(!Platform.Transcript.empty());
    }
    return -1;
}

bool TestCardRequested() {
    return Platform.TestCard;
}

const std::string& TranscriptPath() {
    return Platform.Transcript;
}

bool SpeechRequested() {
    return Platform.Speak;
}

// Empty when a display is there or when the headless back-end runs, which needs none; otherwise
// the reason, with a hint for the user.
std::string DisplayMissing() {
    if (Platform.Backend != &SdlBackend || SdlDisplayMissing().empty()) return "";
    return SdlDisplayMissing() + "; --headless runs without one";
}

// The script is parsed before anything is changed, so on failure the back-end and script in use
// stay as they were. error may be null. Unlike PlatformStart, this leaves the options and hooks
// alone and does not check the script's file names beforehand.
bool StartHeadless(const std::string& script, std::string* error) {
    KeyScript parsed;
    std::string message;
    if (!ParseKeyScript(script, parsed, message)) {
        if (error != nullptr) *error = message;
        return false;
    }
    if (!Raster.Started) StartGraph(); // a process that never ran PlatformStart
    Platform.Backend = &HeadlessBackend;
    StartHeadlessScript(std::move(parsed));
    StartKeyboard();
    return true;
}

void SetScriptEndHook(void (*hook)()) {
    Platform.ScriptEndHook = hook;
}

void SetKeyFeed(std::string (*feed)()) {
    Platform.KeyFeed = feed;
}

// Holds one hook: a later call replaces it, and null removes it.
void SetHaltHook(void (*hook)(int code)) {
    Platform.HaltHook = hook;
}

// A --snap screen that cannot be written, or a snap: screen of the script
// that could not, makes a run that would end with code 0 end with code 1, so
// that a script's caller sees the failure.
[[noreturn]] void Halt(int code) {
    // The hook runs first, before the screen and figure are written and while the back-end is
    // still open. It gets the code as passed in, without the change to 1 that a failed write may
    // bring.
    if (Platform.HaltHook != nullptr) Platform.HaltHook(code);
    if (!Platform.Snap.empty()) {
        // A copy, because clear empties the member while the name is still needed for writing and
        // for the message.
        const std::string path = Platform.Snap;
        Platform.Snap.clear(); // once, even if writing fails
        std::string why;
        if (!WritePng(path, &why)) {
            std::fprintf(stderr, "verali: cannot write %s: %s\n", ShownText(path).c_str(),
                         why.c_str());
            // Only a 0 is replaced, so a run already ending with 2, say, keeps its own code.
            if (code == 0) code = 1;
        }
    }
    if (!Platform.Export.empty()) {
        const std::string path = Platform.Export;
        // Cleared before writing, so that a Halt reached from inside the figure writer does not
        // start the same export again.
        Platform.Export.clear();
        std::string why;
        if (!WriteFigure(path, why)) {
            std::fprintf(stderr, "verali: cannot write %s: %s\n", ShownText(path).c_str(),
                         why.c_str());
            if (code == 0) code = 1;
        }
    }
    if (Platform.SnapFailed && code == 0) code = 1;
    Platform.Backend->Close();
    std::fflush(stdout);
    // exit runs the destructors of static objects but not those of locals in the functions that
    // led here, so nothing may rely on a caller's cleanup.
    std::exit(code);
}

// Refers to the live settings and is not a copy; PlatformStart resets them and then fills them in
// from the options.
const ExportSettings& ExportOptions() {
    return Platform.Figure;
}

// May be called before or after PlatformStart, as StartPlatform carries both hooks over. Either
// may be null, and the two functions below then report that no figures can be written.
void SetExportHooks(bool (*write)(const std::string& path, std::string& why), void (*numbered)()) {
    Platform.ExportHook = write;
    Platform.NumberedExportHook = numbered;
}

// Without a hook it fails with a reason in why, so a caller such as Halt treats a program that has
// no figure writer like any other failed write.
bool WriteFigure(const std::string& path, std::string& why) {
    if (Platform.ExportHook == nullptr) {
        why = "this program writes no figures";
        return false;
    }
    return Platform.ExportHook(path, why);
}

// Has no result to return: a missing hook is only reported on standard error, and the exit code is
// not affected.
void WriteNumberedFigures() {
    if (Platform.NumberedExportHook != nullptr)
        Platform.NumberedExportHook();
    else
        std::fprintf(stderr, "verali: cannot write a figure: this program writes no figures\n");
}

namespace {
// Fills the Present and Close entries of the headless table. Callers such as ReadKey and Halt call
// through the table without testing for null, so an entry with no work to do still needs a
// function.
void Nothing() {}
} // namespace

// Entries are matched by position, so their order must follow the members of BackendTable, and
// both tables have to change together when one is added.
const BackendTable HeadlessBackend{HeadlessOpenDisplay, Nothing,       HeadlessPollKey,
                                   HeadlessReadKey,     HeadlessDelay, HeadlessNoteOutput,
                                   HeadlessTicks,       Nothing};
// DisplayMissing compares Platform.Backend with this table's address to tell whether the window is
// in use, so the table must stay a single object and not be copied.
const BackendTable SdlBackend{SdlOpenDisplay, SdlPresent,    SdlPollKey, SdlReadKey,
                              SdlDelay,       SdlNoteOutput, SdlTicks,   SdlClose};
