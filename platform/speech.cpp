// speech-dispatcher through libspeechd, loaded with dlopen like SDL2
// (sdl_library.cpp): its header gives the types at build time, the library is
// not linked. Lines are said with the "message" priority, which queues them
// in order (with "text" the service drops a line still waiting when the next
// comes), and a cancel drops what is still queued, so that new screen text
// interrupts what is no longer current.
#include "platform/speech.h"

#include <libspeechd.h>

#include <cstdlib>

#include "platform/backends.h"
#include "platform/shared_library.h"

namespace {

constexpr const char* SpeechLibraryName = "libspeechd.so.2";

struct SpeechDispatcherState {
    void* Handle;
    decltype(&spd_open2) Open2;
    decltype(&spd_say) Say;
    decltype(&spd_cancel) Cancel;
    decltype(&spd_close) Close;
    SPDConnection* Connection;
    const SpeechInterface* Installed; // SetSpeechInterface; nullptr: speech-dispatcher
};
SpeechDispatcherState Dispatcher{};

bool LoadLibrary(std::string& why) {
    if (Dispatcher.Handle != nullptr) return true;
    void* handle = OpenSharedLibrary(SpeechLibraryName, why);
    if (handle == nullptr) return false;
    if (!FindSharedFunction(handle, "spd_open2", Dispatcher.Open2) ||
        !FindSharedFunction(handle, "spd_say", Dispatcher.Say) ||
        !FindSharedFunction(handle, "spd_cancel", Dispatcher.Cancel) ||
        !FindSharedFunction(handle, "spd_close", Dispatcher.Close)) {
        why = std::string(SpeechLibraryName) + " lacks the client functions";
        dlclose(handle);
        Dispatcher.Open2 = nullptr;
        return false;
    }
    Dispatcher.Handle = handle;
    return true;
}

bool OpenDispatcher(std::string& why) {
    if (Dispatcher.Connection != nullptr) return true;
    // A headless run has no listener: it keeps to its transcript, and a key
    // script that toggles speech never reaches (or spawns) a service.
    if (Platform.Backend == &HeadlessBackend) {
        why = "a headless run does not speak (use --transcript)";
        return false;
    }
    if (!LoadLibrary(why)) return false;
    char* error = nullptr;
    // Autospawn: the service is started for this session when none runs.
    Dispatcher.Connection =
        Dispatcher.Open2("verali", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    if (Dispatcher.Connection == nullptr) {
        why = error != nullptr ? error : "speech-dispatcher cannot be reached";
        std::free(error);
        return false;
    }
    return true;
}

void SayDispatcher(const std::string& text) {
    if (Dispatcher.Connection != nullptr)
        Dispatcher.Say(Dispatcher.Connection, SPD_MESSAGE, text.c_str());
}

void CancelDispatcher() {
    if (Dispatcher.Connection != nullptr) Dispatcher.Cancel(Dispatcher.Connection);
}

void CloseDispatcher() {
    if (Dispatcher.Connection != nullptr) Dispatcher.Close(Dispatcher.Connection);
    Dispatcher.Connection = nullptr;
}

constexpr SpeechInterface DispatcherInterface{OpenDispatcher, SayDispatcher, CancelDispatcher,
                                              CloseDispatcher};

} // namespace

const SpeechInterface& SpeechDispatcher() {
    return DispatcherInterface;
}

const SpeechInterface& Speech() {
    return Dispatcher.Installed != nullptr ? *Dispatcher.Installed : DispatcherInterface;
}

void SetSpeechInterface(const SpeechInterface* speech) {
    Dispatcher.Installed = speech;
}
