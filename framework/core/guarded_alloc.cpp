#include "framework/core/guarded_alloc.h"

#include <SDL.h>
#include <malloc.h>

#include <unordered_set>

#include "framework/core/alerts.h"

int32_t gNumPointers = 0;

namespace {

constexpr uint32_t kCookie = 0x46414345;  // 'FACE'
constexpr uint32_t kHeaderBytes = 16;

// Addresses handed out and not yet released. A second release, or a block from
// another allocator, is caught here without reading memory we do not own.
std::unordered_set<void*>& LiveBlocks() {
    static std::unordered_set<void*> blocks;
    return blocks;
}

void* FinishBlock(void* raw, const uint32_t (&words)[3]) {
    GAME_ASSERT_MESSAGE(raw, "pr");
    uint32_t* header = static_cast<uint32_t*>(raw);
    header[0] = kCookie;
    header[1] = words[0];
    header[2] = words[1];
    header[3] = words[2];
    void* data = static_cast<char*>(raw) + kHeaderBytes;
    LiveBlocks().insert(data);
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
    auto& live = LiveBlocks();
    auto it = live.find(address);
    uint32_t* cookiePtr = it == live.end() ? nullptr
                                           : reinterpret_cast<uint32_t*>(static_cast<char*>(address) - kHeaderBytes);
    if (!cookiePtr || *cookiePtr != kCookie) {
        ShowFatalAlert("%s:%d: %s", __func__, __LINE__, "*cookiePtr == 'FACE'");
    }
    *cookiePtr = 0;
    live.erase(it);
    SDL_free(cookiePtr);
    gNumPointers--;
}

void ReleaseFreedPages() { malloc_trim(0); }
