// Build tool: turns a screenshot of the program into its desktop icon. It
// cuts the square of side `side` whose top left corner is (x, y) out of the
// screenshot and shrinks it to size x size pixels. Thin curves and one-pixel
// marks must survive the shrinking, so an icon pixel takes the commonest
// colour other than the background (the square's commonest colour) among
// the screen pixels it covers and their neighbours, and the background only
// where it covers nothing else; lines come out about two pixels wide.
//
//   make_icon SCREEN.png X Y SIDE SIZE ICON.png
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

bool ReadRgb(const char* path, png_image& image, std::vector<png_byte>& rgb) {
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path) == 0) return false;
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

std::uint32_t Pixel(const std::vector<png_byte>& rgb, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: make_icon SCREEN.png X Y SIDE SIZE ICON.png\n");
        return 2;
    }
    png_image screen;
    std::vector<png_byte> rgb;
    if (!ReadRgb(argv[1], screen, rgb)) {
        std::fprintf(stderr, "make_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const int x0 = std::atoi(argv[2]), y0 = std::atoi(argv[3]);
    const int side = std::atoi(argv[4]), size = std::atoi(argv[5]);
    const int w = static_cast<int>(screen.width), h = static_cast<int>(screen.height);
    if (side < 1 || size < 1 || x0 < 0 || y0 < 0 || x0 + side > w || y0 + side > h) {
        std::fprintf(stderr, "make_icon: the square lies outside the %dx%d screen\n", w, h);
        return 2;
    }
    std::map<std::uint32_t, long> all;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) ++all[Pixel(rgb, w, x0 + x, y0 + y)];
    std::uint32_t background = 0;
    long most = 0;
    for (const auto& [c, n] : all)
        if (n > most) most = n, background = c;
    std::vector<png_byte> icon(static_cast<std::size_t>(size) * size * 3);
    for (int iy = 0; iy < size; ++iy) {
        for (int ix = 0; ix < size; ++ix) {
            std::map<std::uint32_t, int> count;
            const int ya = iy * side / size - 1, yb = (iy + 1) * side / size;
            const int xa = ix * side / size - 1, xb = (ix + 1) * side / size;
            for (int y = ya; y <= yb; ++y)
                for (int x = xa; x <= xb; ++x) {
                    if (x < 0 || y < 0 || x >= side || y >= side) continue;
                    const std::uint32_t p = Pixel(rgb, w, x0 + x, y0 + y);
                    if (p != background) ++count[p];
                }
            std::uint32_t colour = background;
            int best = 0;
            for (const auto& [c, n] : count)
                if (n > best) best = n, colour = c;
            png_byte* out = &icon[(static_cast<std::size_t>(iy) * size + ix) * 3];
            out[0] = static_cast<png_byte>(colour >> 16);
            out[1] = static_cast<png_byte>(colour >> 8);
            out[2] = static_cast<png_byte>(colour);
        }
    }
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = static_cast<png_uint_32>(size);
    out.height = static_cast<png_uint_32>(size);
    out.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&out, argv[6], 0, icon.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[6]);
        return 1;
    }
    return 0;
}
