#pragma once

// The refinement of an extremum the scan brackets: Newton's method on the slope, the slope and
// curvature read from the parabola through three literals around the estimate, safeguarded by
// a bracket that the three values narrow. The result also tells whether the curve touches 0
// there (x^2 at 0, (x - pi)^2 at pi), which no sign change shows.

#include "graph/analysis/sampler.h"

#include <optional>

struct Extremum
{
    CurveSample at; // the literal and the curve's value there
    // The value is no farther from 0 than the curve moves within the spacing of the last
    // three literals, which is wide against the refinement's uncertainty of x: the curve
    // cannot be told from one that touches 0 here.
    bool touchesZero = false;
};

// before.x < center.x < after.x, literals around a maximum (center above both neighbours) or a
// minimum (below both). scanStep is the scan's spacing, the scale of x near 0. nullopt when
// the refinement meets a gap or does not settle (a kink or a jump).
std::optional<Extremum> refineExtremum(const CurveProbe &curve, CurveSample before,
    CurveSample center, CurveSample after, bool maximum, Extended scanStep);
