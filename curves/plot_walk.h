// The walk every drawer of plotting.cpp makes along its parameter lattice
// (start, start + step, ... by repeated addition): only the values inside the
// window's ranges are evaluated, and runs of steps that stay in lit pixels
// are skipped, so that the pixels are those of the plain stepping and the
// cost follows what the window shows.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "curves/plot_ranges.h"

// Lattice points evaluated by one drawer: it computes the point of
// parameter t (lattice index k) and hands it to the pen.
using PointAt = WorldPoint (*)(const void* ctx, Real t, std::uint64_t k);
// A bound on the magnitude of the second derivative of the point along t in
// [t1, t2], whose points are p1 and p2.
using BendBound = Real (*)(const void* ctx, Real t1, const WorldPoint& p1, Real t2,
                           const WorldPoint& p2);

// A computed point of an oval or a hyperbola errs from the true curve by at
// most about five units of 2^-63 times M, the sum of the magnitudes in the
// curve's own frame (the centre's coordinates and the terms' sizes): cos,
// sin or exp, a reciprocal, two products and a sum, then the turn into the
// world. A run's margin must be twice that; this is twice as much again.
constexpr Real RunMargin = 2e-18L;

// For skipping runs of steps that stay in one pixel, as an oval small
// against the world's unit takes them: where the curve next leaves a box
// (Leave, a guess), where its coordinates turn, and the bound on the error
// of a computed point. On a stretch without a turn both coordinates are
// monotone, so when the points at its two ends lie in the same pixel by more
// than Margin, so do all the points between, and none of them draws.
struct PixelRuns {
    Real (*Leave)(const void* ctx, Real t, Real x1, Real x2, Real y1, Real y2) = nullptr;
    int Count = 0;
    Real Turn[8] = {};
    Real Margin = 0.0L;
    bool Across = true; // runs may cross into the next pixel (Cross)
    Real Creep = 0.25L; // look for a run after a quiet step under this part of a pixel

    void Add(Real t) {
        if (Count < 8) Turn[Count++] = t;
    }
    Real NextTurn(Real t, Real limit) const; // the first turn after t, or limit
    bool Usable() const;                     // all of it finite and given
};

// Advances t by step; false when the loop must end: the new value passed
// limit, the step did not advance t, or limit is not finite.
bool StepUp(Real& t, Real step, Real limit);

// The window's box widened for a curve of magnitude mag, and the window's size.
VisibleBox WindowBox(Real mag);
Real WindowSize();

// The plain loop "plot start; while StepUp(t, step, limit): plot t", but
// only the lattice values inside ranges (which lie in [start, limit] and
// hold every value whose point is inside) are evaluated; the others are
// outside and only lift the pen. More than MaxWalkPoints of them are
// strided.
//
// With runs, a point that stays on the lit pixel looks ahead: to the lattice
// point just before the curve is expected to leave the pixel (not past the
// range's end or the next turn), then by halving towards the last point
// that still holds the pixel; the points between are skipped.
//
// Unless Plot.Refine is off, two successive points that miss the curve are
// sampled finer between (off the lattice): a pair more than 4 pixels apart
// with an end outside, along which the curve can reach the window, and a
// visible pair whose chord strays from the curve by more than half a pixel.
// bend bounds the curve's second derivative (world units per parameter
// squared) over a parameter interval; null for a straight line.
void Walk(Real start, Real step, Real limit, RangeList ranges, PointAt at, const void* ctx,
          const PixelRuns* runs = nullptr, BendBound bend = nullptr);
