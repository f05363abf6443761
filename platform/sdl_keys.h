// Inside the platform layer only: the window back-end's key table, which
// turns an SDL key-down into the bytes the PC keyboard gave ReadKey.
// backend_sdl.cpp queues them; the back-end tests check the table.
#pragma once

#include <SDL.h>

#include <vector>

// The bytes for a key pressed in the window: an ordinary key's code, or 0
// then the scan code of an extended key. Empty for a key whose character
// arrives as text input instead, and for a key with no PC code. Alt-Enter
// (full screen) and F12 (screenshot) are the window's own and never get here.
std::vector<int> SdlKeyBytes(const SDL_Keysym& key);

// The bytes of text typed in the window (UTF-8): each character as its code
// page 437 code; characters that code page lacks are dropped.
std::vector<int> SdlTextBytes(const char* text);
