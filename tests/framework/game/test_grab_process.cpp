// The real game played by keys: in the garden the hero walks up to the
// snail's shell beside the start and takes it with the grab key.
#include <gtest/gtest.h>

#include <string>

#include "support/level_play.h"

namespace {

constexpr int kGardenLevel = 0;

class GrabByKey : public LevelPlayTest {
protected:
    GrabByKey() : LevelPlayTest("grab-by-key") {}
};

// The shell lies a tile to the right of the start and a tile behind it.
constexpr float kTile = 150, kGrabFrom = 75;

TEST_F(GrabByKey, TheGardensShellIsTakenByTheGrabKeyFromBesideIt) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel("KP_1", kGardenLevel));
    const GameCounts start = FirstCountsIn(ReadWholeFile(stderrPath), kGardenLevel);
    ASSERT_TRUE(start.ok);
    ASSERT_EQ(start.held, -1);
    const float shellX = start.x + kTile, shellZ = start.z + kTile;
    // The arrows push him as the camera looks: steered by its heading, he
    // heads straight in instead of circling the spot.
    ASSERT_TRUE(StandBy(shellX, shellZ, kGrabFrom, 30)) << "the hero did not come to stand by the shell";
    ASSERT_TRUE(Key("Alt_L"));
    ASSERT_TRUE(Seconds(1.5));
    EXPECT_NE(Now().held, -1) << "the shell is in his hand";
    ASSERT_NO_FATAL_FAILURE(Quit());
}

}  // namespace
