// Fuzz target: a figure of a random curve in a random view. Six arbitrary
// 80-bit coefficients (as the analysis target reads them), then a view: a
// byte for the half width (10^-8 .. 10^8), two 16-bit offsets of the centre
// in thousandths of it, a byte for the stretch; the curve is analysed,
// drawn and exported as SVG, PDF and a small PNG. Every piece of the
// figure's paths must be finite, and for a curve in an ordinary view lie in
// the window and on the curve within the tolerance.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "curves/plotting.h"
#include "figures/conic_paths.h"
#include "figures/figures.h"
#include "fuzz/fuzz_support.h"
#include "graphwin/axes.h"
#include "graphwin/world_window.h"
#include "ui/panels.h"

namespace {

std::int16_t Int16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(p[0] | p[1] << 8);
}

// The paths of the current window's curve: ends inside the box, and (for a
// curve of ordinary size in an ordinary view) every point near the curve.
void CheckPaths(const CurveSlot& c) {
    const int w = Panels.CurrentWindow;
    const GraphWindowRec& r = Graph.GraphWindow[w];
    const int pw = Panels.Panel[w].Width, ph = Panels.Panel[w].Height;
    const FigureMap map{r.ViewCentre.x - r.HalfWidth, r.ViewCentre.y + r.HalfHeight,
                        0.5L * pw / r.HalfWidth, 0.5L * ph / r.HalfHeight};
    const FigureBox box{0.5, 0.5, pw + 0.5, ph + 0.5};
    const ConicPath path = BuildConicPath(c, map, box, 0.05);
    // The first-order distance holds where the curve's smallest radius of
    // curvature is a pixel or more and its axes are within 10^6 of each
    // other; coordinates beyond 10^6 of the view's size lose the digits a
    // 0.05-pixel check needs.
    const Real px = std::min(map.Sx, map.Sy), a = c.SemiA, b = c.SemiB;
    const Real bend = c.Kind == KindParabola    ? 1 / (2 * std::fabs(c.Line1.Cu))
                      : c.Kind == KindHyperbola ? b * b / a
                                                : std::min(b * b / a, a * a / b);
    const bool ordinary = c.Kind <= KindParabola && std::fabs(c.Centre.x) < 1e6L * r.HalfWidth &&
                          std::fabs(c.Centre.y) < 1e6L * r.HalfWidth && a < 1e6L * r.HalfWidth &&
                          b < 1e6L * r.HalfWidth && bend * px >= 1 &&
                          (c.Kind == KindParabola || (a < 1e6L * b && b < 1e6L * a)) &&
                          r.HalfWidth > 1e-4L && r.HalfWidth < 1e4L;
    for (const auto& run : path.Runs) {
        if (run.size() > 4096) FuzzCheck("a run of " + std::to_string(run.size()) + " pieces");
        for (const CubicPiece& p : run) {
            // In an ordinary view the ends lie in the window; beyond it the
            // parameter of an edge crossing is rounded (cairo's clip then
            // holds the figure to the window), but they stay finite.
            for (const FigurePoint& e : {p.p0, p.p1, p.p2, p.p3})
                if (!std::isfinite(e.x) || !std::isfinite(e.y)) FuzzCheck("a piece not finite");
            for (const FigurePoint& e : {p.p0, p.p3})
                if (ordinary && !(e.x >= box.x0 - 1e-3 && e.x <= box.x1 + 1e-3 &&
                                  e.y >= box.y0 - 1e-3 && e.y <= box.y1 + 1e-3))
                    FuzzCheck("a piece ends outside the window");
            if (!ordinary) continue;
            for (int i = 1; i < 16; ++i) {
                const double d = DistanceToConic(c, map, PointOnPiece(p, i / 16.0));
                if (d > 0.06) FuzzCheck("a piece " + std::to_string(d) + " pixels off");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = (FuzzStartProgram(), true);
    (void)started;
    if (size < 66) return 0;
    FuzzFreshList();
    for (int i = 1; i <= 6; ++i) {
        Real x = 0;
        std::memcpy(&x, data + 10 * (i - 1), 10);
        WorkingCurve.Coef[i] = x;
    }
    const std::uint8_t* v = data + 60;
    GraphWindowRec& w = Graph.GraphWindow[Panels.CurrentWindow];
    w.HalfWidth = std::pow(10.0L, (v[0] - 128) / 16.0L);
    w.ViewCentre = WorldPoint{w.HalfWidth * Int16(v + 1) / 1000, w.HalfWidth * Int16(v + 3) / 1000};
    w.Stretch = std::pow(2.0L, (v[5] - 128) / 64.0L);
    ClearAndRedrawAxes();
    AnalyseEquation(WorkingCurve);
    DrawCurve(0);
    CheckPaths(WorkingCurve);
    std::vector<unsigned char> bytes;
    std::string why;
    FigureOptions o{FigureStyle::Paper, 40, 72, false, true};
    for (FigureFormat f : {FigureFormat::Svg, FigureFormat::Pdf, FigureFormat::Png}) {
        o.Style = f == FigureFormat::Svg ? FigureStyle::Screen : FigureStyle::Paper;
        if (!EncodeFigure(f, o, bytes, why) && !bytes.empty())
            FuzzCheck("a failed figure has bytes");
    }
    return 0;
}
