// Loading SDL2 at the first window (sdl_library.h). The back-end calls
// LoadSdlLibrary from its start; a failure there is reported by the back-end
// as a display that cannot be opened.
#include "platform/sdl_library.h"

#include <dlfcn.h>

SdlLibraryState SdlLib{};

namespace {

// One function of the table by its SDL name; false when the library lacks it.
template <typename Pointer> bool Resolve(void* handle, const char* name, Pointer& out) {
    out = reinterpret_cast<Pointer>(dlsym(handle, name));
    return out != nullptr;
}

} // namespace

bool LoadSdlLibrary(std::string& why) {
    if (SdlLib.Handle != nullptr) return true;
    void* handle = dlopen(SdlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        why = reason != nullptr ? reason : SdlLibraryName;
        return false;
    }
    SdlLibraryState table{};
    const char* missing = nullptr;
#define VERALI_SDL_RESOLVE(name)                                                                   \
    if (missing == nullptr && !Resolve(handle, "SDL_" #name, table.name)) missing = "SDL_" #name;
    VERALI_SDL_FUNCTIONS(VERALI_SDL_RESOLVE)
#undef VERALI_SDL_RESOLVE
    if (missing != nullptr) {
        why = std::string(SdlLibraryName) + " has no " + missing;
        dlclose(handle);
        return false;
    }
    table.Handle = handle;
    SdlLib = table;
    return true;
}
