#pragma once

// The refinement of a sign change to a root: the bracket narrowed, by secant steps that keep
// it (the Illinois variant of regula falsi) with bisection when they stall, down to two
// neighbouring x literals; the root is the one of the two with the smaller |f|. A pole or a
// jump also changes sign: there the values do not shrink with the bracket, and no root is
// reported.

#include "graph/analysis/sampler.h"

#include <optional>

// lo.x < hi.x are literals whose values have opposite signs. Narrows no further than
// xResolution (near 0 the literals crowd without end). The root's literal, or nullopt for a
// pole, a jump, or a gap met inside the bracket.
std::optional<Extended> refineRoot(
    const CurveProbe &curve, CurveSample lo, CurveSample hi, Extended xResolution);
