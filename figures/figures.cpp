// The figure writer (figures.h): one drawing of the current graph window on
// a cairo context in figure units (screen pixels of the window's panel), on
// an SVG, PDF or image surface. ExportFigureFile and ExportNumberedFigures
// (figure_export.cpp) call EncodeFigure.
#include "figures/figures.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/colour_roles.h"
#include "figures/conic_paths.h"
#include "graphwin/window_contents.h"
#include "graphwin/world_window.h"
#include "platform/platform.h"
#include "ui/panels.h"

FigureState Figures{};

void FiguresStartUp() {
    Figures = FigureState{};
}

namespace {

using Bytes = std::vector<unsigned char>;

// The current window in figure units: pixel i of the panel covers [i, i + 1].
struct View {
    int W, H; // panel extents: W + 1 by H + 1 pixels
    FigureMap Map;
    FigureBox Box; // the world window: the centres of the edge pixels
    const GraphWindowRec* Rec;
    WindowBoundsRec Bounds;
    bool Axes;
    const std::vector<ShownItem>* Items;
};

View CurrentView() {
    const int w = Panels.CurrentWindow;
    View v{};
    v.W = std::max<int>(1, Panels.Panel[w].Width);
    v.H = std::max<int>(1, Panels.Panel[w].Height);
    v.Rec = &Graph.GraphWindow[w];
    const GraphWindowRec& r = *v.Rec;
    v.Bounds = WindowBoundsRec{r.ViewCentre.x - r.HalfWidth, r.ViewCentre.x + r.HalfWidth,
                               r.ViewCentre.y - r.HalfHeight, r.ViewCentre.y + r.HalfHeight};
    v.Map = FigureMap{v.Bounds.XMin, v.Bounds.YMax, 0.5L * v.W / r.HalfWidth,
                      0.5L * v.H / r.HalfHeight};
    v.Box = FigureBox{0.5, 0.5, v.W + 0.5, v.H + 0.5};
    v.Axes = Panels.Panel[w].AxesDrawn;
    v.Items = &WindowContents.Items[w];
    return v;
}

struct Rgb {
    double r, g, b;
};

// The screen's colour of index c; on paper a dark version of it, so that
// light colours stay readable on white and curves keep their hue.
Rgb ColourOf(int c, FigureStyle style) {
    const std::uint32_t v = ColourRGB(c);
    Rgb rgb{(v >> 16 & 0xFF) / 255.0, (v >> 8 & 0xFF) / 255.0, (v & 0xFF) / 255.0};
    if (style == FigureStyle::Screen) return rgb;
    const double lum = 0.2126 * rgb.r + 0.7152 * rgb.g + 0.0722 * rgb.b;
    const double k = lum > 0.35 ? 0.35 / lum : 1;
    return Rgb{rgb.r * k, rgb.g * k, rgb.b * k};
}

// A text as drawn, in figure units: the SVG repeats it as a text element.
struct PlacedText {
    std::string Utf8;
    double X, Baseline, Width, Size; // left end, baseline, advance, em size
    bool Mono;                       // the cell font, else the tick numbers' font
};

struct Drawing {
    cairo_t* cr;
    const FigureOptions& o;
    const View& v;
    double PtToFigure; // figure units per point on the page
    double Tolerance;  // figure units
    FigureCounts counts;
    std::vector<PlacedText> texts;

    bool Paper() const { return o.Style == FigureStyle::Paper; }
    void Colour(int c) {
        const Rgb rgb = ColourOf(c, o.Style);
        cairo_set_source_rgb(cr, rgb.r, rgb.g, rgb.b);
    }
    void Black() { cairo_set_source_rgb(cr, 0, 0, 0); }
    // One screen pixel on screen; at least the thinnest line on paper.
    void Width(double paperPt) {
        cairo_set_line_width(cr, Paper() ? std::max(paperPt, PaperThinLinePt) * PtToFigure : 1.0);
    }
    void Segment(FigurePoint a, FigurePoint b) {
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        ++counts.Segments;
    }
    // A single pixel, or a mark of the stated size on paper.
    void Dot(FigurePoint p, double paperMm) {
        if (Paper()) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, p.x, p.y, paperMm / 2 * 72 / 25.4 * PtToFigure, 0, 2 * M_PI);
        } else {
            cairo_rectangle(cr, std::nearbyint(p.x - 0.5), std::nearbyint(p.y - 0.5), 1, 1);
        }
    }
    FigurePoint At(Real x, Real y) const { return ToFigure(v.Map, x, y); }
};

// Code page 437 as UTF-8 for the few characters the program writes beyond
// ASCII; others show as '?'.
std::string Utf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        const char* s = nullptr;
        switch (c) {
        case 24: s = "\u2191"; break;
        case 25: s = "\u2193"; break;
        case 26: s = "\u2192"; break;
        case 27: s = "\u2190"; break;
        case 227: s = "\u03c0"; break;
        case 248: s = "\u00b0"; break;
        case 251: s = "\u221a"; break;
        case 253: s = "\u00b2"; break;
        default: break;
        }
        if (s != nullptr)
            out += s;
        else
            out += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    }
    return out;
}

// The screen's 8 x 8 cells: each character 8 x size pixels wide, the capitals
// about 7 x size high with the baseline at the cell's seventh row.
void SelectCellFont(Drawing& d, int size) {
    cairo_select_font_face(d.cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(d.cr, 1);
    cairo_text_extents_t e;
    cairo_text_extents(d.cr, "M", &e);
    const double advance = e.x_advance > 0 ? e.x_advance : 0.6;
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, 8.0 * size / advance, 9.6 * size);
    cairo_set_font_matrix(d.cr, &m);
}

// A text as DrawTextAtPoint places it: its erased box, then the text in its
// colour with the same justification.
void DrawText(Drawing& d, const ShownItem& t) {
    const int size = t.Size == 2 ? 2 : 1;
    const int n = static_cast<int>(t.Text.size());
    const int tw = 8 * n * size, th = 8 * size;
    const FigurePoint p = d.At(t.Point.x, t.Point.y);
    const double sx = std::nearbyint(p.x - 0.5), sy = std::nearbyint(p.y - 0.5);
    const int h = t.Justify[0], vj = t.Justify[1];
    const double hw = tw / 2 + 1, hh = th / 2 + 1;
    const double x1 = sx - h * hw, y1 = sy - (2 - vj) * hh - 1;
    if (d.Paper())
        cairo_set_source_rgb(d.cr, 1, 1, 1);
    else
        d.Colour(0);
    cairo_rectangle(d.cr, x1, y1, 2 * hw + 1, 2 * hh + 1);
    cairo_fill(d.cr);
    if (n == 0) return;
    const double left = sx - h * (tw / 2);
    const double top = sy - (2 - vj) * (th / 2);
    SelectCellFont(d, size);
    if (d.Paper())
        d.Black();
    else
        d.Colour(t.Colour);
    cairo_move_to(d.cr, left, top + 7 * size);
    const std::string utf8 = Utf8(t.Text);
    cairo_show_text(d.cr, utf8.c_str());
    cairo_new_path(d.cr);
    d.texts.push_back(
        PlacedText{utf8, left, top + 7 * size, static_cast<double>(tw), 9.6 * size, true});
    ++d.counts.Texts;
}

// The tick index range of one axis, as the axes drawing computes it; false
// when a bound's index does not fit 32 bits.
bool TickRange(Real low, Real high, Real unit, long long& first, long long& last) {
    const Real a = low / unit, b = high / unit;
    if (!(std::fabs(a) <= 2147483647.0L) || !(std::fabs(b) <= 2147483647.0L)) return false;
    first = static_cast<long long>(a);
    last = static_cast<long long>(b);
    return true;
}

void NumberAt(Drawing& d, FigurePoint p, Real value, bool below) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6Lg", value);
    cairo_select_font_face(d.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(d.cr, 7 * d.PtToFigure);
    cairo_text_extents_t e;
    cairo_text_extents(d.cr, text, &e);
    const double gap = 2.5 * d.PtToFigure;
    const double x = below ? p.x - e.x_advance / 2 : p.x - gap - e.x_advance;
    const double y = below ? p.y + gap + e.height : p.y + e.height / 2;
    cairo_move_to(d.cr, x, y);
    cairo_show_text(d.cr, text);
    cairo_new_path(d.cr);
    d.texts.push_back(PlacedText{text, x, y, e.x_advance, 7 * d.PtToFigure, false});
}

// Axes, ticks, dots and (paper) tick numbers, as the window drew them last.
void DrawAxesOf(Drawing& d) {
    const GraphWindowRec& w = *d.v.Rec;
    const WindowBoundsRec& b = d.v.Bounds;
    if (d.Paper())
        d.Black();
    else
        d.Colour(ColourRoles.TitleColour);
    d.Width(PaperThinLinePt);
    Real e = 0.001L * w.HalfWidth;
    d.Segment(d.At(b.XMin + e, 0), d.At(b.XMax - e, 0));
    e = 0.001L * w.HalfHeight;
    d.Segment(d.At(0, b.YMin + e), d.At(0, b.YMax - e));
    long long x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    const bool ticks = TickRange(b.XMin, b.XMax, w.TickUnits[0], x0, x1) &&
                       TickRange(b.YMin, b.YMax, w.TickUnits[1], y0, y1);
    if (ticks && (w.Marks == Ticks || w.Marks == Both)) {
        Real len = 0.02L * w.HalfHeight;
        for (long long n = x0; n <= x1; ++n)
            if (n != 0) d.Segment(d.At(n * w.TickUnits[0], len), d.At(n * w.TickUnits[0], -len));
        len = 0.02L * w.HalfWidth;
        for (long long n = y0; n <= y1; ++n)
            if (n != 0) d.Segment(d.At(len, n * w.TickUnits[1]), d.At(-len, n * w.TickUnits[1]));
    }
    cairo_stroke(d.cr);
    if (ticks && (w.Marks == Dots || w.Marks == Both)) {
        for (long long n = x0; n <= x1; ++n)
            for (long long m = y0; m <= y1; ++m)
                if (n != 0 && m != 0) d.Dot(d.At(n * w.TickUnits[0], m * w.TickUnits[1]), 0.3);
        cairo_fill(d.cr);
    }
    if (ticks && d.Paper() && d.o.TickNumbers) {
        // Major ticks: every first, second or fifth tick (times ten), ten at most a side.
        const auto major = [](long long count) {
            long long step = 1;
            for (long long k = 1; count / step > 10; k *= 10)
                for (long long m : {1LL, 2LL, 5LL})
                    if (count / step > 10) step = m * k;
            return step;
        };
        const long long sx = major(x1 - x0), sy = major(y1 - y0);
        d.Black();
        for (long long n = x0; n <= x1; ++n)
            if (n != 0 && n % sx == 0)
                NumberAt(d, d.At(n * w.TickUnits[0], -0.02L * w.HalfHeight), n * w.TickUnits[0],
                         true);
        for (long long n = y0; n <= y1; ++n)
            if (n != 0 && n % sy == 0)
                NumberAt(d, d.At(-0.02L * w.HalfWidth, n * w.TickUnits[1]), n * w.TickUnits[1],
                         false);
    }
}

void StrokePath(Drawing& d, const ConicPath& path) {
    for (const std::vector<CubicPiece>& run : path.Runs) {
        cairo_move_to(d.cr, run.front().p0.x, run.front().p0.y);
        for (const CubicPiece& p : run)
            cairo_curve_to(d.cr, p.p1.x, p.p1.y, p.p2.x, p.p2.y, p.p3.x, p.p3.y);
        d.counts.Pieces += static_cast<int>(run.size());
        d.counts.MostPiecesPerRun =
            std::max(d.counts.MostPiecesPerRun, static_cast<int>(run.size()));
    }
    for (const CubicPiece& s : path.Segments) d.Segment(s.p0, s.p3);
    cairo_stroke(d.cr);
    for (const FigurePoint& p : path.Points) d.Dot(p, PaperMarkMm);
    cairo_fill(d.cr);
}

void DrawItems(Drawing& d) {
    for (const ShownItem& item : *d.v.Items) {
        switch (item.Kind) {
        case ShownKind::Curve: {
            d.Colour(item.Colour);
            d.Width(0.8);
            const ConicPath path = BuildConicPath(item.Curve, d.v.Map, d.v.Box, d.Tolerance);
            if (item.Curve.Kind == KindHyperbola) {
                // Per branch: the runs of one branch come before the other's.
                for (const auto& run : path.Runs)
                    d.counts.MostPiecesPerBranch =
                        std::max(d.counts.MostPiecesPerBranch, static_cast<int>(run.size()));
            }
            StrokePath(d, path);
            ++d.counts.Curves;
            break;
        }
        case ShownKind::Point:
            d.Colour(item.Colour);
            d.Dot(d.At(item.Point.x, item.Point.y), PaperMarkMm);
            cairo_fill(d.cr);
            break;
        case ShownKind::Line: {
            d.Colour(item.Colour);
            d.Width(PaperThinLinePt);
            CubicPiece s;
            if (BuildLinePath(item.Curve.Line1, item.Curve.Angle, d.v.Map, d.v.Box, s))
                d.Segment(s.p0, s.p3);
            cairo_stroke(d.cr);
            break;
        }
        case ShownKind::Text: DrawText(d, item); break;
        }
    }
}

// The whole figure on cr, whose user space is figure units; its texts as
// drawn go to texts.
FigureCounts Draw(cairo_t* cr, const FigureOptions& o, const View& v, double ptToFigure,
                  double tolerance, std::vector<PlacedText>& texts) {
    Drawing d{cr, o, v, ptToFigure, tolerance, FigureCounts{}, {}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (d.Paper())
        cairo_set_source_rgb(cr, 1, 1, 1);
    else
        d.Colour(0);
    cairo_rectangle(cr, 0, 0, v.W + 1, v.H + 1);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, v.W + 1, v.H + 1);
    cairo_clip(cr);
    if (v.Axes) DrawAxesOf(d);
    DrawItems(d);
    cairo_restore(cr);
    // The frame round the window.
    if (d.Paper())
        d.Black();
    else
        d.Colour(ColourRoles.HighlightColour);
    d.Width(PaperThinLinePt);
    cairo_rectangle(cr, 0.5, 0.5, v.W, v.H);
    cairo_stroke(cr);
    texts = std::move(d.texts);
    return d.counts;
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

void AppendPng(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
void NoFlush(png_structp) {}

// The image surface's pixels as an RGB PNG stating dpi in its pHYs chunk.
bool EncodePng(cairo_surface_t* s, int dpi, Bytes& out) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<std::size_t>(w) * 3);
    bool ok = png != nullptr && info != nullptr && data != nullptr;
    if (ok && setjmp(png_jmpbuf(png)) != 0) ok = false;
    if (ok) {
        png_set_write_fn(png, &out, AppendPng, NoFlush);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        const auto perMetre = static_cast<png_uint_32>(std::lround(dpi / 0.0254));
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) {
            const auto* px =
                reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            for (int x = 0; x < w; ++x) {
                row[3 * x] = static_cast<png_byte>(px[x] >> 16);
                row[3 * x + 1] = static_cast<png_byte>(px[x] >> 8);
                row[3 * x + 2] = static_cast<png_byte>(px[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    return ok;
}

bool Finish(cairo_t* cr, cairo_surface_t* s, std::string& why) {
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    const cairo_status_t finished = cairo_surface_status(s);
    cairo_surface_destroy(s);
    const cairo_status_t status = drawn != CAIRO_STATUS_SUCCESS ? drawn : finished;
    if (status == CAIRO_STATUS_SUCCESS) return true;
    why = std::string("cairo: ") + cairo_status_to_string(status);
    return false;
}

constexpr double PtPerMm = 72 / 25.4;

// cairo's SVG draws text as glyph outlines; each text is repeated as a
// transparent text element over its outlines (scale: SVG units, points, a
// figure unit), so that the figure's words can be searched, selected and
// read aloud.
void AddSvgText(Bytes& svg, const std::vector<PlacedText>& texts, double scale) {
    if (texts.empty()) return;
    std::string layer = "<g fill-opacity=\"0\">\n";
    char buf[256];
    for (const PlacedText& t : texts) {
        std::snprintf(buf, sizeof buf,
                      "<text x=\"%.3f\" y=\"%.3f\" font-family=\"%s\" font-size=\"%.3f\" "
                      "textLength=\"%.3f\" lengthAdjust=\"spacingAndGlyphs\" "
                      "xml:space=\"preserve\">",
                      t.X * scale, t.Baseline * scale, t.Mono ? "DejaVu Sans Mono" : "DejaVu Sans",
                      t.Size * scale, t.Width * scale);
        layer += buf;
        for (char c : t.Utf8) {
            switch (c) {
            case '<': layer += "&lt;"; break;
            case '>': layer += "&gt;"; break;
            case '&': layer += "&amp;"; break;
            default: layer += c;
            }
        }
        layer += "</text>\n";
    }
    layer += "</g>\n";
    const std::string end = "</svg>";
    const auto at = std::search(svg.rbegin(), svg.rend(), end.rbegin(), end.rend());
    if (at == svg.rend()) return;
    svg.insert(at.base() - static_cast<std::ptrdiff_t>(end.size()), layer.begin(), layer.end());
}

} // namespace

FigureOptions FigureOptionsFor(FigureFormat f) {
    const ExportSettings& s = ExportOptions();
    FigureOptions o{};
    o.Style = s.Style == 1             ? FigureStyle::Screen
              : s.Style == 2           ? FigureStyle::Paper
              : f == FigureFormat::Pdf ? FigureStyle::Paper
                                       : FigureStyle::Screen;
    o.WidthMm = s.WidthMm > 0 ? s.WidthMm : DefaultFigureWidthMm;
    o.Dpi = s.Dpi > 0 ? s.Dpi : DefaultFigureDpi;
    o.Letter = s.Letter;
    o.TickNumbers = s.TickNumbers;
    return o;
}

bool FigureFormatOf(const std::string& path, FigureFormat& f) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == "svg")
        f = FigureFormat::Svg;
    else if (ext == "pdf")
        f = FigureFormat::Pdf;
    else if (ext == "png")
        f = FigureFormat::Png;
    else
        return false;
    return true;
}

bool EncodeFigure(FigureFormat f, const FigureOptions& o, Bytes& out, std::string& why) {
    out.clear();
    // cairo's font caches and fontconfig's configuration live until the
    // process ends; they are handed back then, so that a leak check at exit
    // sees only the program's own memory.
    static const bool released = std::atexit([] {
                                     cairo_debug_reset_static_data();
                                     FcFini();
                                 }) == 0;
    (void)released;
    const View v = CurrentView();
    if (v.Items->empty()) {
        why = "the graph window shows no curve, mark or text";
        return false;
    }
    double widthMm = o.WidthMm;
    double pageW = 0, pageH = 0;
    if (f == FigureFormat::Pdf) {
        // One page; the figure fits inside margins of 15 mm.
        pageW = o.Letter ? 612 : 595.2756;
        pageH = o.Letter ? 792 : 841.8898;
        widthMm = std::min(widthMm, pageW / PtPerMm - 30);
        widthMm = std::min(widthMm, (pageH / PtPerMm - 30) * (v.W + 1) / (v.H + 1));
    }
    const double widthPt = widthMm * PtPerMm;
    const double heightPt = widthPt * (v.H + 1) / (v.W + 1);
    // The tolerance is 0.05 pixel at the export's resolution, and never more
    // than 0.05 of a screen pixel.
    const double exportPx = widthMm / 25.4 * o.Dpi;
    const double tolerance = FigureTolerancePx * std::min(1.0, (v.W + 1) / exportPx);
    const double ptToFigure = (v.W + 1) / widthPt;
    cairo_surface_t* s = nullptr;
    double scale = widthPt / (v.W + 1);
    double dx = 0, dy = 0;
    switch (f) {
    case FigureFormat::Svg:
        s = cairo_svg_surface_create_for_stream(Append, &out, widthPt, heightPt);
        break;
    case FigureFormat::Pdf:
        s = cairo_pdf_surface_create_for_stream(Append, &out, pageW, pageH);
        cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATOR, "verali");
        dx = (pageW - widthPt) / 2;
        dy = 20 * PtPerMm;
        break;
    case FigureFormat::Png: {
        const double px = std::round(exportPx);
        const double py = std::round(px * (v.H + 1) / (v.W + 1));
        if (!(px * py <= 64e6)) {
            why = "a figure of " + std::to_string(static_cast<long long>(px)) + " x " +
                  std::to_string(static_cast<long long>(py)) +
                  " pixels is too large (64 million at most)";
            return false;
        }
        s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(px),
                                       static_cast<int>(py));
        scale = px / (v.W + 1);
        break;
    }
    }
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, scale, scale);
    // Curves are flattened by nobody but the rasteriser; its own tolerance
    // in device units stays below the figure's.
    cairo_set_tolerance(cr, 0.05);
    std::vector<PlacedText> texts;
    Figures.Last = Draw(cr, o, v, ptToFigure, tolerance, texts);
    if (f == FigureFormat::Png) {
        const cairo_status_t status = cairo_status(cr);
        cairo_destroy(cr);
        const bool ok = status == CAIRO_STATUS_SUCCESS && EncodePng(s, o.Dpi, out);
        cairo_surface_destroy(s);
        if (!ok) why = "the PNG could not be encoded";
        if (!ok) out.clear();
        return ok;
    }
    const bool ok = Finish(cr, s, why);
    if (!ok) out.clear();
    if (ok && f == FigureFormat::Svg) AddSvgText(out, texts, scale);
    return ok;
}
