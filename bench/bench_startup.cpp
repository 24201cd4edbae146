// Start-up benchmark: the time from starting the game to its first drawn
// frame beside the time a bare SDL2 window with an OpenGL 2.0 context takes
// to its first swap, runs of the two interleaved. The game is started with
// a fresh preferences folder and the counts line on (it prints one after
// its first swap); the bare window is this program with --bare, the window
// as large as the display as the game's is. Run it under an X server:
//   bench_startup [game executable] [runs]
// Prints the median and the quickest of each, and the ratio of the medians.
// BENCH_BUSY runs both beside a background load (busy_load.h).
#include <SDL.h>
#include <SDL_opengl.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/busy_load.h"

extern char** environ;

namespace {

int RunBareWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(0, &mode);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, mode.w, mode.h,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    std::fprintf(stderr, "drawn\n");
    std::fflush(stderr);
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return 0;
        }
        SDL_Delay(10);
    }
}

// Starts argv with its stderr on a pipe and returns the milliseconds until a
// line beginning with marker arrives (negative when it never does), then
// ends the child.
double MsToMarker(const std::vector<std::string>& args, const std::string& workDir, const char* marker) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::filesystem::path here = std::filesystem::current_path();
    if (!workDir.empty()) std::filesystem::current_path(workDir);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    std::filesystem::current_path(here);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return -1;
    }
    double ms = -1;
    std::string pending;
    char buffer[4096];
    pollfd p{fds[0], POLLIN, 0};
    while (ms < 0 && poll(&p, 1, 30000) > 0) {
        const ssize_t n = read(fds[0], buffer, sizeof(buffer));
        if (n <= 0) break;
        pending.append(buffer, size_t(n));
        for (size_t at = 0; (at = pending.find(marker, at)) != std::string::npos; at++) {
            if (at == 0 || pending[at - 1] == '\n') {
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(fds[0]);
    return ms;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

double Least(const std::vector<double>& v) { return v.empty() ? -1 : *std::min_element(v.begin(), v.end()); }

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return RunBareWindow();
    const std::string game = std::filesystem::absolute(argc > 1 ? argv[1] : GAME_BUILD_DIR "/Bramblet2").string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();

    char configTemplate[] = "/tmp/bench_startup.XXXXXX";
    const char* config = mkdtemp(configTemplate);
    if (!config) return 1;
    setenv("XDG_CONFIG_HOME", config, 1);
    setenv("BRAMBLET2_COUNTS_EVERY", "60", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    const int busyThreads = StartBusyLoad();
    std::vector<double> bare, started;
    for (int i = 0; i < runs; i++) {
        // A fresh preferences folder each time: the first run's defaults.
        for (const auto& entry : std::filesystem::directory_iterator(config)) std::filesystem::remove_all(entry);
        const double b = MsToMarker({self, "--bare"}, "", "drawn");
        const double g = MsToMarker({game}, std::filesystem::path(game).parent_path().string(), "counts ");
        if (b < 0 || g < 0) {
            std::fprintf(stderr, "run %d: no first frame (bare %.1f, game %.1f)\n", i, b, g);
            StopBusyLoad();
            return 1;
        }
        bare.push_back(b);
        started.push_back(g);
    }
    StopBusyLoad();
    std::filesystem::remove_all(config);

    std::printf("%d runs of each, interleaved, %d busy threads beside them\n\n", runs, busyThreads);
    std::printf("| start to first frame | median ms | quickest ms |\n|---|---|---|\n");
    std::printf("| bare SDL + GL window | %.1f | %.1f |\n", Median(bare), Least(bare));
    std::printf("| game | %.1f | %.1f |\n", Median(started), Least(started));
    std::printf("\ngame / bare: %.2fx (medians), %.2fx (quickest)\n", Median(started) / Median(bare),
                Least(started) / Least(bare));
    return 0;
}
