// A recursive-descent reading of a number field's arithmetic (see the
// header). The editor keeps at most 255 characters, which nest far less than
// MaxDepth; the bound is for other callers (a fuzz target, a longer text),
// so that no text can exhaust the stack.
#include "ui/number_expression.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int MaxDepth = 1024;

struct Reader {
    std::string Text; // without its spaces
    std::size_t At = 0;
    int Depth = 0;
    bool Failed = false;

    char Peek() const { return At < Text.size() ? Text[At] : '\0'; }

    bool StartsWord(std::string_view word) const {
        if (Text.size() - At < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = Text[At + i];
            const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            if (lower != word[i]) return false;
        }
        return true;
    }

    // Every value kept must be finite; an overflow or a bad step fails the
    // whole text.
    Real Checked(Real v) {
        if (!std::isfinite(v)) Failed = true;
        return Failed ? 0 : v;
    }

    // A product written without "*" goes on with a parenthesis, pi or a
    // root (2pi, 3(1+2)); never with a bare number, so that a slip such as
    // "1..2" is refused rather than read as 1 times .2.
    bool ImpliedFactorStarts() const {
        const char c = Peek();
        return c == '(' || c == PiChar || c == RootChar || StartsWord("pi") || StartsWord("sqrt");
    }

    Real Number() {
        const std::size_t first = At;
        bool digits = false;
        while (Peek() >= '0' && Peek() <= '9') ++At, digits = true;
        if (Peek() == '.') {
            ++At;
            while (Peek() >= '0' && Peek() <= '9') ++At, digits = true;
        }
        if (!digits) {
            Failed = true; // a point alone
            return 0;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++At;
            if (Peek() == '+' || Peek() == '-') ++At;
            bool exponent = false;
            while (Peek() >= '0' && Peek() <= '9') ++At, exponent = true;
            if (!exponent) {
                Failed = true;
                return 0;
            }
        }
        // The same decimal conversion as a plain numeral's; a number too small
        // reads as the nearest Real, one too large fails.
        const std::string literal = Text.substr(first, At - first);
        errno = 0;
        char* end = nullptr;
        const Real v = std::strtold(literal.c_str(), &end);
        if (end != literal.c_str() + literal.size()) Failed = true;
        return Checked(v);
    }

    Real Primary() {
        const char c = Peek();
        if (c == '(') {
            ++At;
            const Real v = Sum();
            if (Peek() != ')') {
                Failed = true;
                return 0;
            }
            ++At;
            return v;
        }
        if (c == PiChar || StartsWord("pi")) {
            At += c == PiChar ? 1 : 2;
            return 3.14159265358979323846264338327950288L;
        }
        if (c == RootChar || StartsWord("sqrt")) {
            At += c == RootChar ? 1 : 4;
            const Real v = Signed();
            if (Failed || v < 0) {
                Failed = true;
                return 0;
            }
            return Checked(std::sqrt(v));
        }
        if ((c >= '0' && c <= '9') || c == '.') return Number();
        Failed = true;
        return 0;
    }

    // A primary and the squares written after it.
    Real Power() {
        Real v = Primary();
        while (!Failed && Peek() == SquareChar) {
            ++At;
            v = Checked(v * v);
        }
        return v;
    }

    // Signs bind looser than a square: -2 squared is -4.
    Real Signed() {
        if (++Depth > MaxDepth) {
            Failed = true;
            return 0;
        }
        Real v = 0;
        if (Peek() == '-' || Peek() == '+') {
            const bool minus = Peek() == '-';
            ++At;
            v = Signed();
            if (minus) v = -v;
        } else {
            v = Power();
        }
        --Depth;
        return Failed ? 0 : v;
    }

    Real Product() {
        Real v = Signed();
        while (!Failed) {
            const char c = Peek();
            if (c == '*' || c == '/') {
                ++At;
                const Real w = Signed();
                if (Failed) break;
                if (c == '/' && w == 0) {
                    Failed = true;
                    break;
                }
                v = Checked(c == '*' ? v * w : v / w);
            } else if (ImpliedFactorStarts()) {
                v = Checked(v * Power());
            } else {
                break;
            }
        }
        return Failed ? 0 : v;
    }

    Real Sum() {
        if (++Depth > MaxDepth) {
            Failed = true;
            return 0;
        }
        Real v = Product();
        while (!Failed && (Peek() == '+' || Peek() == '-')) {
            const bool minus = Peek() == '-';
            ++At;
            const Real w = Product();
            v = Checked(minus ? v - w : v + w);
        }
        --Depth;
        return Failed ? 0 : v;
    }
};

} // namespace

bool EvaluateNumberExpression(std::string_view text, Real& x) {
    x = 0;
    Reader r;
    for (char c : text)
        if (c != ' ') r.Text.push_back(c);
    if (r.Text.empty()) return false;
    const Real v = r.Sum();
    if (r.Failed || r.At != r.Text.size() || !std::isfinite(v)) return false;
    x = v;
    return true;
}
