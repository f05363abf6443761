// The block stack under pop-up boxes: six nested saves come back in reverse
// order; a seventh, or one without memory, posts "overflow" and saves nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/colour_roles.h"
#include "common/message.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "tests/support/screen_reader.h"
#include "ui/block_stack.h"
#include "ui/messages.h"
#include "ui/panels.h"

namespace {

// Saves blocks of screen cells, draws over them and checks that restoring brings the old pixels
// back. Each test runs its body inside RunKeysInMode, copies readings into locals captured by
// reference and compares those once the run is over. The block stack, the pending message and the
// heap are shared global state, so the order of saves, readings and restores inside a body
// matters.
TEST(BlockStack, SixNestedBoxesComeBackInReverseAndTheSeventhOverflows) {
    std::vector<std::vector<std::uint8_t>> before;
    std::vector<std::uint8_t> afterSix;
    int depthAfterSeventh = -1;
    MessageCode seventh = 0;
    std::vector<bool> restoredMatch;
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [&] {
        OpenPanel(2);
        MoveToCell(2, 2);
        WriteMenuText("background");
        for (int i = 0; i < MaxSavedBlocks; ++i) {
            // Taken before save i, so before[i] is what the matching restore must bring back; the
            // second loop therefore counts down from the last save. Neighbouring boxes overlap,
            // shifted by one cell, so a wrong order could leave parts of a box behind.
            before.push_back(ScreenPixels());
            SaveBlock(2, 2 + i, 2 + i, 12 + i, 4 + i);
            ASSERT_EQ(Pending.PendingMessage, 0) << i;
            DrawBox(2 + i, 2 + i, 12 + i, 4 + i, 0, ColourRoles.HighlightColour);
            WriteMenuText("box " + std::to_string(i + 1));
        }
        afterSix = ScreenPixels();
        SaveBlock(2, 20, 20, 30, 22);
        seventh = Pending.PendingMessage;
        depthAfterSeventh = BlockStack.Depth;
        EXPECT_EQ(ScreenPixels(), afterSix);
        for (int i = MaxSavedBlocks - 1; i >= 0; --i) {
            RestoreBlock(2);
            restoredMatch.push_back(ScreenPixels() == before[static_cast<std::size_t>(i)]);
        }
    }));
    EXPECT_EQ(seventh, MsgOverflow);
    EXPECT_EQ(depthAfterSeventh, MaxSavedBlocks);
    EXPECT_EQ(BlockStack.Depth, 0);
    EXPECT_EQ(restoredMatch, std::vector<bool>(MaxSavedBlocks, true));
    EXPECT_EQ(PanelRowText(2, 2), " background");
}

TEST(BlockStack, TooLittleHeapSavesNothing) {
    int depth = -1;
    MessageCode posted = 0;
    std::int32_t freeAfter = 0;
    std::int32_t freeBefore = 0;
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [&] {
        // Leave less than the block plus the reserve of 2000 bytes.
        const std::uint32_t block = ImageSize(0, 0, 11 * 8 + 8, 3 * 16 + 8);
        // About block + 1000 bytes stay free: the image alone would fit, so a refusal here shows
        // that the reserve is counted too.
        HeapAlloc(static_cast<std::uint32_t>(MaxAvail()) - block - 1000);
        freeBefore = MaxAvail();
        SaveBlock(2, 1, 1, 11, 3);
        posted = Pending.PendingMessage;
        depth = BlockStack.Depth;
        freeAfter = MaxAvail();
        RestoreBlock(2); // nothing to restore: no effect
    }));
    EXPECT_EQ(posted, MsgOverflow);
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(freeAfter, freeBefore);
    EXPECT_EQ(BlockStack.Depth, 0);
}

TEST(BlockStack, RestoreGivesTheHeapBack) {
    std::int32_t before = 0;
    std::int32_t during = 0;
    std::int32_t after = 0;
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [&] {
        before = MemAvail();
        SaveBlock(2, 1, 1, 20, 10);
        during = MemAvail();
        HeapAlloc(100); // taken after the block: freed with it
        // This one restore must return the block and the 100 bytes after it, so memory taken
        // between a save and its restore must not be used afterwards.
        RestoreBlock(2);
        after = MemAvail();
    }));
    EXPECT_LT(during, before);
    EXPECT_EQ(after, before);
}

} // namespace
