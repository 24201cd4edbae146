#include "toolbox/memory.h"

#include <cstddef>
#include <cstring>
#include <deque>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "toolbox/core.h"
#include "toolbox/errors.h"

namespace Kestrix::Memory {
namespace {

// Live blocks are known by address, so a block is checked without reading
// memory that may already have gone back to the host. A bounded record of
// recently freed addresses tells a second dispose from a stray pointer. It is
// kept small: a level frees thousands of blocks, and a record that took an
// hour of play to fill looked like a slow leak.
constexpr size_t kFreedMemory = 4096;

struct Registry {
    std::unordered_set<BlockHeader*> live;
    std::unordered_map<BlockHeader*, uint64_t> freed;  // address -> when it was freed
    std::deque<std::pair<BlockHeader*, uint64_t>> freedOrder;
    uint64_t freeCount = 0;
    uint32_t bytes = 0;
    uint32_t blocks = 0;
};

Registry& Reg() {
    static Registry* registry = new Registry();  // outlives every static destructor
    return *registry;
}

BlockHeader* HeaderOfHandle(Handle handle) {
    return reinterpret_cast<BlockHeader*>(reinterpret_cast<char*>(handle) - offsetof(BlockHeader, masterPointer));
}

BlockHeader* HeaderOfPtr(Ptr ptr) {
    return reinterpret_cast<BlockHeader*>(ptr - sizeof(BlockHeader));
}

[[noreturn]] void ThrowUnknownBlock(BlockHeader* header) {
    if (Reg().freed.count(header)) throw std::runtime_error("ptr/handle double free?");
    throw std::runtime_error("corrupted ptr/handle");
}

// A live block with a bad magic has been overwritten by its owner.
void CheckLive(BlockHeader* header) {
    if (header->magic == kBlockLive) return;
    if (header->magic == kBlockDead) throw std::runtime_error("ptr/handle double free?");
    throw std::runtime_error("corrupted ptr/handle");
}

Ptr Allocate(int32_t size, bool clear) {
    void* memory = ::operator new(sizeof(BlockHeader) + size_t(size));
    BlockHeader* header = static_cast<BlockHeader*>(memory);
    Ptr data = reinterpret_cast<Ptr>(header + 1);
    header->magic = kBlockLive;
    header->size = size;
    header->masterPointer = data;
    header->resourceLink = nullptr;
    Registry& reg = Reg();
    reg.live.insert(header);
    reg.freed.erase(header);  // the address came back from the host
    reg.bytes += uint32_t(sizeof(BlockHeader) + size_t(size));
    reg.blocks++;
    if (clear) std::memset(data, 0, size_t(size));
    return data;
}

void Free(BlockHeader* header) {
    Registry& reg = Reg();
    reg.bytes -= uint32_t(sizeof(BlockHeader) + size_t(header->size));
    reg.blocks--;
    reg.live.erase(header);
    header->masterPointer = nullptr;
    header->resourceLink = nullptr;
    header->magic = kBlockDead;
    header->size = 0;
    reg.freed[header] = ++reg.freeCount;
    reg.freedOrder.emplace_back(header, reg.freeCount);
    ::operator delete(header);
    if (reg.freedOrder.size() > kFreedMemory) {
        auto [oldest, when] = reg.freedOrder.front();
        reg.freedOrder.pop_front();
        auto it = reg.freed.find(oldest);
        if (it != reg.freed.end() && it->second == when) reg.freed.erase(it);
    }
}

// The header behind a handle, or null when the handle holds nothing.
BlockHeader* LookUpHandle(Handle handle) {
    if (!handle) return nullptr;
    BlockHeader* header = HeaderOfHandle(handle);
    if (Reg().live.count(header)) {
        if (!header->masterPointer) return nullptr;
        CheckLive(header);
        return header;
    }
    if (Reg().freed.count(header)) ThrowUnknownBlock(header);
    // Not one of ours: the caller's own master pointer may still be null.
    if (!*handle) return nullptr;
    ThrowUnknownBlock(header);
}

BlockHeader* LookUpPtr(Ptr ptr) {
    if (!ptr) return nullptr;
    BlockHeader* header = HeaderOfPtr(ptr);
    if (!Reg().live.count(header)) ThrowUnknownBlock(header);
    CheckLive(header);
    return header;
}

}  // namespace

BlockHeader* BlockFromHandle(Handle handle) { return LookUpHandle(handle); }

uint32_t GetAllocatedByteCount() { return Reg().bytes; }
uint32_t GetLiveBlockCount() { return Reg().blocks; }

void ForEachLiveBlock(const std::function<void(BlockHeader*)>& visit) {
    for (BlockHeader* header : Reg().live) visit(header);
}

}  // namespace Kestrix::Memory

using namespace Kestrix::Memory;

namespace {

Handle AllocateHandle(int32_t size, bool clear) {
    if (size < 0) throw std::invalid_argument("trying to alloc negative size handle");
    Ptr data = Kestrix::Memory::Allocate(size, clear);
    return &(reinterpret_cast<BlockHeader*>(data) - 1)->masterPointer;
}

Ptr AllocatePtr(int32_t size, bool clear) {
    if (size < 0) throw std::invalid_argument("trying to NewPtr negative size");
    return Kestrix::Memory::Allocate(size, clear);
}

}  // namespace

Handle NewHandle(int32_t size) { return AllocateHandle(size, false); }
Handle NewHandleClear(int32_t size) { return AllocateHandle(size, true); }
Handle NewHandleSys(int32_t size) { return AllocateHandle(size, false); }
Handle NewHandleSysClear(int32_t size) { return AllocateHandle(size, true); }

Handle TempNewHandle(int32_t size, OSErr* resultCode) {
    Handle handle = NewHandle(size);
    if (resultCode) *resultCode = noErr;
    return handle;
}

Ptr NewPtr(int32_t size) { return AllocatePtr(size, false); }
Ptr NewPtrClear(int32_t size) { return AllocatePtr(size, true); }
Ptr NewPtrSys(int32_t size) { return AllocatePtr(size, false); }

void DisposeHandle(Handle handle) {
    if (BlockHeader* header = LookUpHandle(handle)) Free(header);
}

void DisposePtr(Ptr ptr) {
    if (BlockHeader* header = LookUpPtr(ptr)) Free(header);
}

int32_t GetHandleSize(Handle handle) {
    BlockHeader* header = LookUpHandle(handle);
    return header ? header->size : 0;
}

int32_t GetPtrSize(Ptr ptr) {
    BlockHeader* header = LookUpPtr(ptr);
    return header ? header->size : 0;
}

OSErr PtrToHand(const void* source, Handle* outHandle, int32_t size) {
    if (!outHandle || size < 0 || (!source && size > 0)) return paramErr;
    Handle handle = NewHandle(size);
    if (!handle) return memFullErr;
    if (size > 0) std::memcpy(*handle, source, size_t(size));
    *outHandle = handle;
    return noErr;
}

void BlockMove(const void* source, void* destination, int32_t count) {
    // memmove: overlapping ranges copy as if through a buffer.
    if (count > 0) std::memmove(destination, source, size_t(count));
}

void BlockMoveData(const void*, void*, int32_t) {
    ReportTodo("BlockMoveData");
}

void SetHandleSize(Handle, int32_t) {
    ReportTodo("SetHandleSize");
}
