#pragma once

// The x values a search can evaluate a function at: the x literals. The graph sends x to the
// engine as "x=" and x's literal (rt::formatXLiteral: 15 significant digits), so the engine's x
// holds the literal's value, not x itself; every point a search reports lies on one.

#include "runtime/extended.h"

#include <optional>

// The value the engine's variable x takes from "x=" and the literal of x (finite).
Extended xLiteralValue(Extended x);

// The literal next to a literal, one unit of its 15th significant digit away: above it for
// direction +1, below it for -1. 0 has no neighbour at 15 digits (the literals crowd towards
// it without end) and is returned unchanged.
Extended adjacentLiteral(Extended literal, int direction);

// The literal nearest target (clamped to [a, b]) that lies strictly between the literals
// a < b; nullopt when a and b are adjacent.
std::optional<Extended> literalBetween(Extended a, Extended b, Extended target);
