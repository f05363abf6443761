// The heap's mark and release accounting, and the random generator's ranges
// and reproducible seeding.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/heap.h"
#include "platform/random.h"

namespace {

TEST(Heap, MarkReleaseAndAvailability) {
    HeapReset();
    EXPECT_EQ(MemAvail(), 4 * 1024 * 1024);
    EXPECT_EQ(MaxAvail(), 4 * 1024 * 1024);

    HeapReset(1000); // capacities round down to the 8-byte grain
    EXPECT_EQ(MaxAvail(), 1000);
    auto* first = static_cast<std::uint8_t*>(HeapAlloc(10));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 8, 0u);
    EXPECT_EQ(MemAvail(), 1000 - 16);
    std::memset(first, 0xAB, 10);

    const HeapMark mark = Mark();
    auto* second = static_cast<std::uint8_t*>(HeapAlloc(100));
    auto* third = static_cast<std::uint8_t*>(HeapAlloc(1));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_GE(second, first + 16);
    EXPECT_GE(third, second + 100);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(third) % 8, 0u);
    std::memset(second, 0xCD, 100);
    EXPECT_EQ(MaxAvail(), 1000 - 16 - 104 - 8);

    // A request that does not fit changes nothing; one that just fits does.
    EXPECT_EQ(HeapAlloc(static_cast<std::uint32_t>(MaxAvail()) + 1), nullptr);
    EXPECT_EQ(HeapAlloc(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(MaxAvail(), 1000 - 16 - 104 - 8);

    Release(mark); // frees the two blocks taken after the mark
    EXPECT_EQ(MemAvail(), 1000 - 16);
    EXPECT_EQ(first[9], 0xAB);
    Release(mark + 512); // a mark above the top frees nothing
    EXPECT_EQ(MemAvail(), 1000 - 16);
    EXPECT_EQ(HeapAlloc(100), second); // the freed space is reused
    Release(0);
    EXPECT_EQ(MaxAvail(), 1000);
    EXPECT_NE(HeapAlloc(1000), nullptr);
    EXPECT_EQ(MaxAvail(), 0);
    EXPECT_EQ(HeapAlloc(1), nullptr);
    HeapReset();
}

// Under AddressSanitizer a block given back by Release may not be touched.
TEST(HeapDeathTest, ReleasedBlocksArePoisonedUnderAddressSanitizer) {
#if defined(__SANITIZE_ADDRESS__)
    HeapReset(256);
    const HeapMark mark = Mark();
    auto* block = static_cast<volatile std::uint8_t*>(HeapAlloc(64));
    block[63] = 1;
    Release(mark);
    EXPECT_DEATH(block[0] = 2, "use-after-poison");
    HeapReset();
#else
    GTEST_SKIP() << "needs AddressSanitizer";
#endif
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    SetRandomSeed(1234);
    Randomize();
    std::vector<Real> reals;
    std::vector<std::int32_t> ints;
    for (int i = 0; i < 1000; ++i) {
        reals.push_back(Random());
        ints.push_back(Random(7));
    }
    Randomize(); // the same seed again gives the same run
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Random(), reals[i]);
        ASSERT_EQ(Random(7), ints[i]);
    }

    std::set<std::int32_t> seen;
    Real sum = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_GE(reals[i], 0.0L);
        EXPECT_LT(reals[i], 1.0L);
        EXPECT_GE(ints[i], 0);
        EXPECT_LT(ints[i], 7);
        seen.insert(ints[i]);
        sum += reals[i];
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_NEAR(static_cast<double>(sum / 1000), 0.5, 0.05);

    for (std::int32_t n : {0, -5, 1}) EXPECT_EQ(Random(n), 0) << n;
    EXPECT_LT(Random(INT32_MAX), INT32_MAX);

    SetRandomSeed(1235);
    Randomize();
    EXPECT_NE(Random(), reals[0]);
}

} // namespace
