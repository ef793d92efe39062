#pragma once

// The engine's variables and random seed as they stand, put back after evaluations that must
// leave no trace: the graph's analysis evaluates a function at many x, and afterwards the
// calculation sheet still sees its own x and draws the same random numbers.

#include "runtime/extended.h"

#include <cstdint>
#include <vector>

namespace parser {

class EngineSnapshot
{
public:
    // Takes the variable table's values and the random seed as they are now.
    EngineSnapshot();
    // Puts them back: variables created since are removed, the others and the seed take their
    // values again. May be called more than once.
    void restore() const;

private:
    std::vector<Extended> m_values;
    std::uint32_t m_randomSeed = 0;
};

// Takes a snapshot and restores it when it goes out of scope, also when an error leaves it.
class EngineStateKeeper
{
public:
    EngineStateKeeper() = default;
    ~EngineStateKeeper() { m_snapshot.restore(); }
    EngineStateKeeper(const EngineStateKeeper &) = delete;
    EngineStateKeeper &operator=(const EngineStateKeeper &) = delete;

private:
    EngineSnapshot m_snapshot;
};

} // namespace parser
