// The generated garden is closed: walking straight for half a minute in any
// of the four directions from the start ends at its boundary fence, never
// off the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/view/camera.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "engine/render/global_sprites.h"
#include "framework/game/level_loop.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "framework/game/startup.h"
#include "gameplay/player/player.h"
#include "support/fatal_capture.h"
#include "support/generated_data.h"
#include "support/gl_fixture.h"
#include "toolbox/core.h"
#include "toolbox/files.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

uint64_t gFakeMicros = 0;
uint64_t FakeClock() { return gFakeMicros += 1000000 / 30; }
void FakeSleep(uint32_t) {}

class LevelBounds : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Kestrix::Init();
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "Skeletons");
        InitSpriteManager();
        InitQV3DManager();
        InitTerrainConstants();
        InitSkeletonManager();
        InitSoundManager();
        InitObjectManager();
        LoadGlobalSprites();
        SetFrameClock(FakeClock, FakeSleep);
        InitFrameTiming();
        for (int i = 0; i < 20; i++) UpdateFrameTiming();
        gGameOver = false;
        gLevelCompleted = false;
        gPlayerStatus = {};
    }
    void TearDown() override {
        SetFrameClock(nullptr, nullptr);
        InitFrameTiming();
        gCurrentLevel = -1;
        gPlayerStatus = {};
        DisposeObjectManager();
        DisposeSkeletonManager();
        DisposeAllQV3DContainers();
        DisposeAllSpriteGroups();
        ShutdownSoundManager();
        Kestrix::Shutdown();
        GLTest::TearDown();
    }
    FatalAlertCapture fatalAsFailure_;
};

TEST_F(LevelBounds, WalkingStraightForThirtySecondsNeverLeavesTheGarden) {
    gCurrentLevel = LEVEL_NUM_GARDEN;
    InitLevel();
    ObjNode* player = gPlayerStatus.objNode;
    ASSERT_NE(player, nullptr);
    gCameraAngle = 0;
    const float width = float(gTerrainUnitWidth), depth = float(gTerrainUnitDepth);
    const struct {
        float x, z;
    } directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& dir : directions) {
        SCOPED_TRACE(testing::Message() << "steering " << dir.x << ", " << dir.z);
        player->Coord = {gTerrainStartPoint.x, GetTerrainHeightAt(gTerrainStartPoint.x, gTerrainStartPoint.z) + 100,
                         gTerrainStartPoint.z};
        player->OldCoord = player->Coord;
        player->Delta = {0, 0, 0};
        for (int frame = 0; frame < 30 * 30; frame++) {
            UpdateFrameTiming();
            gPlayerStatus.steeringX = dir.x;
            gPlayerStatus.steeringZ = dir.z;
            gCameraAngle = 0;
            MoveObjects();
            ASSERT_GT(player->Coord.x, 0) << "frame " << frame;
            ASSERT_LT(player->Coord.x, width) << "frame " << frame;
            ASSERT_GT(player->Coord.z, 0) << "frame " << frame;
            ASSERT_LT(player->Coord.z, depth) << "frame " << frame;
        }
        // He did walk all the way: he ends at the fence, a tile or two from an edge.
        const float edge = std::min(std::min(player->Coord.x, width - player->Coord.x),
                                    std::min(player->Coord.z, depth - player->Coord.z));
        EXPECT_LT(edge, 3 * gTerrainPolygonSize) << player->Coord.x << ", " << player->Coord.z;
    }
}

}  // namespace
