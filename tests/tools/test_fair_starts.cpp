// Every generated terrain level read back through the game's reader: nothing
// that harms the hero starts within 1500 of where he starts or starts again
// (the start item and each chipmunk with a checkpoint), nor within the range
// from which it comes for him, and no loop that carries such a creature runs
// that near.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/data_file.h"
#include "framework/core/level_state.h"
#include "gameplay/enemies/enemy.h"
#include "support/generated_data.h"
#include "support/generated_terrain.h"
#include "toolbox/files.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_file_internal.h"

namespace {

constexpr float kLeastDistance = 1500;

// What harms the hero, with the range from which each comes for him, shoots
// or sweeps (0: only what touches him).
struct Harm {
    int type;
    float reach;
};

constexpr Harm kHarms[] = {
    {2, 1500},   // sprinkler: wakes the evil plants
    {4, 1400},   // gnome walks up
    {10, 2000},  // house fly runs at him
    {12, 0},     // evil-plant spawner
    {22, 0},     // snake hole
    {28, 3200},  // rotating bar's arms
    {36, 300},   // firecracker
    {38, 1400},  // flea
    {39, 1500},  // tick
    {43, 1400},  // soldier
    {45, 1300},  // tobble toy
    {52, 1200},  // dragonfly
    {54, 1900},  // frog (the park's jumps from this far)
    {58, 800},   // vacuum
    {60, 250},   // moth
    {61, 1900},  // computer bug
    {65, 900},   // roach
    {68, 900},   // ant
    {69, 2000},  // fish
};

// 0 when the item does no harm, else how far from a start it must lie.
float RequiredDistance(int type, const uint8_t* parm, bool onSpline) {
    if (type == 42) return (parm[3] & 1) ? kLeastDistance : 0;  // only a set trap snaps
    if (onSpline && type == 60) return 0;                        // a moth path
    for (const Harm& h : kHarms)
        if (h.type == type) return std::max(kLeastDistance, h.reach);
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

}  // namespace

TEST(FairStarts, NothingHarmfulStartsNearAStartOrACheckpoint) {
    Kestrix::Files::Init();
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
    InitTerrainConstants();
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.name);
        gCurrentLevel = level.level;
        SetTerrainTileSize(level.tileSize);
        ASSERT_TRUE(ReadGeneratedTerrain(level.name));

        std::vector<Spot> spots;
        for (int i = 0; i < gNumTerrainItems; i++) {
            const TerrainItem& item = gMasterItemList[i];
            if (item.type == 0) spots.push_back({float(item.x), float(item.z), "the start"});
            if (item.type == 19 && item.parm[1] == 0) spots.push_back({float(item.x), float(item.z), "a checkpoint"});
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
    gCurrentLevel = -1;
}
