// Parser of the key script (key_script.h), called by PlatformStart for --keys
// and by StartHeadless for the tests. The script is read as a stream of at
// most MaxScriptBytes, and each token is packed as soon as it is read.
#include "platform/key_script.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/pc_keys.h"

namespace {

// Compares ASCII letters without regard to case. The size test comes first so that b[i] stays in
// range, and the casts are needed because std::tolower is undefined for negative char values.
bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Only the prefix is matched without regard to case: SNAP:Out.bmp is accepted, and its path keeps
// the capitals as written.
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

// A decimal number of at most 9 digits (ms of a wait, F-key number).
bool SmallNumber(const std::string& s, unsigned long& value) {
    // Nine digits give at most 999999999, so the sum cannot overflow and the later casts to 32
    // bits lose nothing. An empty text is refused, which makes a bare "wait:" an unknown token.
    if (s.empty() || s.size() > 9) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    return true;
}

// "X,Y" of click:X,Y: two pixel coordinates of at most five digits.
bool PixelPair(const std::string& s, unsigned long& x, unsigned long& y) {
    // For "320,200" the comma is at 3 and three characters follow. A second comma lands in the
    // right-hand part, where SmallNumber refuses it as a non-digit.
    const std::size_t comma = s.find(',');
    return comma != std::string::npos && comma <= 5 && s.size() - comma - 1 <= 5 &&
           SmallNumber(s.substr(0, comma), x) && SmallNumber(s.substr(comma + 1), y);
}

bool Printable(unsigned char c) {
    return c >= 32 && c < 127;
}

// Marks after a 0 byte in KeyScript::Code; scan codes are all below them.
constexpr std::uint8_t WaitMark = 0xF0;     // then ms and line, 4 bytes each
constexpr std::uint8_t SnapMark = 0xF1;     // then the index of the path and the line
constexpr std::uint8_t ClickMark = 0xF2;    // then the pixel's x and y
constexpr std::uint8_t ExportMark = 0xF3;   // as SnapMark, for export:PATH
// The unused 0 gives this record the same ten bytes as the others, so NextToken can step over all
// of them alike.
constexpr std::uint8_t NumberedMark = 0xF4; // Shift-F12: then 0 and the line

// export:PATH with the longest path the system takes; longer words are cut.
constexpr std::size_t MaxWordBytes = 7 + 4096;

// Lowest byte first: 300 is stored as 2C 01 00 00. GetNumber must read in the same order.
void PutNumber(std::vector<std::uint8_t>& code, std::uint32_t n) {
    for (int shift = 0; shift < 32; shift += 8)
        code.push_back(static_cast<std::uint8_t>(n >> shift));
}

// Starts at the highest byte and shifts down to the lowest. The caller must make sure that four
// bytes exist from at onwards.
std::uint32_t GetNumber(const std::vector<std::uint8_t>& code, std::size_t at) {
    std::uint32_t n = 0;
    for (int i = 3; i >= 0; --i) n = n << 8 | code[at + static_cast<std::size_t>(i)];
    return n;
}

// The script's bytes, from a string or a descriptor, at most MaxScriptBytes.
class ScriptSource {
  public:
    // Reads the text in place, so the string must outlive the source. The descriptor of -1 makes
    // Refill report the end once the text is used up.
    explicit ScriptSource(const std::string& text)
        : fd_(-1), at_(text.data()), end_(text.data() + text.size()) {}
    // Both pointers start at the same place, so the first Peek fills the buffer. They point into
    // this very object, and a plain copy would still point into the original's buffer; pass the
    // source by reference.
    explicit ScriptSource(int fd) : fd_(fd), at_(buffer_), end_(buffer_) {}
    // The next byte, or -1 at the end, after a read error, or past the limit.
    int Peek() {
        if (at_ == end_ && !Refill()) return -1;
        // Without the cast a byte of 0xFF could come out as -1 and be taken for the end.
        return static_cast<unsigned char>(*at_);
    }
    int Get() {
        const int c = Peek();
        if (c >= 0) ++at_;
        return c;
    }
    int ReadError() const { return readError_; }
    bool TooLong() const { return tooLong_; }

  private:
    bool Refill() {
        // A read error or an exceeded limit is final: no later call reads again, and Parse can ask
        // for the cause after its loop.
        if (fd_ < 0 || readError_ != 0 || tooLong_) return false;
        ssize_t n;
        do n = read(fd_, buffer_, sizeof buffer_);
        while (n < 0 && errno == EINTR);
        if (n < 0) readError_ = errno;
        // Zero bytes is the normal end and leaves readError_ at 0, which is how Parse tells it
        // from a failure.
        if (n <= 0) return false;
        total_ += static_cast<std::size_t>(n);
        // Counts bytes as they are read, not as they are parsed. Exactly MaxScriptBytes still
        // passes; one more withholds the whole block just read.
        if (total_ > MaxScriptBytes) tooLong_ = true;
        at_ = buffer_;
        end_ = buffer_ + n;
        return !tooLong_;
    }
    int fd_;
    const char* at_;
    const char* end_;
    std::size_t total_ = 0;
    int readError_ = 0;
    bool tooLong_ = false;
    char buffer_[65536];
};

// The end value -1 is not a space, so loops that run up to a space must test for the end as well.
bool IsSpace(int c) {
    return c >= 0 && std::isspace(static_cast<unsigned char>(c));
}

void PutKey(KeyScript& script, const std::vector<int>& bytes) {
    for (int b : bytes) script.Code.push_back(static_cast<std::uint8_t>(b));
}

// Turns the script into packed records, or leaves script empty and error set. The main loop ends
// alike at the end of input, on a read error and past the limit; the tests after it tell these
// apart.
bool Parse(ScriptSource& in, KeyScript& script, std::string& error) {
    script = KeyScript{};
    int line = 1;
    // Captures line by reference, so the message names the line reached at the time of the call.
    const auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(line) + ": " + what;
        script = KeyScript{};
        return false;
    };
    for (;;) {
        const int c = in.Get();
        if (c < 0) break;
        if (c == '\n') {
            ++line;
            continue;
        }
        if (IsSpace(c)) continue;
        // Starts a comment only where a token could start: in a word such as a#b it is an ordinary
        // character, and the # key itself has to be written in quotes. The newline is left unread
        // so that the main loop counts it.
        if (c == '#') { // comment to the end of the line
            while (in.Peek() >= 0 && in.Peek() != '\n') in.Get();
            continue;
        }
        if (c == '"') {
            for (;;) {
                int ch = in.Get();
                if (ch < 0 || ch == '\n') {
                    // Input that broke off is not a missing quote. Leaving the loop here lets the
                    // next Get return -1 and the tests at the end report the real cause.
                    if (ch < 0 && (in.ReadError() != 0 || in.TooLong())) break;
                    return fail("unterminated string");
                }
                if (ch == '"') break;
                if (ch == '\\') {
                    ch = in.Get();
                    if (ch != '"' && ch != '\\')
                        return fail("bad escape in string (only \\\" and \\\\)");
                } else if (!Printable(static_cast<unsigned char>(ch))) {
                    return fail("unprintable character in string");
                }
                script.Code.push_back(static_cast<std::uint8_t>(ch));
            }
            if (in.Peek() >= 0 && !IsSpace(in.Peek())) return fail("text after closing quote");
            continue;
        }
        std::string word(1, static_cast<char>(c));
        while (in.Peek() >= 0 && !IsSpace(in.Peek()) && word.size() <= MaxWordBytes)
            word += static_cast<char>(in.Get());
        if (in.ReadError() != 0 || in.TooLong()) break; // a word cut short: report why
        unsigned long ms = 0, x = 0, y = 0;
        if (word.size() > MaxWordBytes) {
            // The reading loop stops one byte past MaxWordBytes, which is what makes an overlong
            // word recognisable here.
            return fail("unknown token '" + ShownText(word) + "'");
        } else if (word.size() == 1 && Printable(static_cast<unsigned char>(word[0]))) {
            script.Code.push_back(static_cast<std::uint8_t>(word[0]));
        } else if (std::vector<int> bytes = KeyNameBytes(word); !bytes.empty()) {
            PutKey(script, bytes);
        } else if (StartsWith(word, "wait:") && SmallNumber(word.substr(5), ms)) {
            script.Code.push_back(0);
            script.Code.push_back(WaitMark);
            PutNumber(script.Code, static_cast<std::uint32_t>(ms));
            PutNumber(script.Code, static_cast<std::uint32_t>(line));
        } else if (StartsWith(word, "click:") && PixelPair(word.substr(6), x, y)) {
            script.Code.push_back(0);
            script.Code.push_back(ClickMark);
            PutNumber(script.Code, static_cast<std::uint32_t>(x));
            PutNumber(script.Code, static_cast<std::uint32_t>(y));
        } else if (StartsWith(word, "snap:") && word.size() > 5) {
            script.Code.push_back(0);
            script.Code.push_back(SnapMark);
            // The size before the push_back is the index the path is about to get. Snap and export
            // share this one list.
            PutNumber(script.Code, static_cast<std::uint32_t>(script.SnapPaths.size()));
            PutNumber(script.Code, static_cast<std::uint32_t>(line));
            script.SnapPaths.push_back(word.substr(5));
        } else if (StartsWith(word, "export:") && word.size() > 7) {
            script.Code.push_back(0);
            script.Code.push_back(ExportMark);
            PutNumber(script.Code, static_cast<std::uint32_t>(script.SnapPaths.size()));
            PutNumber(script.Code, static_cast<std::uint32_t>(line));
            script.SnapPaths.push_back(word.substr(7));
        } else if (SameText(word, "Shift-F12")) {
            script.Code.push_back(0);
            script.Code.push_back(NumberedMark);
            PutNumber(script.Code, 0);
            PutNumber(script.Code, static_cast<std::uint32_t>(line));
        } else {
            return fail("unknown token '" + ShownText(word) + "'");
        }
    }
    if (in.TooLong())
        return fail("the script is longer than " + std::to_string(MaxScriptBytes >> 20) + " MiB");
    if (in.ReadError() != 0) {
        error = std::string("cannot read it: ") + std::strerror(in.ReadError());
        script = KeyScript{};
        return false;
    }
    script.Code.shrink_to_fit();
    error.clear();
    return true;
}

} // namespace

// The first match in table order wins, and the Named flags decide which of the three forms of a
// key can be written. An empty result means an unknown name, and Parse then goes on to the other
// token forms.
std::vector<int> KeyNameBytes(const std::string& name) {
    for (const PcKey& k : PcKeys) {
        const std::string key = k.Name;
        if ((k.Named & NamePlain) != 0 && SameText(name, key)) return CodeBytes(k.Plain);
        if ((k.Named & NameCtrl) != 0 && SameText(name, "Ctrl-" + key)) return CodeBytes(k.Ctrl);
        if ((k.Named & NameAlt) != 0 && SameText(name, "Alt-" + key)) return CodeBytes(k.Alt);
    }
    return {};
}

// Start with pos at 0 and hand it back unchanged: it must stand at the start of a record, or
// operand bytes would be read as keys. The records must be whole, as the reads behind a 0 byte
// rely on their length.
bool NextToken(const KeyScript& script, std::size_t& pos, ScriptToken& token) {
    const std::vector<std::uint8_t>& code = script.Code;
    if (pos >= code.size()) return false;
    // Resets every field, so a path or line from the previous token cannot linger.
    token = ScriptToken{ScriptToken::Key, {}, 0, {}, 0, 0, 0};
    if (code[pos] != 0) {
        token.bytes = {code[pos++]};
        return true;
    }
    const std::uint8_t second = code[pos + 1];
    if (second == WaitMark || second == SnapMark || second == ExportMark ||
        second == NumberedMark) {
        const std::uint32_t operand = GetNumber(code, pos + 2);
        token.line = static_cast<int>(GetNumber(code, pos + 6));
        if (second == WaitMark) {
            token.kind = ScriptToken::Wait;
            token.ms = operand;
        } else if (second == NumberedMark) {
            token.kind = ScriptToken::NumberedExport;
        } else {
            token.kind = second == SnapMark ? ScriptToken::Snap : ScriptToken::Export;
            token.path = script.SnapPaths[operand];
        }
        // The 0 byte, the mark and two numbers of four bytes.
        pos += 10;
        return true;
    }
    if (second == ClickMark) {
        token.kind = ScriptToken::Click;
        token.x = static_cast<int>(GetNumber(code, pos + 2));
        token.y = static_cast<int>(GetNumber(code, pos + 6));
        pos += 10;
        return true;
    }
    // Any other second byte belongs to an extended key, whose 0 and scan code are delivered
    // together as one token.
    token.bytes = {0, second};
    pos += 2;
    return true;
}

bool ParseKeyScript(const std::string& text, KeyScript& script, std::string& error) {
    ScriptSource in(text);
    return Parse(in, script, error);
}

bool ReadKeyScript(int fd, KeyScript& script, std::string& error) {
    ScriptSource in(fd);
    return Parse(in, script, error);
}

// Makes script text fit for a one-line message. The limit counts input bytes, and an unprintable
// one takes four characters (a tab shows as \x09), so the result can reach 64 * 4 + 3 = 259
// characters.
std::string ShownText(const std::string& text) {
    constexpr std::size_t MaxShown = 64;
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < MaxShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (Printable(c)) {
            shown += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            shown += hex;
        }
    }
    if (text.size() > MaxShown) shown += "...";
    return shown;
}
