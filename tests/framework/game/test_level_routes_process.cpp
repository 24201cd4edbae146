// The real game under a private X server, each level played from its start
// along its worn path by the arrow keys alone, the way a player who follows
// it sees it, with no life lost on the way: the garden, the playroom and the
// closet each end at the finish line across the far end of the path that
// runs straight ahead from the start; on the dog's hair and the garbage,
// which only their own goals end, the path leads out to where the goal is
// met and ends nothing. The hero's place and heading come from the game's
// counts line; the keys steer him along the path, round whatever stands on
// it, until the bonus tally shows. On balsa the plane flies along the path
// and bombs it at its bends, where the ant hills lie.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/level_play.h"

namespace {

constexpr float kTile = 150;
// The path runs straight ahead (+z) from the start to the finish line 52
// tiles on and to the exit, whose front face is 56 tiles on.
constexpr float kFinishLineAhead = 52 * kTile;
constexpr float kExitAhead = 56 * kTile;

struct Route {
    const char* keypad;
    int level;
    const char* name;
    float endAhead;  // how far ahead the level's finish lies
};

class LevelRoutes : public LevelPlayTest {
protected:
    LevelRoutes() : LevelPlayTest("level-routes") {}

    // Flies the plane over each spot in turn, again and again, the grab key
    // dropping bombs just before it, until the bonus tally shows.
    bool BombSpots(const std::vector<std::pair<float, float>>& spots, double gameSeconds) {
        bool left = false, right = false, bomb = false;
        double waited = 0, bombAt = -1;
        size_t target = 0;
        bool bonus = false;
        while (waited < gameSeconds) {
            const GameCounts c = Now();
            if (c.ok && c.song == kBonusSong) {
                bonus = true;
                break;
            }
            bool l = false, r = false, drop = false;
            if (c.ok && c.level >= 0) {
                const float dx = spots[target].first - c.x, dz = spots[target].second - c.z;
                const float gap = std::hypot(dx, dz);
                const float error = WrapAngle(std::atan2(-dx, -dz) - c.heading);
                const float ahead = -(dx * std::sin(c.heading) + dz * std::cos(c.heading));
                const float aside = std::fabs(dx * std::cos(c.heading) - dz * std::sin(c.heading));
                // Inside its turning circle the plane would circle the spot:
                // on straight until it can turn onto it.
                const bool tooClose = gap < 900 && std::fabs(error) > 0.35f;
                l = !tooClose && error > 0.03f;
                r = !tooClose && error < -0.03f;
                // The bombs fly on a little as they fall: a stick of them
                // over the stretch before the spot.
                drop = ahead > 200 && ahead < 1000 && aside < 150 && waited - bombAt > 0.25;
                if (drop) bombAt = waited;
                // Passed it: on to the next.
                if (ahead < 0 && gap < 600) target = (target + 1) % spots.size();
            }
            SetKey("Left", l, &left);
            SetKey("Right", r, &right);
            SetKey("Alt_L", drop, &bomb);
            double frameSeconds = 0;
            if (!Frames(2, &frameSeconds)) break;
            waited += frameSeconds;
        }
        SetKey("Left", false, &left);
        SetKey("Right", false, &right);
        SetKey("Alt_L", false, &bomb);
        return bonus;
    }

    // The level's route: straight along its path to its finish, and on
    // into the exit.
    void FinishByThePath(const Route& route) {
        ASSERT_NO_FATAL_FAILURE(EnterLevel(route.keypad, route.level));
        const GameCounts start = Now();
        ASSERT_TRUE(start.ok);
        step = std::string("the walk along the ") + route.name + "'s path";
        GameCounts end = start;
        const bool bonus = WalkUntilBonus(start.x, start.z + kExitAhead + 2 * kTile, 150, &end);
        EXPECT_TRUE(bonus) << "no bonus tally; the hero stopped at " << end.x << ", " << end.z << " with "
                           << end.lives << " lives, from " << start.x << ", " << start.z;
        // It was the finish that ended the level, not a death or a quit.
        EXPECT_GT(end.z, start.z + route.endAhead - kTile) << "the level ended before the hero reached its finish";
        ExpectNoLifeLost(route.level);
        ASSERT_TRUE(Healthy());
    }

    // Lives may come from a power-up on the way, but none goes.
    void ExpectNoLifeLost(int level) {
        const std::vector<GameCounts> counts = AllCounts(ReadWholeFile(stderrPath));
        int lives = -1;
        for (size_t i = 0; i < counts.size(); i++) {
            if (counts[i].level != level) continue;
            EXPECT_GE(counts[i].lives, lives) << "a life lost on the way by counts line " << i;
            if (counts[i].lives < lives) break;
            lives = counts[i].lives;
        }
    }

    // The way of a level that its own goal ends, walked to its end, where
    // the goal is met: no life is lost on it and walking it ends nothing.
    void WalkTheWayOut(const char* keypad, int level, const char* name, float endX, float endZ) {
        ASSERT_NO_FATAL_FAILURE(EnterLevel(keypad, level));
        const GameCounts start = Now();
        ASSERT_TRUE(start.ok);
        step = std::string("the walk along the ") + name + "'s path";
        GameCounts end = start;
        const float goalX = start.x + endX * kTile, goalZ = start.z + endZ * kTile;
        // In steps of a quarter second, so that he stops as he comes by it
        // and does not circle it (into the ponds round it).
        for (int step = 0; step < 160 && std::hypot(end.x - goalX, end.z - goalZ) > 2 * kTile; step++)
            ASSERT_FALSE(WalkUntilBonus(goalX, goalZ, 0.25, &end)) << "the walk ended the level";
        ASSERT_TRUE(Seconds(3));
        EXPECT_EQ(Now().level, level);
        EXPECT_LT(std::hypot(end.x - goalX, end.z - goalZ), 3 * kTile)
            << "the hero stopped at " << end.x << ", " << end.z << ", short of the way's end";
        ExpectNoLifeLost(level);
        ASSERT_TRUE(Healthy());
    }
};

}  // namespace

TEST_F(LevelRoutes, TheGardenIsFinishedByWalkingItsPathToTheFinishLine) {
    FinishByThePath({"KP_1", 0, "garden", kFinishLineAhead});
}

// Its fleas and ticks wait round the end of its way, out on the open hair.
TEST_F(LevelRoutes, TheDogHairsWayLeadsSafelyOutToItsFleasAndTicks) {
    WalkTheWayOut("KP_3", 2, "dog hair", 0, 30);
}

TEST_F(LevelRoutes, ThePlayroomIsFinishedByWalkingItsPathToTheFinishLine) {
    FinishByThePath({"KP_5", 4, "playroom", kFinishLineAhead});
}

TEST_F(LevelRoutes, TheClosetIsFinishedByWalkingItsPathToTheFinishLine) {
    FinishByThePath({"KP_6", 5, "closet", kFinishLineAhead});
}

// Past the glider's wings and tail to its body.
TEST_F(LevelRoutes, TheGarbagesWayLeadsSafelyPastTheGlidersPartsToItsBody) {
    WalkTheWayOut("KP_8", 7, "garbage", 2, 30);
}

// The balsa path runs under the plane's first run, bending at each ant hill,
// which shows only once bombed.
TEST_F(LevelRoutes, BalsaIsFinishedByBombingThePathAtEachOfItsBends) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel("KP_9", 8));
    // The plane is under way at once: its start is the level's first line.
    const GameCounts start = FirstCountsIn(ReadWholeFile(stderrPath), 8);
    ASSERT_TRUE(start.ok);
    constexpr float kBalsaTile = 240;
    std::vector<std::pair<float, float>> bends;
    for (const auto& [dx, dz] : std::vector<std::pair<float, float>>{{0, -11}, {0, -17}, {-3, -23}, {3, -29}, {0, -35}})
        bends.push_back({start.x + dx * kBalsaTile, start.z + dz * kBalsaTile});
    step = "the flight along the balsa's path";
    EXPECT_TRUE(BombSpots(bends, 150)) << "no bonus tally; the plane ended at " << Now().x << ", " << Now().z;
    ASSERT_TRUE(Healthy());
}
