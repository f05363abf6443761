// Inside the platform layer only: what the raster layer and the keyboard
// calls need of the back-end that runs (SDL window or headless script).
#pragma once

// Opens (or resizes) the display for the framebuffer's current size; false
// when no display can be opened (InitGraph then reports grNotDetected).
bool BackendOpenDisplay();
// Shows the framebuffer now if it is dirty (window) ; headless does nothing.
void BackendPresent();
// Next raw key byte if one is queued (an extended key queues 0 then the scan
// code); waits up to waitMs for one to arrive. -1 when none.
int BackendPollKey(unsigned waitMs);
int BackendReadKey(); // blocks until a key byte
void BackendDelay(unsigned ms);
// The printer service sent a byte: the program is at work, not idle in a
// menu, so the window's key polls keep their short wait (a print job polls
// the keyboard once per row and must not be slowed by the idle wait).
void BackendNoteOutput();
unsigned long BackendTicks();
// A file the program wrote has been closed (files.cpp): the browser build
// stores the working folder now; elsewhere nothing.
void BackendFileClosed();
void BackendClose();
