// Inside the platform layer only: SDL2 as the window back-end calls it. The
// library is loaded when the first window opens, so that a headless run
// never pays for SDL and the dozens of libraries it pulls in; SDL's headers
// give the types and constants at build time. backend_sdl.cpp calls each
// function through the table (SdlLib.Init(...) for SDL_Init(...)).
#pragma once

#include <SDL.h>

#include <string>

// Every SDL function the back-end calls, without its SDL_ prefix.
#define VERALI_SDL_FUNCTIONS(X)                                                                    \
    X(CreateRGBSurfaceWithFormatFrom)                                                              \
    X(CreateRenderer)                                                                              \
    X(CreateTexture)                                                                               \
    X(CreateWindow)                                                                                \
    X(DestroyRenderer)                                                                             \
    X(DestroyTexture)                                                                              \
    X(DestroyWindow)                                                                               \
    X(FreeSurface)                                                                                 \
    X(GetDisplayBounds)                                                                            \
    X(GetCurrentDisplayMode)                                                                       \
    X(GetCurrentVideoDriver)                                                                       \
    X(GetDisplayUsableBounds)                                                                      \
    X(GetError)                                                                                    \
    X(GetRendererInfo)                                                                             \
    X(GetRendererOutputSize)                                                                       \
    X(GetWindowSize)                                                                               \
    X(GetWindowDisplayIndex)                                                                       \
    X(GetWindowPixelFormat)                                                                        \
    X(Init)                                                                                        \
    X(PollEvent)                                                                                   \
    X(Quit)                                                                                        \
    X(RenderClear)                                                                                 \
    X(RenderCopy)                                                                                  \
    X(RenderPresent)                                                                               \
    X(SetHint)                                                                                     \
    X(SetRenderDrawColor)                                                                          \
    X(SetRenderTarget)                                                                             \
    X(SetTextureScaleMode)                                                                         \
    X(SetWindowFullscreen)                                                                         \
    X(SetWindowIcon)                                                                               \
    X(SetWindowPosition)                                                                           \
    X(SetWindowSize)                                                                               \
    X(StartTextInput)                                                                              \
    X(UpdateTexture)                                                                               \
    X(WaitEventTimeout)

struct SdlLibraryState {
#define VERALI_SDL_POINTER(name) decltype(&SDL_##name) name;
    VERALI_SDL_FUNCTIONS(VERALI_SDL_POINTER)
#undef VERALI_SDL_POINTER
    void* Handle; // from dlopen; null until loaded
};
extern SdlLibraryState SdlLib;

// The shared library's name as the dynamic loader looks it up.
constexpr const char* SdlLibraryName = "libSDL2-2.0.so.0";

// Loads the library and fills the table, once; true when every function was
// found. On failure the table stays empty and why holds the loader's reason.
bool LoadSdlLibrary(std::string& why);
