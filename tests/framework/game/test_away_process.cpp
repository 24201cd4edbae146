// The real game while the player is away from its window. A level pauses as
// the pause menu pauses it when the window loses the focus or is minimised;
// while it is minimised nothing draws and the game sleeps, in a level and in
// the menus alike. The test servers run no window manager: the test does what
// one would (unmaps the window to iconify it, maps it back, moves the focus).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/level_play.h"
#include "support/process.h"

namespace {

constexpr double kAwaySeconds = 10;
// Near zero: a frame loop that kept drawing took a whole core or more.
constexpr double kMostCpuWhileAway = 0.5;

class AwayFromTheWindow : public LevelPlayTest {
protected:
    AwayFromTheWindow() : LevelPlayTest("away") {}

    size_t CountLines() { return AllCounts(ReadWholeFile(stderrPath)).size(); }

    // Minimises the window for kAwaySeconds of wall time; checks the game
    // drew nothing and used next to no CPU meanwhile, then restores it and
    // gives it the focus back, as a window manager would.
    void MinimiseForAWhile() {
        step = "the minimised window";
        ASSERT_TRUE(SetWindowMapped(x.display(), window, false));
        usleep(500000);  // the frame under way ends
        const size_t lines = CountLines();
        const double cpu = ProcessCpuSeconds(game);
        ASSERT_GE(cpu, 0);
        usleep(useconds_t(kAwaySeconds * 1e6));
        const double used = ProcessCpuSeconds(game) - cpu;
        ASSERT_TRUE(Healthy());
        std::printf("%.2f CPU seconds in %.0f s minimised\n", used, kAwaySeconds);
        EXPECT_LE(used, kMostCpuWhileAway) << "CPU seconds used in " << kAwaySeconds << " s minimised";
        EXPECT_EQ(CountLines(), lines) << "frames drawn while minimised";
        ASSERT_TRUE(SetWindowMapped(x.display(), window, true));
        ASSERT_EQ(Run("xdotool windowfocus --sync " + std::to_string(window)), 0);
        step = "the restored window";
        ASSERT_TRUE(Frames(5));
    }
};

TEST_F(AwayFromTheWindow, ARideMinimisedPausesSleepsAndComesBackWithThePauseMenuOpen) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel("KP_4", 3));
    const GameCounts before = Now();
    ASSERT_EQ(before.paused, 0);
    ASSERT_NO_FATAL_FAILURE(MinimiseForAWhile());

    const GameCounts back = Now();
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.paused, 1) << "the pause menu is open on return";
    // The line before the minimise is at most a few frames old: a ride that
    // went on would have gone some 700 points further in the time away.
    EXPECT_LT(back.ride - before.ride, 40) << "the ride went on while minimised";
    EXPECT_EQ(back.lives, before.lives);
    ASSERT_TRUE(Seconds(1));
    EXPECT_EQ(Now().ride, back.ride) << "time passed under the pause menu";

    step = "the resume";
    ASSERT_TRUE(Key("Escape"));
    ASSERT_TRUE(Seconds(1));
    EXPECT_EQ(Now().paused, 0);
    EXPECT_GT(Now().ride, back.ride + 20) << "the ride goes on once resumed";
    ASSERT_NO_FATAL_FAILURE(Quit());
}

TEST_F(AwayFromTheWindow, ATerrainLevelPausesWhenTheWindowLosesTheFocusAndGoesOnDrawing) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel("KP_1", 0));
    ASSERT_EQ(Now().paused, 0);
    step = "the focus lost";
    ASSERT_TRUE(TakeKeyboardFocusAway(x.display()));
    const size_t lines = CountLines();
    ASSERT_TRUE(Seconds(1));
    EXPECT_GT(CountLines(), lines) << "a window still in view goes on drawing";
    EXPECT_EQ(Now().paused, 1);

    step = "the focus back";
    ASSERT_EQ(Run("xdotool windowfocus --sync " + std::to_string(window)), 0);
    ASSERT_TRUE(Frames(5));
    EXPECT_EQ(Now().paused, 1) << "the pause menu waits for the player";
    ASSERT_TRUE(Key("Escape"));
    ASSERT_TRUE(Frames(5));
    EXPECT_EQ(Now().paused, 0);
    ASSERT_NO_FATAL_FAILURE(Quit());
}

TEST_F(AwayFromTheWindow, TheMainMenuMinimisedSleepsAndDrawsAgainOnceRestored) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    ASSERT_NO_FATAL_FAILURE(MinimiseForAWhile());
    EXPECT_EQ(Now().song, kMainMenuSong);
    EXPECT_EQ(Now().paused, 0) << "only levels pause";
    ASSERT_NO_FATAL_FAILURE(Quit());
}

}  // namespace
