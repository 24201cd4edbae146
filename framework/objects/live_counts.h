// The live counts a long run watches for leaks: objects, loaded sprites and
// sounds, busy sound channels and guarded blocks, with where the game is,
// reported as one stderr line at a fixed interval when the game is started
// with BRAMBLET2_COUNTS_EVERY.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kMaxRideAhead = 6;
// The angle bins of a ride's obstacle mask: bin k spans
// -pi + k * 2pi / 32 to the next.
constexpr int kRideAngleBins = 32;

struct LiveCounts {
    // Where the game is, so the counts of like screens can be compared.
    int32_t song;      // the song playing, -1 for none
    int32_t level;     // the level being played, -1 when there is no player
    int32_t paused;    // 1 in the pause menu
    int32_t objects;   // nodes in the object list
    int32_t sprites;   // sprites in every loaded sprite group
    int32_t sounds;    // loaded sound effects and songs
    int32_t playing;   // sound channels busy playing
    int32_t pointers;  // blocks held through the guarded allocator
    // The hero, so a run played by real keys can see how he fares and where
    // he is; all 0 when there is no player.
    int32_t lives;
    float health;      // 0..1
    float x, y, z;     // world position
    float heading;     // y rotation, radians
    uint64_t heapKB;   // malloc heap in use, so a soak can tell a leak from a cache
    int32_t riding;    // 1 while the hero sits on a creature he rides
    // What the player sees of the play: the carry kind of what the hero holds
    // (-1 for nothing), the buddy bugs following him, the bee hive's
    // kindling, whether it is lit and the bees out of it, and the camera's
    // heading, which turns the arrow keys.
    int32_t held, buddies;
    int32_t kindling, lit, bees;
    float camera;
    // The nearest live kickable enemy (its Kind, -1 for none, and place) and
    // the level's two kill counts (the dog hair's fleas and ticks), so a run
    // by keys can go and kick one and see it die.
    int32_t foeKind = -1;
    float foeX = 0, foeZ = 0;
    int32_t kills[2] = {};
    int32_t mice = 0;  // mice the hero freed from their traps on this level
    // On a ride (the tunnel levels), what its rider sees: his place on the
    // centre line and its point count, his angle round the tube (0 lowest)
    // and how fast it turns, and the nearest obstacles ahead.
    float ride = -1;   // fractional point index, -1 off a ride
    int32_t ridePoints = 0;
    float rideAngle = 0, rideSpin = 0;  // radians, radians a second
    int32_t numAhead = 0;
    struct Ahead {
        float distance;    // spline points ahead of him
        uint32_t blocked;  // bit k: riding at an angle in bin k would touch it
    } ahead[kMaxRideAhead] = {};
};

// The ride registers this to fill its part of the counts.
extern void (*gRideCountsRoutine)(LiveCounts* counts);

// The hive and the camera belong to upper units, which register a source.
using PlayCountsSource = void (*)(LiveCounts* counts);
void SetPlayCountsSource(PlayCountsSource source);

LiveCounts CountLiveThings();

// "counts ms=<ticks> song=<n> level=<n> paused=<0|1> objects=<n> sprites=<n>
// sounds=<n> playing=<n> pointers=<n> lives=<n> health=<f> x=<f> y=<f> z=<f>
// heading=<f> heap_kb=<n> riding=<0|1> held=<n> buddies=<n> kindling=<n>
// lit=<0|1> bees=<n> camera=<f> ride=<f> points=<n> angle=<f> spin=<f>
// ahead=<distance>:<mask in hex>,... foe=<kind>:<x>:<z> kills=<n>/<n> mice=<n>" (ahead=-
// with none); returns
// snprintf's length.
int FormatLiveCounts(const LiveCounts& counts, uint64_t ms, char* out, size_t size);

// Reads the interval in seconds (0.05-3600, fractions allowed, so a run that
// steers by the position can see it often) from the text of
// BRAMBLET2_COUNTS_EVERY; true when the report is to run. Anything else
// leaves it off.
bool SetLiveCountsInterval(const char* seconds);

// After each drawn frame: writes the line once the interval has passed.
void ReportLiveCountsIfDue();
