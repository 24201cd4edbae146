// A pool of the integers 0 .. capacity-1, handed out as slots of an array its
// owner keeps elsewhere. Allocation and release are constant time; the owner
// can walk the allocated slots oldest first. Misuse is a fatal check.
#pragma once
#include <cstdint>

struct PoolNode {
    int32_t prev;
    int32_t next;
};

struct PoolList {
    int32_t head;
    int32_t tail;
};

struct Pool {
    int32_t capacity;
    int32_t allocated;
    PoolList freeList;
    PoolList usedList;
    PoolNode* nodes;
    uint8_t* isUsed;
};

Pool* Pool_New(int32_t capacity);
void Pool_Free(Pool* pool);
void Pool_Reset(Pool* pool);
int32_t Pool_AllocateIndex(Pool* pool);
void Pool_ReleaseIndex(Pool* pool, int32_t index);
bool Pool_Empty(const Pool* pool);
int32_t Pool_First(const Pool* pool);
int32_t Pool_Last(const Pool* pool);
int32_t Pool_Next(const Pool* pool, int32_t index);
int32_t Pool_Prev(const Pool* pool, int32_t index);
bool Pool_IsUsed(const Pool* pool, int32_t index);
bool Pool_IsIndexLegal(const Pool* pool, int32_t index);
void Pool_TestConsistency(const Pool* pool);

void PoolList_Insert(PoolList* list, PoolNode* nodes, int32_t newIndex, int32_t after);
void PoolList_Unlink(PoolList* list, PoolNode* nodes, int32_t index);
