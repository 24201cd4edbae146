// Level-frame benchmark: loads each level from a generated Data folder into a
// 640x480 window and times 600 frames of the real level update and draw at a
// fixed 1/60 s frame time, with the player walking in a slow circle (in a
// tunnel, weaving from side to side). Per level it prints the median, 95th-
// and 99th-percentile ms per frame, in wall time and in the process's CPU
// time (all threads, the rasteriser's included), the objects and triangles of
// the last frame, the first set-up's time (sound bank, level
// set-up and first frame; the first level's is the process's cold start) and
// the median of five set-ups beside two plain reads of the files the set-up
// opened, medians of five: read(2) in this process and `cat` in a child; then
// the same set-up and `cat` in CPU time (this thread's, and the child's user
// and system time), which a loaded machine disturbs far less than wall time.
// Between every two level frames the same window draws one floor frame (a
// full-screen quad textured like a supertile with the game's per-pixel
// state) and one frame of clear and swap alone, so the three share the
// machine's load from moment to moment. Each level row gives its median as a
// multiple of the floor frames drawn alongside it and its p95 as a multiple of
// its median, over all its frames and over those after the level's fade-in
// (its first 0.67 s draw a full-screen pane over the scene); after the
// levels come the floor's and the clear's own rows, over every frame of the
// run.
// Run it under an X server:
//   bench_level_frames [data folder] [frames] [level] [set-ups]
// With a level number only that level runs (for a profiler), set up five
// times or as often as the last argument says.
// The rasteriser's thread count comes from LP_NUM_THREADS as Mesa reads it.
// With BENCH_FRAME_TRACE=<file> every timed level frame is written to the
// file, split into its parts, with what the game did in it (frame_trace.h).
// With BENCH_LEAVE_OUT_ART=1 the sky dome and the fences are hidden for the
// timed frames, which measures what those two pieces of the level's art cost
// against the same frame, items and creatures without them.
// With BENCH_FLUSHES=cycle the level frames take turns between the game's
// (which sends a frame at the swap alone) and the same with one flush at a
// fixed point, right after the ground (the terrain, or the tunnel's walls and
// water); a table of the two per level follows.
// BENCH_BUSY runs the whole benchmark beside a background load (busy_load.h).
#include <SDL.h>
#include <SDL_opengl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/busy_load.h"
#include "bench/frame_trace.h"
#include "bench/level_floor.h"
#include "engine/render/global_sprites.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "engine/view/camera.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/core/localized_strings.h"
#include "framework/core/pool.h"
#include "framework/core/prefs.h"
#include "framework/core/window.h"
#include "framework/game/level_loop.h"
#include "framework/game/main_loop.h"
#include "framework/game/startup.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/fades.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "gameplay/tunnel/tunnel.h"
#include "gameplay/tunnel/tunnel_internal.h"
#include "toolbox/core.h"
#include "toolbox/files.h"
#include "world/fences.h"
#include "world/terrain.h"

extern char** environ;

namespace {

// Every file the level's set-up opens, caught where the C++ streams open them.
std::string gTracePrefix;
bool gTracing = false;
std::set<std::string> gOpened;

using FopenFn = FILE* (*)(const char*, const char*);

FILE* TracedOpen(FopenFn* real, const char* realName, const char* path, const char* mode) {
    if (!*real) *real = reinterpret_cast<FopenFn>(dlsym(RTLD_NEXT, realName));
    if (gTracing && path && std::strncmp(path, gTracePrefix.c_str(), gTracePrefix.size()) == 0) gOpened.insert(path);
    return (*real)(path, mode);
}

// CPU time of this thread: on a loaded machine it keeps what waiting for a
// core adds out of the set-up's figure.
double CpuMs(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double ThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }

double PlainRead(const std::set<std::string>& files, size_t* bytes) {
    static std::vector<char> buffer(1 << 20);
    *bytes = 0;
    const auto start = Now();
    for (const std::string& f : files) {
        const int fd = open(f.c_str(), O_RDONLY);
        if (fd < 0) continue;
        for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;) *bytes += size_t(n);
        close(fd);
    }
    return Ms(Now() - start);
}

// Wall time of `cat` over the files; *cpuMs gets the child's user and system time.
double CatRead(const std::set<std::string>& files, double* cpuMs) {
    std::vector<char*> argv{const_cast<char*>("cat")};
    for (const std::string& f : files) argv.push_back(const_cast<char*>(f.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Now();
    pid_t pid;
    if (posix_spawnp(&pid, "cat", &actions, nullptr, argv.data(), environ) != 0) return NAN;
    int status;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double ms = Ms(Now() - start);
    *cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
             double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    posix_spawn_file_actions_destroy(&actions);
    return ms;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? NAN : v[v.size() / 2];
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? NAN : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

uint64_t gFakeMicros = 0;
uint64_t FakeClock() { return gFakeMicros += 16667; }
void FakeSleep(uint32_t) {}

const int kSoundBanks[NUM_LEVELS] = {4, 4, 5, 6, 7, 8, 6, 9, 10, 11};
const char* const kLevelNames[NUM_LEVELS] = {"garden", "sidewalk", "dog hair", "plumbing", "playroom",
                                             "closet", "gutter",   "garbage",  "balsa",    "park"};

// Filled by LevelFrame while the trace is on (a timed frame).
FrameTraceLine* gTraceLine = nullptr;
int gTexturesUploaded = 0;
std::chrono::steady_clock::time_point gDrawEnd, gSwapEnd;
void (*gRealDraw)() = nullptr;

void TimedDraw() {
    gRealDraw();
    gDrawEnd = Now();
}

void SceneDrawn() { gSwapEnd = Now(); }

// The forms of the mid-frame flush that BENCH_FLUSHES=cycle alternates.
enum FlushForm { kFlushNone, kFlushAfterGround, kNumFlushForms };
const char* const kFlushFormNames[kNumFlushForms] = {"none (the game's)", "one after the ground"};
bool gCycleFlushes = false;
FlushForm gFlushForm = kFlushNone;

// Drawn in the terrain's slot right after it; in a tunnel, DrawAllObjects
// comes after the walls and water, so it is drawn right after those.
void FlushAfterGround(ObjNode*) {
    if (gFlushForm == kFlushAfterGround) glFlush();
}

std::vector<ObjNode*> LiveNodes() {
    std::vector<ObjNode*> nodes;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) nodes.push_back(node);
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

int CountMissing(const std::vector<ObjNode*>& from, const std::vector<ObjNode*>& in) {
    int n = 0;
    for (ObjNode* node : from) n += std::binary_search(in.begin(), in.end(), node) ? 0 : 1;
    return n;
}

void UsedSuperTiles(bool used[MAX_SUPERTILES]) {
    for (int i = 0; i < MAX_SUPERTILES; i++) used[i] = gSuperTileList[i].isUsed != 0;
}

// The frame of PlayLevel or PlayTunnelLevel without input, pause or debug
// keys: the player walks in a slow circle or, in a tunnel, weaves from side
// to side; a tunnel death respawns him as the tunnel loop does.
void LevelFrame(int frame) {
    FrameTraceLine* trace = gTraceLine;
    std::vector<ObjNode*> nodesBefore;
    static bool usedBefore[MAX_SUPERTILES];
    int32_t pointersBefore = 0;
    if (trace) {
        nodesBefore = LiveNodes();
        UsedSuperTiles(usedBefore);
        pointersBefore = gNumPointers;
        gTexturesUploaded = 0;
    }
    const auto t0 = Now();
    const float a = float(frame) * 0.01f;
    gPlayerStatus.steeringX = std::cos(a);
    gPlayerStatus.steeringZ = std::sin(a);
    UpdateLevelFrame();
    const auto t1 = Now();
    auto t2 = t1;
    gRealDraw = IsTunnelLevel(gCurrentLevel) ? DrawTunnel : DrawAllObjects;
    if (!IsTunnelLevel(gCurrentLevel)) {
        UpdateActiveSuperTiles(gCameraLastFrom.x, gCameraLastFrom.z);
        t2 = Now();
        if (trace) {
            for (int i = 0; i < MAX_SUPERTILES; i++) trace->built += (gSuperTileList[i].isUsed && !usedBefore[i]) ? 1 : 0;
        }
    }
    gDrawEnd = gSwapEnd = t2;
    OGL_DrawScene(TimedDraw);
    UpdateFrameTiming();
    gLevelFrameCounter++;
    if (IsTunnelLevel(gCurrentLevel)) {
        UpdateTunnelLevelState();
    } else {
        gSuperTilesDrawAtOnce = false;
    }
    if (!trace) return;
    const auto t3 = Now();
    trace->updateMs = Ms(t1 - t0) + Ms(t3 - gSwapEnd);
    trace->terrainMs = Ms(t2 - t1);
    trace->drawMs = Ms(gDrawEnd - t2);
    trace->swapMs = Ms(gSwapEnd - gDrawEnd);
    const std::vector<ObjNode*> nodesAfter = LiveNodes();
    trace->objects = int(nodesAfter.size());
    trace->made = CountMissing(nodesAfter, nodesBefore);
    trace->deleted = CountMissing(nodesBefore, nodesAfter);
    trace->pointers = gNumPointers - pointersBefore;
    trace->textures = gTexturesUploaded;
    trace->particleGroups = gParticleGroupPool ? gParticleGroupPool->allocated : 0;
    trace->triangles = gTriangleCount;
}

// Wall and process CPU ms of each frame of one kind.
struct FrameTimes {
    std::vector<double> wall, cpu;
};

struct Row {
    FrameTimes flushForms[kNumFlushForms];
    double firstSetupMs, setupMs, setupCpuMs, readMs, catMs, catCpuMs;
    size_t files, bytes;
    double medianMs, p95Ms, p99Ms, cpuMedianMs, cpuP95Ms, faded95Ratio;
    double floorMs, floorCpuMs;
    int32_t objects, triangles;
};

template <typename Draw>
void TimeFrame(FrameTimes* times, Draw draw) {
    const auto t0 = Now();
    const double cpu0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    draw();
    glFinish();
    times->wall.push_back(Ms(Now() - t0));
    times->cpu.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0);
}

GLuint gFloorTexture = 0;
FILE* gTraceFile = nullptr;
FrameTimes gAllFloorFrames, gAllClearFrames;

void Append(std::vector<double>* to, const std::vector<double>& from) {
    to->insert(to->end(), from.begin(), from.end());
}

// The sound bank, the level's set-up and its first frame, as RunLevel does
// them before the fade-in.
double SetUpLevel(int level, double* cpuMs) {
    gCurrentLevel = level;
    gLevelFrameCounter = 0;
    gGameOver = false;
    gLevelCompleted = false;
    gGravity = 4500;
    gPlayerStatus.objNode = nullptr;
    const auto start = Now();
    const double cpuStart = ThreadCpuMs();
    LoadSoundBank(kSoundBanks[level]);
    if (IsTunnelLevel(level)) {
        InitTunnelLevel();
    } else {
        InitLevel();
    }
    LevelFrame(0);
    glFinish();
    *cpuMs = ThreadCpuMs() - cpuStart;
    MakeFadeEvent(true, 1);
    return Ms(Now() - start);
}

int gSetUpRepeats = 5;

void HideSkyAndFences() {
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->CustomDraw == DrawSkyDome || node->CustomDraw == DrawAllFences) node->StatusBits |= STATUS_BIT_HIDDEN;
    }
}

Row RunOneLevel(int level, int frames) {
    Row row{};
    // The set-up's median over a few runs (the first one cold); the last
    // one stays up for the frames.
    std::vector<double> setUps, setUpCpus;
    for (int i = 0; i < gSetUpRepeats; i++) {
        if (i > 0) TearDownLevel();
        gOpened.clear();
        gTracing = true;
        double cpu = 0;
        setUps.push_back(SetUpLevel(level, &cpu));
        setUpCpus.push_back(cpu);
        gTracing = false;
    }
    row.firstSetupMs = setUps[0];
    row.setupMs = Median(setUps);
    row.setupCpuMs = Median(setUpCpus);

    row.files = gOpened.size();
    std::vector<double> reads, cats, catCpus;
    for (int i = 0; i < gSetUpRepeats; i++) {
        reads.push_back(PlainRead(gOpened, &row.bytes));
        double cpu = 0;
        cats.push_back(CatRead(gOpened, &cpu));
        catCpus.push_back(cpu);
    }
    row.readMs = Median(reads);
    row.catMs = Median(cats);
    row.catCpuMs = Median(catCpus);

    if (const char* leaveOut = std::getenv("BENCH_LEAVE_OUT_ART"); leaveOut && *leaveOut == '1') HideSkyAndFences();
    if (gCycleFlushes) MakeCustomDrawObject(1, FlushAfterGround, nullptr);
    // The rasteriser compiles the floor's shaders on their first use.
    DrawFloorFrame(gFloorTexture);
    DrawClearFrame();
    glFinish();
    FrameTimes levelFrames, floorFrames, clearFrames;
    size_t fadedIn = size_t(frames);
    for (int f = 1; f <= frames; f++) {
        FrameTraceLine line{};
        line.level = level;
        line.frame = f;
        if (gTraceFile) gTraceLine = &line;
        gFlushForm = gCycleFlushes ? FlushForm(f % kNumFlushForms) : kFlushNone;
        TimeFrame(&levelFrames, [f] { LevelFrame(f); });
        if (gCycleFlushes) {
            row.flushForms[gFlushForm].wall.push_back(levelFrames.wall.back());
            row.flushForms[gFlushForm].cpu.push_back(levelFrames.cpu.back());
        }
        gFlushForm = kFlushNone;
        gTraceLine = nullptr;
        if (gFadeLevel >= 1 && fadedIn == size_t(frames)) fadedIn = levelFrames.wall.size();
        TimeFrame(&floorFrames, [] { DrawFloorFrame(gFloorTexture); });
        TimeFrame(&clearFrames, DrawClearFrame);
        if (!gTraceFile) continue;
        line.wallMs = levelFrames.wall.back();
        line.cpuMs = levelFrames.cpu.back();
        line.finishMs = line.wallMs - line.updateMs - line.terrainMs - line.drawMs - line.swapMs;
        line.floorMs = floorFrames.wall.back();
        line.clearMs = clearFrames.wall.back();
        line.fadeLevel = gFadeLevel;
        WriteFrameTraceLine(gTraceFile, line);
    }
    row.medianMs = Median(levelFrames.wall);
    row.p95Ms = Percentile(levelFrames.wall, 0.95);
    row.p99Ms = Percentile(levelFrames.wall, 0.99);
    const std::vector<double> afterFade(levelFrames.wall.begin() + long(fadedIn), levelFrames.wall.end());
    row.faded95Ratio = Percentile(afterFade, 0.95) / Median(afterFade);
    row.cpuMedianMs = Median(levelFrames.cpu);
    row.cpuP95Ms = Percentile(levelFrames.cpu, 0.95);
    row.floorMs = Median(floorFrames.wall);
    row.floorCpuMs = Median(floorFrames.cpu);
    Append(&gAllFloorFrames.wall, floorFrames.wall);
    Append(&gAllFloorFrames.cpu, floorFrames.cpu);
    Append(&gAllClearFrames.wall, clearFrames.wall);
    Append(&gAllClearFrames.cpu, clearFrames.cpu);
    row.objects = gNumObjectNodes;
    row.triangles = gTriangleCount;
    TearDownLevel();
    return row;
}

// Each level's frames by the flush form they were drawn with, medians, and
// the flush against none.
void PrintFlushForms(const std::vector<std::pair<int, Row>>& rows) {
    std::printf("\nMid-frame flush forms, frame by frame in turn: median ms (CPU median ms)\n\n| level |");
    for (const char* name : kFlushFormNames) std::printf(" %s |", name);
    std::printf(" after the ground / none | CPU: after the ground / none |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const auto& [level, r] : rows) {
        double wall[kNumFlushForms], cpu[kNumFlushForms];
        std::printf("| %d %s |", level, kLevelNames[level]);
        for (int f = 0; f < kNumFlushForms; f++) {
            wall[f] = Median(r.flushForms[f].wall);
            cpu[f] = Median(r.flushForms[f].cpu);
            std::printf(" %.2f (%.2f) |", wall[f], cpu[f]);
        }
        std::printf(" %.2fx | %.2fx |\n", wall[kFlushAfterGround] / wall[kFlushNone],
                    cpu[kFlushAfterGround] / cpu[kFlushNone]);
    }
}

}  // namespace

extern "C" FILE* fopen(const char* path, const char* mode) {
    static FopenFn real = nullptr;
    return TracedOpen(&real, "fopen", path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode) {
    static FopenFn real = nullptr;
    return TracedOpen(&real, "fopen64", path, mode);
}

// Counts the textures the game uploads during a traced frame.
extern "C" void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const void* pixels) {
    using TexImageFn = void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    static TexImageFn real = reinterpret_cast<TexImageFn>(dlsym(RTLD_NEXT, "glTexImage2D"));
    gTexturesUploaded++;
    real(target, level, internalFormat, width, height, border, format, type, pixels);
}

int main(int argc, char** argv) {
    const std::filesystem::path data =
        std::filesystem::absolute(argc > 1 ? argv[1] : GAME_BUILD_DIR "/Data").lexically_normal();
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 600;
    const int onlyLevel = argc > 3 ? std::atoi(argv[3]) : -1;
    if (argc > 4) gSetUpRepeats = std::max(1, std::atoi(argv[4]));
    gTracePrefix = data.string();
    const int busyThreads = StartBusyLoad();
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    InstallGameRoutines();
    Kestrix::Init();
    SetDefaultPrefs();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    gSDLWindow = SDL_CreateWindow("level frames", 0, 0, 640, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!gSDLWindow) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(data / "Skeletons");
    LoadLocalizedStrings(gPrefs.language);
    OGL_Boot();
    SDL_GL_SetSwapInterval(0);
    StartGameManagers();
    LoadGlobalSprites();
    InitPlayerInfo();
    SetFrameClock(FakeClock, FakeSleep);
    InitFrameTiming();
    for (int i = 0; i < 20; i++) UpdateFrameTiming();
    gFloorTexture = MakeFloorTexture();
    gSceneDrawnRoutine = SceneDrawn;
    gTraceFile = OpenFrameTrace();

    const char* cycle = std::getenv("BENCH_FLUSHES");
    gCycleFlushes = cycle && std::strcmp(cycle, "cycle") == 0;
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("640x480, %d frames at 1/60 s, LP_NUM_THREADS=%s, renderer %s, %d busy threads beside it\n\n", frames,
                threads ? threads : "(Mesa default)", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                busyThreads);
    std::printf(
        "| level | median ms | p95 ms | p99 ms | CPU median ms | CPU p95 ms | objects | triangles | floor ms | "
        "median / floor | p95 / median | p95 / median after the fade-in | CPU median / floor CPU | first set-up ms | "
        "set-up ms | files | MB | read ms | cat ms | set-up / cat | set-up CPU ms | cat CPU ms | CPU ratio |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::vector<std::pair<int, Row>> rows;
    for (int level = 0; level < NUM_LEVELS; level++) {
        if (onlyLevel >= 0 && level != onlyLevel) continue;
        rows.emplace_back(level, RunOneLevel(level, frames));
        const Row& r = rows.back().second;
        char frameColumns[192];
        std::snprintf(frameColumns, sizeof(frameColumns),
                      "%.2f | %.2f | %.2f | %.2f | %.2f | %d | %d | %.2f | %.2fx | %.2fx | %.2fx | %.2fx", r.medianMs,
                      r.p95Ms, r.p99Ms, r.cpuMedianMs, r.cpuP95Ms, r.objects, r.triangles, r.floorMs,
                      r.medianMs / r.floorMs, r.p95Ms / r.medianMs, r.faded95Ratio, r.cpuMedianMs / r.floorCpuMs);
        std::printf("| %d %s | %s | %.1f | %.1f | %zu | %.2f | %.2f | %.2f | %.1fx | %.1f | %.2f | %.1fx |\n", level,
                    kLevelNames[level], frameColumns, r.firstSetupMs, r.setupMs, r.files, double(r.bytes) / 1e6,
                    r.readMs, r.catMs, r.setupMs / r.catMs, r.setupCpuMs, r.catCpuMs, r.setupCpuMs / r.catCpuMs);
        std::fflush(stdout);
    }
    const double floorMs = Median(gAllFloorFrames.wall), floorCpuMs = Median(gAllFloorFrames.cpu);
    const struct {
        const char* name;
        const FrameTimes& times;
        int triangles;
    } floorRows[] = {{"floor: one textured quad", gAllFloorFrames, 2}, {"clear and swap", gAllClearFrames, 0}};
    for (const auto& f : floorRows) {
        const double median = Median(f.times.wall), cpuMedian = Median(f.times.cpu);
        const double p95 = Percentile(f.times.wall, 0.95);
        std::printf("| %s | %.2f | %.2f | %.2f | %.2f | %.2f | 0 | %d | %.2f | %.2fx | %.2fx | | %.2fx |%s\n", f.name,
                    median, p95, Percentile(f.times.wall, 0.99), cpuMedian, Percentile(f.times.cpu, 0.95),
                    f.triangles, floorMs, median / floorMs, p95 / median, cpuMedian / floorCpuMs,
                    " | | | | | | | | | |");
    }
    if (gCycleFlushes) PrintFlushForms(rows);
    StopBusyLoad();

    if (gTraceFile) std::fclose(gTraceFile);
    DisposeObjectManager();
    DisposeSkeletonManager();
    DisposeAllQV3DContainers();
    DisposeAllSpriteGroups();
    ShutdownSoundManager();
    Kestrix::Shutdown();
    OGL_DisposeContext(&gGameView);
    SDL_DestroyWindow(gSDLWindow);
    SDL_Quit();
    return 0;
}
