// The real game under a private X server, played by keys through its
// screens: each screen is shown, checked to have drawn, and left by a key
// that the next screen does not take as well.
// The last two levels end at the win screen with a save between them and a
// name entered into the high-score table, which a second start still has.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/game_process_fixture.h"
#include "support/level_play.h"

namespace {

namespace fs = std::filesystem;

class GameScreens : public GameProcessTest {
protected:
    GameScreens() : GameProcessTest("game-screens") {}

    void StartGame() { ASSERT_NO_FATAL_FAILURE(GameProcessTest::StartGame(640, 480)); }
    // Past the splash and the title.
    void StartToMainMenu() {
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_TRUE(Seconds(2));
        ASSERT_TRUE(Key("Return"));
        ASSERT_TRUE(Seconds(2));
        ASSERT_TRUE(Key("Return"));
        ASSERT_TRUE(Seconds(3));
    }
    // The mean colour of the window, as "r,g,b" in 0..255.
    std::string Shot(const std::string& name) {
        step = name;
        int width = 0;
        const std::vector<uint32_t> pixels = watch->Pixels(&width);
        if (pixels.empty()) return "";
        SavePicture(name, pixels, width);
        unsigned long long sum[3] = {0, 0, 0};
        for (uint32_t p : pixels) {
            sum[0] += (p >> 16) & 0xFF;
            sum[1] += (p >> 8) & 0xFF;
            sum[2] += p & 0xFF;
        }
        const unsigned long long n = pixels.size();
        return std::to_string(sum[0] / n) + "," + std::to_string(sum[1] / n) + "," + std::to_string(sum[2] / n);
    }
    // An intro takes a key once it has faded in; the level comes after a
    // fade through black.
    void SkipIntro() {
        step = "an intro";
        ASSERT_TRUE(UntilLit(60));
        ASSERT_TRUE(Seconds(1.5));
        ASSERT_TRUE(Key("Return"));
        ASSERT_TRUE(UntilDark(10));
        step = "the level after an intro";
        ASSERT_TRUE(UntilLit(60));
    }
    // The hidden keys that end a level.
    void EndLevel() {
        ASSERT_TRUE(Down("keydown F11 keydown F12"));
        ASSERT_TRUE(Down("keyup F11 keyup F12"));
    }
    static bool Drew(const std::string& mean) { return !mean.empty() && mean != "0,0,0"; }
    static constexpr int kThemeSong = 1;
};

}  // namespace

TEST_F(GameScreens, EveryScreenShowsAndLeavesByAKey) {
    env["BRAMBLET2_COUNTS_EVERY"] = "0.25";
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(Seconds(2));
    ASSERT_TRUE(Key("Return"));  // the splash
    ASSERT_TRUE(Seconds(2));
    const std::string title = Shot("title");
    EXPECT_TRUE(Drew(title)) << title;
    ASSERT_TRUE(Key("Return"));  // the title
    ASSERT_TRUE(Seconds(3));
    const std::string menu = Shot("menu");
    EXPECT_NE(menu, title);
    EXPECT_TRUE(Drew(menu)) << menu;

    // Credits: four icons on.
    for (int i = 0; i < 4; i++) ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Seconds(2.5));
    const std::string credits = Shot("credits");
    EXPECT_TRUE(Drew(credits));
    EXPECT_NE(credits, menu) << "the credits darken the menu";
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Seconds(1));

    // The saved-game screen, with nothing saved: left by Escape.
    for (int i = 0; i < 3; i++) ASSERT_TRUE(Key("Up"));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Seconds(2.5));
    const std::string load = Shot("load");
    EXPECT_TRUE(Drew(load));
    ASSERT_TRUE(Key("Escape"));
    ASSERT_TRUE(Seconds(1));

    // The hidden level select: the garden.
    ASSERT_TRUE(Key("Up"));  // back to play
    ASSERT_TRUE(Down("keydown KP_Multiply"));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Down("keyup KP_Multiply"));
    ASSERT_TRUE(Seconds(2.5));
    const std::string select = Shot("select");
    EXPECT_TRUE(Drew(select));
    ASSERT_TRUE(Key("Return"));
    // The garden's intro, left by a key.
    ASSERT_TRUE(Seconds(3));
    const std::string intro = Shot("intro");
    EXPECT_TRUE(Drew(intro)) << intro;
    EXPECT_NE(intro, select);
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Seconds(4));
    const std::string garden = Shot("garden");
    EXPECT_TRUE(Drew(garden)) << garden;
    EXPECT_NE(garden, intro) << "the level came after the intro";
    // Quit from the pause menu: the lose screen, left by a key.
    ASSERT_TRUE(Key("Escape"));
    ASSERT_TRUE(Seconds(1));
    ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Seconds(4));
    const std::string lose = Shot("lose");
    EXPECT_TRUE(Drew(lose)) << lose;
    ASSERT_TRUE(Key("Return"));
    // A second Return while the main menu fades in is no pick of it: the
    // menu stays, with its song, and no level starts.
    step = "the lose screen's fade";
    ASSERT_TRUE(UntilDark(10));
    step = "the main menu's fade-in";
    ASSERT_TRUE(UntilLit(30));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Seconds(4));
    EXPECT_TRUE(Drew(Shot("menu-again")));
    const GameCounts now = LastCounts(ReadWholeFile(stderrPath));
    ASSERT_TRUE(now.ok);
    EXPECT_EQ(now.song, kThemeSong);
    EXPECT_EQ(now.level, -1);
    ASSERT_NO_FATAL_FAILURE(Quit());
}

TEST_F(GameScreens, TheLastTwoLevelsEndWithASaveAndANameInTheTableThatSurvivesARestart) {
    ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
    ASSERT_TRUE(Down("keydown KP_9"));  // play from the balsa level
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Down("keyup KP_9"));
    ASSERT_NO_FATAL_FAILURE(SkipIntro());  // the balsa's
    ASSERT_TRUE(Seconds(2));
    ASSERT_NO_FATAL_FAILURE(EndLevel());  // the level ends
    ASSERT_TRUE(Seconds(8));  // walk-in and tally
    const std::string bonus = Shot("bonus");
    EXPECT_TRUE(Drew(bonus)) << bonus;
    ASSERT_TRUE(Key("Return"));  // yes: the file screen
    ASSERT_TRUE(Seconds(1.5));
    EXPECT_TRUE(Drew(Shot("save")));
    ASSERT_TRUE(Key("Return"));  // slot A
    ASSERT_NO_FATAL_FAILURE(SkipIntro());  // the park's
    ASSERT_TRUE(Seconds(2));
    ASSERT_NO_FATAL_FAILURE(EndLevel());  // the park ends
    ASSERT_TRUE(Seconds(6));
    const std::string win = Shot("win");
    EXPECT_TRUE(Drew(win)) << win;
    ASSERT_TRUE(Seconds(5));
    ASSERT_TRUE(Key("Return"));  // past the nine seconds: skips
    ASSERT_TRUE(Seconds(12));  // the last bonus, then the score shown
    // Letter by letter, each held for frames: a burst of typed keys can
    // come between two frames of a loaded machine and lose one.
    for (const char* letter : {"t", "e", "s", "t", "e", "r"}) ASSERT_TRUE(Key(letter));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Seconds(3));
    ASSERT_NO_FATAL_FAILURE(Quit());
    const std::string table = ReadWholeFile(Config() + "/HighScores4");
    ASSERT_EQ(table.size(), 300u);
    EXPECT_EQ(table.substr(0, 6), "TESTER");
    EXPECT_TRUE(fs::exists(Config() + "/SaveA")) << "saved after the balsa level";

    // After a restart the table still holds the name.
    ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
    ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(Key("Return"));  // the high-score overlay
    ASSERT_TRUE(Seconds(1));
    EXPECT_TRUE(Drew(Shot("overlay")));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Seconds(0.5));
    ASSERT_NO_FATAL_FAILURE(Quit());
    EXPECT_EQ(ReadWholeFile(Config() + "/HighScores4").substr(0, 6), "TESTER");
}
