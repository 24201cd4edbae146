#include "datagen/start_clearance.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

// How long a hero may stand at a start or a checkpoint, looking round,
// before anything that comes for him may have reached him.
constexpr float kWatchSeconds = 10;

// Harmful things and how far each reaches for a hero standing still, in world
// units: the range from which it notices him and comes for him, shoots at him
// or sweeps over him, plus how far it goes from its start by itself, unasked,
// within the watch (its wander or its walk from anywhere).
struct Harm {
    int type;
    float notice;
    float roam = 0;
    // How far it reaches for a hero walking the way past it, where it does
    // not move off its spot to come for him or comes unseen; 0: it comes,
    // and is seen coming.
    float wayReach = 0;
};

constexpr Harm kHarms[] = {
    {2, 1500, 0, 1500},   // sprinkler: starts spraying, and the evil plants growing, from this far
    {4, 1400},            // gnome: walks up from this far
    {10, 2000},           // house fly: runs at him from this far
    // Evil-plant spawner: its plant walks at him from wherever it grows, at
    // 200 a second, and spits from 500.
    {12, 500, 200 * kWatchSeconds},
    {22, 0},              // snake hole: its snake comes only inside the marked area
    {28, 3200, 0, 3200},  // rotating bar: its arms sweep this far from the base
    {36, 300, 0, 300},    // firecracker
    {38, 1400},           // flea: jumps or walks at him from this far
    {39, 1500},           // tick: hops at him from this far
    {43, 1400},           // soldier: walks up from this far
    {45, 1300},           // tobble toy: rolls at him from this far
    {52, 1200, 0, 1200},  // dragonfly: dives on the hero from this far, from over his view
    {54, 1900},           // frog: the park's jumps at him from this far
    {58, 800, 0, 800},    // vacuum: sucks the hero in from this far
    {60, 250, 130},       // moth: homes in from this far, circling 130 round its home
    {61, 1900},           // computer bug: walks at him from this far
    {65, 900},            // roach: runs at him from this far
    {68, 900},            // ant: chases from this far once its load is knocked off
    {69, 2000},           // fish: hunts swimmers from this far
};

// Whatever the reach, nothing harmful starts nearer than this (ten tiles of
// the commonest size), so a hero never starts among them; the margin
// covers the game's quick distance, which reads a little short on diagonals.
constexpr float kLeastClearance = 1500;
constexpr float kMargin = 200;
// Off the way, whatever it is: the hero who keeps to it sees it and may go.
constexpr float kLeastWayClearanceTiles = 4.5f;

constexpr int kTypeStart = 0;
constexpr int kTypeChipmunk = 19;
constexpr int kTypeMouseTrap = 42;
constexpr int kTypeMothPath = 60;
constexpr int kChipmunkWithCheckpoint = 0;
constexpr int kTypeBeeHive = 78;

const Harm* HarmOf(int type) {
    for (const Harm& harm : kHarms)
        if (harm.type == type) return &harm;
    return nullptr;
}

float Clearance(int type) {
    const Harm* harm = HarmOf(type);
    return harm ? std::max(kLeastClearance, harm->notice + harm->roam) + kMargin : 0;
}

bool IsSetTrap(int type, const std::array<uint8_t, 4>& parm) { return type == kTypeMouseTrap && (parm[3] & 1); }

}  // namespace

float ItemClearance(int type, const std::array<uint8_t, 4>& parm) {
    // Only a set trap snaps on the hero; a sprung one holds a mouse to free.
    if (type == kTypeMouseTrap) return IsSetTrap(type, parm) ? kLeastClearance + kMargin : 0;
    return Clearance(type);
}

float WayClearanceTiles(int type, const std::array<uint8_t, 4>& parm, float tileSize) {
    const Harm* harm = HarmOf(type);
    if (!harm && !IsSetTrap(type, parm)) return 0;
    const float sweep = harm && harm->wayReach > 0 ? (harm->wayReach + kMargin) / tileSize : 0;
    return std::max(kLeastWayClearanceTiles, sweep);
}

float SplineItemClearance(int type) {
    // On a spline a moth item is the path moths carry the hero along.
    return type == kTypeMothPath ? 0 : Clearance(type);
}

std::vector<ClearSpot> ClearSpots(const std::vector<fw::TerItem>& items, float mapUnitsPerTile) {
    std::vector<ClearSpot> spots;
    for (const fw::TerItem& item : items)
        if (item.type == kTypeStart || (item.type == kTypeChipmunk && item.parm[1] == kChipmunkWithCheckpoint) ||
            item.type == kTypeBeeHive)
            spots.push_back({float(item.x) / mapUnitsPerTile, float(item.z) / mapUnitsPerTile});
    return spots;
}

bool MoveClearOfSpots(float* x, float* z, float clearance, const std::vector<ClearSpot>& spots,
                      const std::function<bool(float, float)>& fits) {
    const auto clear = [&](float px, float pz) {
        for (const ClearSpot& s : spots)
            if (std::hypot(px - s.x, pz - s.z) < clearance) return false;
        return true;
    };
    if (clear(*x, *z)) return true;
    const ClearSpot* from = nullptr;
    float nearest = 0;
    for (const ClearSpot& s : spots) {
        const float d = std::hypot(*x - s.x, *z - s.z);
        if (d < clearance && (!from || d < nearest)) {
            from = &s;
            nearest = d;
        }
    }
    // Straight out from the spot; a thing on the spot itself goes ahead (+z),
    // into the level.
    const float out = nearest > 0.01f ? std::atan2(*z - from->z, *x - from->x) : 1.5707963f;
    constexpr int kTurns = 12;  // steps of 15 degrees either way
    for (int turn = 0; turn <= kTurns; turn++)
        for (const float side : {1.0f, -1.0f}) {
            if (side < 0 && (turn == 0 || turn == kTurns)) continue;
            const float a = out + side * float(turn) * 3.14159265f / float(kTurns);
            // Further along the same line when the ring itself does not fit (a pond there).
            for (float r = clearance; r <= clearance + 12; r += 0.5f) {
                const float cx = from->x + r * std::cos(a), cz = from->z + r * std::sin(a);
                if (clear(cx, cz) && fits(cx, cz)) {
                    *x = cx;
                    *z = cz;
                    return true;
                }
            }
        }
    return false;
}

}  // namespace datagen
