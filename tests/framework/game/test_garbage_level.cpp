// The generated garbage level played in the real level loop: the flooded
// floor rises from the level start, both where the hero swims and where it
// is drawn.
#include <gtest/gtest.h>

#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/game/level_loop.h"
#include "framework/objects.h"
#include "framework/objects/player_status.h"
#include "support/level_fixture.h"
#include "world/terrain_data.h"
#include "world/water.h"

namespace {

constexpr int kFrames = 40;

class GarbageLevel : public GeneratedLevelTest {};

TEST_F(GarbageLevel, TheFloodRisesAsTheLevelPlays) {
    StartLevel(LEVEL_NUM_GARBAGE);
    ASSERT_GT(gNumWaterPatches, 0);
    const WaterMesh& mesh = gWaterMeshStorage[0];
    const Point3D centre = mesh.points[mesh.numPoints - 1];
    float start = 0;
    ASSERT_TRUE(GetWaterHeightAt(centre.x, centre.z, &start));
    const int lives = gPlayerStatus.lives;

    // Ends the level after kFrames frames, leaving the level's own hook in place.
    MakeCustomDrawObject(
        3500,
        [](ObjNode*) {
            if (gLevelFrameCounter + 1 >= kFrames) gGameOver = true;
        },
        nullptr);
    PlayLevel();
    ASSERT_EQ(gLevelFrameCounter, kFrames);
    ASSERT_EQ(gPlayerStatus.lives, lives);  // a lost life would put the water back

    float risen = 0;
    ASSERT_TRUE(GetWaterHeightAt(centre.x, centre.z, &risen));
    const float expected = 3 * gSecondsPerFrame * kFrames;
    EXPECT_NEAR(risen - start, expected, 0.1f * expected);
    for (int k = 0; k < mesh.numPoints; k++) EXPECT_FLOAT_EQ(mesh.points[k].y, risen) << k;
    TearDownLevel();
}

}  // namespace
