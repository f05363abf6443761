// Parser of the key script (key_script.h), called by PlatformStart for --keys
// and by StartHeadless for the tests.
#include "platform/key_script.h"

#include "platform/pc_keys.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace {

struct NamedKey {
    const char* name;
    int first;  // 0 for an extended key
    int second; // scan code of an extended key, -1 for a one-byte key
};

// Keys with a fixed name; letters, digits and F-keys follow in KeyNameBytes.
const NamedKey Named[] = {
    {"Esc", 27, -1},       {"Enter", 13, -1},      {"Backspace", 8, -1}, {"Space", 32, -1},
    {"Tab", 9, -1},        {"Up", 0, 72},          {"Down", 0, 80},      {"Left", 0, 75},
    {"Right", 0, 77},      {"Home", 0, 71},        {"End", 0, 79},       {"PgUp", 0, 73},
    {"PgDn", 0, 81},       {"Ins", 0, 82},         {"Del", 0, 83},       {"Ctrl-End", 0, 117},
    {"Alt-Minus", 0, 130}, {"Alt-Equals", 0, 131},
};

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

// A decimal number of at most 9 digits (ms of a wait, F-key number).
bool SmallNumber(const std::string& s, unsigned long& value) {
    if (s.empty() || s.size() > 9) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    return true;
}

bool Printable(unsigned char c) {
    return c >= 32 && c < 127;
}

ScriptToken KeyToken(std::vector<int> bytes, int line) {
    return ScriptToken{ScriptToken::Key, std::move(bytes), 0, {}, line};
}

} // namespace

std::vector<int> KeyNameBytes(const std::string& name) {
    for (const NamedKey& k : Named)
        if (SameText(name, k.name))
            return k.second < 0 ? std::vector<int>{k.first} : std::vector<int>{0, k.second};
    // F-key numbers as written on the keys: "F1", never "F01".
    const auto keyNumber = [](const std::string& digits, unsigned long& n) {
        return !digits.empty() && digits[0] != '0' && SmallNumber(digits, n);
    };
    unsigned long n = 0;
    if (StartsWith(name, "Ctrl-F") && keyNumber(name.substr(6), n) && n <= 4)
        return {0, static_cast<int>(93 + n)};
    if (StartsWith(name, "F") && keyNumber(name.substr(1), n) && n <= 10)
        return {0, static_cast<int>(58 + n)};
    if (name.size() == 6 && StartsWith(name, "Ctrl-") &&
        std::isalpha(static_cast<unsigned char>(name[5])))
        return {std::toupper(static_cast<unsigned char>(name[5])) - 'A' + 1};
    if (name.size() == 5 && StartsWith(name, "Alt-")) {
        const unsigned char c = static_cast<unsigned char>(name[4]);
        if (std::isalpha(c)) return {0, LetterScanCodes[std::toupper(c) - 'A']};
        if (c >= '1' && c <= '9') return {0, 120 + (c - '1')};
        if (c == '0') return {0, 129};
    }
    return {};
}

bool ParseKeyScript(const std::string& text, std::vector<ScriptToken>& tokens, std::string& error) {
    tokens.clear();
    int line = 1;
    std::size_t i = 0;
    const auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(line) + ": " + what;
        tokens.clear();
        return false;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#') { // comment to the end of the line
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        if (c == '"') {
            std::vector<ScriptToken> chars;
            std::size_t j = i + 1;
            for (;;) {
                if (j >= text.size() || text[j] == '\n') return fail("unterminated string");
                unsigned char ch = static_cast<unsigned char>(text[j]);
                if (ch == '"') break;
                if (ch == '\\') {
                    if (j + 1 >= text.size() || (text[j + 1] != '"' && text[j + 1] != '\\'))
                        return fail("bad escape in string (only \\\" and \\\\)");
                    ch = static_cast<unsigned char>(text[++j]);
                } else if (!Printable(ch)) {
                    return fail("unprintable character in string");
                }
                chars.push_back(KeyToken({ch}, line));
                ++j;
            }
            ++j; // the closing quote
            if (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])))
                return fail("text after closing quote");
            tokens.insert(tokens.end(), chars.begin(), chars.end());
            i = j;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        const std::string word = text.substr(i, j - i);
        i = j;
        unsigned long ms = 0;
        if (word.size() == 1 && Printable(static_cast<unsigned char>(word[0]))) {
            tokens.push_back(KeyToken({static_cast<unsigned char>(word[0])}, line));
        } else if (std::vector<int> bytes = KeyNameBytes(word); !bytes.empty()) {
            tokens.push_back(KeyToken(std::move(bytes), line));
        } else if (StartsWith(word, "wait:") && SmallNumber(word.substr(5), ms)) {
            tokens.push_back(ScriptToken{ScriptToken::Wait, {}, ms, {}, line});
        } else if (StartsWith(word, "snap:") && word.size() > 5) {
            tokens.push_back(ScriptToken{ScriptToken::Snap, {}, 0, word.substr(5), line});
        } else {
            return fail("unknown token '" + word + "'");
        }
    }
    error.clear();
    return true;
}
