// A curve that passes through the window is drawn across it, whatever its
// size, the view or the density: every pixel column and row the true curve
// crosses has a lit pixel within one pixel, and no lit pixel lies farther
// than 1.5 pixels from the curve (away from the window's edge, where the
// last step before the border is not drawn). Checked against the roots of
// the curve's equation along each column and row (true_curve.h).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "common/colour_roles.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "curves/geometry.h"
#include "curves/plotting.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "tests/plotting/blank_panel.h"
#include "tests/plotting/true_curve.h"
#include "tests/support/screen_reader.h"
#include "ui/panels.h"

namespace {

// The band along the panel's border left unchecked: the pen does not draw
// the last step before the border when it spans under 4 pixels.
constexpr int Edge = 6;

class AcrossWindowTest : public BlankGraphPanelTest {
  protected:
    // The working curve drawn on a blank panel, checked.
    static CurvePixelCheck DrawAndCheck() {
        ClearViewPort();
        DrawCurve(0);
        const FrameView f = CurrentFrame();
        const PixelRect& r = Panels.Panel[2].Outer;
        std::vector<std::uint8_t> v;
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x)
                v.push_back(f.pixels[y * f.width + x] == ColourRoles.CurveColour);
        return CheckAgainstCurve(v, TrueCurveOf(WorkingCurve), Edge);
    }
};

void Analyse(Real a, Real b, Real c, Real d, Real e, Real f) {
    const Real k[7] = {0, a, b, c, d, e, f};
    for (int i = 1; i <= 6; ++i) WorkingCurve.Coef[i] = k[i];
    AnalyseEquation(WorkingCurve);
}

std::string Describe(const CurvePixelCheck& r) {
    std::ostringstream s;
    s << r.Lit << " lit, " << r.Far << " far; " << r.Crossed << " crossed, " << r.Missed
      << " missed; " << r.First;
    return s.str();
}

void ExpectAcross(const CurvePixelCheck& r, const std::string& what) {
    EXPECT_GT(r.Crossed, 0) << what << ": " << Describe(r);
    EXPECT_GT(r.Lit, 0) << what << ": " << Describe(r);
    EXPECT_EQ(r.Far, 0) << what << ": " << Describe(r);
    EXPECT_EQ(r.Missed, 0) << what << ": " << Describe(r);
}

// The cases where the drawing used to skip the window, leaving it empty or
// with a part of the curve.
TEST_F(AcrossWindowTest, LargeFarAndZoomedCurvesCrossTheWindow) {
    const struct {
        const char* name;
        Real coef[6];
        WorldPoint centre;
        Real halfWidth;
    } cases[] = {
        {"x2/1e6 + y2 = 1", {1e-6L, 0, 1, 0, 0, -1}, {0, 0}, 5},
        {"x2/450^2 + y2 = 1", {1 / 202500.0L, 0, 1, 0, 0, -1}, {0, 0}, 5},
        {"y2 - x2/1e6 = 1", {-1e-6L, 0, 1, 0, 0, -1}, {0, 0}, 5},
        {"circle of radius 1000 through the origin", {1, 0, 1, -2000, 0, 0}, {0, 0}, 5},
        {"x2 - y2 = 1 zoomed 10 at its vertex", {1, 0, -1, 0, 0, -1}, {1, 0}, 0.5L},
        {"x2 - y2 = 1 zoomed 100 at its vertex", {1, 0, -1, 0, 0, -1}, {1, 0}, 0.05L},
        {"x2 - y2 = 1 seen 1 wide on its arm", {1, 0, -1, 0, 0, -1}, {3.76L, 3.63L}, 0.5L},
        {"y = x2 far out on its branch", {1, 0, 0, 0, -1, 0}, {1000, 1e6L}, 5},
        {"y = x2 farther out", {1, 0, 0, 0, -1, 0}, {-3e4L, 9e8L}, 50},
        {"x2 - y2 = 1 at the default view", {1, 0, -1, 0, 0, -1}, {0, 0}, 5},
        {"a turned ellipse", {2, 1, 3, -5, 1, -7}, {0, 0}, 5},
        {"a turned parabola", {1, -2, 1, -1, 0, -3}, {0, 0}, 5},
        {"two crossing lines", {1, 0, -4, -2, 4, 0}, {0, 0}, 5},
        {"2x + 3y = 6 times 1e-18", {0, 0, 0, 2e-18L, 3e-18L, -6e-18L}, {0, 0}, 5},
        {"y = 1 times 1e-20", {0, 0, 0, 0, 1e-20L, -1e-20L}, {0, 0}, 5},
    };
    for (const auto& c : cases) {
        for (const Real density : {1.0L, 0.5L, 7.0L, 1e5L}) {
            Analyse(c.coef[0], c.coef[1], c.coef[2], c.coef[3], c.coef[4], c.coef[5]);
            SetView(c.centre, c.halfWidth, density);
            std::ostringstream what;
            what << c.name << " at density " << static_cast<double>(density);
            ExpectAcross(DrawAndCheck(), what.str());
        }
    }
}

// Each kind, turned and off the origin, seen zoomed from 1e-6 to 1e6 at
// points along it, and beside it: drawn across the window every time.
TEST_F(AcrossWindowTest, EveryKindAcrossASweepOfViews) {
    const struct {
        const char* name;
        Real coef[6];
        Real along[4]; // world x of points of the curve to look at
    } kinds[] = {
        {"circle", {1, 0, 1, -2, 1, -3}, {1, 2.5L, -0.9L, 0}},
        {"ellipse", {2, 1, 3, -5, 1, -7}, {1, 2.5L, -0.9L, 0}},
        {"hyperbola", {1, 3, -1, -2, 1, -1}, {1.5L, 4, 30, -200}},
        {"parabola", {1, -2, 1, -1, 0, -3}, {1, 4, 30, -200}},
        {"line", {0, 0, 0, 2, 3, -6}, {1, 4, 30, -200}},
        {"crossing lines", {1, 0, -4, -2, 4, 0}, {1.5L, 4, 30, -200}},
        {"parallel lines", {1, 2, 1, 0, 0, -4}, {1, 4, 30, -200}},
    };
    int views = 0;
    for (const auto& k : kinds) {
        Analyse(k.coef[0], k.coef[1], k.coef[2], k.coef[3], k.coef[4], k.coef[5]);
        const CurveSlot curve = WorkingCurve;
        for (const Real x : k.along) {
            // A point of the curve at this x: a root of C y^2 + (B x + E) y + ... = 0.
            const Real* q = k.coef;
            const Real a = q[2], b = q[1] * x + q[4], c = (q[0] * x + q[3]) * x + q[5];
            const Real disc = b * b - 4 * a * c;
            if (disc < 0) continue;
            const Real y = a == 0 ? -c / b : (-b + std::sqrt(disc)) / (2 * a);
            for (Real half = 1e-6L; half <= 1.01e6L; half *= 100) {
                for (const WorldPoint centre :
                     {WorldPoint{x, y}, WorldPoint{x + half / 3, y - half / 4}}) {
                    WorkingCurve = curve;
                    SetView(centre, half, 1.0L);
                    std::ostringstream what;
                    what << k.name << " at (" << static_cast<double>(centre.x) << ", "
                         << static_cast<double>(centre.y) << ") half width "
                         << static_cast<double>(half);
                    const CurvePixelCheck r = DrawAndCheck();
                    // Zoomed far out the curve may be a dot, or leave no crossing.
                    if (r.Crossed == 0) continue;
                    ++views;
                    EXPECT_EQ(r.Far, 0) << what.str() << ": " << Describe(r);
                    EXPECT_EQ(r.Missed, 0) << what.str() << ": " << Describe(r);
                }
            }
        }
    }
    EXPECT_GT(views, 150);
}

} // namespace
