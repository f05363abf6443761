// The key storm driver (key_storm.h): the key feed, the hot-key wait
// observer, the halt hook and the hang detector, all plain functions over
// one state since the platform's hooks are function pointers.
#include "tests/robustness/key_storm.h"

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "common/pc_keys.h"
#include "curves/curve_list.h"
#include "fuzz/curve_checks.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/key_script.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"
#include "tests/support/screen_reader.h"
#include "ui/block_stack.h"
#include "ui/keys.h"

namespace {

// Feed and the hooks throw these three types straight through the running program to the catch
// clauses in RunKeyStorm. StormStop ends the run with no failure, StormFailure ends it with its
// text, and ProgramEnded starts the program again when its code is 0.
struct StormStop {}; // the keys are used up
struct StormFailure {
    std::string What;
};
struct ProgramEnded {
    int Code;
};

// RunKeyStorm replaces the whole state at its start, so nothing carries over between storms. A
// restart of the program within one storm keeps it, apart from the script text.
struct StormState {
    std::mt19937_64 Rng;
    long KeysLeft = 0;
    bool InHotWait = false; // a hot-key wait asked since the last key
    KeySet HotKeys;
    // False until the first menu wait of a display pass, which sets HeapAtMenu for the later waits
    // to match.
    bool HeapKnown = false;
    std::int32_t HeapAtMenu = 0;
    // The running drawing count when the last key was given out; the count at the next feed less
    // this is the cost of that key.
    std::uint64_t DrawingAtKey = 0;
    StormFigures Figures;
};
StormState Storm;

// Raw key bytes -> a script token that types them.
const std::map<std::vector<int>, std::string>& TokenTable() {
    static const std::map<std::vector<int>, std::string> table = [] {
        std::map<std::vector<int>, std::string> t;
        std::vector<std::string> names; // every key name of the PC key table
        for (const PcKey& k : PcKeys) {
            if ((k.Named & NamePlain) != 0) names.push_back(k.Name);
            if ((k.Named & NameCtrl) != 0) names.push_back(std::string("Ctrl-") + k.Name);
            if ((k.Named & NameAlt) != 0) names.push_back(std::string("Alt-") + k.Name);
        }
        for (const std::string& n : names) t.emplace(KeyNameBytes(n), n);
        for (int c = 33; c < 127; ++c) {
            std::string token(1, static_cast<char>(c));
            if (c == '"' || c == '\\')
                token = std::string("\"\\") + static_cast<char>(c) + "\"";
            else if (c == '#')
                token = "\"#\"";
            t.emplace(std::vector<int>{c}, token);
        }
        return t;
    }();
    return table;
}

// The token of a KeyCode in a key set (extended keys are scan + 100, so 100
// and above are extended: a set holds letters in upper case); empty when no
// key gives it.
std::string TokenOf(KeyCode k) {
    // F1 is 159 in a key set and becomes the bytes 0, 59. Code 127 is kept as a single byte
    // although it is above 100.
    const std::vector<int> bytes =
        k >= 100 && k != 127 ? std::vector<int>{0, k - 100} : std::vector<int>{k};
    const auto it = TokenTable().find(bytes);
    return it == TokenTable().end() ? std::string() : it->second;
}

// The list must not be empty, since size() - 1 would wrap round to a huge index.
std::string Pick(const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(Storm.Rng)];
}

// One key, weighted as key_storm.h says.
std::string NextKey() {
    std::uniform_int_distribution<int> percent(0, 99);
    const int p = percent(Storm.Rng);
    if (Storm.InHotWait && !Storm.HotKeys.empty() && p < 50) {
        // Mostly the menu's own keys (letters, digits, cursor keys), which
        // follow the control keys in its set.
        KeySet from;
        for (char c : Storm.HotKeys)
            if (static_cast<KeyCode>(c) > KeySpace && !KeyIn(Keyboard.MenuControlKeys, c))
                from.push_back(c);
        if (from.empty() || p < 10) from = Storm.HotKeys;
        const KeyCode k = static_cast<KeyCode>(
            from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(Storm.Rng)]);
        std::string t = TokenOf(k);
        if (k >= 'A' && k <= 'Z' && percent(Storm.Rng) < 50) t = TokenTable().at({k + 32});
        if (!t.empty()) return t;
    }
    static const std::vector<std::string> number = {"0", "1", "2", "3", "4", "5", "6", "7",
                                                    "8", "9", "-", ".", "0", "1", "2", "5"};
    static const std::vector<std::string> cursor = {"Up",  "Down", "Left", "Right", "Home",
                                                    "End", "PgUp", "PgDn", "Ins",   "Del"};
    static const std::vector<std::string> fkeys = {"F1",      "F2",      "F3",      "F4", "Ctrl-F1",
                                                   "Ctrl-F2", "Ctrl-F3", "Ctrl-F4", "F5", "F10"};
    // Arithmetic for the number fields, whole and in pieces, sound and not.
    static const std::vector<std::string> arithmetic = {
        "\"1/3\"",  "\"2pi\"",   "\"sqrt(2)\"", "\"1e-9\"", "\"2.5E3\"", "\"1/0\"",
        "\"(1+2\"", "\"1e999\"", "\"-pi/2\"",   "/",        "*",         "+",
        "(",        ")",         "e",           "Ctrl-P",   "Ctrl-S",    "Ctrl-E"};
    const int q = percent(Storm.Rng);
    if (q < 30) return percent(Storm.Rng) < 20 ? Pick(arithmetic) : Pick(number);
    if (q < 42) return "Enter";
    if (q < 47) return "Esc";
    if (q < 52) return "Backspace";
    if (q < 60) {
        const char c = static_cast<char>('a' + percent(Storm.Rng) % 26);
        return std::string(1, percent(Storm.Rng) < 50 ? c : static_cast<char>(c - 32));
    }
    if (q < 70) return std::string("Ctrl-") + static_cast<char>('A' + percent(Storm.Rng) % 26);
    if (q < 76) return std::string("Alt-") + static_cast<char>('A' + percent(Storm.Rng) % 26);
    // Alt-0 is Ctrl-End, which ends the program: rarely.
    if (q < 78) return std::string("Alt-") + static_cast<char>('1' + percent(Storm.Rng) % 9);
    if (q < 86) return Pick(cursor);
    if (q < 91) return Pick(fkeys);
    // Now and then the end of the program, which the storm starts again.
    if (q == 92 && percent(Storm.Rng) < 10) return "Ctrl-End";
    if (q < 93) return "wait:" + std::to_string(50 + percent(Storm.Rng) * 20) + " " + Pick(number);
    // A click anywhere on the screen (and now and then beyond it): on a
    // hot word it is that key, in the graph window it moves a cursor.
    if (q < 96) {
        const int x = std::uniform_int_distribution<int>(-8, GetMaxX() + 8)(Storm.Rng);
        const int y = std::uniform_int_distribution<int>(-8, GetMaxY() + 8)(Storm.Rng);
        return "click:" + std::to_string(std::max(x, 0)) + "," + std::to_string(std::max(y, 0));
    }
    // Anything printable, "?" and Space included.
    return TokenTable().at({32 + percent(Storm.Rng) % 95});
}

[[noreturn]] void Fail(const std::string& what) {
    throw StormFailure{what};
}

void CheckCurveList() {
    if (const std::string fault = CurveListFault(); !fault.empty()) Fail(fault);
    if (const std::string fault = WindowFault(); !fault.empty()) Fail(fault);
}

void Hang() {
    Fail("hang: a key took more than " + std::to_string(MaxDrawingPerKey) + " drawing operations");
}

// The feed: checks after the key just handled, then gives the next one.
std::string Feed() {
    // The checks come before the test of KeysLeft, so the effects of the last key are checked too.
    // The first call checks the state before any key has been typed.
    CheckCurveList();
    if (Curves.CurveCount > Storm.Figures.MostCurves) Storm.Figures.MostCurves = Curves.CurveCount;
    const std::uint64_t used = DrawingOperations() - Storm.DrawingAtKey;
    if (used > Storm.Figures.MaxDrawing) Storm.Figures.MaxDrawing = used;
    if (Storm.KeysLeft <= 0) throw StormStop{};
    const std::string key = NextKey();
    KeyScript parsed;
    std::string error;
    if (!ParseKeyScript(key, parsed, error) || parsed.Code.empty())
        Fail("the storm made a key the script cannot type: '" + key + "' " + error);
    --Storm.KeysLeft;
    ++Storm.Figures.Keys;
    // Cleared for each key, so the hot-key weighting applies only if the program asks for a
    // hot-key wait again before the next one.
    Storm.InHotWait = false;
    Storm.Figures.Script += key;
    Storm.Figures.Script += Storm.Figures.Keys % 16 == 0 ? '\n' : ' ';
    Storm.DrawingAtKey = DrawingOperations();
    // The limit is an absolute count, so it must be moved on with every key. Hang throws, which
    // breaks out of a drawing loop that would not end by itself.
    SetDrawingLimit(Storm.DrawingAtKey + MaxDrawingPerKey, &Hang);
    return key;
}

void ObserveWait(const KeySet& keys) {
    Storm.InHotWait = true;
    Storm.HotKeys = keys;
    const KeySet& accepted = Keyboard.AcceptedKeys;
    // Other hot-key waits are noted for NextKey but skip the menu checks. The empty test is needed
    // because every set starts with an empty prefix.
    if (accepted.empty() || keys.compare(0, accepted.size(), accepted) != 0) return;
    ++Storm.Figures.MenuWaits;
    if (BlockStack.Depth != 0)
        Fail("block stack depth " + std::to_string(BlockStack.Depth) + " in a menu's key wait");
    const std::int32_t heap = MemAvail();
    // Any difference from the first wait fails, whether memory was lost or too much was freed.
    if (!Storm.HeapKnown) {
        Storm.HeapKnown = true;
        Storm.HeapAtMenu = heap;
    } else if (heap != Storm.HeapAtMenu) {
        Fail("heap at a menu's key wait " + std::to_string(heap) + " bytes free, " +
             std::to_string(Storm.HeapAtMenu) + " at the first");
    }
}

void ScriptEnded() {
    Fail("the key feed ran dry");
}

// Throwing here returns control to RunKeyStorm with the exit code, so the test process can go on.
void Halted(int code) {
    throw ProgramEnded{code};
}

} // namespace

// The driver number indexes the table and must be 0 to 10; driver 9 with mode 2 gives "vga:2".
std::string ModeName(int driver, int mode) {
    static const char* const names[] = {"",        "cga",  "mcga",   "ega", "ega64", "egamono",
                                        "ibm8514", "herc", "att400", "vga", "pc3270"};
    return std::string(names[driver]) + ":" + std::to_string(mode);
}

StormFigures RunKeyStorm(const StormRun& run) {
    Storm = StormState{};
    Storm.Rng.seed(run.Seed);
    Storm.KeysLeft = run.Keys;
    Storm.DrawingAtKey = DrawingOperations();
    StartHeadless("");
    SetKeyFeed(&Feed);
    SetScriptEndHook(&ScriptEnded);
    SetHaltHook(&Halted);
    // Each turn is one start of the program. The random generator and KeysLeft are not reset, so
    // run.Keys is the total over all starts.
    for (;;) {
        try {
            StartProgram(run.Driver, run.Mode);
            Keyboard.WaitObserver = &ObserveWait;
            // This loop is left only by an exception; when MainMenu returns, the display is
            // started again.
            for (;;) {
                Storm.HeapKnown = false; // a display pass starts its own heap
                StartDisplay();
                MainMenu();
            }
        } catch (const ProgramEnded& e) {
            if (e.Code != 0) {
                Storm.Figures.Failure = "the program ended with code " + std::to_string(e.Code);
                break;
            }
            ++Storm.Figures.Ends;
            Storm.Figures.Script.clear(); // a replay starts the program here
        } catch (const StormStop&) {
            break;
        } catch (const StormFailure& f) {
            Storm.Figures.Failure = f.What;
            break;
        }
    }
    // Every break above comes here, so that a later program in the same process does not run into
    // the storm's hooks or drawing limit.
    SetKeyFeed(nullptr);
    SetScriptEndHook(nullptr);
    SetHaltHook(nullptr);
    SetDrawingLimit(0, nullptr);
    Keyboard.WaitObserver = nullptr;
    return Storm.Figures;
}
