// The block stack under pop-up boxes: pixels saved on the platform heap.
#include "ui/block_stack.h"

#include "common/message.h"
#include "platform/graph.h"
#include "ui/cell_metrics.h"
#include "ui/messages.h"
#include "ui/panels.h"

// SaveBlock turns a cell box into a pixel rectangle, copies that part of the screen to the heap
// and pushes it on the stack. RestoreBlock draws the top image back and releases the heap to the
// mark taken before it. Saves and restores must therefore nest, because anything allocated after a
// save goes with its restore.
BlockStackState BlockStack{};

namespace {
// Heap left free beyond a block so that later small allocations still fit.
constexpr std::uint32_t HeapReserve = 2000;
} // namespace

void BlockStackStartUp() {
    BlockStack = BlockStackState{};
}

void SaveBlock(int n, int c1, int r1, int c2, int r2) {
    if (BlockStack.Depth >= MaxSavedBlocks) {
        PostMessage(MsgOverflow);
        return;
    }
    SelectPanel(n);
    const int w = CellMetrics.CellWidth;
    const int h = CellMetrics.CellHeight;
    const int m = CellMetrics.CellMargin;
    const int x1 = (c1 - 1) * w;
    const int y1 = (r1 - 1) * h;
    // With 8x14 cells and margin 3, the box (2, 2)-(4, 3) becomes pixels (8, 14)-(38, 48).
    const int x2 = c2 * w + 2 * m;
    const int y2 = r2 * h + 2 * m;
    const std::uint32_t size = ImageSize(x1, y1, x2, y2);
    const std::int32_t avail = MaxAvail();
    // A negative avail is refused before the cast would make it huge; 64 bits keep the sum from
    // wrapping.
    if (size == 0 || avail < 0 ||
        static_cast<std::uint64_t>(avail) < static_cast<std::uint64_t>(size) + HeapReserve) {
        PostMessage(MsgOverflow);
        return;
    }
    const HeapMark mark = Mark();
    void* pixels = HeapAlloc(size);
    if (pixels == nullptr) {
        PostMessage(MsgOverflow);
        return;
    }
    GetImage(x1, y1, x2, y2, pixels);
    BlockStack.Entry[BlockStack.Depth] =
        SavedBlock{static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), pixels, mark};
    ++BlockStack.Depth;
}

void RestoreBlock(int n) {
    if (BlockStack.Depth <= 0) return;
    SelectPanel(n);
    const SavedBlock& b = BlockStack.Entry[BlockStack.Depth - 1];
    PutImage(b.x, b.y, b.Pixels, CopyPut);
    Release(b.Mark);
    --BlockStack.Depth;
}
