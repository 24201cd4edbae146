// The real game played by keys: in the garden the hero walks up to the
// snail's shell beside the start and takes it with the grab key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/level_play.h"

namespace {

constexpr int kGardenLevel = 0;

class GrabByKey : public LevelPlayTest {
protected:
    GrabByKey() : LevelPlayTest("grab-by-key") {}

    // One step of walking at (goalX, goalZ) by the arrow keys: turned toward
    // it, and forward while it lies farther than `stopAt`. True once it is
    // within `stopAt` with the keys let go.
    bool StepToward(const GameCounts& c, float goalX, float goalZ, float stopAt) {
        const float dx = goalX - c.x, dz = goalZ - c.z;
        // Heading 0 faces -z; the hero turns toward the side he is steered to.
        const float error = WrapAngle(std::atan2(-dx, -dz) - c.heading);
        const bool near = std::hypot(dx, dz) < stopAt;
        SetKey("Left", !near && error > 0.15f, &left_);
        SetKey("Right", !near && error < -0.15f, &right_);
        // Forward only once nearly facing it: walking while turning circles
        // a hopping enemy without ever closing in.
        SetKey("Up", !near && std::fabs(error) < 0.35f, &up_);
        return near;
    }
    void LetGo() {
        SetKey("Up", false, &up_);
        SetKey("Left", false, &left_);
        SetKey("Right", false, &right_);
    }

    bool up_ = false, left_ = false, right_ = false;
};

// The shell lies a tile to the right of the start and a tile behind it.
constexpr float kTile = 150, kGrabFrom = 75;

TEST_F(GrabByKey, TheGardensShellIsTakenByTheGrabKeyFromBesideIt) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel("KP_1", kGardenLevel));
    const GameCounts start = FirstCountsIn(ReadWholeFile(stderrPath), kGardenLevel);
    ASSERT_TRUE(start.ok);
    ASSERT_EQ(start.held, -1);
    const float shellX = start.x + kTile, shellZ = start.z + kTile;
    double waited = 0;
    bool there = false;
    while (waited < 30 && !there) {
        const GameCounts c = Now();
        if (c.ok) there = StepToward(c, shellX, shellZ, kGrabFrom);
        double frameSeconds = 0;
        ASSERT_TRUE(Frames(2, &frameSeconds));
        waited += frameSeconds;
    }
    LetGo();
    ASSERT_TRUE(there) << "the hero did not reach the shell";
    ASSERT_TRUE(Seconds(0.5));
    ASSERT_TRUE(Key("Alt_L"));
    ASSERT_TRUE(Seconds(1.5));
    EXPECT_NE(Now().held, -1) << "the shell is in his hand";
    ASSERT_NO_FATAL_FAILURE(Quit());
}

}  // namespace
