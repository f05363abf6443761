// Loading SDL2 at the first window (sdl_library.h). The back-end calls
// LoadSdlLibrary from its start; a failure there is reported by the back-end
// as a display that cannot be opened.
#include "platform/sdl_library.h"

#include "platform/shared_library.h"

SdlLibraryState SdlLib{};

bool LoadSdlLibrary(std::string& why) {
    if (SdlLib.Handle != nullptr) return true;
    void* handle = OpenSharedLibrary(SdlLibraryName, why);
    if (handle == nullptr) return false;
    SdlLibraryState table{};
    const char* missing = nullptr;
#define VERALI_SDL_RESOLVE(name)                                                                   \
    if (missing == nullptr && !FindSharedFunction(handle, "SDL_" #name, table.name))               \
        missing = "SDL_" #name;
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
