// The real game under a private X server: each terrain level started from the
// main menu by its keypad key, the hero left idle at the start for 80 s. The
// counts line the game prints says he kept every life and is still there:
// nothing that harms him starts in reach of the start.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/game_process_fixture.h"
#include "support/process.h"

namespace {

constexpr double kIdleSeconds = 80;

struct Counts {
    int level = -1, lives = -1;
};

// Every counts line of the game's stderr so far, in order.
std::vector<Counts> ReadCounts(const std::string& text) {
    std::vector<Counts> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("counts ", 0) != 0) continue;
        Counts c;
        std::istringstream fields(line);
        for (std::string f; fields >> f;) {
            if (f.rfind("level=", 0) == 0) c.level = std::stoi(f.substr(6));
            if (f.rfind("lives=", 0) == 0) c.lives = std::stoi(f.substr(6));
        }
        out.push_back(c);
    }
    return out;
}

class IdleStart : public GameProcessTest {
protected:
    IdleStart() : GameProcessTest("idle-start") {}

    // From the main menu into the level by its keypad key, past its intro, then
    // hands off for the idle time, or only `held` held down.
    void IdleAt(const std::string& key, int level, const std::string& held = "") {
        env["BRAMBLET2_COUNTS_EVERY"] = "0.5";
        ASSERT_NO_FATAL_FAILURE(StartGame(640, 480));
        ASSERT_TRUE(Seconds(2));
        ASSERT_TRUE(Key("Return"));  // the splash
        ASSERT_TRUE(Seconds(2));
        ASSERT_TRUE(Key("Return"));  // the title
        ASSERT_TRUE(Seconds(3));
        ASSERT_TRUE(Down("keydown " + key));
        ASSERT_TRUE(Key("Return"));
        ASSERT_TRUE(Down("keyup " + key));
        step = "the level's intro";
        ASSERT_TRUE(UntilLit(60));
        ASSERT_TRUE(Seconds(1.5));  // faded in: it takes a key now
        ASSERT_TRUE(Key("Return"));
        ASSERT_TRUE(UntilDark(10));

        step = "the level's start";
        size_t first = 0;
        for (double waited = 0; !first && waited < 30; waited += 0.5) {
            ASSERT_TRUE(Seconds(0.5));
            const std::vector<Counts> counts = ReadCounts(ReadWholeFile(stderrPath));
            for (size_t i = 0; i < counts.size(); i++)
                if (counts[i].level == level) {
                    first = i + 1;
                    break;
                }
        }
        ASSERT_GT(first, 0u) << "the level did not start";
        const int lives = ReadCounts(ReadWholeFile(stderrPath))[first - 1].lives;
        ASSERT_GT(lives, 0);

        step = "the idle wait";
        if (!held.empty()) {
            ASSERT_TRUE(Down("keydown " + held));
        }
        ASSERT_TRUE(Seconds(kIdleSeconds));
        if (!held.empty()) {
            ASSERT_TRUE(Down("keyup " + held));
        }
        ASSERT_TRUE(Healthy());
        const std::vector<Counts> counts = ReadCounts(ReadWholeFile(stderrPath));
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
