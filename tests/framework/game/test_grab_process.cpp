// The real game played by keys: the hero walks up to a carryable a player
// meets by the way and takes it with the grab key: the garden's shell and
// the garbage's first glider wing.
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

}  // namespace
