// The headless back-end's key script: whitespace-separated tokens, each a key
// name (Esc, Up, F1, Ctrl-A, Alt-X, ...), a single printable character, a
// double-quoted string ("4.75", with \" and \\), wait:MS, snap:FILE.png, or a
// # comment to the end of the line. PlatformStart and StartHeadless parse it
// before the program starts; the headless back-end serves the tokens.
#pragma once

#include <string>
#include <vector>

struct ScriptToken {
    enum Kind { Key, Wait, Snap };
    Kind kind;
    std::vector<int> bytes; // Key: the bytes ReadKey returns (0, scan for extended keys)
    unsigned long ms;       // Wait
    std::string path;       // Snap
    int line;               // 1-based, for messages
};

// The bytes of a named key ("PgUp" -> 0 73, "Ctrl-C" -> 3); names are matched
// without regard to case. Empty when the name is unknown.
std::vector<int> KeyNameBytes(const std::string& name);

// Parses a whole script. On failure returns false and sets error to
// "line N: ..." (an unknown token is "line N: unknown token 'X'").
bool ParseKeyScript(const std::string& text, std::vector<ScriptToken>& tokens, std::string& error);
