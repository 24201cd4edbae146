// Every level's art loaded from the generated placeholder Data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/qv3d.h"
#include "engine/render/sprites.h"
#include "world/level_art.h"
#include "framework/objects/skeleton.h"
#include "framework/core/level_state.h"
#include "framework/core/data_file.h"
#include "world/terrain_file.h"
#include "engine/render/tunnel_file.h"
#include "support/fatal_capture.h"
#include "support/generated_data.h"
#include "support/gl_fixture.h"
#include "toolbox/files.h"
#include "world/terrain.h"

namespace {

// Loads level art from the generated data folder into the engine's global tables and checks what
// arrived: counts of models, sprites, supertiles, tunnel sections and skeleton definitions. A test
// of level art sets gCurrentLevel first, since the loaders take no argument and choose by that
// global. The tables outlive a load, so Unload runs between levels, and a count read after one
// load can't come from the level before.
class LevelArt : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Kestrix::Files::Init();
        // Names an entry inside the data folder rather than the folder itself, so that parID is
        // the folder and a path such as :Terrain:Title.ter resolves from there.
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
        InitQV3DManager();
        InitSpriteManager();
        LoadSpriteGroupFromSeries(SPRITE_GROUP_GLOBAL, 15, "Global");
        InitTerrainConstants();
        InitSkeletonManager();
    }
    void TearDown() override {
        Unload();
        DisposeSkeletonManager();
        DisposeAllSpriteGroups();
        gCurrentLevel = -1;
        GLTest::TearDown();
    }
    // TearDown calls this again after tests that have already unloaded, so each step has to accept
    // tables that are empty.
    void Unload() {
        FreeAllSkeletonFiles(-1);
        DisposeTerrainData();
        DisposeAllQV3DContainers();
        DisposeSpriteGroup(SPRITE_GROUP_SCENE);
        DisposeSpriteGroup(SPRITE_GROUP_INFOBAR);
    }
    FatalAlertCapture fatalAsFailure_;
};

TEST_F(LevelArt, EveryLevelLoadsItsModelsSpritesAndTerrain) {
    struct Case {
        int level;
        int sceneSprites;
    };
    // Levels 3 and 6 are left out because LoadLevelArt stops with a fatal alert for them, as the
    // last test checks.
    const Case cases[] = {{0, 5}, {1, 2}, {2, 5}, {4, 4}, {5, 8}, {7, 5}, {8, 3}, {9, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        gCurrentLevel = c.level;
        SetTerrainTileSize(c.level == LEVEL_NUM_BALSA ? 240.0f : 150.0f);
        LoadLevelArt();
        EXPECT_GT(gNumObjectsInQV3DGroupList[MODELGROUP_GLOBAL], 0);
        EXPECT_GT(gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL], 0);
        EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_SCENE], c.sceneSprites);
        EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_INFOBAR], 21);
        EXPECT_GT(gNumUniqueSuperTiles, 0);
        EXPECT_NE(gSkeletonTypeDefs[0], nullptr);
        Unload();
    }
}

TEST_F(LevelArt, TitleTerrainLoads) {
    SetTerrainTileSize(100);
    FSSpec spec;
    ASSERT_EQ(FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Terrain:Title.ter", &spec), noErr);
    LoadPlayfield(&spec);
    EXPECT_GT(gNumUniqueSuperTiles, 0);
    EXPECT_NE(gSuperTileTextureObjects[0], nullptr);
}

TEST_F(LevelArt, SharedFilesAndSkeletonsNamedTwice) {
    gCurrentLevel = LEVEL_NUM_GARDEN;
    LoadLevelArt();
    const int gardenModels = gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL];
    EXPECT_GT(gNumObjectsInQV3DGroupList[MODELGROUP_FOLIAGE], 0);
    Unload();

    gCurrentLevel = LEVEL_NUM_DOGHAIR;  // no model file of its own
    LoadLevelArt();
    EXPECT_EQ(gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL], gardenModels);
    Unload();

    gCurrentLevel = LEVEL_NUM_GARBAGE;  // the flea is named twice
    LoadLevelArt();
    int loaded = 0;
    // A definition adds 1 and a null slot adds 0, so a skeleton named twice still fills one slot
    // and counts once.
    for (const SkeletonDefinition* def : gSkeletonTypeDefs) loaded += def != nullptr;
    EXPECT_EQ(loaded, 13);  // eleven for every level, the roach and the dragonfly
    Unload();
}

TEST_F(LevelArt, TunnelLevelsAndUnknownLevels) {
    gCurrentLevel = LEVEL_NUM_PLUMBING;
    LoadTunnelLevelArt();
    EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_SCENE], 6);
    EXPECT_GT(gNumTunnelSections, 0);
    EXPECT_NE(gTunnelTextureMaterial, nullptr);
    // Unload doesn't cover the tunnel, so each tunnel level needs this call as well.
    DisposeTunnel();
    Unload();
    gCurrentLevel = LEVEL_NUM_GUTTER;
    LoadTunnelLevelArt();
    EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_SCENE], 1);
    EXPECT_GT(gNumTunnelSections, 0);
    DisposeTunnel();
    Unload();

    // 3 and 6 are gaps within the range of levels; 10 and -1 lie just past its two ends.
    for (int level : {3, 6, 10, -1}) {
        gCurrentLevel = level;
        EXPECT_FATAL(LoadLevelArt(), "Sorry, Bud!  That level doesn't exist yet.");
    }
}

}  // namespace
