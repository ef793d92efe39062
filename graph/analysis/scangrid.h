#pragma once

// The x values a search scans: steps + 1 points from xMin to xMax inclusive, each
// xMin + k * (xMax - xMin) / steps computed as a product, so that no running sum drifts.

#include "runtime/extended.h"

class ScanGrid
{
public:
    // xMin < xMax, both finite; steps >= 1.
    ScanGrid(Extended xMin, Extended xMax, int steps);

    int pointCount() const { return m_steps + 1; }
    Extended step() const { return m_step; }
    // The k-th x, 0 <= k <= steps; the last is xMax itself, and one that should be 0 is 0.
    Extended at(int k) const;
    // Where x lies among the points, as a fractional index.
    Extended indexOf(Extended x) const { return (x - m_xMin) / m_step; }

private:
    Extended m_xMin;
    Extended m_xMax;
    int m_steps;
    Extended m_step;
};
