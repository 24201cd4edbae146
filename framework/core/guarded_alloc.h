// The game's cookie-guarded block allocator.
#pragma once
#include <cstdint>

extern int32_t gNumPointers;

void* AllocPtr(int32_t size);
void* AllocPtrClear(int32_t size);
void SafeDisposePtr(void* address);
