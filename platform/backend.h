// Inside the platform layer only: what the raster layer and the keyboard
// calls need of the back-end that runs (SDL window or headless script), as
// one table of functions. PlatformStart and StartHeadless choose the table
// once (Platform.Backend, backends.h); the callers go through it.
#pragma once

struct BackendTable {
    // Opens (or resizes) the display for the framebuffer's current size; false
    // when no display can be opened (InitGraph then reports grNotDetected).
    bool (*OpenDisplay)();
    // Shows the framebuffer now if it is dirty (window); headless does nothing.
    void (*Present)();
    // Next raw key byte if one is queued (an extended key queues 0 then the
    // scan code); waits up to waitMs for one to arrive. -1 when none.
    int (*PollKey)(unsigned waitMs);
    int (*ReadKey)(); // blocks until a key byte
    void (*Delay)(unsigned ms);
    // The printer service sent a byte: the program is at work, not idle in a
    // menu, so the window's key polls keep their short wait (a print job
    // polls the keyboard once per row and must not be slowed by the idle wait).
    void (*NoteOutput)();
    unsigned long (*Ticks)();
    void (*Close)();
};
