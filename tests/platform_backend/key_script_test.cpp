// The key script: key names to the bytes ReadKey returns, every token kind,
// and the errors reported with their line numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_script.h"

namespace {

using Bytes = std::vector<int>;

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

TEST(KeyNames, AltLettersFollowTheKeyboardRows) {
    const struct {
        const char* row;
        int firstScan;
    } rows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
    int letters = 0;
    for (const auto& r : rows) {
        for (int i = 0; r.row[i] != 0; ++i, ++letters)
            EXPECT_EQ(KeyNameBytes(std::string("Alt-") + r.row[i]), (Bytes{0, r.firstScan + i}))
                << r.row[i];
    }
    EXPECT_EQ(letters, 26);
}

TEST(KeyNames, UnknownNamesGiveNothing) {
    for (const char* name : {"", "F0", "F11", "F1x", "F01", "Ctrl-F5", "Ctrl-F0", "Ctrl-F01",
                             "Ctrl-", "Ctrl-1", "Alt-", "Alt-!", "Alt-AB", "Escape", "PageUp", "a"})
        EXPECT_TRUE(KeyNameBytes(name).empty()) << name;
}

// The script flattened for comparison: key bytes, "w" + ms, "s:" + path.
std::vector<std::string> Describe(const std::vector<ScriptToken>& tokens) {
    std::vector<std::string> out;
    for (const ScriptToken& t : tokens) {
        std::string d = std::to_string(t.line) + ":";
        if (t.kind == ScriptToken::Wait) d += "w" + std::to_string(t.ms);
        if (t.kind == ScriptToken::Snap) d += "s:" + t.path;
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
    std::vector<ScriptToken> tokens;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(script, tokens, error)) << error;
    EXPECT_EQ(Describe(tokens), (std::vector<std::string>{"2:78",
                                                          "2:110",
                                                          "2:53",
                                                          "2:63",
                                                          "2:45",
                                                          "2:43",
                                                          "2:13",
                                                          "2:0 60",
                                                          "3:52",
                                                          "3:46",
                                                          "3:55",
                                                          "3:53",
                                                          "3:97",
                                                          "3:32",
                                                          "3:34",
                                                          "3:98",
                                                          "3:92",
                                                          "3:w250",
                                                          "3:s:out/screen.png",
                                                          "5:0 45",
                                                          "5:w0"}));
}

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
        {"\xC3\xA9", "line 1: unknown token '\xC3\xA9'"},
        {"a\n\"open", "line 2: unterminated string"},
        {"\"two\nlines\"", "line 1: unterminated string"},
        {"\"a\\n\"", "line 1: bad escape in string (only \\\" and \\\\)"},
        {"\"ab\"c", "line 1: text after closing quote"},
        {"\"tab\there\"", "line 1: unprintable character in string"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptToken> tokens;
        std::string error;
        EXPECT_FALSE(ParseKeyScript(c.script, tokens, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
        EXPECT_TRUE(tokens.empty()) << c.script;
    }
}

} // namespace
