// The real game under a private X server: each terrain level started from the
// main menu by its keypad key, the hero left idle at the start for 80 s. The
// counts line the game prints says he kept every life and is still there:
// nothing that harms him starts in reach of the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/level_play.h"

namespace {

constexpr double kIdleSeconds = 80;

class IdleStart : public LevelPlayTest {
protected:
    IdleStart() : LevelPlayTest("idle-start") {}

    // Into the level by its keypad key, past its intro, then hands off for
    // the idle time, or only `held` held down.
    void IdleAt(const std::string& key, int level, const std::string& held = "") {
        ASSERT_NO_FATAL_FAILURE(EnterLevel(key, level, "0.5"));
        const size_t first = AllCounts(ReadWholeFile(stderrPath)).size();
        const int lives = Now().lives;
        ASSERT_GT(lives, 0);

        step = "the idle wait";
        bool down = false;
        if (!held.empty()) SetKey(held, true, &down);
        ASSERT_TRUE(Seconds(kIdleSeconds));
        if (!held.empty()) SetKey(held, false, &down);
        ASSERT_TRUE(Healthy());
        const std::vector<GameCounts> counts = AllCounts(ReadWholeFile(stderrPath));
        ASSERT_GT(counts.size(), first + size_t(kIdleSeconds));  // two lines a second
        for (size_t i = first - 1; i < counts.size(); i++) {
            EXPECT_EQ(counts[i].level, level) << "left the level at counts line " << i;
            EXPECT_EQ(counts[i].lives, lives) << "a life lost by counts line " << i;
            if (counts[i].level != level || counts[i].lives != lives) break;
        }
        ASSERT_NO_FATAL_FAILURE(Quit());
    }
};

}  // namespace

TEST_F(IdleStart, Garden) { IdleAt("KP_1", 0); }
TEST_F(IdleStart, Sidewalk) { IdleAt("KP_2", 1); }
TEST_F(IdleStart, DogHair) { IdleAt("KP_3", 2); }
TEST_F(IdleStart, Playroom) { IdleAt("KP_5", 4); }
TEST_F(IdleStart, Closet) { IdleAt("KP_6", 5); }
TEST_F(IdleStart, Garbage) { IdleAt("KP_8", 7); }
// The balsa's plane never stops and flies straight ahead: left alone it meets
// the fence at the map's edge, which hurts it until it falls. Its idle pilot
// holds a turn instead and circles over the start.
TEST_F(IdleStart, Balsa) { IdleAt("KP_9", 8, "Left"); }
TEST_F(IdleStart, Park) { IdleAt("KP_0", 9); }
