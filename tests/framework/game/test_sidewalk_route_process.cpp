// The sidewalk played from its start to its exit by the arrow keys and the
// jump key, the way a player who reads the level finds it: the snakes hunt
// anyone on foot across the band in the middle of the map, and they outrun
// him, so he climbs onto the creature that stands on the path in his first
// view, rides it along the path through the band, jumps off beyond it and
// walks on into the exit where the path ends. The hero's place, heading and
// whether he rides come from the game's counts line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/level_play.h"

namespace {

constexpr float kTile = 150;
// The creature stands on the path four tiles ahead, facing along it.
constexpr float kCreatureAhead = 4 * kTile;
// Close enough that a running jump lands on its back.
constexpr float kJumpFrom = 420;
// The snakes' band runs from 7 to 37 tiles ahead of the start (its line
// markers included); the exit's front face is 56 tiles ahead.
constexpr float kBandStartAhead = 7 * kTile, kBandEndAhead = 37 * kTile;
constexpr float kExitAhead = 56 * kTile;
// The ride steers for the middle of the path this far ahead, which keeps the
// creature between the plants either side of it.
constexpr float kLookAhead = 10 * kTile;

class SidewalkRoute : public LevelPlayTest {
protected:
    SidewalkRoute() : LevelPlayTest("sidewalk-route") {}

    void KeepPicture(const std::string& name) {
        int width = 0;
        const std::vector<uint32_t> pixels = watch->Pixels(&width);
        SavePicture(name, pixels, width);
    }

    // Game seconds of play until `done` says so or `gameSeconds` pass, with
    // `steer` setting the keys from each counts line; true when done.
    template <typename Done, typename Steer>
    bool PlayUntil(double gameSeconds, Done done, Steer steer) {
        double waited = 0;
        while (waited < gameSeconds) {
            const GameCounts c = Now();
            if (c.ok && done(c)) return true;
            if (c.ok && c.level >= 0) steer(c);
            double frameSeconds = 0;
            if (!Frames(2, &frameSeconds)) return false;
            waited += frameSeconds;
        }
        return false;
    }

    // Left and Right turn the hero (or what he rides) toward the point;
    // Up holds him going.
    void SteerToward(const GameCounts& c, float x, float z) {
        const float error = WrapAngle(std::atan2(-(x - c.x), -(z - c.z)) - c.heading);
        SetKey("Left", error > 0.08f, &left_);
        SetKey("Right", error < -0.08f, &right_);
        SetKey("Up", true, &up_);
    }

    void LetGo() {
        SetKey("Up", false, &up_);
        SetKey("Left", false, &left_);
        SetKey("Right", false, &right_);
    }

    ::testing::AssertionResult Jump() {
        bool jump = false;
        SetKey("space", true, &jump);
        auto r = Frames(3);
        SetKey("space", false, &jump);
        return r;
    }
};

}  // namespace

TEST_F(SidewalkRoute, TheSidewalkIsFinishedByRidingTheCreaturePastTheSnakesIntoTheExit) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel("KP_2", 1));
    const GameCounts start = Now();
    ASSERT_TRUE(start.ok);
    const float cz = start.z + kCreatureAhead, runUpZ = cz - 5 * kTile;
    const auto riding = [](const GameCounts& c) { return c.riding == 1; };

    step = "the jump onto the creature";
    bool mounted = false;
    for (int attempt = 0; attempt < 3 && !mounted; attempt++) {
        // A missed jump leaves him by its side: back to the path behind it
        // for a fresh run-up.
        if (attempt > 0)
            PlayUntil(8, [&](const GameCounts& c) { return std::hypot(start.x - c.x, runUpZ - c.z) < kTile; },
                      [&](const GameCounts& c) { SteerToward(c, start.x, runUpZ); });
        const auto steer = [&](const GameCounts& c) { SteerToward(c, start.x, cz); };
        PlayUntil(10, [&](const GameCounts& c) { return cz - c.z < kJumpFrom; }, steer);
        ASSERT_TRUE(Jump());
        // Steered onto its back in the air, too.
        mounted = PlayUntil(2, riding, steer);
    }
    if (!mounted) KeepPicture("not mounted");
    ASSERT_TRUE(mounted) << "three jumps at the creature did not land on it; the hero is at " << Now().x << ", "
                         << Now().z;

    step = "the ride through the snakes' band";
    const float beyond = start.z + kBandEndAhead + 4 * kTile;
    const bool through = PlayUntil(
        40, [&](const GameCounts& c) { return c.riding != 1 || c.z > beyond; },
        [&](const GameCounts& c) { SteerToward(c, start.x, c.z + kLookAhead); });
    LetGo();
    GameCounts now = Now();
    if (!through || now.riding != 1) KeepPicture("the ride");
    ASSERT_TRUE(through && now.riding == 1) << "the ride ended at " << now.x << ", " << now.z << " with "
                                            << now.lives << " lives";

    step = "the jump off";
    bool off = false;
    for (int attempt = 0; attempt < 3 && !off; attempt++) {
        if (Now().riding == 1) {
            ASSERT_TRUE(Jump());
        }
        // Aside in the air, so that he does not come down on its back again.
        ASSERT_TRUE(Hold("Left", 1.0));
        off = !PlayUntil(1, riding, [](const GameCounts&) {});
    }
    ASSERT_TRUE(off) << "the hero stays on the creature";

    step = "the walk into the exit";
    GameCounts end = Now();
    const bool bonus = WalkUntilBonus(start.x, start.z + kExitAhead + 2 * kTile, 60, &end);
    EXPECT_TRUE(bonus) << "no bonus tally; the hero stopped at " << end.x << ", " << end.z << " with " << end.lives
                       << " lives, from " << start.x << ", " << start.z;
    EXPECT_GT(end.z, start.z + kExitAhead - kTile) << "the level ended before the hero reached the exit";
    // The snakes never had him: no life lost, and he never set foot in their band.
    EXPECT_EQ(end.lives, start.lives);
    for (const GameCounts& c : AllCounts(ReadWholeFile(stderrPath)))
        if (c.level == 1 && c.z > start.z + kBandStartAhead && c.z < start.z + kBandEndAhead) {
            ASSERT_EQ(c.riding, 1) << "on foot in the snakes' band at " << c.x << ", " << c.z;
        }
    ASSERT_TRUE(Healthy());
}
