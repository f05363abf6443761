// Loading cairo and fontconfig at the first figure (cairo_library.h).
#include "figures/cairo_library.h"

#include <dlfcn.h>

CairoLibraryState Cairo{};

namespace {

template <typename Pointer> bool Resolve(void* handle, const char* name, Pointer& out) {
    out = reinterpret_cast<Pointer>(dlsym(handle, name));
    return out != nullptr;
}

void* Open(const char* name, std::string& why) {
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        why = reason != nullptr ? reason : name;
    }
    return handle;
}

} // namespace

bool LoadCairo(std::string& why) {
    if (Cairo.Handle != nullptr) return true;
    void* cairo = Open(CairoLibraryName, why);
    if (cairo == nullptr) return false;
    void* fontconfig = Open(FontconfigLibraryName, why);
    if (fontconfig == nullptr) {
        dlclose(cairo);
        return false;
    }
    CairoLibraryState table{};
    const char* missing = nullptr;
#define VERALI_CAIRO_RESOLVE(name)                                                                 \
    if (missing == nullptr && !Resolve(cairo, "cairo_" #name, table.name))                         \
        missing = "cairo"                                                                          \
                  "_" #name;
    VERALI_CAIRO_FUNCTIONS(VERALI_CAIRO_RESOLVE)
#undef VERALI_CAIRO_RESOLVE
    if (missing == nullptr && !Resolve(fontconfig, "FcFini", table.FcFini)) missing = "FcFini";
    if (missing != nullptr) {
        why = std::string("the cairo library has no ") + missing;
        dlclose(fontconfig);
        dlclose(cairo);
        return false;
    }
    table.Handle = cairo;
    table.Fontconfig = fontconfig;
    Cairo = table;
    return true;
}
