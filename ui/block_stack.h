// The stack of screen blocks saved under pop-up boxes (message boxes, the
// credits, the file dialog): at most six, restored in reverse order. Blocks
// live on the platform heap after a mark and are freed by releasing to it.
#pragma once

#include <cstdint>

#include "platform/heap.h"

inline constexpr int MaxSavedBlocks = 6;

struct SavedBlock {
    std::int16_t x; // pixels in the panel it was saved from
    std::int16_t y;
    void* Pixels;  // a screen image (platform/graph.h GetImage)
    HeapMark Mark; // heap before the block was allocated
};

struct BlockStackState {
    SavedBlock Entry[MaxSavedBlocks];
    int Depth; // 0..6
};

extern BlockStackState BlockStack;

void BlockStackStartUp(); // depth 0; called by the program reset and tests

// Saves the pixels under the cell box (c1, r1)-(c2, r2) of panel n. A full
// stack, a graphics error or too little heap posts message 38 and saves
// nothing; callers restore only when no message was posted.
void SaveBlock(int n, int c1, int r1, int c2, int r2);
// Puts the top block back onto panel n and frees it.
void RestoreBlock(int n);
