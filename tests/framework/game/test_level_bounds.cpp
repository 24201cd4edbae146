// The generated garden is closed: walking straight for half a minute in any
// of the four directions from the start ends at its boundary fence, never
// off the map.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/view/camera.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/game/level_loop.h"
#include "framework/objects.h"
#include "gameplay/player/player.h"
#include "support/level_fixture.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

class LevelBounds : public GeneratedLevelTest {
protected:
    void SetUp() override {
        GeneratedLevelTest::SetUp();
        SetFixedFrameTime(1000000 / 30);
    }
};

TEST_F(LevelBounds, WalkingStraightForThirtySecondsNeverLeavesTheGarden) {
    StartLevel(LEVEL_NUM_GARDEN);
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
