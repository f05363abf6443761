// Reads a PNG screenshot back as 0xRRGGBB pixels, row-major, for the tests
// that compare what the back-ends wrote with the framebuffer. Header-only so
// that the platform's own tests can use it without the user interface.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

// Empty when the file cannot be read.
inline std::vector<std::uint32_t> ReadPngRgb(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint32_t> out(rgb.size() / 3);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) |
                 rgb[3 * i + 2];
    return out;
}
