// A measuring aid, never linked into the game: preloaded (LD_PRELOAD) into a
// program that draws, it counts the heap allocations (malloc, calloc,
// realloc) and the bytes copied by memcpy and memmove, in every thread,
// between two glFinish calls (one a frame), and prints at exit the means a
// frame over the frames after the first ALLOC_COUNTER_SKIP (default 60).
// bench_level_frames finishes a level frame, a floor frame and a clear frame
// in turn: with ALLOC_COUNTER_PHASES=3 each of the three gets its own row,
// by its place in that cycle. It may be preloaded beside gl_call_counter.
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);

namespace {

constexpr int kMaxPhases = 8;

struct Counts {
    long allocs, allocBytes, copies, copyBytes;
};

std::atomic<long> gAllocs{0}, gAllocBytes{0}, gCopies{0}, gCopyBytes{0};
Counts gTotals[kMaxPhases];
long gFrames[kMaxPhases];
long gFramesSeen = 0;

long EnvLong(const char* name, long fallback) {
    const char* s = std::getenv(name);
    return s ? std::atol(s) : fallback;
}

void CountAlloc(size_t bytes) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    gAllocBytes.fetch_add(long(bytes), std::memory_order_relaxed);
}

void CountCopy(size_t bytes) {
    gCopies.fetch_add(1, std::memory_order_relaxed);
    gCopyBytes.fetch_add(long(bytes), std::memory_order_relaxed);
}

using CopyFn = void* (*)(void*, const void*, size_t);

// Until the real function is found (dlsym may copy on the way), a plain loop.
void* ByteMove(void* dst, const void* src, size_t n) {
    auto* d = static_cast<volatile unsigned char*>(dst);
    const auto* s = static_cast<const unsigned char*>(src);
    if (d < s) {
        for (size_t i = 0; i < n; i++) d[i] = s[i];
    } else {
        for (size_t i = n; i > 0; i--) d[i - 1] = s[i - 1];
    }
    return dst;
}

CopyFn RealCopy(const char* name, std::atomic<CopyFn>* slot) {
    static thread_local bool resolving = false;
    CopyFn fn = slot->load(std::memory_order_acquire);
    if (fn) return fn;
    if (resolving) return ByteMove;
    resolving = true;
    fn = reinterpret_cast<CopyFn>(dlsym(RTLD_NEXT, name));
    resolving = false;
    slot->store(fn, std::memory_order_release);
    return fn ? fn : ByteMove;
}

std::atomic<CopyFn> gMemcpy{nullptr}, gMemmove{nullptr};

struct Report {
    ~Report() {
        const long phases = EnvLong("ALLOC_COUNTER_PHASES", 1);
        for (long p = 0; p < phases && p < kMaxPhases; p++) {
            if (gFrames[p] == 0) continue;
            const double n = double(gFrames[p]);
            std::fprintf(stderr,
                         "allocations a frame (phase %ld of %ld, %ld frames): %.1f allocations, %.1f KB allocated, "
                         "%.1f copies, %.1f KB copied\n",
                         p, phases, gFrames[p], double(gTotals[p].allocs) / n, double(gTotals[p].allocBytes) / n / 1024,
                         double(gTotals[p].copies) / n, double(gTotals[p].copyBytes) / n / 1024);
        }
    }
} gReport;

}  // namespace

extern "C" void* malloc(size_t n) {
    CountAlloc(n);
    return __libc_malloc(n);
}

extern "C" void* calloc(size_t count, size_t n) {
    CountAlloc(count * n);
    return __libc_calloc(count, n);
}

extern "C" void* realloc(void* p, size_t n) {
    CountAlloc(n);
    return __libc_realloc(p, n);
}

extern "C" void* memcpy(void* dst, const void* src, size_t n) {
    CountCopy(n);
    return RealCopy("memcpy", &gMemcpy)(dst, src, n);
}

extern "C" void* memmove(void* dst, const void* src, size_t n) {
    CountCopy(n);
    return RealCopy("memmove", &gMemmove)(dst, src, n);
}

extern "C" void glFinish() {
    static auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glFinish"));
    static const long skip = EnvLong("ALLOC_COUNTER_SKIP", 60);
    static const long phases = std::max(1L, std::min<long>(EnvLong("ALLOC_COUNTER_PHASES", 1), kMaxPhases));
    const Counts frame = {gAllocs.exchange(0), gAllocBytes.exchange(0), gCopies.exchange(0), gCopyBytes.exchange(0)};
    if (++gFramesSeen > skip) {
        const long p = (gFramesSeen - skip - 1) % phases;
        gTotals[p].allocs += frame.allocs;
        gTotals[p].allocBytes += frame.allocBytes;
        gTotals[p].copies += frame.copies;
        gTotals[p].copyBytes += frame.copyBytes;
        gFrames[p]++;
    }
    real();
}
