#include "bench/busy_load.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

pid_t gLoadPid = -1;

// Integer work over a buffer the size of a core's cache share, so the load
// takes memory bandwidth as well as cycles, as real work beside the game does.
[[noreturn]] void Spin() {
    std::vector<uint32_t> buffer(64 * 1024);
    uint32_t x = 2463534242u;
    for (;;) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        buffer[x % buffer.size()] += x;
    }
}

}  // namespace

int StartBusyLoad() {
    const char* busy = std::getenv("BENCH_BUSY");
    if (!busy || !*busy) return 0;
    const int count =
        std::strcmp(busy, "cores") == 0 ? int(std::thread::hardware_concurrency()) : std::max(0, std::atoi(busy));
    if (count == 0) return 0;
    const pid_t parent = getpid();
    gLoadPid = fork();
    if (gLoadPid < 0) return 0;
    if (gLoadPid == 0) {
        // Never outlive the benchmark, however it ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(0);
        for (int i = 1; i < count; i++) std::thread(Spin).detach();
        Spin();
    }
    return count;
}

void StopBusyLoad() {
    if (gLoadPid <= 0) return;
    kill(gLoadPid, SIGKILL);
    waitpid(gLoadPid, nullptr, 0);
    gLoadPid = -1;
}
