#pragma once

// The edge of a gap, where evaluations begin to fail or set the error mark (sqrt(x) below 0):
// found by bisection between a literal with a value and one without, and a root when the
// curve ends on the axis there.

#include "graph/analysis/sampler.h"

#include <optional>

// valued.x and gapX are literals, valued has a value and gapX none; they may lie either way
// round. Narrows no further than xResolution. The literal at the edge when the curve is 0
// there, exactly (sqrt(0)) or within what the curve moves just inside the edge
// (sqrt(x - pi) at the literal next to pi); else nullopt.
std::optional<Extended> zeroAtGapEdge(
    const CurveProbe &curve, CurveSample valued, Extended gapX, Extended xResolution);
