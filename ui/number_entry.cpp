// Number entry and number display: the construction menus, the window
// commands and the printing and colour menus read their values here and show
// them with ShowReal and ShowInteger.
#include "ui/number_entry.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/colour_roles.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "platform/graph.h"
#include "ui/number_expression.h"
#include "ui/panels.h"

NumberEntryState NumberEntry{};

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// x printed by "%*.*Lf" with width w and d decimals: once into a buffer that
// holds every field a panel shows, again at its length only when it is longer
// (a huge value in fixed form). Every panel value passes here, so the second
// formatting matters: it was a fifth of a 50-curve run.
std::string PrintFixed(Real x, int width, int decimals) {
    char small[128];
    const int n = std::snprintf(small, sizeof small, "%*.*Lf", width, decimals, x);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, small + n);
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(s.data(), s.size(), "%*.*Lf", width, decimals, x);
    s.resize(static_cast<std::size_t>(n));
    return s;
}

// Whether x, written with d decimals, shows only zeros (a rounding leftover
// such as -1E-15, or -0 itself).
bool RoundsToZero(Real x, int d) {
    if (std::fabs(x) >= 1) return false; // most values: no printing needed
    return PrintFixed(std::fabs(x), 0, d).find_first_of("123456789") == std::string::npos;
}

// x to the nearest d decimals, right-aligned in w; never cut. A value that
// shows as zero is written without its sign.
std::string Fixed(Real x, int w, int d) {
    const int decimals = std::max(d, 0);
    if (std::isfinite(x) && std::signbit(x) && RoundsToZero(x, decimals)) x = 0;
    return PrintFixed(x, std::max(w, 0), decimals);
}

// The exponent form of width w: a blank or "-", one digit, ".", decimals to
// make w characters (at least one), "E", the sign and four exponent digits.
std::string Exp(Real x, int w) {
    const int decimals = std::max(1, w - 9);
    // One digit, the point, the decimals and an exponent of at most five
    // digits fit; a wide field must not overrun a fixed buffer.
    std::vector<char> buf(static_cast<std::size_t>(decimals) + 16);
    std::snprintf(buf.data(), buf.size(), "%.*Le", decimals, std::fabs(x));
    const std::string m(buf.data());
    const std::size_t e = m.find('e');
    const int exponent = std::atoi(m.c_str() + e + 1);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", std::abs(exponent));
    std::string t =
        (x < 0 ? "-" : " ") + m.substr(0, e) + "E" + (exponent < 0 ? "-" : "+") + digits;
    if (static_cast<int>(t.size()) < w) t.insert(0, static_cast<std::size_t>(w) - t.size(), ' ');
    return t;
}

// The exponent's digits of an Exp text without leading zeros ("0" for 0).
std::string ShortExponent(const std::string& t) {
    const std::size_t at = t.size() - 4;
    std::size_t first = at;
    while (first + 1 < t.size() && t[first] == '0') ++first;
    return t.substr(first);
}

// Whole number of 32 bits from a text of digits with an optional "-";
// false when it does not fit.
bool ToLong(const std::string& text, std::int32_t& v) {
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') return false;
    if (n < INT32_MIN || n > INT32_MAX) return false;
    v = static_cast<std::int32_t>(n);
    return true;
}

} // namespace

void NumberEntryStartUp() {
    NumberEntry.NumberText.clear();
}

namespace {

// The check of ReadNumberText without its messages: leading minus signs fold
// into one, spaces go; true when only digits and at most one point remain.
bool CheckNumeral(std::string& text, int& pointCount) {
    pointCount = 0;
    bool negative = false;
    while (!text.empty() && text[0] == '-') {
        text.erase(0, 1);
        negative = !negative;
    }
    std::erase(text, ' ');
    if (text.empty()) return false;
    for (char c : text) {
        if (c == '.')
            ++pointCount;
        else if (!IsDigit(c))
            return false;
    }
    if (negative) text.insert(0, 1, '-');
    return pointCount <= 1;
}

// Edits a number's text; false with a message pending when the entry was
// empty. typed keeps the text as typed, numeral what CheckNumeral made of it.
bool EditNumber(std::string& typed, std::string& numeral, int& pointCount, bool& plain) {
    typed.clear();
    EditLine(typed, false);
    if (MessagePending()) return false;
    numeral = typed;
    plain = CheckNumeral(numeral, pointCount);
    return true;
}

} // namespace

void ReadNumberText(std::string& text, int& pointCount) {
    pointCount = 0;
    EditLine(text, false);
    if (MessagePending()) return;
    if (!CheckNumeral(text, pointCount)) PostMessage(MsgNotUnderstood);
}

bool ConvertNumeral(const std::string& text, Real& x) {
    x = 0;
    if (std::none_of(text.begin(), text.end(), IsDigit)) return true; // a lone point reads as 0
    errno = 0;
    char* end = nullptr;
    const Real v = std::strtold(text.c_str(), &end);
    // A numeral too large for a Real cannot be converted; one too small
    // reads as the nearest Real (0 or a denormal).
    if (end == text.c_str() || *end != '\0' || (errno == ERANGE && std::isinf(v))) return false;
    x = v;
    return true;
}

void ReadReal(Real& x) {
    // x is often a field of the program's state (a window's width), which
    // keeps its value while the text is edited and changes once at the end.
    std::string numeral;
    int points = 0;
    bool plain = false;
    if (!EditNumber(NumberEntry.NumberText, numeral, points, plain)) {
        x = 0;
        return;
    }
    // A plain numeral reads exactly as it always has; anything else is
    // arithmetic, or not understood.
    Real value = 0;
    const bool read = plain ? ConvertNumeral(numeral, value)
                            : EvaluateNumberExpression(NumberEntry.NumberText, value);
    if (!read) PostMessage(MsgNotUnderstood);
    x = read ? value : 0;
}

void ReadLongInRange(std::int32_t lo, std::int32_t hi, std::int32_t& v) {
    std::string numeral;
    int points = 0;
    bool plain = false;
    if (!EditNumber(NumberEntry.NumberText, numeral, points, plain)) return;
    std::int32_t n = 0;
    // Arithmetic gives a whole number only when its value is one exactly.
    Real x = 0;
    const bool read = plain
                          ? points == 0 && ToLong(numeral, n)
                          : EvaluateNumberExpression(NumberEntry.NumberText, x) &&
                                x == std::nearbyint(x) && x >= -2147483648.0L && x <= 2147483647.0L;
    if (!read) {
        PostMessage(MsgNotUnderstood);
        return;
    }
    if (!plain) n = static_cast<std::int32_t>(x);
    if (n < lo || n > hi) {
        PostMessage(MsgOutOfBounds);
        return;
    }
    v = n;
}

void ReadInteger(std::int16_t lo, std::int16_t hi, std::int16_t& v) {
    std::int32_t wide = v;
    ReadLongInRange(lo, hi, wide);
    if (!MessagePending()) v = static_cast<std::int16_t>(wide & 0xFFFF);
}

std::string FormatReal(Real x, int w, int d) {
    std::string s = Fixed(x, w, d);
    while (static_cast<int>(s.size()) > w && d > 0) s = Fixed(x, w, --d);
    const bool tooLong = static_cast<int>(s.size()) > w;
    if (!std::isfinite(x) || (!tooLong && !LineEditor.FloatFormat)) return s;

    // Zeros up to the first significant digit, which the exponent form saves.
    std::size_t k = s.find_first_of("123456789");
    if (k == std::string::npos || static_cast<int>(k) >= w) k = static_cast<std::size_t>(w) - 1;
    const int zeros =
        static_cast<int>(std::count(s.begin(), s.begin() + std::min(k + 1, s.size()), '0'));

    const int ww = w + (x >= 0 ? 1 : 0);
    std::string es = ShortExponent(Exp(x, ww));
    std::string t;
    // More decimals may round the mantissa differently (9.99996 against
    // 1.000E+...), so the exponent is taken from the final text, and the
    // width chosen again when its digit count changed.
    for (int tries = 0; tries < 3; ++tries) {
        t = Exp(x, ww + 4 - static_cast<int>(es.size()));
        const std::string finalEs = ShortExponent(t);
        const bool same = finalEs.size() == es.size();
        es = finalEs;
        if (same) break;
    }
    t.replace(t.size() - 4, 4, es);
    if (x >= 0 && !t.empty() && t[0] == ' ') t.erase(0, 1);
    if (tooLong || static_cast<int>(es.size()) + 2 < zeros) return t;
    return s;
}

bool ShowsAsZero(Real x, int w, int d) {
    const std::string s = FormatReal(x, w, d);
    return s.substr(0, s.find('E')).find_first_of("123456789") == std::string::npos &&
           std::isfinite(x);
}

void ShowReal(int c1, int c2, int row, int w, int d, Real x) {
    ClearField(c1, row, c2, row);
    SetColor(ColourRoles.TextColour);
    OutText(FormatReal(x, w, d));
}

void ShowInteger(int c1, int c2, int row, std::int32_t value) {
    ClearField(c1, row, c2, row);
    const std::string digits = std::to_string(value);
    SetColor(ColourRoles.TextColour);
    OutText(digits.substr(0, static_cast<std::size_t>(std::max(c2 + 1 - c1, 0))));
}
