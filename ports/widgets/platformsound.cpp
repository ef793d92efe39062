/*
 * Each call builds a new PulseSound, owned by the caller.
 */
#include "ports/widgets/platformsound.h"

#include "ports/pulsesound.h"

std::unique_ptr<SoundOutput> makePlatformSound()
{
    return std::make_unique<PulseSound>();
}
