#pragma once

// The check that turns a non-finite result of extended arithmetic into the error the program
// reports for it. Arithmetic here runs without floating-point traps, so an overflow shows as
// an infinity and an invalid operation as a NaN in the result.

#include "runtime/errors.h"
#include "runtime/extended.h"

#include <cmath>

namespace rt {

// value itself when it is finite; otherwise throws EOverflow for an infinity and EInvalidOp
// for a NaN. The throws are inline too: the engine checks the result of every operator with
// this, and a throwing function called instead costs the evaluation more (bench/run.sh's
// "long" row).
inline Extended finiteOrThrow(Extended value)
{
    if (!std::isfinite(value)) [[unlikely]] {
        if (std::isnan(value))
            throw EInvalidOp();
        throw EOverflow();
    }
    return value;
}

} // namespace rt
