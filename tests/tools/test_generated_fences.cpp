// The fences and ponds of the generated terrains as the game's reader gets
// them: every type is one of the game's tables' (a fence row in the pond
// list gave the garbage level a pond of fence type, which stopped the level
// at its start), and every fence wears a picture painted as a fence, not one
// of its level's help or counter icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/sprites.h"
#include "framework/core/data_file.h"
#include "framework/core/level_state.h"
#include "support/generated_data.h"
#include "support/generated_terrain.h"
#include "toolbox/files.h"
#include "world/fences.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/water.h"

namespace {

struct FenceCase {
    const char* name;
    int level;
    float tileSize;
    std::vector<int> scenePictures;  // the level's scene sprites painted as fences
};

const FenceCase kCases[] = {
    {"Level1_Garden", LEVEL_NUM_GARDEN, 150, {4}},         {"Level2_SideWalk", LEVEL_NUM_SIDEWALK, 150, {0, 1}},
    {"Level3_DogHair", LEVEL_NUM_DOGHAIR, 150, {2, 3, 4}}, {"Level5_Playroom", LEVEL_NUM_PLAYROOM, 150, {2, 3}},
    {"Level6_Closet", LEVEL_NUM_CLOSET, 150, {1, 2, 3, 4}}, {"Level8_Garbage", LEVEL_NUM_GARBAGE, 150, {0, 1}},
    {"Level9_Balsa", LEVEL_NUM_BALSA, 240, {}},            {"Level10_Park", LEVEL_NUM_PARK, 150, {0}},
    {"Title", -1, 100, {}},
};

// The global sprites every level has: the planks and the brick wall.
constexpr int kGlobalPictures[] = {12, 13};

bool IsFencePicture(const FenceCase& c, const FenceTypeInfo& info) {
    const int* globalEnd = kGlobalPictures + std::size(kGlobalPictures);
    if (info.spriteGroup == SPRITE_GROUP_GLOBAL) return std::find(kGlobalPictures, globalEnd, info.spriteNum) != globalEnd;
    return info.spriteGroup == SPRITE_GROUP_SCENE &&
           std::find(c.scenePictures.begin(), c.scenePictures.end(), info.spriteNum) != c.scenePictures.end();
}

}  // namespace

TEST(GeneratedFences, FenceAndPondTypesAreTheGamesAndFencesWearFencePictures) {
    Kestrix::Files::Init();
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
    InitTerrainConstants();
    for (const FenceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        gCurrentLevel = c.level;
        SetTerrainTileSize(c.tileSize);
        ASSERT_TRUE(ReadGeneratedTerrain(c.name));
        for (int i = 0; i < gNumFences; i++) {
            const int type = gFenceList[i].type;
            ASSERT_LT(type, NUM_FENCE_TYPES) << "fence " << i;
            EXPECT_TRUE(IsFencePicture(c, kFenceTypes[type]))
                << "fence " << i << " of type " << type << " wears sprite " << kFenceTypes[type].spriteNum
                << " of group " << kFenceTypes[type].spriteGroup;
        }
        for (int i = 0; i < gNumWaterPatches; i++) EXPECT_LT(gWaterList[i].type, NUM_WATER_TYPES) << "pond " << i;
        FreeWaterData();
        DisposeTerrainData();
    }
    gCurrentLevel = -1;
}
