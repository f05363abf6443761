// The key storm: the whole program run in-process on a long random key
// sequence, a key at a time through the headless back-end's key feed, with
// the program's invariants checked after every key:
//   - 0 <= CurrentEntry <= CurveCount <= 50, CurrentEntry = 0 exactly when
//     the list is empty, every kept curve's kind 0..9 and the fields its kind
//     gives meaning to finite, the current graph window finite with a
//     positive size (after every key);
//   - the block stack empty and the heap back where it stood at the first
//     menu wait of the display pass (at every menu key wait: a hot-key wait
//     whose keys start with the menu's AcceptedKeys);
//   - at most MaxDrawingPerKey drawing operations for one key (the hang
//     detector, counted by the raster layer, not timed).
// Keys are weighted towards the hot keys of the wait the program is in, the
// keys of a number (digits, "-", ".", and now and then arithmetic: 1/3,
// sqrt(2), the editor's pi), Enter and Esc, with control and Alt keys,
// cursor keys, F-keys and pointer clicks anywhere on the screen mixed in. Ctrl-End (or a display
// that cannot start) ends the program through Halt: the storm checks the exit code and starts the
// program again in the same mode.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::uint64_t MaxDrawingPerKey = 50'000'000;

struct StormRun {
    int Driver;
    int Mode;
    std::uint64_t Seed;
    long Keys; // keys to feed
};

struct StormFigures {
    long Keys = 0;                // keys fed
    long Ends = 0;                // program ends (Ctrl-End) and restarts
    long MenuWaits = 0;           // menu key waits checked
    int MostCurves = 0;           // the longest curve list seen
    std::uint64_t MaxDrawing = 0; // most drawing operations one key took
    std::string Failure;          // empty when every check held
    std::string Script;           // the keys since the program last started
};

// Runs the storm in the current directory (the caller makes it a scratch
// directory: the storm saves and retrieves files there).
StormFigures RunKeyStorm(const StormRun& run);

// "vga:2" etc., as --adapter names the mode.
std::string ModeName(int driver, int mode);
