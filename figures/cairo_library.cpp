// Loading cairo and fontconfig at the first figure (cairo_library.h).
#include "figures/cairo_library.h"

#include "platform/shared_library.h"

// Fills one global table of function pointers from two shared libraries, all or nothing, so one
// null test of Handle tells whether every pointer is usable.
CairoLibraryState Cairo{};

bool LoadCairo(std::string& why) {
    // A failed load leaves Handle null, so the next call tries again from the start.
    if (Cairo.Handle != nullptr) return true;
    void* cairo = OpenSharedLibrary(CairoLibraryName, why);
    if (cairo == nullptr) return false;
    void* fontconfig = OpenSharedLibrary(FontconfigLibraryName, why);
    if (fontconfig == nullptr) {
        dlclose(cairo);
        return false;
    }
    // Filled locally first: a lookup failing halfway must not leave Cairo with pointers into a
    // closed library.
    CairoLibraryState table{};
    const char* missing = nullptr;
// After the first miss the remaining lookups are skipped, so why names that one, for example
// cairo_arc.
#define VERALI_CAIRO_RESOLVE(name)                                                                 \
    if (missing == nullptr && !FindSharedFunction(cairo, "cairo_" #name, table.name))              \
        missing = "cairo"                                                                          \
                  "_" #name;
    VERALI_CAIRO_FUNCTIONS(VERALI_CAIRO_RESOLVE)
#undef VERALI_CAIRO_RESOLVE
    if (missing == nullptr && !FindSharedFunction(fontconfig, "FcFini", table.FcFini))
        missing = "FcFini";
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
