/*
 * Copies the shared engine's variable values and seed at construction; restore writes both back.
 */
#include "engine/enginesnapshot.h"

#include "engine/enginestate.h"

namespace parser {

EngineSnapshot::EngineSnapshot()
    : m_values(engine.variables.values())
    , m_randomSeed(engine.randomSeed)
{ }

void EngineSnapshot::restore() const
{
    engine.variables.restoreValues(m_values);
    engine.randomSeed = m_randomSeed;
}

} // namespace parser
