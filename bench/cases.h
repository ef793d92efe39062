#pragma once

// The texts the benchmarks time, each with its arithmetic written out by hand. The hand-written
// version is the floor: what the value costs with no parsing at all, in the same long double
// arithmetic the engine uses.

#include <cstddef>
#include <span>

namespace bench {

struct BenchCase
{
    const char *id; // short name used in benchmark names and by the driver
    const char *text; // the text handed to both parsers
    long double (*floor)(); // the same arithmetic, hand-written
    bool functionHeavy; // the floor target applies to this text
};

// Assigned once before the texts are timed, so "x" has a value.
inline constexpr const char *kAssignX = "x=1.5";

std::span<const BenchCase> cases();
// The case with that id, or nullptr.
const BenchCase *findCase(const char *id);

} // namespace bench
