// The real game played by keys: the hero walks up to a carryable a player
// meets by the way and takes it with the grab key (the garden's shell, the
// garbage's glider parts).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/level_play.h"

namespace {

constexpr int kGardenLevel = 0;
constexpr int kGarbageLevel = 7;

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

// The glider's parts stand two tiles off the way, each taken from beside it
// (tiles from the start, +z ahead).
struct GliderPart {
    const char* name;
    float dxTiles, dzTiles;
};

void PrintTo(const GliderPart& part, std::ostream* os) { *os << part.name; }

class GrabGliderPart : public GrabByKey, public ::testing::WithParamInterface<GliderPart> {};

TEST_P(GrabGliderPart, IsTakenByTheGrabKeyFromBesideIt) {
    const GliderPart part = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterLevel("KP_8", kGarbageLevel));
    const GameCounts start = FirstCountsIn(ReadWholeFile(stderrPath), kGarbageLevel);
    ASSERT_TRUE(start.ok);
    ASSERT_EQ(start.held, -1);
    const float partX = start.x + part.dxTiles * kTile, partZ = start.z + part.dzTiles * kTile;
    ASSERT_TRUE(StandBy(partX, partZ, kGrabFrom, 30)) << "the hero did not come to stand by the " << part.name;
    ASSERT_TRUE(Key("Alt_L"));
    ASSERT_TRUE(Seconds(1.5));
    const GameCounts now = Now();
    EXPECT_NE(now.held, -1) << "the " << part.name << " is in his hand; he stands at " << now.x - partX << ", "
                            << now.z - partZ << " from it, " << now.y << " high";
    ASSERT_NO_FATAL_FAILURE(Quit());
}

INSTANTIATE_TEST_SUITE_P(Garbage, GrabGliderPart,
                         ::testing::Values(GliderPart{"wing", -2, 10}, GliderPart{"tail", -2, 24}),
                         [](const ::testing::TestParamInfo<GliderPart>& info) { return std::string(info.param.name); });

}  // namespace
