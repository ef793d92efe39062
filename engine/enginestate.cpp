#include "engine/enginestate.h"

namespace parser {

EngineState engine;

} // namespace parser
