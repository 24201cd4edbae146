/*
 * Checks the guarded allocator from outside: the four marker words in front of a block, the
 * gNumPointers count of live blocks, and the fatal stop when a pointer that is not live is
 * released. Each test releases what it allocates, so the count returns to where it began.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "framework/core/guarded_alloc.h"
#include "support/fatal_capture.h"

namespace {

// Reads header word i, 0 to 3, from the 16 bytes just before p; word 1 is bytes p-12 to p-9.
uint32_t HeaderWord(void* p, int i) {
    uint32_t w;
    std::memcpy(&w, static_cast<char*>(p) - 16 + 4 * i, 4);
    return w;
}

}  // namespace

TEST(GuardedAlloc, HeadersAndCounting) {
    int32_t before = gNumPointers;
    void* a = AllocPtr(10);
    void* c = AllocPtrClear(64);
    EXPECT_EQ(gNumPointers, before + 2);

    const uint32_t plain[4] = {0x46414345, 0x50545232, 0x50545233, 0x50545234};
    const uint32_t cleared[4] = {0x46414345, 0x50544332, 0x50544333, 0x50544334};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(HeaderWord(a, i), plain[i]);
        EXPECT_EQ(HeaderWord(c, i), cleared[i]);
    }
    for (int i = 0; i < 64; i++) ASSERT_EQ(static_cast<char*>(c)[i], 0);

    SafeDisposePtr(a);
    SafeDisposePtr(c);
    EXPECT_EQ(gNumPointers, before);
}

TEST(GuardedAlloc, ZeroSizeBlockIsValid) {
    void* p = AllocPtr(0);
    ASSERT_NE(p, nullptr);
    SafeDisposePtr(p);
}

TEST(GuardedAlloc, SecondReleaseIsFatal) {
    void* p = AllocPtr(8);
    SafeDisposePtr(p);
    EXPECT_FATAL_AROUND(SafeDisposePtr(p), "SafeDisposePtr:", ": *cookiePtr == 'FACE'");
}

TEST(GuardedAlloc, ForeignBlockIsRefused) {
    // Leaves zeroed room for a header in front of block + 16, so a header read stays inside the
    // array and finds no marker.
    alignas(16) char block[64] = {};
    EXPECT_FATAL_AROUND(SafeDisposePtr(block + 16), "SafeDisposePtr:", ": *cookiePtr == 'FACE'");
}

// Enough blocks to grow the live table several times, released in a scrambled
// order so that removals close gaps inside long probe runs: every block still
// live must stay releasable, and a released one is refused.
TEST(GuardedAlloc, ManyBlocksReleasedInAnyOrder) {
    const int32_t before = gNumPointers;
    std::vector<void*> blocks;
    // Sizes run 0, 16, up to 96 and start over, so empty blocks are in the mix.
    for (int i = 0; i < 20000; i++) blocks.push_back(AllocPtr(i % 7 * 16));
    std::mt19937 rng(7);
    std::shuffle(blocks.begin(), blocks.end(), rng);
    for (size_t i = 0; i < blocks.size(); i += 2) SafeDisposePtr(blocks[i]);
    EXPECT_FATAL_AROUND(SafeDisposePtr(blocks[0]), "SafeDisposePtr:", ": *cookiePtr == 'FACE'");
    for (size_t i = 1; i < blocks.size(); i += 2) SafeDisposePtr(blocks[i]);
    EXPECT_EQ(gNumPointers, before);
}
