// Inside the platform layer only: the two back-ends behind backend.h, and the
// options they read. PlatformStart or StartHeadless (platform.cpp) chooses
// one table once; keyboard.cpp, graph.cpp and printer_port.cpp call it.
#pragma once

#include <string>

#include "platform/backend.h"
#include "platform/key_script.h"
#include "platform/platform.h"

struct PlatformState {
    const BackendTable* Backend; // HeadlessBackend or SdlBackend
    bool TestCard;               // --test-card
    std::string Snap;            // --snap: written by Halt
    int Scale;                   // --scale, 0 = largest that fits the desktop
    bool Fullscreen;             // --fullscreen
    void (*ScriptEndHook)();     // SetScriptEndHook
    bool SnapFailed;             // a snap: screen could not be written: Halt ends with 1
    std::string (*KeyFeed)();    // SetKeyFeed
    void (*HaltHook)(int);       // SetHaltHook
    std::string Transcript;      // --transcript
    bool Speak;                  // --speak
    std::string Export;          // --export: written by Halt
    ExportSettings Figure;       // the --export-* options
    bool (*ExportHook)(const std::string&, std::string&); // SetExportHooks
    void (*NumberedExportHook)();
};
// The --export figure or an export: figure of the script, through the
// program's hook; false (with why) when it fails or there is no hook.
bool WriteFigure(const std::string& path, std::string& why);
// Shift-F12: the program's numbered figures, or a line on standard error.
void WriteNumberedFigures();
extern PlatformState Platform;

// Options back to their defaults: headless with an empty script, no hook.
// PlatformStart (from main) starts from it; nothing runs before main.
void StartPlatform();

// keyboard.cpp: forgets a key looked at by KeyPressed (a new script starts).
void StartKeyboard();

// The tables of the two back-ends (platform.cpp), over the functions below.
extern const BackendTable HeadlessBackend;
extern const BackendTable SdlBackend;

// backend_headless.cpp: starts serving the parsed script from virtual time 0.
void StartHeadlessScript(KeyScript script);
void HeadlessNoteOutput();
bool HeadlessOpenDisplay();
int HeadlessPollKey(unsigned waitMs);
int HeadlessReadKey();
void HeadlessDelay(unsigned ms);
unsigned long HeadlessTicks();

// backend_sdl.cpp
bool SdlOpenDisplay();
void SdlPresent();
int SdlPollKey(unsigned waitMs);
int SdlReadKey();
void SdlDelay(unsigned ms);
void SdlNoteOutput();
unsigned long SdlTicks();
void SdlClose();
const std::string& SdlDisplayMissing(); // "" while a window is open or none was tried
