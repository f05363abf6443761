// The program's heap: one fixed block handed out from the bottom up, given
// back by releasing to a mark. Graphics start-up, the pop-up saves, the
// pull-down windows and the help viewer take their blocks here, and test
// MaxAvail before they do. Under AddressSanitizer the free part of the block
// is poisoned, so a use of a released block is reported.
#include "platform/heap.h"

#include <limits>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VERALI_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VERALI_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VERALI_POISON(p, n) ((void)(p), (void)(n))
#define VERALI_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr std::uint32_t Granule = 8; // every block starts 8-byte aligned
constexpr std::uint32_t DefaultCapacity = 4u * 1024u * 1024u;

struct HeapState {
    std::unique_ptr<std::uint64_t[]> Block; // 8-byte aligned storage
    std::uint32_t Capacity = 0;             // bytes, a multiple of Granule
    std::uint32_t Top = 0;                  // bytes in use, from the bottom
    bool Started = false;
};

HeapState Heap;

std::uint8_t* Base() {
    return reinterpret_cast<std::uint8_t*>(Heap.Block.get());
}

void EnsureStarted() {
    if (!Heap.Started) HeapReset(DefaultCapacity);
}

std::int32_t Clamp(std::uint32_t bytes) {
    constexpr auto most = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(bytes > most ? most : bytes);
}

} // namespace

void HeapReset(std::uint32_t capacity) {
    if (Heap.Block) VERALI_UNPOISON(Base(), Heap.Capacity);
    capacity -= capacity % Granule;
    Heap.Block.reset(capacity ? new std::uint64_t[capacity / Granule] : nullptr);
    Heap.Capacity = capacity;
    Heap.Top = 0;
    Heap.Started = true;
    if (Heap.Block) VERALI_POISON(Base(), Heap.Capacity);
}

void* HeapAlloc(std::uint32_t size) {
    EnsureStarted();
    const std::uint64_t rounded = (std::uint64_t{size} + Granule - 1) / Granule * Granule;
    if (rounded > Heap.Capacity - Heap.Top) return nullptr;
    std::uint8_t* block = Base() + Heap.Top;
    Heap.Top += static_cast<std::uint32_t>(rounded);
    VERALI_UNPOISON(block, rounded);
    return block;
}

HeapMark Mark() {
    EnsureStarted();
    return Heap.Top;
}

void Release(HeapMark mark) {
    EnsureStarted();
    const std::uint64_t aligned = (std::uint64_t{mark} + Granule - 1) / Granule * Granule;
    if (aligned >= Heap.Top) return; // a mark at or above the top frees nothing
    mark = static_cast<HeapMark>(aligned);
    VERALI_POISON(Base() + mark, Heap.Top - mark);
    Heap.Top = mark;
}

std::int32_t MemAvail() {
    EnsureStarted();
    return Clamp(Heap.Capacity - Heap.Top);
}

std::int32_t MaxAvail() {
    EnsureStarted();
    return Clamp(Heap.Capacity - Heap.Top);
}
