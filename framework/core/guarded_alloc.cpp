#include "framework/core/guarded_alloc.h"

#include <SDL.h>
#include <malloc.h>

#include <vector>

#include "framework/core/alerts.h"

int32_t gNumPointers = 0;

namespace {

constexpr uint32_t kCookie = 0x46414345;  // 'FACE'
constexpr uint32_t kHeaderBytes = 16;

// Addresses handed out and not yet released. A second release, or a block from
// another allocator, is caught here without reading memory we do not own. An
// open-addressed table (linear probing, a power-of-two size kept at most half
// full): a set-up makes thousands of blocks, and a node-based set spent a heap
// block and a division on each.
struct LiveBlockTable {
    std::vector<void*> slots = std::vector<void*>(1024, nullptr);
    size_t count = 0;
    int shift = 64 - 10;  // 64 - log2(slots.size())
};

LiveBlockTable& LiveBlocks() {
    static LiveBlockTable table;
    return table;
}

size_t HomeSlot(const LiveBlockTable& table, const void* p) {
    return size_t((uint64_t(uintptr_t(p)) * 0x9E3779B97F4A7C15ull) >> table.shift);
}

size_t NextSlot(const LiveBlockTable& table, size_t i) { return (i + 1) & (table.slots.size() - 1); }

void PlaceBlock(LiveBlockTable& table, void* p) {
    size_t i = HomeSlot(table, p);
    while (table.slots[i]) i = NextSlot(table, i);
    table.slots[i] = p;
}

void AddLiveBlock(void* p) {
    LiveBlockTable& table = LiveBlocks();
    if (2 * (table.count + 1) > table.slots.size()) {
        std::vector<void*> old(table.slots.size() * 2, nullptr);
        old.swap(table.slots);
        table.shift--;
        for (void* q : old) {
            if (q) PlaceBlock(table, q);
        }
    }
    PlaceBlock(table, p);
    table.count++;
}

// Removes p if it is live; false when it is not.
bool RemoveLiveBlock(void* p) {
    LiveBlockTable& table = LiveBlocks();
    size_t hole = HomeSlot(table, p);
    while (table.slots[hole] != p) {
        if (!table.slots[hole]) return false;
        hole = NextSlot(table, hole);
    }
    // Close the gap: move back each later entry of the run that may not sit
    // past the hole (its home is not cyclically within (hole, j]).
    table.slots[hole] = nullptr;
    for (size_t j = NextSlot(table, hole); table.slots[j]; j = NextSlot(table, j)) {
        const size_t home = HomeSlot(table, table.slots[j]);
        const bool homeInGap = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (homeInGap) continue;
        table.slots[hole] = table.slots[j];
        table.slots[j] = nullptr;
        hole = j;
    }
    table.count--;
    return true;
}

void* FinishBlock(void* raw, const uint32_t (&words)[3]) {
    GAME_ASSERT_MESSAGE(raw, "pr");
    uint32_t* header = static_cast<uint32_t*>(raw);
    header[0] = kCookie;
    header[1] = words[0];
    header[2] = words[1];
    header[3] = words[2];
    void* data = static_cast<char*>(raw) + kHeaderBytes;
    AddLiveBlock(data);
    gNumPointers++;
    return data;
}

}  // namespace

void* AllocPtr(int32_t size) {
    GAME_ASSERT(size >= 0);
    static const uint32_t words[3] = {0x50545232, 0x50545233, 0x50545234};  // PTR2 PTR3 PTR4
    return FinishBlock(SDL_malloc(size_t(size) + kHeaderBytes), words);
}

void* AllocPtrClear(int32_t size) {
    GAME_ASSERT(size >= 0);
    static const uint32_t words[3] = {0x50544332, 0x50544333, 0x50544334};  // PTC2 PTC3 PTC4
    return FinishBlock(SDL_calloc(1, size_t(size) + kHeaderBytes), words);
}

void SafeDisposePtr(void* address) {
    uint32_t* cookiePtr = RemoveLiveBlock(address)
                              ? reinterpret_cast<uint32_t*>(static_cast<char*>(address) - kHeaderBytes)
                              : nullptr;
    if (!cookiePtr || *cookiePtr != kCookie) {
        ShowFatalAlert("%s:%d: %s", __func__, __LINE__, "*cookiePtr == 'FACE'");
    }
    *cookiePtr = 0;
    SDL_free(cookiePtr);
    gNumPointers--;
}

void ReleaseFreedPages() { malloc_trim(0); }
