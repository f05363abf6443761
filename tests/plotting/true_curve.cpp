// The true curve behind a drawing; see true_curve.h.
#include "tests/plotting/true_curve.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "graphwin/world_window.h"

namespace {

// The equation in the turned frame, U2 u^2 + V2 v^2 + U1 u + V1 v + K = 0,
// in the world: u = c x + s y, v = -s x + c y.
WorldConic FromFrame(Real angle, Real u2, Real v2, Real u1, Real v1, Real k) {
    const Real c = std::cos(angle), s = std::sin(angle);
    return WorldConic{u2 * c * c + v2 * s * s, 2 * c * s * (u2 - v2), u2 * s * s + v2 * c * c,
                      u1 * c - v1 * s,         u1 * s + v1 * c,       k};
}

// The real roots of a t^2 + b t + c = 0 (or of b t + c = 0).
int Roots(Real a, Real b, Real c, Real out[2]) {
    if (a == 0) {
        if (b == 0) return 0;
        out[0] = -c / b;
        return 1;
    }
    const Real disc = b * b - 4 * a * c;
    if (disc < 0) return 0;
    const Real q = -(b + std::copysign(std::sqrt(disc), b)) / 2;
    if (q == 0) {
        out[0] = 0;
        return 1;
    }
    out[0] = q / a;
    out[1] = c / q;
    return 2;
}

// A crossing needs a lit pixel within one pixel: the pixel's square (its
// centre, in the larger of the two distances, 1.5 away) within one pixel.
constexpr Real Reach = 1.5L;

} // namespace

std::vector<WorldConic> TrueCurveOf(const CurveSlot& c) {
    const Real h = c.Centre.x, k = c.Centre.y, a = c.SemiA, b = c.SemiB;
    std::vector<WorldConic> out;
    const auto line = [&](const LineRec& l) {
        if (l.Cu != 0 || l.Cv != 0) out.push_back(FromFrame(c.Angle, 0, 0, l.Cu, l.Cv, l.C0));
    };
    switch (c.Kind) {
    case KindCircle:
    case KindEllipse: {
        const Real p = 1 / (a * a), q = 1 / (b * b);
        out.push_back(FromFrame(c.Angle, p, q, -2 * h * p, -2 * k * q, h * h * p + k * k * q - 1));
        break;
    }
    case KindHyperbola: {
        const Real p = 1 / (a * a), q = -1 / (b * b);
        out.push_back(FromFrame(c.Angle, p, q, -2 * h * p, -2 * k * q, h * h * p + k * k * q - 1));
        break;
    }
    case KindParabola: // u = Cu v^2 + Cv v + C0
        out.push_back(FromFrame(c.Angle, 0, -c.Line1.Cu, 1, -c.Line1.Cv, -c.Line1.C0));
        break;
    case KindLine: line(c.Line1); break;
    case KindParallelLines:
    case KindCrossingLines:
        line(c.Line1);
        line(c.Line2);
        break;
    default: break;
    }
    return out;
}

CurvePixelCheck CheckAgainstCurve(const std::vector<std::uint8_t>& pixels,
                                  const std::vector<WorldConic>& curve, int edge, Real far) {
    const PixelMap m = CurrentPixelMap();
    const int w = static_cast<int>(m.Width) + 1, h = static_cast<int>(m.Height) + 1;
    const auto lit = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && pixels[y * w + x] != 0;
    };
    const auto worldX = [&](Real col) { return m.XMin + col * m.PixelWidth; };
    const auto worldY = [&](Real row) { return m.YMax - row * m.PixelHeight; };
    // The curve's crossings with lines a fifth of a pixel apart: no point of
    // the curve inside is farther than 0.15 pixel from one. Each pixel keeps
    // its distance to the nearest of them within two pixels.
    std::vector<float> nearest(static_cast<std::size_t>(w * h), 1e9f);
    const auto add = [&](Real x, Real y) {
        if (!(x > -3 && y > -3 && x < w + 3 && y < h + 3)) return;
        const long cx = std::lround(x), cy = std::lround(y);
        for (long py = cy - 2; py <= cy + 2; ++py)
            for (long px = cx - 2; px <= cx + 2; ++px) {
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                const float dx = static_cast<float>(x - px), dy = static_cast<float>(y - py);
                const float d = dx * dx + dy * dy; // squared until read
                float& n = nearest[py * w + px];
                if (d < n) n = d;
            }
    };
    constexpr int Fine = 5;
    for (const WorldConic& q : curve) {
        Real r[2];
        for (int j = -2 * Fine; j <= Fine * (w + 2); ++j) {
            const Real col = static_cast<Real>(j) / Fine, x = worldX(col);
            const int n = Roots(q.C, q.B * x + q.E, (q.A * x + q.D) * x + q.F, r);
            for (int i = 0; i < n; ++i) add(col, m.Row(r[i]));
        }
        for (int j = -2 * Fine; j <= Fine * (h + 2); ++j) {
            const Real row = static_cast<Real>(j) / Fine, y = worldY(row);
            const int n = Roots(q.A, q.B * y + q.D, (q.C * y + q.E) * y + q.F, r);
            for (int i = 0; i < n; ++i) add(m.Column(r[i]), row);
        }
    }
    CurvePixelCheck out;
    std::ostringstream first;
    const auto fault = [&](const char* what, Real x, Real y, Real d) {
        if (out.First.empty()) {
            first << what << " at pixel (" << static_cast<double>(x) << ", "
                  << static_cast<double>(y) << "), nearest " << static_cast<double>(d);
            out.First = first.str();
        }
    };
    // Every lit pixel away from the edge: within far of the curve.
    for (int y = edge; y < h - edge; ++y)
        for (int x = edge; x < w - edge; ++x) {
            if (!lit(x, y)) continue;
            ++out.Lit;
            const Real best = std::sqrt(static_cast<Real>(nearest[y * w + x]));
            if (best > far + 0.15L) {
                ++out.Far;
                fault("lit far from the curve", x, y, best);
            }
        }
    // Every pixel column and row the curve crosses away from the edge: a lit
    // pixel within one pixel of the crossing.
    Real closest = 0;
    const auto litNear = [&](Real x, Real y) {
        closest = 1e9L;
        for (long py = std::lround(y) - 3; py <= std::lround(y) + 3; ++py)
            for (long px = std::lround(x) - 3; px <= std::lround(x) + 3; ++px)
                if (lit(static_cast<int>(px), static_cast<int>(py)))
                    closest = std::min(closest, std::max(std::fabs(px - x), std::fabs(py - y)));
        return closest <= Reach;
    };
    for (const WorldConic& q : curve) {
        Real r[2];
        for (int x = edge; x < w - edge; ++x) {
            const Real wx = worldX(x);
            const int n = Roots(q.C, q.B * wx + q.E, (q.A * wx + q.D) * wx + q.F, r);
            for (int i = 0; i < n; ++i) {
                const Real row = m.Row(r[i]);
                if (!(row >= edge && row <= h - 1 - edge)) continue;
                ++out.Crossed;
                if (!litNear(x, row)) {
                    ++out.Missed;
                    fault("column crossed without a lit pixel", x, row, closest);
                }
            }
        }
        for (int y = edge; y < h - edge; ++y) {
            const Real wy = worldY(y);
            const int n = Roots(q.A, q.B * wy + q.D, (q.C * wy + q.E) * wy + q.F, r);
            for (int i = 0; i < n; ++i) {
                const Real col = m.Column(r[i]);
                if (!(col >= edge && col <= w - 1 - edge)) continue;
                ++out.Crossed;
                if (!litNear(col, y)) {
                    ++out.Missed;
                    fault("row crossed without a lit pixel", col, y, closest);
                }
            }
        }
    }
    return out;
}
