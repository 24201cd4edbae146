// The generated sprites as the game reads them: every sprite is a picture of
// its own, and each level's map shows its terrain where the HUD moves the
// hero's arrow over it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/render/tga.h"
#include "framework/core/data_file.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "support/generated_data.h"
#include "support/generated_terrain.h"
#include "toolbox/files.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_file_internal.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // lowest row first, as the reader gives it

    const uint8_t* At(int x, int yFromTop) const {
        return &rgba[(size_t(height - 1 - yFromTop) * size_t(width) + size_t(x)) * 4];
    }
};

class GeneratedSprites : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrix::Files::Init();
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
    }

    static Picture Read(const char* folder, int index) {
        char path[64];
        std::snprintf(path, sizeof(path), ":Sprites:%s:%03d.tga", folder, index);
        Picture p;
        FSSpec spec;
        EXPECT_EQ(FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path, &spec), noErr) << path;
        Ptr pixels = nullptr;
        TGAHeader header;
        if (ReadTGA(&spec, &pixels, &header, nullptr) != noErr) {
            ADD_FAILURE() << path << " does not read";
            return p;
        }
        p.width = header.width;
        p.height = header.height;
        p.rgba.assign(reinterpret_cast<uint8_t*>(pixels),
                      reinterpret_cast<uint8_t*>(pixels) + size_t(p.width) * size_t(p.height) * 4);
        SafeDisposePtr(pixels);
        return p;
    }
};

// The look the generator once gave every sprite it had no picture for: an
// opaque block of a fill, its darker frame and a lighter band. Anything
// drawn has soft edges, so it has many more colours or some transparency.
bool IsFlatPlaceholder(const Picture& p) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        if (p.rgba[i + 3] != 255) return false;
        colours.insert(uint32_t(p.rgba[i]) << 16 | uint32_t(p.rgba[i + 1]) << 8 | p.rgba[i + 2]);
        if (colours.size() > 4) return false;
    }
    return true;
}

}  // namespace

TEST_F(GeneratedSprites, EverySpriteIsAPictureNotAFlatPlaceholder) {
    // The particles and environment maps are soft blobs by rule; the font
    // is an atlas of its own.
    const struct {
        const char* folder;
        int count;
    } series[] = {{"Global", 15},         {"Infobar", 21},       {"Level1_Garden", 5},   {"Level2_Sidewalk", 2},
                  {"Level3_DogHair", 5},  {"Level4_Plumbing", 6}, {"Level5_Playroom", 4}, {"Level6_Closet", 8},
                  {"Level7_Gutter", 1},   {"Level8_Garbage", 5},  {"Level9_Balsa", 3},    {"Level10_Park", 10},
                  {"Corvane", 1},         {"MainMenu", 8},        {"Title", 5},           {"Bonus", 15},
                  {"LoseScreen", 1},      {"WinScreen", 1}};
    std::string flat;
    for (const auto& s : series)
        for (int i = 0; i < s.count; i++)
            if (IsFlatPlaceholder(Read(s.folder, i))) flat += " " + std::string(s.folder) + ":" + std::to_string(i);
    EXPECT_EQ(flat, "") << "sprites with the flat placeholder look";
}

TEST(SpriteLook, FlatPlaceholderTellsBlocksFromPictures) {
    Picture block{4, 4, std::vector<uint8_t>(64, 255)};
    for (int i = 0; i < 16; i++) block.rgba[size_t(i) * 4] = uint8_t(i % 3 * 60);
    EXPECT_TRUE(IsFlatPlaceholder(block));
    Picture cutOut = block;
    cutOut.rgba[3] = 0;  // a shape with clear corners
    EXPECT_FALSE(IsFlatPlaceholder(cutOut));
    Picture shaded = block;
    for (int i = 0; i < 16; i++) shaded.rgba[size_t(i) * 4 + 1] = uint8_t(i * 10);
    EXPECT_FALSE(IsFlatPlaceholder(shaded));
}

namespace {

// Where the HUD draws each map, 150 wide, and lays the terrain on it.
struct MapCase {
    const char* terrain;
    int level;
    const char* folder;
    int sprite;
    float scaleX, offsetX, scaleZ, offsetZ;
};

const MapCase kMaps[] = {
    {"Level1_Garden", LEVEL_NUM_GARDEN, "Level1_Garden", 0, 75, 38, 75, 0},
    {"Level5_Playroom", LEVEL_NUM_PLAYROOM, "Level5_Playroom", 0, 98.25f, 24, 64.5f, 5},
    {"Level6_Closet", LEVEL_NUM_CLOSET, "Level6_Closet", 0, 82.5f, 34, 66, 1},
    {"Level10_Park", LEVEL_NUM_PARK, "Level10_Park", 1, 97.5f, 25, 72.75f, 1},
};

}  // namespace

// The arrow stands at (x / W) sx + ox across and (z / D) sz + oz down the
// 150-wide picture: what the map shows there must be what lies at (x, z).
TEST_F(GeneratedSprites, LevelMapsShowTheTerrainWhereTheArrowGoes) {
    InitTerrainConstants();
    for (const MapCase& m : kMaps) {
        SCOPED_TRACE(m.terrain);
        const Picture map = Read(m.folder, m.sprite);
        ASSERT_GT(map.width, 0);
        const float pixels = float(map.width) / 150;
        const float drawnHeight = 150.0f * float(map.height) / float(map.width);
        // The whole terrain is on the picture, and the picture ends with it,
        // so the arrow crosses all of it.
        EXPECT_GE(drawnHeight, m.offsetZ + m.scaleZ);
        EXPECT_LE(drawnHeight, m.offsetZ + m.scaleZ + 8);

        gCurrentLevel = m.level;
        SetTerrainTileSize(150);
        ASSERT_TRUE(ReadGeneratedTerrain(m.terrain));
        const auto at = [&](float worldX, float worldZ) {
            const float x = (worldX / float(gTerrainUnitWidth) * m.scaleX + m.offsetX) * pixels;
            const float y = (worldZ / float(gTerrainUnitDepth) * m.scaleZ + m.offsetZ) * pixels;
            return map.At(std::min(map.width - 1, int(x)), std::min(map.height - 1, int(y)));
        };
        int exits = 0;
        for (int i = 0; i < gNumTerrainItems; i++) {
            if (gMasterItemList[i].type != 27) continue;
            exits++;
            const uint8_t* px = at(float(gMasterItemList[i].x), float(gMasterItemList[i].z));
            EXPECT_GT(int(px[0]), 200) << "the exit is marked red";
            EXPECT_LT(int(px[1]), 80);
            EXPECT_LT(int(px[2]), 80);
        }
        EXPECT_EQ(exits, 1);
        // The reader leaves the ponds in map units.
        for (int i = 0; i < gNumWaterPatches; i++) {
            const uint8_t* px = at(gWaterList[i].hotSpotX * gMapToUnitValue, gWaterList[i].hotSpotZ * gMapToUnitValue);
            EXPECT_GT(int(px[2]), int(px[0]) + 40) << "pond " << i << " is blue";
            EXPECT_GT(int(px[2]), int(px[1])) << "pond " << i;
        }
        DisposeTerrainData();
    }
    gCurrentLevel = -1;
}
