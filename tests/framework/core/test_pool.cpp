/*
 * Tests a pool that hands out the indices 0 to capacity - 1 and keeps them on two linked lists,
 * one free and one used. Allocation takes the head of the free list and appends it to the used
 * list; release puts the index at the tail of the free list, so indices come round in first-in,
 * first-out order. The tests read the results through scripts and list walks, damage the state on
 * purpose to try the consistency check, and end with a random run against a simple model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

#include "toolbox/memory.h"
#include "framework/core/pool.h"
#include "support/fatal_condition.h"

namespace {

// Follows the next links from Pool_First; a negative index ends the walk.
std::vector<int32_t> UsedOldestFirst(const Pool* pool) {
    std::vector<int32_t> out;
    for (int32_t i = Pool_First(pool); i >= 0; i = Pool_Next(pool, i)) out.push_back(i);
    return out;
}

// Walks the prev links instead, so a wrong back link shows up that the forward walk would miss.
std::vector<int32_t> UsedNewestFirst(const Pool* pool) {
    std::vector<int32_t> out;
    for (int32_t i = Pool_Last(pool); i >= 0; i = Pool_Prev(pool, i)) out.push_back(i);
    return out;
}

// Runs a script over a fresh pool: a value >= 0 releases that index, -1 allocates.
// Returns what each allocation gave.
std::vector<int32_t> RunScript(int32_t capacity, const std::vector<int32_t>& script) {
    Pool* pool = Pool_New(capacity);
    std::vector<int32_t> got;
    for (int32_t step : script) {
        // A full pool answers -1, and that goes into the result like an index, so a script can
        // expect exhaustion.
        if (step < 0) got.push_back(Pool_AllocateIndex(pool));
        else Pool_ReleaseIndex(pool, step);
    }
    // Checks the lists once more after the script, as a sequence may return the right indices and
    // still leave a bad link.
    Pool_TestConsistency(pool);
    Pool_Free(pool);
    return got;
}

}  // namespace

TEST(Pool, AllocationSequences) {
    constexpr int32_t A = -1;
    struct Case {
        int32_t capacity;
        std::vector<int32_t> script;
        std::vector<int32_t> expected;
    };
    // In the third case 0 and 1 are taken and 0 is released, which leaves the free list as 2, 3,
    // 0; the next three allocations give just that order.
    const Case cases[] = {
        {3, {A, A, A, A}, {0, 1, 2, -1}},
        {3, {A, A, A, 1, A}, {0, 1, 2, 1}},
        {4, {A, A, 0, A, A, A}, {0, 1, 2, 3, 0}},
        {1, {A, A, 0, A}, {0, -1, 0}},
        // Released indices queue behind every index that was free before them.
        {4, {A, A, A, 2, 0, A, A, A, A}, {0, 1, 2, 3, 2, 0, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunScript(c.capacity, c.script), c.expected) << "capacity " << c.capacity;
    }
}

TEST(Pool, WalksUsedIndicesInAllocationOrder) {
    Pool* pool = Pool_New(5);
    for (int i = 0; i < 3; i++) Pool_AllocateIndex(pool);
    Pool_ReleaseIndex(pool, 1);
    EXPECT_EQ(UsedOldestFirst(pool), (std::vector<int32_t>{0, 2}));
    // The free list is now 3, 4, 1: the released 1 waits at the end, so 3 comes next.
    EXPECT_EQ(Pool_AllocateIndex(pool), 3);
    EXPECT_EQ(UsedOldestFirst(pool), (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(UsedNewestFirst(pool), (std::vector<int32_t>{3, 2, 0}));
    EXPECT_TRUE(Pool_IsUsed(pool, 2));
    EXPECT_FALSE(Pool_IsUsed(pool, 1));
    EXPECT_FALSE(Pool_Empty(pool));
    Pool_Free(pool);
}

TEST(Pool, ResetDropsEveryAllocation) {
    Pool* pool = Pool_New(4);
    for (int i = 0; i < 3; i++) Pool_AllocateIndex(pool);
    // Without the reset the free list would be 3, 0. The loop below shows that Pool_Reset restores
    // the rising order instead of just moving the used indices over.
    Pool_ReleaseIndex(pool, 0);
    Pool_Reset(pool);
    EXPECT_TRUE(Pool_Empty(pool));
    EXPECT_EQ(pool->allocated, 0);
    EXPECT_EQ(Pool_First(pool), -1);
    for (int32_t i = 0; i < 4; i++) EXPECT_EQ(Pool_AllocateIndex(pool), i);
    Pool_Free(pool);
}

TEST(Pool, FreeReturnsItsBlocks) {
    uint32_t before = Kestrix::Memory::GetLiveBlockCount();
    Pool* pool = Pool_New(16);
    // A pool takes three memory blocks, and Pool_Free must give back each of them. Freeing a null
    // pool is allowed and leaves the count alone.
    EXPECT_EQ(Kestrix::Memory::GetLiveBlockCount(), before + 3);
    Pool_Free(pool);
    Pool_Free(nullptr);
    EXPECT_EQ(Kestrix::Memory::GetLiveBlockCount(), before);
}

TEST(Pool, MisuseIsFatal) {
    Pool* pool = Pool_New(3);
    // Nothing is allocated yet, so the count check stops this before the index is looked at as
    // unused. With index 0 taken, the same call gets as far as the isUsed check.
    EXPECT_FATAL_CONDITION(Pool_ReleaseIndex(pool, 1), "pool->allocated > 0");
    Pool_AllocateIndex(pool);
    EXPECT_FATAL_CONDITION(Pool_ReleaseIndex(pool, 1), "pool->isUsed[index]");
    EXPECT_FATAL_CONDITION(Pool_ReleaseIndex(pool, -1), "Pool_IsIndexLegal(pool, index)");
    EXPECT_FATAL_CONDITION(Pool_ReleaseIndex(pool, 3), "Pool_IsIndexLegal(pool, index)");
    EXPECT_FATAL_CONDITION(Pool_Next(pool, 3), "Pool_IsIndexLegal(pool, index)");
    EXPECT_FATAL_CONDITION(Pool_Prev(pool, -1), "Pool_IsIndexLegal(pool, index)");
    EXPECT_FATAL_CONDITION(Pool_IsUsed(pool, 7), "Pool_IsIndexLegal(pool, index)");
    EXPECT_FATAL_CONDITION(Pool_New(0), "capacity >= 1");
    EXPECT_FATAL_CONDITION(Pool_New(-5), "capacity >= 1");
    // The refused calls must not have changed the pool.
    Pool_TestConsistency(pool);
    Pool_Free(pool);
}

TEST(Pool, ConsistencyCheckCatchesBrokenState) {
    Pool* pool = Pool_New(4);
    Pool_AllocateIndex(pool);
    Pool_AllocateIndex(pool);

    // Two indices are on the used list while the counter says 3. Each fault in this test is undone
    // before the next, so that each check is met on its own.
    pool->allocated = 3;
    EXPECT_FATAL_CONDITION(Pool_TestConsistency(pool), "n == pool->allocated");
    pool->allocated = 2;

    // Index 3 is still on the free list, whose members must not be marked as used.
    pool->isUsed[3] = 1;
    EXPECT_FATAL_CONDITION(Pool_TestConsistency(pool), "!pool->isUsed[i]");
    pool->isUsed[3] = 0;

    // Cut the free list short: index 3 is then in neither list.
    pool->nodes[2].next = -1;
    // The tail moves too, so the shortened list is well formed by itself and the only thing wrong
    // is that index 3 is missing.
    pool->freeList.tail = 2;
    EXPECT_FATAL_CONDITION(Pool_TestConsistency(pool), "markers[i] != 0");
    pool->nodes[2].next = 3;
    pool->freeList.tail = 3;

    // A free list that loops back on itself.
    pool->nodes[3].next = 2;
    // The walk goes 2, 3 and then 2 again. The marker set on the first visit catches it, which
    // also keeps the check from going round for ever.
    EXPECT_FATAL_CONDITION(Pool_TestConsistency(pool), "!markers[i]");
    pool->nodes[3].next = -1;

    Pool_TestConsistency(pool);
    Pool_Free(pool);
}

TEST(Pool, ListInsertAndUnlinkChecks) {
    PoolNode nodes[3] = {{-1, -1}, {-1, -1}, {-1, -1}};
    PoolList list = {-1, -1};
    PoolList_Insert(&list, nodes, 1, -1);
    // The last argument is the index to insert after. -1 is accepted only for an empty list, so a
    // new head cannot be put in front of an existing one.
    EXPECT_FATAL_CONDITION(PoolList_Insert(&list, nodes, 0, -1), "list->head < 0");
    // Leaves 1, 0 in the list; the next insert makes it 1, 2, 0.
    PoolList_Insert(&list, nodes, 0, 1);
    PoolList_Insert(&list, nodes, 2, 1);  // between 1 and 0
    EXPECT_EQ(list.head, 1);
    EXPECT_EQ(list.tail, 0);
    EXPECT_EQ(nodes[1].next, 2);
    EXPECT_EQ(nodes[2].next, 0);
    EXPECT_EQ(nodes[0].prev, 2);
    // Removing the head makes 2 the new head, and its back link has to be cleared.
    PoolList_Unlink(&list, nodes, 1);
    EXPECT_EQ(list.head, 2);
    EXPECT_EQ(nodes[2].prev, -1);
    EXPECT_FATAL_CONDITION(PoolList_Unlink(&list, nodes, -1), "index >= 0");
    PoolList empty = {-1, -1};
    // The reverse misuse: a predecessor is named although the list has no members.
    EXPECT_FATAL_CONDITION(PoolList_Insert(&empty, nodes, 1, 0), "list->head >= 0");
}

// Random allocations and releases against a plain model of the same rules:
// a FIFO of free indices and an ordered list of used ones.
TEST(Pool, MatchesModelUnderRandomUse) {
    std::mt19937 rng(12345);
    for (int32_t capacity : {1, 2, 7, 64}) {
        Pool* pool = Pool_New(capacity);
        std::deque<int32_t> freeModel;
        std::vector<int32_t> usedModel;
        for (int32_t i = 0; i < capacity; i++) freeModel.push_back(i);

        for (int step = 0; step < 4000; step++) {
            // Of 100 rolls, 2 reset, 50 allocate and 48 release. The near balance takes the small
            // pools to both full and empty many times; a release roll on an empty pool does
            // nothing.
            uint32_t roll = rng() % 100;
            if (roll < 2) {
                Pool_Reset(pool);
                freeModel.clear();
                usedModel.clear();
                for (int32_t i = 0; i < capacity; i++) freeModel.push_back(i);
            } else if (roll < 52) {
                int32_t got = Pool_AllocateIndex(pool);
                if (freeModel.empty()) {
                    ASSERT_EQ(got, -1);
                } else {
                    ASSERT_EQ(got, freeModel.front());
                    freeModel.pop_front();
                    usedModel.push_back(got);
                }
            } else if (!usedModel.empty()) {
                size_t pick = rng() % usedModel.size();
                int32_t index = usedModel[pick];
                Pool_ReleaseIndex(pool, index);
                // Erasing keeps the order of the others, just as unlinking a node does.
                usedModel.erase(usedModel.begin() + pick);
                freeModel.push_back(index);
            }
            ASSERT_EQ(pool->allocated, int32_t(usedModel.size()));
            ASSERT_EQ(Pool_Empty(pool), usedModel.empty());
            // The walks cost time in proportion to the pool, so they run on 42 of the 4000 steps;
            // the count and the returned index are compared much more often.
            if (step % 97 == 0) {
                ASSERT_EQ(UsedOldestFirst(pool), usedModel);
                std::vector<int32_t> reversed(usedModel.rbegin(), usedModel.rend());
                ASSERT_EQ(UsedNewestFirst(pool), reversed);
                Pool_TestConsistency(pool);
            }
        }
        Pool_Free(pool);
    }
}
