// Every generated terrain level read back through the game's reader: nothing
// that harms the hero starts where it could reach him standing at the start
// or at a checkpoint (the start item and each chipmunk with a checkpoint)
// within ten seconds, nor nearer than 1500, and no loop that carries such a
// creature runs that near; nothing harmful stands on or beside the way from
// the start to the goal; and a pond shows all the water the hero can be in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "datagen/terrain_ways.h"
#include "framework/core/data_file.h"
#include "framework/core/level_state.h"
#include "gameplay/enemies/enemy.h"
#include "support/generated_terrain.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_file_internal.h"
#include "world/water.h"

namespace {

constexpr float kLeastDistance = 1500;
// Off the way, whatever it is, in tiles.
constexpr float kLeastWayTiles = 4;
constexpr float kWatchSeconds = 10;

// What harms the hero: the range from which each notices a hero standing
// still and comes for him, shoots or sweeps, and how far it goes from its
// start by itself in the watch.
struct Harm {
    int type;
    float notice;
    float roam;
};

constexpr Harm kHarms[] = {
    {2, 1500, 0},                     // sprinkler: wakes the evil plants
    {4, 1400, 0},                     // gnome walks up
    {10, 2000, 0},                    // house fly runs at him
    {12, 500, 200 * kWatchSeconds},   // evil-plant spawner: its plant walks at him from anywhere
    {22, 0, 0},                       // snake hole
    {28, 3200, 0},                    // rotating bar's arms
    {36, 300, 0},                     // firecracker
    {38, 1400, 0},                    // flea
    {39, 1500, 0},                    // tick
    {43, 1400, 0},                    // soldier
    {45, 1300, 0},                    // tobble toy
    {52, 1200, 0},                    // dragonfly
    {54, 1900, 0},                    // frog (the park's jumps from this far)
    {58, 800, 0},                     // vacuum
    {60, 250, 130},                   // moth, circling its home
    {61, 1900, 0},                    // computer bug
    {65, 900, 0},                     // roach
    {68, 900, 0},                     // ant
    {69, 2000, 0},                    // fish
};

constexpr int kStart = 0, kExit = 27, kChipmunk = 19, kMouseTrap = 42, kMothPath = 60;

// 0 when the item does no harm, else how far from a start it must lie.
float RequiredDistance(int type, const uint8_t* parm, bool onSpline) {
    if (type == kMouseTrap) return (parm[3] & 1) ? kLeastDistance : 0;  // only a set trap snaps
    if (onSpline && type == kMothPath) return 0;
    for (const Harm& h : kHarms)
        if (h.type == type) return std::max(kLeastDistance, h.notice + h.roam);
    return 0;
}

struct Level {
    const char* name;
    int level;
    float tileSize;
};

const Level kLevels[] = {
    {"Level1_Garden", 0, 150},  {"Level2_SideWalk", 1, 150}, {"Level3_DogHair", 2, 150},
    {"Level5_Playroom", 4, 150}, {"Level6_Closet", 5, 150},   {"Level8_Garbage", 7, 150},
    {"Level9_Balsa", 8, 240},    {"Level10_Park", 9, 150},
};

struct Spot {
    float x, z;
    const char* what;
};

const TerrainItem* FindItem(int type) {
    for (int i = 0; i < gNumTerrainItems; i++)
        if (gMasterItemList[i].type == type) return &gMasterItemList[i];
    return nullptr;
}

// The way the generator wore into the ground, in tiles: it leads from the
// start to the exit's front (the exit stands at 0.92 of the map's depth,
// half way across) or through the level's own spots.
datagen::Way GeneratedWay(const Level& level) {
    const TerrainItem* start = FindItem(kStart);
    const TerrainItem* exit = FindItem(kExit);
    datagen::TerrainSpec spec{};
    const std::string path = std::string(":Terrain:") + level.name + ".ter";
    spec.path = path.c_str();
    spec.levelExit = true;
    const float w = exit ? 2 * float(exit->x) / level.tileSize : 0;
    const float d = exit ? float(exit->z) / level.tileSize / 0.92f : 0;
    return datagen::WayFor(spec, float(start->x) / level.tileSize, float(start->z) / level.tileSize, w, d);
}

class FairStarts : public GeneratedTerrainTest {
protected:
    static bool Read(const Level& level) { return ReadLevel(level.level, level.tileSize, level.name); }
};

}  // namespace

TEST_F(FairStarts, NothingHarmfulStartsInReachOfAStartOrACheckpoint) {
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.name);
        ASSERT_TRUE(Read(level));

        std::vector<Spot> spots;
        for (int i = 0; i < gNumTerrainItems; i++) {
            const TerrainItem& item = gMasterItemList[i];
            if (item.type == kStart) spots.push_back({float(item.x), float(item.z), "the start"});
            if (item.type == kChipmunk && item.parm[1] == 0)
                spots.push_back({float(item.x), float(item.z), "a checkpoint"});
        }
        ASSERT_FALSE(spots.empty());

        int harmful = 0;
        for (int i = 0; i < gNumTerrainItems; i++) {
            const TerrainItem& item = gMasterItemList[i];
            const float need = RequiredDistance(item.type, item.parm, false);
            if (need <= 0) continue;
            harmful++;
            for (const Spot& s : spots) {
                const float d = CalcQuickDistance(float(item.x), float(item.z), s.x, s.z);
                EXPECT_GT(d, need) << "item type " << item.type << " at (" << item.x << ", " << item.z << ") lies "
                                   << d << " from " << s.what;
            }
        }
        EXPECT_GT(harmful, 0) << "the check found nothing to check";

        for (int n = 0; n < gNumSplines; n++) {
            const Spline& spline = gSplineList[n];
            float need = 0;
            for (int i = 0; i < spline.numItems; i++)
                need = std::max(need, RequiredDistance(spline.items[i].type, spline.items[i].parm, true));
            if (need <= 0) continue;
            float nearest = 1e9f;
            for (int p = 0; p < spline.numPoints; p++)
                for (const Spot& s : spots)
                    nearest = std::min(nearest, CalcQuickDistance(spline.points[p].x * gMapToUnitValue,
                                                                  spline.points[p].z * gMapToUnitValue, s.x, s.z));
            EXPECT_GT(nearest, need) << "spline " << n << " with item type " << spline.items[0].type
                                     << " passes " << nearest << " from a start or checkpoint";
        }
        DisposeTerrainData();
    }
}

// A hero who keeps to the way sees every creature coming and may choose to
// go; nothing waits on it or at its edge, nor flies a loop across it.
TEST_F(FairStarts, NothingHarmfulStandsOnOrBesideTheWay) {
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.name);
        ASSERT_TRUE(Read(level));
        const datagen::Way way = GeneratedWay(level);
        ASSERT_GE(way.points.size(), 2u);
        const auto tiles = [&](float v) { return v / level.tileSize; };

        for (int i = 0; i < gNumTerrainItems; i++) {
            const TerrainItem& item = gMasterItemList[i];
            if (RequiredDistance(item.type, item.parm, false) <= 0) continue;
            const float d = datagen::DistanceToWay(way, tiles(float(item.x)), tiles(float(item.z)));
            EXPECT_GE(d, kLeastWayTiles) << "item type " << item.type << " at (" << item.x << ", " << item.z
                                         << ") lies " << d << " tiles from the way";
        }
        for (int n = 0; n < gNumSplines; n++) {
            const Spline& spline = gSplineList[n];
            bool harms = false;
            for (int i = 0; i < spline.numItems; i++)
                harms |= RequiredDistance(spline.items[i].type, spline.items[i].parm, true) > 0;
            if (!harms) continue;
            float nearest = 1e9f;
            for (int p = 0; p < spline.numPoints; p++)
                nearest = std::min(nearest, datagen::DistanceToWay(way, tiles(spline.points[p].x * gMapToUnitValue),
                                                                   tiles(spline.points[p].z * gMapToUnitValue)));
            EXPECT_GE(nearest, kLeastWayTiles) << "spline " << n << " with item type " << spline.items[0].type
                                               << " passes " << nearest << " tiles from the way";
        }
        DisposeTerrainData();
    }
}

// The dog hair's two fleas and two ticks (its goal, placed as items) stand
// further apart than either notices the hero, and as far from the way's end:
// he meets them one at a time, never as a pack that holds him.
TEST_F(FairStarts, TheDogHairsFleasAndTicksComeOneAtATime) {
    const Level& level = kLevels[2];
    ASSERT_TRUE(Read(level));
    const datagen::Way way = GeneratedWay(level);
    ASSERT_GE(way.points.size(), 2u);
    const Spot wayEnd = {way.points.back().x * level.tileSize, way.points.back().z * level.tileSize, "the way's end"};
    std::vector<Spot> foes;
    for (int i = 0; i < gNumTerrainItems; i++) {
        const TerrainItem& item = gMasterItemList[i];
        if (item.type == 38 || item.type == 39) foes.push_back({float(item.x), float(item.z), "a foe"});
    }
    ASSERT_EQ(foes.size(), 4u);
    for (int s = 0; s < gNumSplines; s++)
        for (int i = 0; i < gSplineList[s].numItems; i++) {
            const uint16_t type = gSplineList[s].items[i].type;
            EXPECT_TRUE(type != 38 && type != 39) << "a flea or a tick patrols a loop, and joins the others";
        }
    for (size_t a = 0; a < foes.size(); a++) {
        EXPECT_GT(CalcQuickDistance(foes[a].x, foes[a].z, wayEnd.x, wayEnd.z), kLeastDistance)
            << "the foe at (" << foes[a].x << ", " << foes[a].z << ") waits by the way's end";
        for (size_t b = a + 1; b < foes.size(); b++)
            EXPECT_GT(CalcQuickDistance(foes[a].x, foes[a].z, foes[b].x, foes[b].z), kLeastDistance)
                << "the foes at (" << foes[a].x << ", " << foes[a].z << ") and (" << foes[b].x << ", " << foes[b].z
                << ") come together";
    }
    DisposeTerrainData();
}

// The game puts the hero in a pond anywhere in its bounding rectangle, so its
// outline must cover all of that rectangle: else he swims, and in harmful
// water loses health, on ground that shows no water. And the ground along the
// rectangle's edge stands above the surface, or the water would end there in
// a straight edge hanging over lower ground.
TEST_F(FairStarts, EveryPondShowsAllTheWaterTheHeroCanBeIn) {
    int ponds = 0;
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.name);
        ASSERT_TRUE(Read(level));
        CalcTileSplitDiagonals();
        PrimeWaterPatches();
        for (int w = 0; w < gNumWaterPatches; w++, ponds++) {
            const WaterPatch& patch = gWaterList[w];
            const BoundingBox& box = gWaterBBoxes[w];
            const auto inside = [&](float x, float z) {
                bool in = false;
                for (int a = 0, b = patch.numNubs - 1; a < patch.numNubs; b = a++) {
                    const Point2D& p = patch.nubs[a];
                    const Point2D& q = patch.nubs[b];
                    if ((p.y > z) != (q.y > z) && x < (q.x - p.x) * (z - p.y) / (q.y - p.y) + p.x) in = !in;
                }
                return in;
            };
            // Just inside the rectangle's edges and corners, and across it.
            const float inset = 2 * gMapToUnitValue;
            int hidden = 0;
            float hiddenX = 0, hiddenZ = 0;
            for (int i = 0; i <= 8; i++)
                for (int k = 0; k <= 8; k++) {
                    const float x = box.min.x + inset + (box.max.x - box.min.x - 2 * inset) * float(i) / 8;
                    const float z = box.min.z + inset + (box.max.z - box.min.z - 2 * inset) * float(k) / 8;
                    if (inside(x, z)) continue;
                    if (hidden++ == 0) hiddenX = x, hiddenZ = z;
                }
            EXPECT_EQ(hidden, 0) << "pond " << w << " has water the hero is in but cannot see, first at (" << hiddenX
                                 << ", " << hiddenZ << ")";
            float deepest = -1e9f, deepX = 0, deepZ = 0;
            for (int i = 0; i <= 64; i++) {
                const float t = float(i) / 64;
                const float x = box.min.x + (box.max.x - box.min.x) * t, z = box.min.z + (box.max.z - box.min.z) * t;
                for (const auto& [ex, ez] : {std::pair{x, box.min.z}, {x, box.max.z}, {box.min.x, z}, {box.max.x, z}}) {
                    const float under = box.max.y - GetTerrainHeightAt(ex, ez);
                    if (under > deepest) deepest = under, deepX = ex, deepZ = ez;
                }
            }
            EXPECT_LE(deepest, 0) << "pond " << w << "'s surface hangs " << deepest << " over the ground at its edge, at ("
                                  << deepX << ", " << deepZ << ")";
        }
        FreeWaterData();
        DisposeTerrainData();
    }
    EXPECT_GT(ponds, 0) << "the check found no pond to check";
}
