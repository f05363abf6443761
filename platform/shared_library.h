// Libraries loaded at run time, when a feature first needs them: SDL2 at the
// first window (sdl_library.cpp), speech-dispatcher at the first spoken line
// (speech.cpp), cairo and fontconfig at the first figure
// (figures/cairo_library.cpp), so that a run that uses none of them maps
// none of them.
#pragma once

#include <dlfcn.h>

#include <string>

// The library called name, its symbols bound at once and kept to itself;
// nullptr, with the loader's reason in why, when it cannot be opened.
// The browser build has no shared libraries (emscripten's dlopen would
// abort): there every library is reported as not available.
inline void* OpenSharedLibrary(const char* name, std::string& why) {
#ifdef __EMSCRIPTEN__
    why = std::string(name) + " is not available in the browser";
    return nullptr;
#else
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        why = reason != nullptr ? reason : name;
    }
    return handle;
#endif
}

// out := the function called name in handle; false when it has none.
template <typename Pointer> bool FindSharedFunction(void* handle, const char* name, Pointer& out) {
    out = reinterpret_cast<Pointer>(dlsym(handle, name));
    return out != nullptr;
}
