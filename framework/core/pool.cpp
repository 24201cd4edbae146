/*
 * Hands out indices from a fixed range, so callers can keep their objects in arrays of their own.
 * Two doubly linked lists, free and used, run through one shared node array by index, with -1 as
 * the end; each index is on exactly one of them, and isUsed and allocated must agree with that.
 * Allocating moves an index from the free list to the used list and releasing moves it back, both
 * in constant time.
 */
#include "framework/core/pool.h"

#include <vector>

#include "framework/core/alerts.h"
#include "toolbox/memory.h"

Pool* Pool_New(int32_t capacity) {
    // A pool of nothing has no free list to reset; refuse it rather than
    // build one with a tail of -1.
    GAME_ASSERT(capacity >= 1);
    Pool* pool = reinterpret_cast<Pool*>(NewPtrClear(int32_t(sizeof(Pool))));
    pool->capacity = capacity;
    // Pool_Reset writes every node and flag.
    pool->nodes = reinterpret_cast<PoolNode*>(NewPtr(int32_t(sizeof(PoolNode)) * capacity));
    pool->isUsed = reinterpret_cast<uint8_t*>(NewPtr(capacity));
    Pool_Reset(pool);
    return pool;
}

void Pool_Free(Pool* pool) {
    if (!pool) return;
    DisposePtr(reinterpret_cast<Ptr>(pool->nodes));
    DisposePtr(reinterpret_cast<Ptr>(pool->isUsed));
    DisposePtr(reinterpret_cast<Ptr>(pool));
}

// Takes back all indices at once, so any still held by a caller become invalid. With a capacity of
// 3 the next links become 1, 2, -1 and the prev links -1, 0, 1, which makes 0 the first index
// handed out.
void Pool_Reset(Pool* pool) {
    pool->allocated = 0;
    for (int32_t i = 0; i < pool->capacity; i++) {
        pool->nodes[i].prev = i - 1;
        pool->nodes[i].next = i + 1;
        pool->isUsed[i] = 0;
    }
    // The loop gave the last node a next equal to the capacity, which is out of range; this ends
    // the list.
    pool->nodes[pool->capacity - 1].next = -1;
    pool->freeList = {0, pool->capacity - 1};
    pool->usedList = {-1, -1};
    Pool_TestConsistency(pool);
}

// Returns -1 when the pool is full, which the caller must handle. Taking from the head while
// releases go to the tail means a released index is reused last: with a capacity of 3, after
// allocating 0 and 1 and releasing 0, the next index is 2.
int32_t Pool_AllocateIndex(Pool* pool) {
    if (pool->allocated >= pool->capacity) return -1;

    int32_t newIndex = pool->freeList.head;
    GAME_ASSERT(newIndex >= 0);
    PoolList_Unlink(&pool->freeList, pool->nodes, newIndex);
    // Appending at the tail keeps the used list in order of allocation, which is the order
    // Pool_First and Pool_Next walk.
    PoolList_Insert(&pool->usedList, pool->nodes, newIndex, pool->usedList.tail);
    GAME_ASSERT(pool->usedList.tail == newIndex);
    GAME_ASSERT(!pool->isUsed[newIndex]);
    pool->isUsed[newIndex] = 1;
    pool->allocated++;
    return newIndex;
}

// A caller that releases during a walk must fetch Pool_Next first: afterwards the node is the tail
// of the free list, its next is -1 and the walk would stop early.
void Pool_ReleaseIndex(Pool* pool, int32_t index) {
    GAME_ASSERT(Pool_IsIndexLegal(pool, index));
    GAME_ASSERT(pool->allocated > 0);
    GAME_ASSERT(pool->isUsed[index]);
    PoolList_Unlink(&pool->usedList, pool->nodes, index);
    PoolList_Insert(&pool->freeList, pool->nodes, index, pool->freeList.tail);
    pool->isUsed[index] = 0;
    pool->allocated--;
    GAME_ASSERT(pool->freeList.tail == index);
}

bool Pool_Empty(const Pool* pool) {
    return pool->allocated == 0;
}

int32_t Pool_First(const Pool* pool) {
    return pool->usedList.head;
}

int32_t Pool_Last(const Pool* pool) {
    return pool->usedList.tail;
}

int32_t Pool_Next(const Pool* pool, int32_t index) {
    GAME_ASSERT(Pool_IsIndexLegal(pool, index));
    return pool->nodes[index].next;
}

int32_t Pool_Prev(const Pool* pool, int32_t index) {
    GAME_ASSERT(Pool_IsIndexLegal(pool, index));
    return pool->nodes[index].prev;
}

bool Pool_IsUsed(const Pool* pool, int32_t index) {
    GAME_ASSERT(Pool_IsIndexLegal(pool, index));
    return pool->isUsed[index] != 0;
}

bool Pool_IsIndexLegal(const Pool* pool, int32_t index) {
    return index >= 0 && index < pool->capacity;
}

// Links a node that is on no list behind the given one. A negative position means "into an empty
// list" and not "at the front", hence the checks that head and tail are unset.
void PoolList_Insert(PoolList* list, PoolNode* nodes, int32_t newIndex, int32_t after) {
    if (after < 0) {
        GAME_ASSERT(list->head < 0);
        GAME_ASSERT(list->tail < 0);
        GAME_ASSERT(nodes[newIndex].prev < 0);
        GAME_ASSERT(nodes[newIndex].next < 0);
        list->head = newIndex;
        list->tail = newIndex;
        return;
    }

    GAME_ASSERT(list->head >= 0);
    GAME_ASSERT(list->tail >= 0);
    int32_t oldNext = nodes[after].next;
    nodes[after].next = newIndex;
    nodes[newIndex].prev = after;
    nodes[newIndex].next = oldNext;
    if (oldNext >= 0) {
        GAME_ASSERT(list->tail != after);
        nodes[oldNext].prev = newIndex;
    }
    if (list->tail == after) {
        GAME_ASSERT(oldNext < 0);
        list->tail = newIndex;
    }
}

// The node must belong to the list passed in; this is not checked, and with the wrong list the
// head or tail of the right one would go stale.
void PoolList_Unlink(PoolList* list, PoolNode* nodes, int32_t index) {
    GAME_ASSERT(index >= 0);
    int32_t prev = nodes[index].prev;
    int32_t next = nodes[index].next;
    if (next >= 0) nodes[next].prev = prev;
    if (prev >= 0) nodes[prev].next = next;
    // For a sole node both tests hold, and its -1 links leave head and tail at -1, the empty
    // state.
    if (list->head == index) list->head = next;
    if (list->tail == index) list->tail = prev;
    nodes[index].prev = -1;
    nodes[index].next = -1;
}

namespace {

// The list walks of the consistency test. A failure names its condition and
// line, so the caller can free the marker block before the fatal alert.
#define POOL_CHECK(condition)           \
    do {                                \
        if (!(condition)) {             \
            *outLine = __LINE__;        \
            return #condition;          \
        }                               \
    } while (0)

// Walks both lists forwards and backwards. Markers must come in zeroed, one per index; a visit
// sets 1 for free and 2 for used, so an index found on both lists is caught. Returns null when all
// checks pass.
const char* FindInconsistency(const Pool* pool, uint8_t* markers, int* outLine) {
    // A walk that meets an index twice is a cycle; the marker checks stop it.
    for (int32_t i = pool->freeList.head; i >= 0; i = pool->nodes[i].next) {
        POOL_CHECK(Pool_IsIndexLegal(pool, i));
        POOL_CHECK(!markers[i]);
        POOL_CHECK(!pool->isUsed[i]);
        markers[i] = 1;
    }
    int32_t n = 0;
    for (int32_t i = pool->freeList.tail; i >= 0; i = pool->nodes[i].prev) {
        POOL_CHECK(Pool_IsIndexLegal(pool, i));
        POOL_CHECK(markers[i] == 1);
        n++;
        // The backward walk sets no markers, so this count is what stops a cycle in the prev
        // links.
        POOL_CHECK(n <= pool->capacity);
    }

    n = 0;
    for (int32_t i = pool->usedList.head; i >= 0; i = pool->nodes[i].next) {
        POOL_CHECK(Pool_IsIndexLegal(pool, i));
        POOL_CHECK(!markers[i]);
        POOL_CHECK(pool->isUsed[i]);
        markers[i] = 2;
        n++;
    }
    POOL_CHECK(n == pool->allocated);

    n = 0;
    for (int32_t i = pool->usedList.tail; i >= 0; i = pool->nodes[i].prev) {
        POOL_CHECK(Pool_IsIndexLegal(pool, i));
        POOL_CHECK(markers[i] == 2);
        n++;
        POOL_CHECK(n <= pool->allocated);
    }
    POOL_CHECK(n == pool->allocated);

    // An index still unmarked is on neither list and could never be handed out again.
    for (int32_t i = 0; i < pool->capacity; i++) {
        POOL_CHECK(markers[i] != 0);
    }
    return nullptr;
}

#undef POOL_CHECK

}  // namespace

// Costs time in proportion to the capacity, so it suits resets and tests more than single
// allocations.
void Pool_TestConsistency(const Pool* pool) {
    // Scratch outside the Memory Manager: this runs at every reset.
    std::vector<uint8_t> markers(size_t(pool->capacity));
    int line = 0;
    const char* failure = FindInconsistency(pool, markers.data(), &line);
    if (failure) ShowFatalAlert("%s:%d: %s", __func__, line, failure);
}
