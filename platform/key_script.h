// The headless back-end's key script: whitespace-separated tokens, each a key
// name (Esc, Up, F1, Ctrl-A, Alt-X, ...), a single printable character, a
// double-quoted string ("4.75", with \" and \\), wait:MS, snap:FILE.png,
// export:FILE.svg|.pdf|.png (the graph window as a figure), Shift-F12 (the
// next numbered figures, as in the window), click:X,Y (a press of the
// pointer's left button at pixel X, Y of the screen, platform/pointer.h), or
// a # comment to the end of the line. PlatformStart and StartHeadless parse
// it before the program starts; the headless back-end serves the tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One token as the back-end serves it.
struct ScriptToken {
    enum Kind { Key, Wait, Snap, Export, NumberedExport, Click };
    Kind kind;
    std::vector<int> bytes; // Key: the bytes ReadKey returns (0, scan for extended keys)
    unsigned long ms;       // Wait
    std::string path;       // Snap and Export
    int line;               // every kind but Key and Click: 1-based, for messages
    int x, y;               // Click: the screen pixel
};

// A parsed script, packed so that a queued key costs one or two bytes: a
// key's bytes as they are (an extended key is 0 then its scan code), a wait
// or snap as 0, a mark and its operands.
struct KeyScript {
    std::vector<std::uint8_t> Code;
    std::vector<std::string> SnapPaths;
};

// The token at pos, which then moves past it; false at the end.
bool NextToken(const KeyScript& script, std::size_t& pos, ScriptToken& token);

// The bytes of a named key ("PgUp" -> 0 73, "Ctrl-C" -> 3): the names and
// codes of the PC key table (common/pc_keys.h), matched without regard to
// case. Empty when the name is unknown.
std::vector<int> KeyNameBytes(const std::string& name);

// The longest script read; a longer one is an error.
constexpr std::size_t MaxScriptBytes = 16u << 20;

// Parses a whole script. On failure returns false and sets error to
// "line N: ..." (an unknown token is "line N: unknown token 'X'").
bool ParseKeyScript(const std::string& text, KeyScript& script, std::string& error);
// Reads and parses a script from fd as it arrives (--keys). On failure
// returns false and sets error: "line N: ..." for a bad script, "cannot read
// it: REASON" when reading fails.
bool ReadKeyScript(int fd, KeyScript& script, std::string& error);

// Text from a script or the command line made safe for a one-line message:
// bytes outside printable ASCII as \xNN, and more than 64 characters cut
// to their start and "...".
std::string ShownText(const std::string& text);
