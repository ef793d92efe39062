/*
 * Loads PulseAudio's simple API with dlopen and looks up each function with dlsym. The caller's
 * PulseLibrary is written only when every function was found.
 */
#include "ports/pulselibrary.h"

#include <dlfcn.h>

namespace {

template<class Function>
bool find(void *handle, const char *name, Function &function, std::string &failure)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (!function)
        failure = std::string(name) + " not found";
    return function != nullptr;
}

} // namespace

bool openPulseLibrary(const char *soname, PulseLibrary &library, std::string &failure)
{
    // RTLD_NOW resolves the library's symbols at load, so a broken dependency fails here rather
    // than at a later call.
    void *handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char *why = ::dlerror();
        failure = why ? why : soname;
        return false;
    }
    PulseLibrary found;
    // The && chain stops at the first missing function, leaving its name in failure.
    const bool complete = find(handle, "pa_simple_new", found.simpleNew, failure)
        && find(handle, "pa_simple_write", found.simpleWrite, failure)
        && find(handle, "pa_simple_drain", found.simpleDrain, failure)
        && find(handle, "pa_simple_flush", found.simpleFlush, failure)
        && find(handle, "pa_simple_free", found.simpleFree, failure)
        && find(handle, "pa_strerror", found.strerror, failure)
        && find(handle, "pa_usec_to_bytes", found.usecToBytes, failure);
    if (complete)
        library = found;
    return complete;
}
