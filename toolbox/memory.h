// Handles and pointers on host memory. A handle never moves and never changes
// size: *handle stays the block's data address for its whole life.
#pragma once
#include <cstdint>
#include <functional>

#include "toolbox/types.h"

namespace Kestrix::Resources {
struct ResourceMetadata;
}

namespace Kestrix::Memory {

constexpr uint32_t kBlockLive = 0x4C495645;  // 'LIVE'
constexpr uint32_t kBlockDead = 0x44454144;  // 'DEAD'

// Sits right before the data of every block; header and data are one allocation.
struct alignas(16) BlockHeader {
    uint32_t magic;
    int32_t size;
    Ptr masterPointer;  // a Handle is the address of this field
    Resources::ResourceMetadata* resourceLink;
};

// Null for a null handle or a null master pointer, else the checked header.
BlockHeader* BlockFromHandle(Handle handle);

uint32_t GetAllocatedByteCount();
uint32_t GetLiveBlockCount();

// Calls visit on every live block (the Resource Manager drops links with it).
void ForEachLiveBlock(const std::function<void(BlockHeader*)>& visit);

}  // namespace Kestrix::Memory

Handle NewHandle(int32_t size);
Handle NewHandleClear(int32_t size);
Handle NewHandleSys(int32_t size);
Handle NewHandleSysClear(int32_t size);
Handle TempNewHandle(int32_t size, OSErr* resultCode);
Ptr NewPtr(int32_t size);
Ptr NewPtrClear(int32_t size);
Ptr NewPtrSys(int32_t size);
void DisposeHandle(Handle handle);
void DisposePtr(Ptr ptr);
int32_t GetHandleSize(Handle handle);
int32_t GetPtrSize(Ptr ptr);
OSErr PtrToHand(const void* source, Handle* outHandle, int32_t size);
void BlockMove(const void* source, void* destination, int32_t count);
void BlockMoveData(const void* source, void* destination, int32_t count);
void SetHandleSize(Handle handle, int32_t newSize);

