#include "datagen/terrain_ways.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace datagen {

namespace {

// Where a level's way leads: to the exit at the far end (the finish line
// lies across it a few tiles short), or through spots of its own given from
// the start, in tiles; such a way may also begin behind the start.
enum class WayGoal { Exit, Spots };
constexpr int kMaxSpots = 8;

// Posts in a row across the finish, either side of the way: `count` a side,
// the first `firstGap` tiles out from the way's middle, then every `every`.
struct FinishPosts {
    int type = -1;  // none
    std::array<uint8_t, 4> parm = {};
    int upperType = -1;  // a second item on each post (a stack); -1 none
    std::array<uint8_t, 4> upperParm = {};
    int count = 0;
    float firstGap = 0, every = 0;
    // A lamp before the first post either side, where the finish is dark.
    int lampType = -1;
    float lampOut = 0, lampBefore = 0;
};

// Plants either side of the way, every `every` tiles, to alternate sides.
struct Trail {
    int type = -1;  // none
    float every = 0;
};

struct WayRow {
    const char* path;
    WayGoal goal;
    int numSpots;
    WayPoint spots[kMaxSpots];  // from the start
    FinishPosts finish;
    Trail trail;
};

constexpr float kHalfWidth = 1.4f;  // of the worn strip, tiles
constexpr float kExitDepth = 0.92f;    // the exit's depth, as the generator places it
constexpr float kFinishDepth = 0.85f;  // the first finish line's
constexpr float kExitShort = 2.0f;     // the way stops short of the exit's front face
constexpr int kPOWType = 35;

// The garden's, playroom's and closet's finish lines get a row of posts with
// a gap where the way crosses; the rest end at the exit or at their goal.
const WayRow kWays[] = {
    {":Terrain:Level1_Garden.ter", WayGoal::Exit, 0, {}, {17, {}, -1, {}, 4, 4, 4}, {20, 6}},
    {":Terrain:Level2_SideWalk.ter", WayGoal::Exit, 0, {}, {}, {20, 6}},
    // Out onto the open hair where the fleas and ticks wait round its end.
    {":Terrain:Level3_DogHair.ter", WayGoal::Spots, 3, {{0, 0}, {0, 16}, {0, 30}}, {}, {}},
    {":Terrain:Level5_Playroom.ter", WayGoal::Exit, 0, {}, {18, {}, -1, {}, 7, 3.5f, 2}, {}},
    // The shoe boxes stand six tiles wide: a stack of two either side, and
    // a glowing bulb before each.
    {":Terrain:Level6_Closet.ter", WayGoal::Exit, 0, {}, {55, {0, 0, 0, 0}, 55, {1, 1, 0, 0}, 1, 7, 0, 48, 5, 2.5f},
     {}},
    // Past the glider's wings and tail to its body.
    {":Terrain:Level8_Garbage.ter", WayGoal::Spots, 3, {{0, 0}, {0, 14}, {2, 30}}, {}, {}},
    // Under the plane's first run, over every ant hill: they show only once
    // bombed.
    {":Terrain:Level9_Balsa.ter", WayGoal::Spots, 7, {{0, 3}, {0, -11}, {0, -17}, {-3, -23}, {3, -29}, {0, -35}, {0, -38}},
     {}, {}},
    // To the bee hive's entrance, which faces the start.
    {":Terrain:Level10_Park.ter", WayGoal::Spots, 2, {{0, 0}, {7.5f, 18.5f}}, {}, {20, 5}},
};

const WayRow* RowFor(const TerrainSpec& spec) {
    for (const WayRow& row : kWays)
        if (std::strcmp(row.path, spec.path) == 0) return &row;
    return nullptr;
}

// The nearest point of segment a-b to (x, z), as its fraction along the segment.
float Along(const WayPoint& a, const WayPoint& b, float x, float z) {
    const float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
    if (len2 <= 0) return 0;
    return std::clamp(((x - a.x) * dx + (z - a.z) * dz) / len2, 0.0f, 1.0f);
}

// The way's nearest point to (x, z).
WayPoint Nearest(const Way& way, float x, float z) {
    WayPoint best = way.points.front();
    float bestD = 1e30f;
    for (size_t i = 0; i + 1 < way.points.size(); i++) {
        const WayPoint& a = way.points[i];
        const WayPoint& b = way.points[i + 1];
        const float t = Along(a, b, x, z);
        const WayPoint p{a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t};
        const float d = std::hypot(x - p.x, z - p.z);
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    }
    return best;
}

// Which side of the way a point lies (+1 or -1), seen from its start toward its end.
float SideOf(const Way& way, float x, float z) {
    const WayPoint& a = way.points.front();
    const WayPoint& b = way.points.back();
    const float cross = (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
    return cross < 0 ? -1.0f : 1.0f;
}

// The unit vector from the way's start to its end.
WayPoint Forward(const Way& way) {
    const WayPoint& a = way.points.front();
    const WayPoint& b = way.points.back();
    const float len = std::max(1e-6f, std::hypot(b.x - a.x, b.z - a.z));
    return {(b.x - a.x) / len, (b.z - a.z) / len};
}

// The unit vector across the way, to its +1 side.
WayPoint Across(const Way& way) {
    const WayPoint f = Forward(way);
    return {-f.z, f.x};
}

uint32_t MapUnits(float tiles, int tileMapUnits) {
    return uint32_t(std::lround(std::max(0.0f, tiles) * float(tileMapUnits)));
}

float Blend(float a, float b, float t) { return a + (b - a) * t; }

// A cheap hash in [0, 1] for the ragged edge and the grit of the path.
float Grain(int u, int v) {
    uint32_t h = uint32_t(u) * 0x9E3779B1u ^ uint32_t(v) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return float(h & 0xFFFF) / 65535.0f;
}

}  // namespace

Way WayFor(const TerrainSpec& spec, float startX, float startZ, float widthTiles, float depthTiles) {
    const WayRow* row = RowFor(spec);
    if (!row || !spec.levelExit) return {};
    if (row->goal == WayGoal::Exit) return {{{startX, startZ}, {widthTiles * 0.5f, depthTiles * kExitDepth - kExitShort}}};
    Way way;
    for (int i = 0; i < row->numSpots; i++) way.points.push_back({startX + row->spots[i].x, startZ + row->spots[i].z});
    return way;
}

float DistanceToWay(const Way& way, float x, float z) {
    if (way.points.size() < 2) return 1e30f;
    const WayPoint p = Nearest(way, x, z);
    return std::hypot(x - p.x, z - p.z);
}

void PushOffWay(const Way& way, float clearance, float widthTiles, float depthTiles, float margin, float* x,
                float* z) {
    if (DistanceToWay(way, *x, *z) >= clearance) return;
    const WayPoint across = Across(way);
    const float side = SideOf(way, *x, *z);
    // Straight across, to the side it lies on unless the map ends there.
    for (float s : {side, -side}) {
        float nx = *x, nz = *z;
        for (int i = 0; i < 200 && DistanceToWay(way, nx, nz) < clearance; i++) {
            nx += across.x * s * 0.25f;
            nz += across.z * s * 0.25f;
        }
        if (nx >= margin && nx <= widthTiles - margin && nz >= margin && nz <= depthTiles - margin) {
            *x = nx;
            *z = nz;
            return;
        }
    }
}

void KeepFenceOffWay(const Way& way, float widthTiles, int tileMapUnits, fw::TerFence* fence) {
    if (way.points.size() < 2 || fence->nubs.size() < 4) return;
    const float unit = float(tileMapUnits);
    auto clear = [&](float shift) {
        for (size_t i = 0; i + 3 < fence->nubs.size(); i += 2) {
            const float x0 = float(fence->nubs[i]) / unit + shift, z0 = float(fence->nubs[i + 1]) / unit;
            const float x1 = float(fence->nubs[i + 2]) / unit + shift, z1 = float(fence->nubs[i + 3]) / unit;
            if (x0 < 2 || x1 < 2 || x0 > widthTiles - 2 || x1 > widthTiles - 2) return false;
            // Sampled along the stretch: nubs are two tiles apart.
            for (int k = 0; k <= 8; k++) {
                const float t = float(k) / 8;
                if (DistanceToWay(way, Blend(x0, x1, t), Blend(z0, z1, t)) < kWayFenceClearance) return false;
            }
        }
        return true;
    };
    if (clear(0)) return;
    for (int step = 1; step < 80; step++)
        for (float shift : {float(step), -float(step)})
            if (clear(shift)) {
                for (size_t i = 0; i < fence->nubs.size(); i += 2)
                    fence->nubs[i] = int32_t(std::lround(float(fence->nubs[i]) + shift * unit));
                return;
            }
}

void ClearWayOfItems(const Way& way, float widthTiles, float depthTiles, int tileMapUnits,
                     std::vector<fw::TerItem>* items, size_t first) {
    if (way.points.size() < 2) return;
    const float unit = float(tileMapUnits);
    for (size_t i = first; i < items->size(); i++) {
        fw::TerItem& item = (*items)[i];
        if (item.type == kPOWType) continue;
        float x = float(item.x) / unit, z = float(item.z) / unit;
        PushOffWay(way, kWayItemClearance, widthTiles, depthTiles, 2, &x, &z);
        item.x = MapUnits(x, tileMapUnits);
        item.z = MapUnits(z, tileMapUnits);
    }
}

void AddWayMarkers(const TerrainSpec& spec, const Way& way, int tileMapUnits, std::vector<fw::TerItem>* items) {
    const WayRow* row = RowFor(spec);
    if (!row || way.points.size() < 2) return;
    auto put = [&](int type, const std::array<uint8_t, 4>& parm, float x, float z) {
        items->push_back({MapUnits(x, tileMapUnits), MapUnits(z, tileMapUnits), uint16_t(type),
                          {parm[0], parm[1], parm[2], parm[3]}, 0});
    };
    const WayPoint across = Across(way);
    const FinishPosts& f = row->finish;
    if (f.type >= 0) {
        // Across the first finish line, where the way meets it.
        const WayPoint& a = way.points.front();
        const WayPoint& b = way.points.back();
        const float lineZ = float(spec.superTilesDeep * 8) * kFinishDepth;
        const float t = std::clamp((lineZ - a.z) / (b.z - a.z), 0.0f, 1.0f);
        const WayPoint mid{Blend(a.x, b.x, t), Blend(a.z, b.z, t)};
        for (int i = 0; i < f.count; i++)
            for (float side : {-1.0f, 1.0f}) {
                const float out = side * (f.firstGap + f.every * float(i));
                const float x = mid.x + across.x * out, z = mid.z + across.z * out;
                put(f.type, f.parm, x, z);
                if (f.upperType >= 0) put(f.upperType, f.upperParm, x, z);
                if (f.lampType >= 0 && i == 0) {
                    const WayPoint ahead = Forward(way);
                    const float lampOut = side * f.lampOut;
                    put(f.lampType, {}, mid.x + across.x * lampOut - ahead.x * f.lampBefore,
                        mid.z + across.z * lampOut - ahead.z * f.lampBefore);
                }
            }
    }
    const Trail& trail = row->trail;
    if (trail.type >= 0) {
        float walked = trail.every;
        int n = 0;
        for (size_t i = 0; i + 1 < way.points.size(); i++) {
            const WayPoint& a = way.points[i];
            const WayPoint& b = way.points[i + 1];
            const float len = std::hypot(b.x - a.x, b.z - a.z);
            for (; walked < len - trail.every * 0.5f; walked += trail.every, n++) {
                const float t = walked / len, side = (n % 2) ? -1.0f : 1.0f;
                const float out = side * (kHalfWidth + 1.2f);
                put(trail.type, {}, Blend(a.x, b.x, t) + across.x * out, Blend(a.z, b.z, t) + across.z * out);
            }
            walked -= len;
        }
    }
}

uint16_t WearWay(const Way& way, float tileX, float tileZ, uint16_t texel) {
    if (way.points.size() < 2) return texel;
    const float d = DistanceToWay(way, tileX, tileZ);
    const int u = int(tileX * 16), v = int(tileZ * 16);
    // A ragged edge: the worn strip breaks up over its outer fifth.
    const float edge = kHalfWidth + 0.25f * (Grain(u / 3, v / 3) - 0.5f);
    const float wear = std::clamp((edge - d) / 0.3f, 0.0f, 1.0f);
    // A dark rim just outside, so the strip reads against any ground.
    const float rim = std::clamp(1 - std::fabs(d - edge - 0.15f) / 0.2f, 0.0f, 1.0f);
    if (wear <= 0 && rim <= 0) return texel;
    auto channel = [&](int shift) { return float((texel >> shift) & 31) / 31.0f; };
    // Pale packed gravel, brighter than every ground of the game.
    const float grit = 0.85f + 0.3f * Grain(u, v);
    const float lit = 1 - 0.45f * rim;
    auto c = [](float x) { return uint16_t(std::clamp(x, 0.0f, 1.0f) * 31.0f + 0.5f); };
    const float r = Blend(channel(10), 0.86f * grit, wear) * lit, g = Blend(channel(5), 0.8f * grit, wear) * lit,
                b = Blend(channel(0), 0.64f * grit, wear) * lit;
    return uint16_t((texel & 0x8000) | c(r) << 10 | c(g) << 5 | c(b));
}

}  // namespace datagen
