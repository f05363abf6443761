// The key script: key names to the bytes ReadKey returns, every token kind,
// and the errors reported with their line numbers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/key_script.h"

#include "tests/support/build_limits.h"

namespace {

using Bytes = std::vector<int>;

// A plain key gives one byte, an extended key a 0 and then its scan code. Ctrl with a letter gives
// the letter's place in the alphabet, so Ctrl-A is 1 and Ctrl-Z is 26. The digits run Alt-1 to
// Alt-9 as 120 to 128, with Alt-0 after them at 129. The last three rows show that upper and lower
// case are the same in a name.
TEST(KeyNames, GiveTheBytesOfThePcKeyboard) {
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"Esc", {27}},
        {"Enter", {13}},
        {"Backspace", {8}},
        {"Space", {32}},
        {"Tab", {9}},
        {"Home", {0, 71}},
        {"Up", {0, 72}},
        {"PgUp", {0, 73}},
        {"Left", {0, 75}},
        {"Right", {0, 77}},
        {"End", {0, 79}},
        {"Down", {0, 80}},
        {"PgDn", {0, 81}},
        {"Ins", {0, 82}},
        {"Del", {0, 83}},
        {"F1", {0, 59}},
        {"F10", {0, 68}},
        {"Ctrl-F1", {0, 94}},
        {"Ctrl-F4", {0, 97}},
        {"Ctrl-End", {0, 117}},
        {"Ctrl-A", {1}},
        {"Ctrl-Z", {26}},
        {"Alt-1", {0, 120}},
        {"Alt-9", {0, 128}},
        {"Alt-0", {0, 129}},
        {"Alt-Minus", {0, 130}},
        {"Alt-Equals", {0, 131}},
        {"esc", {27}},
        {"ctrl-c", {3}},
        {"ALT-x", {0, 45}},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyNameBytes(c.name), c.bytes) << c.name;
}

// Scan codes run on by one along a keyboard row, so the expected code is the row's first code plus
// the place in the row: Alt-E is 16 + 2 = 18. The order of letters in each string is therefore
// part of the expected data.
TEST(KeyNames, AltLettersFollowTheKeyboardRows) {
    const struct {
        const char* row;
        int firstScan;
    } rows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
    // Counts the letters checked, so that one dropped from a row string is noticed: 10 + 9 + 7 =
    // 26.
    int letters = 0;
    for (const auto& r : rows) {
        for (int i = 0; r.row[i] != 0; ++i, ++letters)
            EXPECT_EQ(KeyNameBytes(std::string("Alt-") + r.row[i]), (Bytes{0, r.firstScan + i}))
                << r.row[i];
    }
    EXPECT_EQ(letters, 26);
}

// Near misses must give an empty vector, not the bytes of the closest name: numbers out of range,
// leading zeros, text after a valid name, a prefix with nothing behind it. A lone "a" is no key
// name either; in a script, a bare character is a key without going through a name.
TEST(KeyNames, UnknownNamesGiveNothing) {
    for (const char* name : {"", "F0", "F11", "F1x", "F01", "Ctrl-F5", "Ctrl-F0", "Ctrl-F01",
                             "Ctrl-", "Ctrl-1", "Alt-", "Alt-!", "Alt-AB", "Escape", "PageUp", "a"})
        EXPECT_TRUE(KeyNameBytes(name).empty()) << name;
}

// The script flattened for comparison: key bytes, line:w + ms, line:s: + path.
std::vector<std::string> Describe(const KeyScript& script) {
    std::vector<std::string> out;
    // NextToken moves pos past the token it returns and gives false at the end of the script,
    // which ends the loop.
    std::size_t pos = 0;
    for (ScriptToken t; NextToken(script, pos, t);) {
        // Keys carry no line number here, so a test that compares this text checks the lines of
        // waits and snaps only.
        std::string d = t.kind == ScriptToken::Key ? "" : std::to_string(t.line) + ":";
        if (t.kind == ScriptToken::Wait) d += "w" + std::to_string(t.ms);
        if (t.kind == ScriptToken::Snap) d += "s:" + t.path;
        // Runs for every kind of token: t is reused from call to call, so key bytes left over in a
        // wait or a snap would show up in its text.
        for (std::size_t i = 0; i < t.bytes.size(); ++i)
            d += (i > 0 ? " " : "") + std::to_string(t.bytes[i]);
        out.push_back(d);
    }
    return out;
}

TEST(KeyScript, ParsesEveryTokenKind) {
    const std::string script = "# a comment \"not a string\n"
                               "N n 5 ? - + Enter\tF2 # trailing comment Esc\r\n"
                               "\"4.75\" \"a \\\"b\\\\\" wait:250 snap:out/screen.png\n"
                               "\n"
                               "Alt-X wait:0 \"\"";
    KeyScript parsed;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(script, parsed, error)) << error;
    EXPECT_EQ(Describe(parsed), (std::vector<std::string>{"78",
                                                          "110",
                                                          "53",
                                                          "63",
                                                          "45",
                                                          "43",
                                                          "13",
                                                          "0 60",
                                                          "52",
                                                          "46",
                                                          "55",
                                                          "53",
                                                          "97",
                                                          "32",
                                                          "34",
                                                          "98",
                                                          "92",
                                                          "3:w250",
                                                          "3:s:out/screen.png",
                                                          "0 45",
                                                          "5:w0"}));
}

// Parsing stops at the first bad token and names its line. A # starts a comment only at the start
// of a token, so a# is one unknown token. A string may not run over a line end, and the line
// reported is the one where it was opened. Bytes outside printable ASCII are written as \x and two
// hex digits.
TEST(KeyScript, ReportsTheLineOfABadToken) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"a\nb\nfoo c", "line 3: unknown token 'foo'"},
        {"Esc\n  Escape", "line 2: unknown token 'Escape'"},
        {"wait:", "line 1: unknown token 'wait:'"},
        {"wait:12x", "line 1: unknown token 'wait:12x'"},
        {"wait:-5", "line 1: unknown token 'wait:-5'"},
        {"snap:", "line 1: unknown token 'snap:'"},
        {"a#", "line 1: unknown token 'a#'"},
        {"\xC3\xA9", "line 1: unknown token '\\xc3\\xa9'"},
        {"a\n\x1b[2J\x07",
         "line 2: unknown token '\\x1b[2J\\x07'"}, // no escape reaches the terminal
        {"a\n\"open", "line 2: unterminated string"},
        {"\"two\nlines\"", "line 1: unterminated string"},
        {"\"a\\n\"", "line 1: bad escape in string (only \\\" and \\\\)"},
        {"\"ab\"c", "line 1: text after closing quote"},
        {"\"tab\there\"", "line 1: unprintable character in string"},
    };
    for (const auto& c : cases) {
        KeyScript parsed;
        std::string error;
        EXPECT_FALSE(ParseKeyScript(c.script, parsed, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
        // Good tokens ahead of the bad one must not remain: in the first case a and b parse, yet
        // the caller gets no keys.
        EXPECT_TRUE(parsed.Code.empty()) << c.script;
    }
}

// The NUL token matters because each such byte is written as the four characters \x00, so the
// limit has to hold for the message after escaping, not just for the token.
TEST(KeyScript, ALongTokenIsCutInTheMessage) {
    for (const std::string& token :
         {std::string(100000, 'x'), std::string(5000, '\0'), "snap:" + std::string(9000, 'p')}) {
        KeyScript parsed;
        std::string error;
        EXPECT_FALSE(ParseKeyScript("a\n\nEsc " + token + " b", parsed, error));
        EXPECT_EQ(error.rfind("line 3: unknown token '", 0), 0u) << error;
        EXPECT_LT(error.size(), 300u);
        // The dots stand inside the closing quote and show the reader that the token was cut.
        EXPECT_EQ(error.substr(error.size() - 4), "...'");
    }
}

// A queued key costs one byte, an extended key two, however long the script.
TEST(KeyScript, QueuedKeysArePackedSmall) {
    std::string script = "\"" + std::string(1 << 20, 'q') + "\" x y z ";
    for (int i = 0; i < 1000; ++i) script += "PgDn ";
    KeyScript parsed;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(script, parsed, error)) << error;
    // The string and the three letters take a byte each, the 1000 PgDn two each: 1048576 + 3 +
    // 2000 = 1050579.
    EXPECT_EQ(parsed.Code.size(), (1u << 20) + 3 + 2000);
    // A vector that grows by steps can hold far more than it uses, so the spare room is bounded
    // too.
    EXPECT_LE(parsed.Code.capacity(), parsed.Code.size() + 16);
    std::size_t pos = 0, keys = 0;
    for (ScriptToken t; NextToken(parsed, pos, t);) ++keys;
    // An extended key is one token although it takes two bytes, so PgDn adds 1000 here and not
    // 2000.
    EXPECT_EQ(keys, (1u << 20) + 3 + 1000);
}

// ReadKeyScript on a file descriptor: the result and its error.
struct ReadResult {
    bool ok;
    std::string error;
    KeyScript script;
};
// The descriptor remains the caller's to close.
ReadResult ReadFrom(int fd) {
    ReadResult r;
    r.ok = ReadKeyScript(fd, r.script, r.error);
    return r;
}

// A pipe has no size to ask for and cannot be rewound, so the script has to be read piece by piece
// until the end of input.
TEST(KeyScriptFile, IsReadAsAStream) {
    SKIP_UNDER_NODE("node's file system reads an empty pipe as EAGAIN instead of waiting");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string text = "Esc \"a b\" wait:5\nsnap:x.png Up";
    ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // The reader sees the end of input only once the write end is closed; left open, ReadFrom
    // would wait forever. Writing everything first works because the short text fits in the pipe's
    // buffer.
    close(ends[1]);
    const ReadResult r = ReadFrom(ends[0]);
    close(ends[0]);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Describe(r.script),
              (std::vector<std::string>{"27", "97", "32", "98", "1:w5", "2:s:x.png", "0 72"}));
}

TEST(KeyScriptFile, AScriptThatCannotBeReadIsAnError) {
    const int closed = open("/dev/null", O_RDONLY);
    close(closed);
    const int directory = open(".", O_RDONLY | O_DIRECTORY);
    // This file opens, but reading it at offset 0 fails, so the error comes from the read and not
    // from the open. On a system without it the open gives -1 and the loop passes over it.
    const int memory = open("/proc/self/mem", O_RDONLY);
    for (const int fd : {closed, directory, memory}) {
        if (fd < 0 && fd != closed) continue;
        const ReadResult r = ReadFrom(fd);
        EXPECT_FALSE(r.ok) << fd;
        // Only the fixed start is compared, as the reason after it differs with the descriptor.
        EXPECT_EQ(r.error.rfind("cannot read it: ", 0), 0u) << r.error;
        EXPECT_TRUE(r.script.Code.empty());
    }
    close(directory);
    if (memory >= 0) close(memory);
}

TEST(KeyScriptFile, EndlessOrHugeInputStopsWithAnError) {
    const int zero = open("/dev/zero", O_RDONLY);
    ASSERT_GE(zero, 0);
    const ReadResult endless = ReadFrom(zero);
    close(zero);
    EXPECT_FALSE(endless.ok);
    EXPECT_EQ(endless.error.rfind("line 1: unknown token '\\x00\\x00", 0), 0u) << endless.error;

    // The file has 2 + (MaxScriptBytes - 4) + 6 bytes, four more than the limit, and the limit
    // falls right after "Es". The length error must win over any complaint about that half word.
    const char* path = "key_script_huge.keys";
    // A word across the limit is not taken for an unknown token "Es".
    std::ofstream(path) << "a\n" << std::string(MaxScriptBytes - 4, ' ') << "Escape";
    const int huge = open(path, O_RDONLY);
    ASSERT_GE(huge, 0);
    const ReadResult r = ReadFrom(huge);
    close(huge);
    std::remove(path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "line 2: the script is longer than 16 MiB");
}

} // namespace
