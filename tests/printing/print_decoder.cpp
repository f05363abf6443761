/*
 * Turns printer byte streams back into rows of dots, so that a print can be examined as a picture.
 * A Reader walks the bytes front to back; its Take moves on only after a match, which lets a
 * decoder try one command after another at the same place. Both decoders store dots through
 * SetDot, and on bytes they reject they return a text in Error beside what was decoded so far.
 */
#include "print_decoder.h"

#include <cctype>

namespace {

constexpr char Esc = 27;

struct Reader {
    const std::string& s;
    std::size_t at = 0;
    bool Take(const std::string& expected) {
        if (s.compare(at, expected.size(), expected) != 0) return false;
        at += expected.size();
        return true;
    }
    bool AtEnd() const { return at >= s.size(); }
    int Byte() { return at < s.size() ? static_cast<std::uint8_t>(s[at++]) : -1; }
    // Decimal digits, -1 when there are none.
    int Number() {
        int n = -1;
        while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])))
            n = (n < 0 ? 0 : n * 10) + (s[at++] - '0');
        return n;
    }
};

// Rows and columns grow only as far as dots reach, so lines may differ in length. Each plane owns
// one bit: a dot set in planes 0 and 2 holds 5.
void SetDot(DecodedPrint& d, int row, int column, int plane) {
    if (row >= static_cast<int>(d.Dots.size())) d.Dots.resize(static_cast<std::size_t>(row) + 1);
    auto& line = d.Dots[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(line.size())) line.resize(static_cast<std::size_t>(column) + 1);
    line[static_cast<std::size_t>(column)] |= static_cast<std::uint8_t>(1 << plane);
}

} // namespace

DecodedPrint DecodeDotMatrix(const std::string& bytes, const std::string& header, int bandHeight) {
    DecodedPrint d;
    Reader r{bytes};
    if (!r.Take(std::string{Esc, '3', 24})) {
        d.Error = "no line spacing at the start";
        return d;
    }
    const int groups = bandHeight / 8;
    int top = 0;
    while (r.Take(std::string(1, Esc) + header)) {
        const int lo = r.Byte(), hi = r.Byte();
        // Testing hi is enough: at the end of the data Byte keeps returning -1, so a missing low
        // byte means a missing high byte too.
        if (hi < 0) {
            d.Error = "band header cut short";
            return d;
        }
        const int n = lo + 256 * hi;
        if (d.Bands > 0 && n != d.Columns) d.Error = "bands of different widths";
        d.Columns = n;
        for (int x = 0; x < n; ++x)
            for (int g = 0; g < groups; ++g) {
                const int byte = r.Byte();
                if (byte < 0) {
                    d.Error = "band cut short";
                    return d;
                }
                // The top bit is the uppermost dot. In the second band of height 24, the last bit
                // of group 2 lands in row 24 + 16 + 7 = 47.
                for (int k = 0; k < 8; ++k)
                    if (byte & (0x80 >> k)) SetDot(d, top + 8 * g + k, x, 0);
            }
        if (!r.Take("\r\n")) {
            d.Error = "band without CR LF";
            return d;
        }
        ++d.Bands;
        top += bandHeight;
    }
    // The first bytes that do not open another band end the loop without an error and are kept
    // here for the caller to judge.
    d.Closing = bytes.substr(r.at);
    return d;
}

DecodedPrint DecodeRaster(const std::string& bytes) {
    DecodedPrint d;
    Reader r{bytes};
    int row = 0, plane = 0;
    bool started = false;
    for (;;) {
        const std::size_t start = r.at;
        if (r.AtEnd()) {
            d.Error = "no end of graphics";
            return d;
        }
        if (r.Take(std::string{Esc, '*', 't'})) {
            d.Resolution = r.Number();
            if (!r.Take("R")) d.Error = "bad resolution command";
        } else if (r.Take(std::string{Esc, '*', 'r'})) {
            const int n = r.Number();
            const int command = r.Byte();
            if (command == 'S') {
                d.Width = n;
            } else if (command == 'U') {
                d.Planes = n;
            } else if (command == 'A' && n == 0) {
                started = true;
            } else if (command == 'B' && n < 0) {
                // start still marks the beginning of this command, so Closing includes it.
                d.Closing = bytes.substr(start);
                if (!r.Take(std::string{Esc, 'E'}) || !r.AtEnd()) d.Error = "bad closing";
                return d;
            } else {
                d.Error = "unknown ESC *r command";
                return d;
            }
        } else if (r.Take(std::string{Esc, '*', 'b'})) {
            if (!started) d.Error = "raster data before the start of graphics";
            const int n = r.Number();
            const int command = r.Byte();
            if (n < 0 || (command != 'V' && command != 'W')) {
                d.Error = "bad ESC *b command";
                return d;
            }
            d.Columns = 8 * n;
            for (int i = 0; i < n; ++i) {
                const int byte = r.Byte();
                if (byte < 0) {
                    d.Error = "row cut short";
                    return d;
                }
                for (int k = 0; k < 8; ++k)
                    if (byte & (0x80 >> k)) SetDot(d, row, 8 * i + k, plane);
            }
            // V leaves the row open for its next plane and W completes it: V, V, W fill bits 1, 2
            // and 4 of one row.
            if (command == 'V') {
                ++plane;
            } else {
                // A blank row never reaches SetDot, so it is added here to keep its place in the
                // picture.
                if (d.Dots.size() <= static_cast<std::size_t>(row))
                    d.Dots.resize(static_cast<std::size_t>(row) + 1);
                ++row;
                plane = 0;
            }
        } else {
            d.Error = "unknown bytes at " + std::to_string(start);
            return d;
        }
        if (!d.Error.empty()) return d;
    }
}
