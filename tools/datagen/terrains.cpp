#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "datagen/camera_clearance.h"
#include "datagen/datagen.h"
#include "datagen/goal_marks.h"
#include "datagen/harm_check.h"
#include "datagen/level_maps.h"
#include "datagen/start_clearance.h"
#include "datagen/tables.h"
#include "datagen/terrain_border.h"
#include "datagen/terrain_looks.h"
#include "datagen/terrain_table_check.h"
#include "datagen/terrain_ways.h"
#include "writers/resource_fork.h"
#include "writers/terrain.h"

namespace datagen {

namespace {

constexpr int kTileMapUnits = 16;  // map units per tile
constexpr int kSuperTile = 8;      // tiles per supertile
constexpr int kTexels = 128;       // supertile texture edge

struct Spot {
    float x, z;  // tiles
    float radius;
};

// A pond's dip sinks the ground to its full depth inside the pond's radius
// and rises over two tiles more; its water covers the square round all of it
// with a tile of level ground to spare, and the ground stays level for a tile
// beyond the square before it may fall away, by this much a tile.
float PondDipRim(const Spot& pond) { return pond.radius + 2; }
float PondHalfSize(const Spot& pond) { return pond.radius + 3; }
constexpr float kPondRimFall = 60;
// From its middle to the square's corner.
float PondReach(const Spot& pond) { return PondHalfSize(pond) * 1.4143f; }

struct Ground {
    int width, depth;  // tiles
    std::vector<float> heights;
    float At(int x, int z) const { return heights[size_t(z) * size_t(width + 1) + size_t(x)]; }
};

struct Step {
    float x, z;  // tiles
    float height;
};

// A stair of shelves round a loop, with its ramp.
struct Shelf {
    float x, z;    // the loop's centre, tiles
    float radius;  // the loop's radius, tiles
    int points;    // the loop's points
    float height;  // of the first step, above the ground at the loop's first point (its +x side)
    int stepPoints;
    float stepDrop;
};

constexpr float kShelfRampTiles = 10;
// The first step stands this much lower than the stair's rule, so that a hop
// out from its rim, where the hero is a tile short of what hangs over the
// loop's first point, meets it near the top of his jump.
constexpr float kShelfFirstStepLower = 80;

// How much of a step's height the ground at (x, z) takes: none within a
// tile of the item, all of it from two tiles out, so that the top meets the
// item's side, on to a ramp four tiles long that a hero walks up.
float StepShare(const Step& step, float x, float z) {
    const float out = step.x - x;
    const float along = out < 2 ? out - 1 : out <= 5 ? 1 : (9 - out) / 4;
    return std::clamp(along, 0.0f, 1.0f) * std::clamp(3 - std::fabs(z - step.z), 0.0f, 1.0f);
}

// A pond moved straight out from a step's middle (its top and ramp) until
// its dip lies `clearance` tiles from it, so the hero walks onto the ramp
// from dry ground; kept inside the map's `margin`.
void PushOffStep(const Step& step, float clearance, float widthTiles, float depthTiles, float margin, Spot* pond) {
    const float midX = step.x - 5, midZ = step.z;
    float dx = pond->x - midX, dz = pond->z - midZ;
    const float gap = std::hypot(dx, dz);
    if (gap >= clearance) return;
    if (gap < 0.001f) dx = -1, dz = 0;
    const float len = std::hypot(dx, dz);
    pond->x = std::clamp(midX + dx / len * clearance, margin, widthTiles - margin);
    pond->z = std::clamp(midZ + dz / len * clearance, margin, depthTiles - margin);
}

// What a shelf makes of the ground at (x, z): how much of its step's height
// the ground takes (`share`) and how far that step stands below the first.
// Each step reaches a tile and a half out past the loop, so the hero stands
// under what hangs over it; but the first stops at the loop, so that the
// loop's first point keeps the ground it stands on, and what hangs there is
// reached with a hop out from the rim (the grid's corners are a tile apart).
// On the -x side a ramp three tiles wide runs down from the rim to the ground
// outside.
void ShelfAt(const Shelf& shelf, float x, float z, float* share, float* drop) {
    const float dx = x - shelf.x, dz = z - shelf.z;
    const float turn = std::atan2(dz, dx) / 6.283185f;
    const float at = float(shelf.points) * (turn < 0 ? turn + 1 : turn);  // the loop's point there
    const int last = (shelf.points - 1) / shelf.stepPoints;
    int step = int(std::lround(at / float(shelf.stepPoints)));
    // Past the last step's point: the nearer of it and the first, round the loop.
    if (step > last) step = at - float(last * shelf.stepPoints) < float(shelf.points) - at ? last : 0;
    *drop = shelf.stepDrop * float(step) + (step == 0 ? kShelfFirstStepLower : 0);
    const float reach = step == 0 ? shelf.radius : shelf.radius + 1.5f;
    const float disc = std::clamp(2 * (reach - std::hypot(dx, dz)), 0.0f, 1.0f);
    const float out = -dx, rim = shelf.radius + 1;
    const float ramp = out <= 0 ? 0
                                : std::clamp((rim + kShelfRampTiles - out) / kShelfRampTiles, 0.0f, 1.0f) *
                                      std::clamp(2.5f - std::fabs(dz), 0.0f, 1.0f);
    *share = std::max(disc, ramp);
}

// Rolling hills from a few sines, stepped into flat terraces joined by
// slopes, flattened round the start, sunk into dips where the ponds lie and
// raised into the steps asked for beside items and the shelves in loops, and
// rising into a rim round the edge.
Ground MakeGround(const TerrainSpec& spec, Rng& rng, const Spot& start, const std::vector<Spot>& ponds,
                  const std::vector<Step>& steps, const std::vector<Shelf>& shelves) {
    Ground g{spec.superTilesWide * kSuperTile, spec.superTilesDeep * kSuperTile, {}};
    float f[4], p[4];
    for (int i = 0; i < 4; i++) {
        f[i] = rng.Range(0.05f, 0.18f);
        p[i] = rng.Range(0, 6.28f);
    }
    const auto hills = [&](float x, float z) {
        float h = 0.35f * std::sin(x * f[0] + p[0]) + 0.35f * std::sin(z * f[1] + p[1]) +
                  0.2f * std::sin((x + z) * f[2] + p[2]) + 0.1f * std::sin((x - z) * f[3] + p[3]);
        h = (h + 1.0f) * 0.5f * spec.hillHeight;
        const float step = spec.hillHeight / 3, level = std::floor(h / step), rise = h / step - level;
        h = step * (level + std::clamp((rise - 0.6f) / 0.4f, 0.0f, 1.0f));
        const float ds = std::hypot(x - start.x, z - start.z);
        if (ds < start.radius) h *= ds / start.radius;
        return h;
    };
    std::vector<float> pondMiddles;  // the undipped ground at each pond's middle
    for (const Spot& pond : ponds) pondMiddles.push_back(hills(pond.x, pond.z));
    for (int z = 0; z <= g.depth; z++)
        for (int x = 0; x <= g.width; x++) {
            float h = hills(float(x), float(z));
            for (const Step& s : steps) h += (hills(s.x, s.z) + s.height - h) * StepShare(s, float(x), float(z));
            for (const Shelf& s : shelves) {
                float share, drop;
                ShelfAt(s, float(x), float(z), &share, &drop);
                h += (hills(s.x + s.radius, s.z) + s.height - drop - h) * share;
            }
            for (size_t i = 0; i < ponds.size(); i++) {
                const Spot& pond = ponds[i];
                // The pond's water lies over its whole square (see its
                // outline), so no ground in the square falls below the
                // undipped ground at its middle, and round it the ground
                // falls away gently: the square's edge never shows as a
                // sheet of water over lower ground.
                const float square = std::max(std::fabs(float(x) - pond.x), std::fabs(float(z) - pond.z));
                const float rimFall = kPondRimFall * std::max(0.0f, square - PondHalfSize(pond) - 1);
                h = std::max(h, pondMiddles[i] - rimFall);
                const float d = std::hypot(float(x) - pond.x, float(z) - pond.z);
                if (d < PondDipRim(pond)) h -= 200.0f * std::min(1.0f, (PondDipRim(pond) - d) / 2.0f);
            }
            h += RimRise(spec, float(x), float(z), float(g.width), float(g.depth)) + spec.baseHeight;
            g.heights.push_back(h);
        }
    return g;
}

// The level's themed ground, painted in world texel coordinates.
std::vector<uint16_t> SuperTileTexture(const TerrainSpec& spec, const Way& way, const std::vector<GoalMark>& marks,
                                       const GoalBand& band, int cellX, int cellZ) {
    const GroundPainter paint = GroundPainterFor(spec);
    constexpr float kTexelsPerTile = float(kTexels) / float(kSuperTile);
    std::vector<uint16_t> t(size_t(kTexels) * kTexels);
    for (int y = 0; y < kTexels; y++)
        for (int x = 0; x < kTexels; x++) {
            const int u = cellX * kTexels + x, v = cellZ * kTexels + y;
            const float tileX = float(u) / kTexelsPerTile, tileZ = float(v) / kTexelsPerTile;
            // A mound is centred on its hill to the texel: each texel shows it
            // as it is at the texel's middle.
            const float midX = (float(u) + 0.5f) / kTexelsPerTile, midZ = (float(v) + 0.5f) / kTexelsPerTile;
            t[size_t(y) * kTexels + size_t(x)] =
                PaintMarks(marks, midX, midZ, PaintBand(band, tileX, tileZ, WearWay(way, tileX, tileZ, paint(spec, u, v))));
        }
    return t;
}

int LoopPoints(const SplineSpec& s) { return int(float(s.radiusTiles) * 6.283f * float(s.pointsPerTile)); }

uint32_t MapUnits(float tiles) { return uint32_t(std::lround(tiles * float(kTileMapUnits))); }

void ClearOrFail(const TerrainSpec& spec, int type, float* x, float* z, float clearance,
                 const std::vector<ClearSpot>& spots, const std::function<bool(float, float)>& fits) {
    if (MoveClearOfSpots(x, z, clearance, spots, fits)) return;
    std::fprintf(stderr, "datagen: %s: no room for item type %d clear of the start and the checkpoints\n",
                 spec.path, type);
    std::exit(1);
}

// Moves every harmful item off the way and out from the start and the
// checkpoints, keeping it where its placement wants it: in its pond, in the
// marked area and on the map. A pond's fish stays in it: ponds lie off the
// way already.
void ClearItemsOfSpots(const TerrainSpec& spec, std::vector<fw::TerItem>& items, const std::vector<Place>& places,
                       const std::vector<Spot>& ponds, const Way& way, float w, float d) {
    const std::vector<ClearSpot> spots = ClearSpots(items, float(kTileMapUnits));
    const auto inPond = [&](float x, float z, float share) {
        for (const Spot& pond : ponds)
            if (std::hypot(x - pond.x, z - pond.z) < pond.radius * share) return true;
        return false;
    };
    for (size_t i = 0; i < items.size(); i++) {
        fw::TerItem& item = items[i];
        const std::array<uint8_t, 4> parm = {item.parm[0], item.parm[1], item.parm[2], item.parm[3]};
        const float clearance = ItemClearance(item.type, parm) / spec.tileSize;
        const Place place = places[i];
        const float offWay = place == Place::OnWater ? 0 : WayClearanceTiles(item.type, parm, spec.tileSize);
        if (clearance <= 0 && offWay <= 0) continue;
        const auto fits = [&](float x, float z) {
            if (x < 2 || z < 2 || x > w - 2 || z > d - 2) return false;
            if (DistanceToWay(way, x, z) < offWay) return false;
            if (place == Place::OnWater && !ponds.empty()) return inPond(x, z, 0.6f);
            if (place == Place::InMarkedArea && spec.area.farDepth > spec.area.nearDepth)
                return x >= w * 0.25f && x <= w * 0.75f && z >= d * spec.area.nearDepth + 3 &&
                       z <= d * spec.area.farDepth - 3;
            return !inPond(x, z, 1.0f);
        };
        float x = float(item.x) / float(kTileMapUnits), z = float(item.z) / float(kTileMapUnits);
        PushOffWay(way, offWay, w, d, 2, &x, &z);
        ClearOrFail(spec, item.type, &x, &z, clearance, spots, fits);
        item.x = MapUnits(x);
        item.z = MapUnits(z);
    }
}

}  // namespace

void WriteTerrains(const std::string& root) {
    for (const TerrainSpec& spec : TerrainTable()) {
        CheckTerrainTypes(spec);
        Rng rng(spec.seed);
        const float w = float(spec.superTilesWide * kSuperTile), d = float(spec.superTilesDeep * kSuperTile);
        // The player starts near the low-z edge facing +z; the exit lies at
        // the far end, reached by walking toward +z.
        const Spot start{w * 0.5f, d * spec.startDepth, 6};
        std::vector<Spot> ponds;
        for (const WaterSpec& water : spec.water)
            ponds.push_back({rng.Range(w * 0.2f, w * 0.8f), rng.Range(d * 0.4f, d * 0.8f), float(water.radiusTiles)});
        // Every pond's square, corners and all, lies off the way.
        const Way way = WayFor(spec, start.x, start.z, w, d);
        const std::vector<GoalMark> marks = GoalMarks(spec, start.x, start.z);
        const GoalBand band = GoalBandOf(spec, d);
        for (Spot& pond : ponds) PushOffWay(way, PondReach(pond) + 2, w, d, PondHalfSize(pond), &pond.x, &pond.z);
        std::vector<Step> steps;
        for (const PlacedItemSpec& item : spec.nearStart)
            if (item.stepHeight > 0) steps.push_back({start.x + item.dxTiles, start.z + item.dzTiles, item.stepHeight});
        // The step and its ramp, with the ground round them, stay dry.
        for (const Step& step : steps)
            for (Spot& pond : ponds) PushOffStep(step, PondReach(pond) + 4, w, d, PondHalfSize(pond), &pond);
        std::vector<Shelf> shelves;
        for (const SplineSpec& s : spec.splines)
            if (s.shelfHeight > 0 && s.byStart)
                shelves.push_back({start.x + s.dxTiles, start.z + s.dzTiles, float(s.radiusTiles), LoopPoints(s),
                                   s.shelfHeight, std::max(1, s.shelfStepPoints), s.shelfStepDrop});
        const Ground ground = MakeGround(spec, rng, start, ponds, steps, shelves);

        fw::TerrainFile file;
        file.width = ground.width;
        file.depth = ground.depth;
        file.tileSize = spec.tileSize;
        file.heights = ground.heights;
        for (int z = 0; z < spec.superTilesDeep; z++)
            for (int x = 0; x < spec.superTilesWide; x++) {
                file.textureGrid.push_back(int16_t(file.textures.size()));
                file.textures.push_back(SuperTileTexture(spec, way, marks, band, x, z));
            }

        // Heading 4 (half a turn) faces the player into the map, toward the exit.
        file.items.push_back({MapUnits(start.x), MapUnits(start.z), 0, {4, 0, 0, 0}, 0});
        if (spec.levelExit && spec.exitItem)
            file.items.push_back({MapUnits(w * 0.5f), MapUnits(d * 0.92f), 27, {0, 0, 0, 0}, 0});
        std::vector<Place> places(file.items.size(), Place::Anywhere);  // how each item was placed
        const size_t scattered = file.items.size();
        int ahead = 0;  // items placed in the first view so far
        for (const ItemSpec& item : spec.items)
            for (int i = 0; i < item.count; i++) {
                float x, z;
                if (item.place == Place::OnWater && !ponds.empty()) {
                    const Spot& pond = ponds[size_t(i) % ponds.size()];
                    const float a = rng.Range(0, 6.283185f), r = rng.Range(0, pond.radius * 0.6f);
                    x = pond.x + r * std::cos(a);
                    z = pond.z + r * std::sin(a);
                } else if (item.place == Place::AheadOfStart) {
                    // The start's heading faces +z: a row across the view there,
                    // just past the flat round the start.
                    const int slot = ahead++;
                    const float side = (slot % 2) ? -1.0f : 1.0f;
                    x = start.x + side * 3.0f * float((slot + 1) / 2) + rng.Range(-0.5f, 0.5f);
                    z = start.z + start.radius + rng.Range(0.5f, 1.5f);
                } else if (item.place == Place::InMarkedArea && spec.area.farDepth > spec.area.nearDepth) {
                    // Clear of the marker lines, so an item never sits on one.
                    x = rng.Range(w * 0.25f, w * 0.75f);
                    z = rng.Range(d * spec.area.nearDepth + 3, d * spec.area.farDepth - 3);
                } else {
                    do {
                        x = rng.Range(2, w - 2);
                        z = rng.Range(2, d - 2);
                    } while (std::hypot(x - start.x, z - start.z) < start.radius);
                }
                file.items.push_back({MapUnits(x), MapUnits(z), uint16_t(item.type),
                                      {item.parm[0], item.parm[1], item.parm[2], item.parm[3]}, 0});
                places.push_back(item.place);
            }
        ClearWayOfItems(way, w, d, kTileMapUnits, &file.items, scattered);
        AddWayMarkers(spec, way, kTileMapUnits, &file.items);
        for (const PlacedItemSpec& item : spec.nearStart)
            file.items.push_back({MapUnits(start.x + item.dxTiles), MapUnits(start.z + item.dzTiles),
                                  uint16_t(item.type), {item.parm[0], item.parm[1], item.parm[2], item.parm[3]}, 0});
        KeepTallItemsOffWay(spec, way, w, d, kTileMapUnits, &file.items);
        places.resize(file.items.size(), Place::Anywhere);
        ClearItemsOfSpots(spec, file.items, places, ponds, way, w, d);
        const std::vector<ClearSpot> spots = ClearSpots(file.items, float(kTileMapUnits));
        std::stable_sort(file.items.begin(), file.items.end(),
                         [](const fw::TerItem& a, const fw::TerItem& b) { return a.x < b.x; });

        for (const SplineSpec& s : spec.splines) {
            const float r = float(s.radiusTiles);
            float cx = rng.Range(r + 2, w - r - 2), cz = rng.Range(r + 2, d - r - 2);
            if (s.byStart) {
                cx = start.x + s.dxTiles;
                cz = start.z + s.dzTiles;
            } else {
                // A loop that carries something harmful keeps all of its way
                // clear of the start and the checkpoints, ...
                float clearance = 0, offWay = 0;
                for (const SplineItemSpec& it : s.items) {
                    clearance = std::max(clearance, SplineItemClearance(it.type));
                    if (SplineItemClearance(it.type) > 0)
                        offWay = std::max(offWay, WayClearanceTiles(it.type, it.parm, spec.tileSize));
                }
                if (clearance > 0) {
                    // ... off the way, so that what flies round it never
                    // passes over the hero there ...
                    PushOffWay(way, r + offWay, w, d, r + 2, &cx, &cz);
                    // ... and off the loops laid by the start (the race tracks, the shelves).
                    const auto fits = [&](float x, float z) {
                        if (x < r + 2 || z < r + 2 || x > w - r - 2 || z > d - r - 2) return false;
                        if (DistanceToWay(way, x, z) < r + offWay) return false;
                        for (const SplineSpec& other : spec.splines)
                            if (other.byStart && std::hypot(x - start.x - other.dxTiles, z - start.z - other.dzTiles) <
                                                     r + float(other.radiusTiles) + 4)
                                return false;
                        return true;
                    };
                    ClearOrFail(spec, s.items.front().type, &cx, &cz, clearance / spec.tileSize + r, spots, fits);
                }
            }
            fw::TerSpline spline;
            const int points = LoopPoints(s);
            // Dense loops keep their fractions of a map unit, or neighbours would coincide.
            const bool dense = s.pointsPerTile > kTileMapUnits;
            for (int i = 0; i <= points; i++) {
                const float a = 6.283185f * float(i % points) / float(points);
                const float x = cx + r * std::cos(a), z = cz + r * std::sin(a);
                spline.points.push_back(dense ? x * float(kTileMapUnits) : float(MapUnits(x)));
                spline.points.push_back(dense ? z * float(kTileMapUnits) : float(MapUnits(z)));
            }
            int total = 0;
            for (const SplineItemSpec& it : s.items) total += it.count;
            int n = 0;
            for (const SplineItemSpec& it : s.items)
                for (int i = 0; i < it.count; i++, n++)
                    spline.items.push_back({float(n) / float(total), uint16_t(it.type),
                                            {it.parm[0], it.parm[1], it.parm[2], it.parm[3]}, 0});
            file.splines.push_back(std::move(spline));
        }
        file.hasSplines = !file.splines.empty();
        CheckHarmClearance(spec, file, way, kTileMapUnits);
        CheckCameraClearance(spec, way, kTileMapUnits, file.items);

        for (const FenceSpec& f : spec.fences) {
            fw::TerFence fence{uint16_t(f.type), {}};
            const float x0 = rng.Range(2, w - 2 - float(f.lengthTiles)), z0 = rng.Range(d * 0.3f, d * 0.85f);
            for (int t = 0; t <= f.lengthTiles; t += 2) {
                fence.nubs.push_back(int32_t(MapUnits(x0 + float(t))));
                fence.nubs.push_back(int32_t(MapUnits(z0 + 0.3f * float(t))));
            }
            KeepFenceOffWay(way, w, kTileMapUnits, &fence);
            file.fences.push_back(std::move(fence));
        }
        if (spec.levelExit)
            for (fw::TerFence& fence : BoundaryFences(ground.width, ground.depth, kTileMapUnits))
                file.fences.push_back(std::move(fence));
        file.hasFences = !file.fences.empty();

        for (size_t i = 0; i < spec.water.size(); i++) {
            const Spot& p = ponds[i];
            fw::TerWater water{uint16_t(spec.water[i].type), 0, 0, {}, float(MapUnits(p.x)), float(MapUnits(p.z))};
            // The game finds the hero in a pond anywhere in its bounding
            // square, so the outline is that square round the whole dip: its
            // water shows wherever he would swim (or drown), and the ground
            // round the round dip hides what lies under it.
            for (int k = 0; k < 16; k++) {
                const float a = 6.283185f * float(k) / 16.0f;
                const float toEdge = PondHalfSize(p) / std::max(std::fabs(std::cos(a)), std::fabs(std::sin(a)));
                water.nubs.push_back(float(MapUnits(p.x + toEdge * std::cos(a))));
                water.nubs.push_back(float(MapUnits(p.z + toEdge * std::sin(a))));
            }
            file.water.push_back(std::move(water));
        }
        file.hasWater = !file.water.empty();

        if (spec.area.farDepth > spec.area.nearDepth) {
            const float nearZ = d * spec.area.nearDepth, farZ = d * spec.area.farDepth;
            // In across either edge (0, 1, and again 3, 4 a little deeper), out past either (2, 5).
            for (float z : {nearZ + 0.5f, farZ - 0.5f, nearZ - 0.5f, nearZ + 1.0f, farZ - 1.0f, farZ + 0.5f})
                file.lineMarkers.push_back({float(MapUnits(0)), float(MapUnits(w)), float(MapUnits(z)),
                                            float(MapUnits(z))});
        }
        for (int i = 0; i < spec.lineMarkers; i++) {
            const float z = d * (0.85f - 0.05f * float(i));
            file.lineMarkers.push_back({float(MapUnits(w * 0.3f)), float(MapUnits(w * 0.7f)), float(MapUnits(z)),
                                        float(MapUnits(z))});
        }

        // The bordered map's cells count from its new corner, so its way and
        // its marks move in by the border as the items do.
        const int border = BorderSuperTiles(spec);
        const float in = float(border * kSuperTile);
        Way movedWay = way;
        for (WayPoint& p : movedWay.points) p = {p.x + in, p.z + in};
        std::vector<GoalMark> movedMarks = marks;
        const GoalBand movedBand = {band.nearZ + in, band.farZ + in};
        for (GoalMark& m : movedMarks) m = {m.x + in, m.z + in, m.radius, m.look, m.halfWidth};
        AddBorder(file, border,
                  [&](int x, int z) { return SuperTileTexture(spec, movedWay, movedMarks, movedBand, x, z); });
        WriteLevelMap(root, spec, file);

        fw::ResourceForkWriter fork;
        for (const fw::TerrainResource& r : fw::TerrainResources(file)) fork.add(r.type, r.id, r.data);
        WriteDataFile(root, spec.path, fw::TerrainDataFork(file));
        WriteResourceFork(root, spec.path, fork.build());
    }
}

}  // namespace datagen
