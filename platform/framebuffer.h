// Inside the platform layer only: the framebuffer that the raster layer draws
// into and the back-ends show. Colour indices are kept (XOR works on them);
// the palette is looked up only when a back-end presents or writes a PNG.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

// Storage that comes zeroed from calloc and is not written when a vector of
// it is made: a new screen costs no memory page until something is drawn on
// it (a headless run never draws on its start-up text screen).
template <class T> struct ZeroedPages {
    using value_type = T;
    ZeroedPages() = default;
    template <class U> ZeroedPages(const ZeroedPages<U>&) {}
    T* allocate(std::size_t n) {
        void* p = std::calloc(n, sizeof(T));
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) { std::free(p); }
    // Made without a value: calloc has zeroed it already.
    template <class U> void construct(U* p) { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    bool operator==(const ZeroedPages&) const { return true; }
};
using PixelVector = std::vector<std::uint8_t, ZeroedPages<std::uint8_t>>;

struct FrameBufferState {
    int Width; // pixels; 640x400 in text mode
    int Height;
    bool TextMode;          // after CloseGraph, before InitGraph
    PixelVector Pixels;     // Width * Height colour indices
    std::uint32_t Rgb[256]; // 0xRRGGBB shown for each colour index now
    bool Dirty;             // pixels or palette changed since the last present
    int Driver;             // current adapter and mode (0, 0 in text mode)
    int Mode;
};

extern FrameBufferState Frame;

// A screen of the frame's size, every pixel colour 0 (InitGraph, the text
// screen).
inline void NewBlankFrame() {
    Frame.Pixels = PixelVector(static_cast<std::size_t>(Frame.Width) * Frame.Height);
}

// Set by the raster layer after every change; the back-end presents (at most
// once per display refresh) and always before a key wait or Delay returns.
inline void MarkFrameDirty() {
    Frame.Dirty = true;
}
