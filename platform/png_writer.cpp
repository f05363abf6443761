// The PNG writer behind --snap, snap: and F12 (png_writer.h). The screen is
// encoded in memory first; then a regular file (or a symlink to one) gets a
// temporary file beside it, renamed over it only when every byte is written
// and closed, so that a full disk leaves the old file as it was. A device or
// a FIFO is written in place and never removed; a FIFO nobody reads from is
// an error at once instead of a hang.
#include "platform/png_writer.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/fd_output.h"
#include "platform/framebuffer.h"
#include "platform/platform.h"

namespace {

using Bytes = std::vector<unsigned char>;

void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

// True when every colour index on screen is below 16, so that the picture
// packs four bits a pixel. Eight pixels at a time: this runs on every
// screenshot.
bool SixteenColoursSuffice() {
    const std::uint8_t* p = Frame.Pixels.data();
    const std::size_t n = Frame.Pixels.size();
    std::uint64_t bits = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        bits |= word;
    }
    for (; i < n; ++i) bits |= p[i];
    return (bits & 0xF0F0F0F0F0F0F0F0ull) == 0;
}

// Packs a row of colour indices below 16 two to a byte, the left pixel in the
// high nibble. Eight pixels at a time: the 16-bit lanes of a word each hold a
// pair (left in the low byte), which becomes one byte, and the four bytes are
// gathered into the low half of the word.
void PackNibbles(const std::uint8_t* src, int width, png_byte* row) {
    static_assert(std::endian::native == std::endian::little,
                  "the lanes assume little-endian words");
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t w;
        std::memcpy(&w, src + x, 8);
        std::uint64_t pairs =
            ((w & 0x00FF00FF00FF00FFull) << 4) | ((w >> 8) & 0x00FF00FF00FF00FFull);
        pairs = (pairs | (pairs >> 8)) & 0x0000FFFF0000FFFFull;
        pairs = (pairs | (pairs >> 16)) & 0x00000000FFFFFFFFull;
        const std::uint32_t four = static_cast<std::uint32_t>(pairs);
        std::memcpy(row + x / 2, &four, 4);
    }
    for (; x + 1 < width; x += 2) row[x / 2] = static_cast<png_byte>(src[x] << 4 | src[x + 1]);
    if (width % 2 != 0) row[width / 2] = static_cast<png_byte>(src[width - 1] << 4);
}

// Writes the frame through png with the given depth and palette; false when
// libpng reports an error (by longjmp, which is why nothing here is changed
// after the setjmp but the rows it writes).
bool WriteIndexed(png_structp png, png_infop info, Bytes& out, int depth, png_color* palette,
                  int colours, png_byte* row) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    const int width = Frame.Width, height = Frame.Height;
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, colours);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_level(png, 1);
    // A smaller hash than zlib's default: run-length matching never looks
    // it up, and every 32 KiB of picture zlib slides it; 7 measured fastest
    // on both a blank menu and a full screen of curves and text.
    png_set_compression_mem_level(png, 7);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = Frame.Pixels.data() + static_cast<std::size_t>(y) * width;
        if (depth == 8) {
            png_write_row(png, src);
            continue;
        }
        PackNibbles(src, width, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

// The framebuffer as an indexed PNG with its palette: rows unfiltered (the
// screen is mostly runs of one colour, which run-length deflate packs well
// without a filter, at a fraction of the time).
bool EncodeScreenPng(std::vector<unsigned char>& out) {
    out.clear();
    const int width = Frame.Width, height = Frame.Height;
    if (width <= 0 || height <= 0 ||
        Frame.Pixels.size() != static_cast<std::size_t>(width) * height)
        return false;
    const int depth = SixteenColoursSuffice() ? 4 : 8;
    const int colours = depth == 4 ? 16 : 256;
    png_color palette[256];
    for (int i = 0; i < colours; ++i)
        palette[i] = png_color{static_cast<png_byte>(Frame.Rgb[i] >> 16),
                               static_cast<png_byte>(Frame.Rgb[i] >> 8),
                               static_cast<png_byte>(Frame.Rgb[i])};
    const std::size_t rowBytes = depth == 4 ? (static_cast<std::size_t>(width) + 1) / 2 : width;
    std::vector<png_byte> row(rowBytes);
    out.reserve(rowBytes * height / 4 + 1024);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool ok = png != nullptr && info != nullptr &&
                    WriteIndexed(png, info, out, depth, palette, colours, row.data());
    png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    if (!ok) out.clear();
    return ok;
}

namespace {

bool Fail(std::string* why, const std::string& reason) {
    if (why != nullptr) *why = reason;
    return false;
}

bool FailErrno(std::string* why) {
    return Fail(why, std::strerror(errno));
}

// Writes bytes to fd and closes it; false with the reason when either fails.
bool WriteAndClose(int fd, const Bytes& bytes, std::string* why) {
    const WriteOutcome outcome = WriteAll(fd, bytes.data(), bytes.size(), PngStallMs);
    const int error = errno;
    const bool closed = close(fd) == 0;
    if (outcome == WriteOutcome::TimedOut) return Fail(why, "nothing read it for 5 seconds");
    errno = error;
    if (outcome == WriteOutcome::Failed) return FailErrno(why);
    return closed || FailErrno(why);
}

// A device or FIFO: written in place, never created, truncated or removed.
bool WriteInPlace(const std::string& path, const Bytes& bytes, std::string* why) {
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO) return Fail(why, "a FIFO that nothing reads from");
    if (fd < 0) return FailErrno(why);
    return WriteAndClose(fd, bytes, why);
}

// A regular file, or none yet: a temporary file in the same directory, then
// rename. mode is the permission bits the file ends with.
bool WriteReplacing(const std::string& path, mode_t mode, const Bytes& bytes, std::string* why) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp = dir + "." + base + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return FailErrno(why);
    fchmod(fd, mode);
    if (!WriteAndClose(fd, bytes, why)) {
        unlink(temp.c_str());
        return false;
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        errno = error;
        return FailErrno(why);
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool WritePng(const std::string& path, std::string* why) {
    Bytes bytes;
    if (!EncodeScreenPng(bytes)) return Fail(why, "the screen could not be encoded");
    return WriteFileAtomically(path, bytes, why);
}

bool WriteFileAtomically(const std::string& path, const Bytes& bytes, std::string* why) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return FailErrno(why);
        // Nothing there, or a dangling symlink, which the new file replaces.
        return WriteReplacing(path, NewFileMode(), bytes, why);
    }
    if (S_ISDIR(st.st_mode)) return Fail(why, std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) return WriteInPlace(path, bytes, why);
    // A symlink to a regular file: the file it names is replaced, the link stays.
    char resolved[PATH_MAX];
    struct stat link;
    const bool isLink = lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    if (isLink && realpath(path.c_str(), resolved) == nullptr) return FailErrno(why);
    return WriteReplacing(isLink ? resolved : path, st.st_mode & 07777, bytes, why);
}

bool WriteNumberedPng(std::string& name, std::string& why) {
    Bytes bytes;
    if (!EncodeScreenPng(bytes)) return Fail(&why, "the screen could not be encoded");
    for (int n = 1; n <= 999; ++n) {
        char candidate[32];
        std::snprintf(candidate, sizeof candidate, "verali-%03d.png", n);
        // Exclusive: an existing name, or a symlink of that name, is skipped.
        const int fd = open(candidate, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return FailErrno(&why);
        name = candidate;
        if (WriteAndClose(fd, bytes, &why)) return true;
        unlink(candidate); // the file this call created, never another
        return false;
    }
    return Fail(&why, "verali-001.png to verali-999.png all exist");
}

bool WriteNumberedFiles(const std::vector<std::string>& extensions,
                        const std::vector<Bytes>& contents, std::string& stem, std::string& why) {
    stem.clear();
    for (int n = 1; n <= 999; ++n) {
        char candidate[32];
        std::snprintf(candidate, sizeof candidate, "verali-%03d", n);
        std::vector<std::string> made;
        bool taken = false;
        for (std::size_t i = 0; i < extensions.size() && i < contents.size(); ++i) {
            const std::string name = candidate + extensions[i];
            // Exclusive: an existing name, or a symlink of that name, moves on.
            const int fd =
                open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST) {
                taken = true;
            } else if (fd < 0) {
                FailErrno(&why);
            } else {
                made.push_back(name);
                if (WriteAndClose(fd, contents[i], &why)) continue;
            }
            for (const std::string& m : made) unlink(m.c_str()); // this call's files, never another
            if (taken) break;
            stem = candidate;
            return false;
        }
        if (!taken) {
            stem = candidate;
            return true;
        }
    }
    return Fail(&why, "verali-001 to verali-999 are all taken");
}
