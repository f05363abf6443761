// The exact shapes of curves in a figure: each kind of conic in the window's
// figure coordinates (screen pixels of the graph panel, y down), cut to the
// window in closed form and written as cubic Bezier pieces: ellipse and
// circle arcs and hyperbola branches from their rational quadratic pieces,
// parabolas exactly (a parabola arc is a quadratic Bezier), lines cut to the
// window. The figure writer (figures.cpp) strokes what this returns; the
// tests measure it against the curve's own equation.
#pragma once

#include <vector>

#include "common/real.h"
#include "curves/curve_list.h"

struct FigurePoint {
    double x;
    double y;
};

// World to figure: X = Sx (x - XMin) + 0.5, Y = Sy (YMax - y) + 0.5, so that
// the world window maps onto the centres of the panel's edge pixels and
// pixel i covers [i, i + 1].
struct FigureMap {
    Real XMin;
    Real YMax;
    Real Sx;
    Real Sy;
};

// The rectangle the curves are cut to, in figure coordinates.
struct FigureBox {
    double x0, y0, x1, y1;
};

struct CubicPiece {
    FigurePoint p0, p1, p2, p3;
};

// A curve as the figure draws it: runs of joined cubic pieces (one run per
// arc or branch part inside the window), straight segments, and single
// points.
struct ConicPath {
    std::vector<std::vector<CubicPiece>> Runs;
    std::vector<CubicPiece> Segments; // p0 and p3 are the ends
    std::vector<FigurePoint> Points;
};

FigurePoint ToFigure(const FigureMap& map, Real x, Real y);

// The path of curve c (its kind, geometric fields and Angle), within tol
// figure units of the true curve, cut to box.
ConicPath BuildConicPath(const CurveSlot& c, const FigureMap& map, const FigureBox& box,
                         double tol);
// The line Cu u + Cv v + C0 = 0 of a frame turned by angle, cut to box;
// false when it misses the box or its coefficients are both below 1e-17.
bool BuildLinePath(const LineRec& line, Real angle, const FigureMap& map, const FigureBox& box,
                   CubicPiece& segment);

// The distance, to first order, from the figure point q to the conic of c
// (kinds 0..3) in figure units: |f| / |grad f| of its equation in the
// curve frame, the gradient taken in figure coordinates.
double DistanceToConic(const CurveSlot& c, const FigureMap& map, FigurePoint q);

// The point of a cubic piece at parameter t in [0, 1].
FigurePoint PointOnPiece(const CubicPiece& p, double t);
