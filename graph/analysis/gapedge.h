#pragma once

// The edge of a gap, where evaluations begin to fail or set the error mark (sqrt(x) below 0):
// found by bisection between a literal with a value and one without, and a root when the
// curve ends on the axis there. Likewise the end of a stretch where a curve lies on the axis
// (trunc(x) is 0 from -1 to 1, both excluded).

#include "graph/analysis/sampler.h"

#include <optional>

// valued.x and gapX are literals, valued has a value and gapX none; they may lie either way
// round. Narrows no further than xResolution. The literal at the edge when the curve is 0
// there, exactly (sqrt(0)) or within what the curve moves just inside the edge
// (sqrt(x - pi) at the literal next to pi); else nullopt.
std::optional<Extended> zeroAtGapEdge(
    const CurveProbe &curve, CurveSample valued, Extended gapX, Extended xResolution);

// zeroX and beyondX are literals, either way round: the curve is exactly 0 at zeroX and not
// at beyondX (another value, or none). Narrows no further than xResolution. The literal
// nearest beyondX found where the curve is still exactly 0.
Extended endOfFlatZero(
    const CurveProbe &curve, Extended zeroX, Extended beyondX, Extended xResolution);
