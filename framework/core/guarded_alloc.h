// The game's cookie-guarded block allocator.
#pragma once
#include <cstdint>

extern int32_t gNumPointers;

void* AllocPtr(int32_t size);
void* AllocPtrClear(int32_t size);
void SafeDisposePtr(void* address);

// Hands the heap's free pages back to the system. Called when a level or a
// screen has let go of everything it loaded, so that the next one starts from
// what is really in use instead of the last one's high-water mark.
void ReleaseFreedPages();
