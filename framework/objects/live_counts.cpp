/*
 * Gathers a picture of the running game into a LiveCounts record and prints it to stderr as one
 * line at a set interval. CountLiveThings reads the game's global lists and counters, then, when
 * there is a player, fills the hero's part and lets the two registered routines add theirs.
 * FormatLiveCounts works from the record alone. ReportLiveCountsIfDue stays silent until
 * SetLiveCountsInterval has accepted an interval.
 */
#include "framework/objects/live_counts.h"

#include <SDL.h>

#include <malloc.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/render/sprites.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/player_status.h"
#include "framework/objects/sound_effects.h"
#include "toolbox/sound/sound_manager.h"

namespace {

// 0 means the report is off.
uint64_t gLiveCountsIntervalMs = 0;
uint64_t gLiveCountsNextMs = 0;
PlayCountsSource gPlayCountsSource = nullptr;

}  // namespace

void (*gRideCountsRoutine)(LiveCounts* counts) = nullptr;

void SetPlayCountsSource(PlayCountsSource source) { gPlayCountsSource = source; }

namespace {

// A live enemy carries both bits; a dead one keeps only a solid box.
constexpr uint32_t kLiveFoeBits = 0x8000 | 0x10000;

// Compares squared distances in the x/z plane, which order the same as real ones and need no
// square root. Height is ignored.
void FindNearestFoe(const ObjNode& hero, LiveCounts* counts) {
    float best = 0;
    for (const ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->CType == INVALID_NODE_FLAG || (node->CType & kLiveFoeBits) != kLiveFoeBits) continue;
        const float dx = node->Coord.x - hero.Coord.x, dz = node->Coord.z - hero.Coord.z;
        const float d = dx * dx + dz * dz;
        // foeKind is still -1 until a first enemy is taken, so the starting best of 0 is not
        // compared with anything.
        if (counts->foeKind >= 0 && d >= best) continue;
        best = d;
        counts->foeKind = node->Kind;
        counts->foeX = node->Coord.x;
        counts->foeZ = node->Coord.z;
    }
}

}  // namespace

LiveCounts CountLiveThings() {
    LiveCounts counts = {};
    // Unlike foeKind and ride, this field has no default in the struct, and the 0 it would get
    // could be read as a real Kind.
    counts.held = -1;
    counts.song = gCurrentSong;
    counts.level = gPlayerStatus.objNode ? gCurrentLevel : -1;
    counts.paused = gGamePaused ? 1 : 0;
    counts.objects = gNumObjectNodes;
    for (int group = 0; group < MAX_SPRITE_GROUPS; group++) {
        if (gSpriteGroupList[group]) counts.sprites += gNumSpritesInGroupList[group];
    }
    for (int i = 0; i < NUM_EFFECTS; i++) {
        if (gSndHandles[i]) counts.sounds++;
    }
    for (int i = 0; i < gNumSndChannels; i++) {
        SCStatus status = {};
        // A channel whose status cannot be read is not counted as playing.
        if (SndChannelStatus(SoundChannelAt(i), sizeof(status), &status) == noErr && status.scChannelBusy)
            counts.playing++;
    }
    counts.pointers = gNumPointers;
    const struct mallinfo2 heap = mallinfo2();  // large blocks are mapped on their own: count both
    counts.heapKB = uint64_t((heap.uordblks + heap.hblkhd) / 1024);
    if (const ObjNode* hero = gPlayerStatus.objNode) {
        counts.lives = gPlayerStatus.lives;
        counts.health = gPlayerStatus.health;
        counts.x = hero->Coord.x;
        counts.y = hero->Coord.y;
        counts.z = hero->Coord.z;
        counts.heading = hero->Rot.y;
        counts.riding = gPlayerStatus.ridingObj ? 1 : 0;
        if (gPlayerStatus.heldObj) counts.held = gPlayerStatus.heldObj->Kind;
        counts.buddies = gPlayerStatus.numBuddies;
        counts.mice = gPlayerStatus.miceFreed;
        FindNearestFoe(*hero, &counts);
        // Called after the hero's fields and the nearest foe are filled, so the registered
        // routines can read them. Without a player neither runs, and their fields keep their
        // starting values.
        if (gPlayCountsSource) gPlayCountsSource(&counts);
        if (gRideCountsRoutine) gRideCountsRoutine(&counts);
    }
    return counts;
}

int FormatLiveCounts(const LiveCounts& counts, uint64_t ms, char* out, size_t size) {
    // snprintf returns the length the whole text needs, even when it was cut, so n may pass size.
    int n = std::snprintf(out, size,
                          "counts ms=%llu song=%d level=%d paused=%d objects=%d sprites=%d sounds=%d playing=%d "
                          "pointers=%d lives=%d health=%.2f x=%.1f y=%.1f z=%.1f heading=%.3f heap_kb=%llu riding=%d "
                          "held=%d buddies=%d kindling=%d lit=%d bees=%d camera=%.3f",
                          static_cast<unsigned long long>(ms), counts.song, counts.level, counts.paused,
                          counts.objects, counts.sprites, counts.sounds, counts.playing, counts.pointers,
                          counts.lives, double(counts.health), double(counts.x), double(counts.y), double(counts.z),
                          double(counts.heading), static_cast<unsigned long long>(counts.heapKB), counts.riding,
                          counts.held, counts.buddies, counts.kindling, counts.lit, counts.bees, double(counts.camera));
    // The ride's part follows where the first part ended (nowhere once the buffer is full).
    const auto at = [&]() { return size_t(n) < size ? out + n : nullptr; };
    // Once n reaches size, a null pointer with room 0 makes snprintf count without writing: size
    // 100 and n 120 leave the buffer alone while n goes on growing to the full length.
    const auto room = [&]() { return size_t(n) < size ? size - size_t(n) : 0; };
    n += std::snprintf(at(), room(), " ride=%.1f points=%d angle=%.3f spin=%.3f ahead=", double(counts.ride),
                       counts.ridePoints, double(counts.rideAngle), double(counts.rideSpin));
    if (counts.numAhead <= 0) n += std::snprintf(at(), room(), "-");
    // The second test keeps a numAhead larger than the array from reading past its end.
    for (int i = 0; i < counts.numAhead && i < kMaxRideAhead; i++)
        n += std::snprintf(at(), room(), "%s%.1f:%08x", i ? "," : "", double(counts.ahead[i].distance),
                           unsigned(counts.ahead[i].blocked));
    n += std::snprintf(at(), room(), " foe=%d:%.1f:%.1f kills=%d/%d mice=%d", counts.foeKind, double(counts.foeX),
                       double(counts.foeZ), counts.kills[0], counts.kills[1], counts.mice);
    return n;
}

bool SetLiveCountsInterval(const char* seconds) {
    // Switched off before the text is looked at, so a refused text also stops a report that was
    // running.
    gLiveCountsIntervalMs = 0;
    gLiveCountsNextMs = 0;
    if (!seconds || !*seconds) return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(seconds, &end);
    // Refuses text with no number, text with anything after the number, and values out of range.
    // The range test is written negated so that NaN, which fails both comparisons, is refused too.
    if (errno || end == seconds || *end || !(value >= 0.05 && value <= 3600)) return false;
    // Adding 0.5 rounds to the nearest millisecond, so 0.05 seconds becomes 50.
    gLiveCountsIntervalMs = uint64_t(value * 1000 + 0.5);
    return true;
}

void ReportLiveCountsIfDue() {
    if (!gLiveCountsIntervalMs) return;
    const uint64_t now = SDL_GetTicks64();
    // The next time starts at 0, so the first call after an interval is set reports at once.
    if (now < gLiveCountsNextMs) return;
    // Counted from now and not from the time that was due, so a long stall is followed by one
    // line, not a burst of late ones.
    gLiveCountsNextMs = now + gLiveCountsIntervalMs;
    char line[512];
    FormatLiveCounts(CountLiveThings(), now, line, sizeof(line));
    std::fprintf(stderr, "%s\n", line);
    std::fflush(stderr);
}
