#pragma once

// The desktop's own sound output, for the windows that were handed none: PulseAudio's, which
// PipeWire's PulseAudio server answers too (ports/pulsesound.h).

#include "ports/soundoutput.h"

#include <memory>

// A new sound output of the platform. It opens nothing until it plays; when it cannot play, it
// tells its failure handler why.
std::unique_ptr<SoundOutput> makePlatformSound();
