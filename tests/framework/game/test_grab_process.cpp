// The real game played by keys: the hero walks up to a carryable a player
// meets by the way and takes it with the grab key (the garden's shell and
// the garbage's first glider wing), and frees the garbage's first caught
// mouse by the grab key, facing its trap's side from the way.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/level_play.h"

namespace {

constexpr float kTile = 150, kGrabFrom = 75;

// Where each lies, in tiles from the start (+z ahead).
struct Carryable {
    const char* name;
    const char* levelKey;
    int level;
    float dxTiles, dzTiles;
};

void PrintTo(const Carryable& c, std::ostream* os) { *os << c.name; }

class GrabByKey : public LevelPlayTest, public ::testing::WithParamInterface<Carryable> {
protected:
    GrabByKey() : LevelPlayTest("grab-by-key") {}
};

TEST_P(GrabByKey, IsTakenByTheGrabKeyFromBesideIt) {
    const Carryable c = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterLevel(c.levelKey, c.level));
    const GameCounts start = FirstCountsIn(ReadWholeFile(stderrPath), c.level);
    ASSERT_TRUE(start.ok);
    ASSERT_EQ(start.held, -1);
    const float x = start.x + c.dxTiles * kTile, z = start.z + c.dzTiles * kTile;
    // The arrows push him as the camera looks: steered by its heading, he
    // heads straight in instead of circling the spot.
    ASSERT_TRUE(StandBy(x, z, kGrabFrom, 30)) << "the hero did not come to stand by the " << c.name;
    ASSERT_TRUE(Key("Alt_L"));
    ASSERT_TRUE(Seconds(1.5));
    const GameCounts now = Now();
    EXPECT_NE(now.held, -1) << "the " << c.name << " is in his hand; he stands at " << now.x - x << ", " << now.z - z
                            << " from it, " << now.y << " high";
    ASSERT_NO_FATAL_FAILURE(Quit());
}

INSTANTIATE_TEST_SUITE_P(ByTheWay, GrabByKey,
                         ::testing::Values(Carryable{"shell", "KP_1", 0, 1, 1},  // the garden's, behind the start
                                           Carryable{"wing", "KP_8", 7, -2, 10}),
                         [](const ::testing::TestParamInfo<Carryable>& info) { return std::string(info.param.name); });

// The garbage's first flood trap lies along the way, 3.5 tiles to its +x
// side and 5 ahead; its board runs 210 on from there, 115 to each side.
constexpr float kTrapDx = 3.5f * kTile, kTrapDz = 5 * kTile, kTrapHalfWidth = 115, kTrapLength = 210;

class FreeByKey : public LevelPlayTest {
protected:
    FreeByKey() : LevelPlayTest("free-by-key") {}
};

TEST_F(FreeByKey, TheGarbagesFirstMouseIsFreedFacingItsTrapsSideFromTheWay) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel("KP_8", 7));
    const GameCounts start = FirstCountsIn(ReadWholeFile(stderrPath), 7);
    ASSERT_TRUE(start.ok);
    ASSERT_EQ(start.mice, 0);
    const float side = start.x + kTrapDx - kTrapHalfWidth, middle = start.z + kTrapDz + kTrapLength / 2;
    // Up the way first, so that he comes at the side square on and not
    // round the trap's end.
    ASSERT_TRUE(StandBy(side - 150, middle, 100, 30)) << "the hero did not come up the way beside the trap";
    ASSERT_TRUE(StandBy(side - 60, middle, 60, 15)) << "the hero did not come to stand by the trap's side";
    // He walks at the side and grabs as he meets it, as a player does: once
    // the board stops him he turns along it, facing away.
    GameCounts now = Now();
    Push(1, 0, now.camera);
    for (int tries = 0; tries < 6 && Now().mice == 0; tries++) {
        ASSERT_TRUE(Seconds(0.1));
        ASSERT_TRUE(Key("Alt_L"));
    }
    LetGoArrows();
    ASSERT_TRUE(Seconds(1));
    now = Now();
    EXPECT_EQ(now.mice, 1) << "no mouse freed; he stands at " << now.x - side << ", " << now.z - middle
                           << " from the middle of the trap's side, heading " << now.heading;
    ASSERT_NO_FATAL_FAILURE(Quit());
}

}  // namespace
