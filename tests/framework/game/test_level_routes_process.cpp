// The real game under a private X server, each level played from its start
// to its finish by the arrow keys alone, the way a player who follows the
// worn path sees it: the garden, the playroom and the closet each end at the
// finish line across the far end of the path that runs straight ahead from
// the start; the dog's hair and the garbage at the exit where the path
// ends. The hero's place and heading come from the game's counts line; the
// keys steer him along the path, round whatever stands on it, until the
// bonus tally shows. On balsa the plane flies along the path and bombs it at
// its bends, where the ant hills lie.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/game_process_fixture.h"

namespace {

constexpr int kBonusSong = 11;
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

struct Counts {
    bool ok = false;
    int song = -1, level = -1, lives = 0;
    float x = 0, z = 0, heading = 0;
};

Counts ParseCounts(const std::string& line) {
    Counts c;
    float y = 0, health = 0;
    int paused = 0;
    const int n = std::sscanf(line.c_str(),
                              "counts ms=%*u song=%d level=%d paused=%d objects=%*d sprites=%*d sounds=%*d "
                              "playing=%*d pointers=%*d lives=%d health=%f x=%f y=%f z=%f heading=%f",
                              &c.song, &c.level, &paused, &c.lives, &health, &c.x, &y, &c.z, &c.heading);
    c.ok = n == 9;
    return c;
}

// The last whole counts line in the game's stderr.
Counts LastCounts(const std::string& err) {
    const size_t end = err.rfind('\n');
    if (end == std::string::npos) return {};
    const size_t at = err.rfind("counts ms=", end);
    if (at == std::string::npos) return {};
    return ParseCounts(err.substr(at, end - at));
}

// The first counts line of a level: where its hero started.
Counts FirstCountsIn(const std::string& err, int level) {
    for (size_t at = err.find("counts ms="); at != std::string::npos; at = err.find("counts ms=", at + 1)) {
        const size_t end = err.find('\n', at);
        if (end == std::string::npos) break;
        const Counts c = ParseCounts(err.substr(at, end - at));
        if (c.ok && c.level == level) return c;
    }
    return {};
}

float Wrap(float a) {
    while (a > 3.14159265f) a -= 6.2831853f;
    while (a < -3.14159265f) a += 6.2831853f;
    return a;
}

class LevelRoutes : public GameProcessTest {
protected:
    LevelRoutes() : GameProcessTest("level-routes") {}

    Counts Now() { return LastCounts(ReadWholeFile(stderrPath)); }

    // From a fresh start to the level picked by its keypad key, intro skipped.
    void StartLevel(const std::string& keypad, int level) {
        env["BRAMBLET2_COUNTS_EVERY"] = "0.1";
        ASSERT_NO_FATAL_FAILURE(StartGame(640, 480));
        ASSERT_TRUE(Seconds(2));
        ASSERT_TRUE(Key("Return"));  // the splash
        ASSERT_TRUE(Seconds(2));
        ASSERT_TRUE(Key("Return"));  // the title
        ASSERT_TRUE(Seconds(3));
        ASSERT_TRUE(Down("keydown " + keypad));
        ASSERT_TRUE(Key("Return"));
        ASSERT_TRUE(Down("keyup " + keypad));
        step = "the intro";
        ASSERT_TRUE(UntilLit(60));
        ASSERT_TRUE(Seconds(1.5));
        ASSERT_TRUE(Key("Return"));
        ASSERT_TRUE(UntilDark(10));
        step = "the level's start";
        for (int i = 0; i < 600 && Now().level != level; i++) ASSERT_TRUE(Frames(1));
        ASSERT_EQ(Now().level, level);
        ASSERT_TRUE(Seconds(1.5));  // faded in
    }

    // A key put down or let go only when it changes, each state held for
    // at least two frames by the waits between the checks.
    void Set(const char* key, bool down, bool* held) {
        if (down == *held) return;
        Run(std::string("xdotool ") + (down ? "keydown " : "keyup ") + key);
        *held = down;
    }

    // Walks by the arrow keys toward (goalX, goalZ) until the bonus tally
    // shows or `gameSeconds` pass; true when it showed. `last` is the
    // hero's last place seen in the level.
    bool WalkUntilBonus(float goalX, float goalZ, double gameSeconds, Counts* last) {
        bool up = false, left = false, right = false;
        double waited = 0, lastCheck = 0;
        float lastGap = 1e30f;
        double dodgeUntil = -1;
        int dodgeSide = 1;
        bool bonus = false;
        while (waited < gameSeconds) {
            const Counts c = Now();
            if (c.ok && c.song == kBonusSong) {
                bonus = true;
                break;
            }
            if (c.ok && c.level >= 0) {
                *last = c;
                const float dx = goalX - c.x, dz = goalZ - c.z, gap = std::hypot(dx, dz);
                // Every three seconds without a tile's progress, a sidestep
                // round what stands in the way, to alternate sides.
                if (waited - lastCheck > 3) {
                    if (lastGap - gap < kTile && waited > dodgeUntil) {
                        dodgeSide = -dodgeSide;
                        dodgeUntil = waited + 1.2;
                    }
                    lastGap = gap;
                    lastCheck = waited;
                }
                // Heading 0 faces -z; the hero turns toward the side he is steered to.
                const float error = Wrap(std::atan2(-dx, -dz) - c.heading);
                bool l = error > 0.12f, r = error < -0.12f;
                if (waited < dodgeUntil) {
                    l = dodgeSide > 0;
                    r = !l;
                }
                Set("Left", l, &left);
                Set("Right", r, &right);
                Set("Up", true, &up);
            }
            double frameSeconds = 0;
            if (!Frames(2, &frameSeconds)) break;
            waited += frameSeconds;
        }
        Set("Up", false, &up);
        Set("Left", false, &left);
        Set("Right", false, &right);
        return bonus;
    }

    // Flies the plane over each spot in turn, again and again, the grab key
    // dropping bombs just before it, until the bonus tally shows.
    bool BombSpots(const std::vector<std::pair<float, float>>& spots, double gameSeconds) {
        bool left = false, right = false, bomb = false;
        double waited = 0, bombAt = -1;
        size_t target = 0;
        bool bonus = false;
        while (waited < gameSeconds) {
            const Counts c = Now();
            if (c.ok && c.song == kBonusSong) {
                bonus = true;
                break;
            }
            bool l = false, r = false, drop = false;
            if (c.ok && c.level >= 0) {
                const float dx = spots[target].first - c.x, dz = spots[target].second - c.z;
                const float gap = std::hypot(dx, dz);
                const float error = Wrap(std::atan2(-dx, -dz) - c.heading);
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
            Set("Left", l, &left);
            Set("Right", r, &right);
            Set("Alt_L", drop, &bomb);
            double frameSeconds = 0;
            if (!Frames(2, &frameSeconds)) break;
            waited += frameSeconds;
        }
        Set("Left", false, &left);
        Set("Right", false, &right);
        Set("Alt_L", false, &bomb);
        return bonus;
    }

    // The level's route: straight along its path to its finish, and on
    // into the exit.
    void FinishByThePath(const Route& route) {
        ASSERT_NO_FATAL_FAILURE(StartLevel(route.keypad, route.level));
        const Counts start = Now();
        ASSERT_TRUE(start.ok);
        step = std::string("the walk along the ") + route.name + "'s path";
        Counts end = start;
        const bool bonus = WalkUntilBonus(start.x, start.z + kExitAhead + 2 * kTile, 150, &end);
        EXPECT_TRUE(bonus) << "no bonus tally; the hero stopped at " << end.x << ", " << end.z << " with "
                           << end.lives << " lives, from " << start.x << ", " << start.z;
        // It was the finish that ended the level, not a death or a quit.
        EXPECT_GT(end.z, start.z + route.endAhead - kTile) << "the level ended before the hero reached its finish";
        EXPECT_GT(end.lives, 0);
        ASSERT_TRUE(Healthy());
    }
};

}  // namespace

TEST_F(LevelRoutes, TheGardenIsFinishedByWalkingItsPathToTheFinishLine) {
    FinishByThePath({"KP_1", 0, "garden", kFinishLineAhead});
}

TEST_F(LevelRoutes, TheDogHairIsFinishedByWalkingItsPathIntoTheExit) {
    FinishByThePath({"KP_3", 2, "dog hair", kExitAhead});
}

TEST_F(LevelRoutes, ThePlayroomIsFinishedByWalkingItsPathToTheFinishLine) {
    FinishByThePath({"KP_5", 4, "playroom", kFinishLineAhead});
}

TEST_F(LevelRoutes, TheClosetIsFinishedByWalkingItsPathToTheFinishLine) {
    FinishByThePath({"KP_6", 5, "closet", kFinishLineAhead});
}

TEST_F(LevelRoutes, TheGarbageIsFinishedByWalkingItsPathIntoTheExit) {
    FinishByThePath({"KP_8", 7, "garbage", kExitAhead});
}

// The balsa path runs under the plane's first run, bending at each ant hill,
// which shows only once bombed.
TEST_F(LevelRoutes, BalsaIsFinishedByBombingThePathAtEachOfItsBends) {
    ASSERT_NO_FATAL_FAILURE(StartLevel("KP_9", 8));
    // The plane is under way at once: its start is the level's first line.
    const Counts start = FirstCountsIn(ReadWholeFile(stderrPath), 8);
    ASSERT_TRUE(start.ok);
    constexpr float kBalsaTile = 240;
    std::vector<std::pair<float, float>> bends;
    for (const auto& [dx, dz] : std::vector<std::pair<float, float>>{{0, -8}, {0, -16}, {-3, -24}, {3, -32}, {0, -40}})
        bends.push_back({start.x + dx * kBalsaTile, start.z + dz * kBalsaTile});
    step = "the flight along the balsa's path";
    EXPECT_TRUE(BombSpots(bends, 150)) << "no bonus tally; the plane ended at " << Now().x << ", " << Now().z;
    ASSERT_TRUE(Healthy());
}
