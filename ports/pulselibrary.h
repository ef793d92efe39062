#pragma once

// PulseAudio's simple API, opened when the first sound is made rather than linked: the loader
// then maps and relocates libpulse and the libraries it pulls in only for a user who asks for
// sound, not at every start. A system without libpulse makes no sound and says why, as one
// without a sound server does.

#include <pulse/error.h>
#include <pulse/simple.h>

#include <string>

struct PulseLibrary
{
    decltype(&pa_simple_new) simpleNew = nullptr;
    decltype(&pa_simple_write) simpleWrite = nullptr;
    decltype(&pa_simple_drain) simpleDrain = nullptr;
    decltype(&pa_simple_flush) simpleFlush = nullptr;
    decltype(&pa_simple_free) simpleFree = nullptr;
    decltype(&pa_strerror) strerror = nullptr;
    decltype(&pa_usec_to_bytes) usecToBytes = nullptr;
};

// Opens the shared library of that name and finds the functions above in it (and in the
// libraries it depends on). Returns false with failure set to the loader's reason when the
// library or one of its functions cannot be found. The library stays loaded for the rest of
// the process: libpulse's threads and handlers may outlive a stream.
bool openPulseLibrary(const char *soname, PulseLibrary &library, std::string &failure);
