#include "graph/analysis/scangrid.h"

#include <algorithm>
#include <cmath>

namespace {

// xMin + k * step rounds twice in extended precision (a relative error of about 1E-19 of the
// range), so a point that should be 0 may come out as 1E-18. A billionth of a millionth of the
// range lies far above that rounding and far below any x a picture of the range can show
// apart from 0.
constexpr Extended zeroDust = 1e-15L;

} // namespace

ScanGrid::ScanGrid(Extended xMin, Extended xMax, int steps)
    : m_xMin(xMin)
    , m_xMax(xMax)
    , m_steps(std::max(1, steps))
    , m_step((xMax - xMin) / m_steps)
{ }

Extended ScanGrid::at(int k) const
{
    if (k >= m_steps)
        return m_xMax;
    const Extended x = m_xMin + k * m_step;
    return std::fabs(x) <= zeroDust * (m_xMax - m_xMin) ? 0 : x;
}
