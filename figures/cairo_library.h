// cairo and fontconfig loaded at the first figure, not at start: the program
// maps them only when it writes one, so that every other run (a key script
// making a screenshot, the window) starts without their dozen and a half
// libraries. EncodeFigure calls LoadCairo first and reports its failure as
// the figure's; the functions are then called through Cairo.
#pragma once

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <string>

// The cairo functions the figures call, by their names less "cairo_".
#define VERALI_CAIRO_FUNCTIONS(X)                                                                  \
    X(arc)                                                                                         \
    X(clip)                                                                                        \
    X(create)                                                                                      \
    X(curve_to)                                                                                    \
    X(debug_reset_static_data)                                                                     \
    X(destroy)                                                                                     \
    X(fill)                                                                                        \
    X(image_surface_create)                                                                        \
    X(image_surface_get_data)                                                                      \
    X(image_surface_get_height)                                                                    \
    X(image_surface_get_stride)                                                                    \
    X(image_surface_get_width)                                                                     \
    X(line_to)                                                                                     \
    X(matrix_init_scale)                                                                           \
    X(move_to)                                                                                     \
    X(new_path)                                                                                    \
    X(new_sub_path)                                                                                \
    X(pdf_surface_create_for_stream)                                                               \
    X(pdf_surface_set_metadata)                                                                    \
    X(rectangle)                                                                                   \
    X(restore)                                                                                     \
    X(save)                                                                                        \
    X(scale)                                                                                       \
    X(select_font_face)                                                                            \
    X(set_font_matrix)                                                                             \
    X(set_font_size)                                                                               \
    X(set_line_cap)                                                                                \
    X(set_line_join)                                                                               \
    X(set_line_width)                                                                              \
    X(set_source_rgb)                                                                              \
    X(set_tolerance)                                                                               \
    X(show_text)                                                                                   \
    X(status)                                                                                      \
    X(status_to_string)                                                                            \
    X(stroke)                                                                                      \
    X(surface_destroy)                                                                             \
    X(surface_finish)                                                                              \
    X(surface_flush)                                                                               \
    X(surface_status)                                                                              \
    X(svg_surface_create_for_stream)                                                               \
    X(text_extents)                                                                                \
    X(translate)

struct CairoLibraryState {
    void* Handle;     // libcairo, once loaded
    void* Fontconfig; // libfontconfig, for FcFini at the end
#define VERALI_CAIRO_POINTER(name) decltype(&::cairo_##name) name;
    VERALI_CAIRO_FUNCTIONS(VERALI_CAIRO_POINTER)
#undef VERALI_CAIRO_POINTER
    void (*FcFini)(); // fontconfig's void FcFini(void), declared here so that
                      // only cairo's headers are needed to build
};

extern CairoLibraryState Cairo;

inline constexpr const char* CairoLibraryName = "libcairo.so.2";
inline constexpr const char* FontconfigLibraryName = "libfontconfig.so.1";

// Loads both libraries once; false with why when either or a function is
// missing (the figure is then not written).
bool LoadCairo(std::string& why);
