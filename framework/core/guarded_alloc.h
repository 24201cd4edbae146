// The game's cookie-guarded block allocator.
#pragma once
#include <cstdint>

extern int32_t gNumPointers;

void* AllocPtr(int32_t size);
void* AllocPtrClear(int32_t size);
void SafeDisposePtr(void* address);

// Hands the heap's free pages back to the system. Called when the main menu
// is reached, so that a session's memory starts over from what is really in
// use instead of the last level's high-water mark.
void ReleaseFreedPages();
