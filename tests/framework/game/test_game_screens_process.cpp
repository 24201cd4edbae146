// The real game under a private X server, played by keys through its
// screens: each screen is shown, checked to have drawn, and left by a key.
// The last two levels end at the win screen with a save between them and a
// name entered into the high-score table, which a second start still has.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/process.h"
#include "support/x11_window.h"

namespace {

namespace fs = std::filesystem;

class GameScreens : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(GAME_EXE_PATH).empty()) GTEST_SKIP() << "game not built";
        work = MakeTempFolder("game-screens");
        ASSERT_FALSE(work.empty());
        ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
        env = {{"XDG_CONFIG_HOME", work + "/config"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", x.display()}};
    }
    void TearDown() override {
        if (!work.empty()) fs::remove_all(work);
    }

    int Run(const std::string& command) {
        const std::string line = "DISPLAY=" + x.display() + " timeout 20 " + command + " >/dev/null 2>&1";
        return std::system(line.c_str());
    }
    void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::milliseconds(int(seconds * 1000))); }
    // A key held long enough for a few frames even of a slow (sanitizer)
    // build, as a player presses it.
    void Key(const std::string& key) {
        Run("xdotool keydown " + key);
        Wait(0.3);
        Run("xdotool keyup " + key);
        Wait(0.3);
    }
    void Keys(const std::string& a, const std::string& b) {
        Run("xdotool keydown " + a + " keydown " + b);
        Wait(0.4);
        Run("xdotool keyup " + a + " keyup " + b);
        Wait(0.3);
    }
    void StartGame() {
        game = StartProcess({GAME_EXE_PATH}, work, env);
        window = WaitForWindow(x.display(), "Bramblet 2 (4.0.0)", 30);
        ASSERT_NE(window, 0u) << ReadWholeFile(game.stderrPath);
        for (int i = 0; i < 100 && Run("xdotool search --name '^Bramblet 2 \\(4.0.0\\)$' windowfocus --sync"); i++) {
            Wait(0.1);
        }
    }
    // The mean colour of the screen, as "r,g,b" in 0..255, from a screenshot.
    std::string Shot(const std::string& name) {
        const std::string png = work + "/" + name + ".png";
        const std::string txt = work + "/" + name + ".txt";
        Run("import -window root " + png);
        std::system(("convert " + png + " -resize 1x1! -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info: > " +
                     txt + " 2>/dev/null")
                        .c_str());
        return ReadWholeFile(txt);
    }
    // An intro takes a key once it has faded in, however slow the build is to
    // get there; a press that lands in the level only turns the camera.
    void SkipIntro() {
        for (int i = 0; i < 4; i++) {
            Wait(2.5);
            Key("Return");
        }
    }
    static bool Drew(const std::string& mean) { return !mean.empty() && mean != "0,0,0"; }
    void Quit() {
        ASSERT_TRUE(RequestWindowClose(x.display(), window));
        EXPECT_EQ(WaitProcess(game, 30), 0) << ReadWholeFile(game.stderrPath);
    }

    PrivateXServer x;
    std::string work;
    std::map<std::string, std::string> env;
    ChildProcess game;
    unsigned long window = 0;
};

}  // namespace

TEST_F(GameScreens, EveryScreenShowsAndLeavesByAKey) {
    StartGame();
    Wait(2);
    Key("Return");  // the splash
    Wait(2);
    const std::string title = Shot("title");
    EXPECT_TRUE(Drew(title)) << title;
    Key("Return");  // the title
    Wait(3);
    const std::string menu = Shot("menu");
    EXPECT_NE(menu, title);
    EXPECT_TRUE(Drew(menu)) << menu;

    // Credits: four icons on.
    for (int i = 0; i < 4; i++) Key("Down");
    Key("Return");
    Wait(2.5);
    const std::string credits = Shot("credits");
    EXPECT_TRUE(Drew(credits));
    EXPECT_NE(credits, menu) << "the credits darken the menu";
    Key("Return");
    Wait(1);

    // The saved-game screen, with nothing saved: left by Escape.
    for (int i = 0; i < 3; i++) Key("Up");
    Key("Return");
    Wait(2.5);
    const std::string load = Shot("load");
    EXPECT_TRUE(Drew(load));
    Key("Escape");
    Wait(1);

    // The hidden level select: the garden.
    Key("Up");  // back to play
    Run("xdotool keydown KP_Multiply");
    Key("Return");
    Run("xdotool keyup KP_Multiply");
    Wait(2.5);
    const std::string select = Shot("select");
    EXPECT_TRUE(Drew(select));
    Key("Return");
    // The garden's intro, left by a key.
    Wait(3);
    const std::string intro = Shot("intro");
    EXPECT_TRUE(Drew(intro)) << intro;
    EXPECT_NE(intro, select);
    Key("Return");
    Wait(4);
    const std::string garden = Shot("garden");
    EXPECT_TRUE(Drew(garden)) << garden;
    EXPECT_NE(garden, intro) << "the level came after the intro";
    // Quit from the pause menu: the lose screen, left by a key.
    Key("Escape");
    Wait(1);
    Key("Down");
    Key("Down");
    Key("Return");
    Wait(4);
    const std::string lose = Shot("lose");
    EXPECT_TRUE(Drew(lose)) << lose;
    Key("Return");
    Wait(3);
    EXPECT_TRUE(Drew(Shot("menu-again")));
    Quit();
    EXPECT_EQ(ReadWholeFile(game.stderrPath).find("Fatal"), std::string::npos) << ReadWholeFile(game.stderrPath);
}

TEST_F(GameScreens, TheLastTwoLevelsEndWithASaveAndANameInTheTableThatSurvivesARestart) {
    StartGame();
    Wait(2);
    Key("Return");
    Wait(2);
    Key("Return");
    Wait(3);
    Run("xdotool keydown KP_9");  // play from the balsa level
    Key("Return");
    Run("xdotool keyup KP_9");
    SkipIntro();  // the balsa's
    Wait(2);
    Keys("F11", "F12");  // the level ends
    Wait(8);             // walk-in and tally
    const std::string bonus = Shot("bonus");
    EXPECT_TRUE(Drew(bonus)) << bonus;
    Key("Return");  // yes: the file screen
    Wait(1.5);
    EXPECT_TRUE(Drew(Shot("save")));
    Key("Return");  // slot A
    SkipIntro();  // the park's
    Wait(2);
    Keys("F11", "F12");  // the park ends
    Wait(6);
    const std::string win = Shot("win");
    EXPECT_TRUE(Drew(win)) << win;
    Wait(5);
    Key("Return");  // past the nine seconds: skips
    Wait(12);       // the last bonus, then the score shown
    Run("xdotool type --delay 150 tester");
    Key("Return");
    Wait(3);
    Quit();
    const std::string table = ReadWholeFile(work + "/config/Bramblet2/HighScores4");
    ASSERT_EQ(table.size(), 300u);
    EXPECT_EQ(table.substr(0, 6), "TESTER");
    EXPECT_TRUE(fs::exists(work + "/config/Bramblet2/SaveA")) << "saved after the balsa level";

    // After a restart the table still holds the name.
    StartGame();
    Wait(2);
    Key("Return");
    Wait(2);
    Key("Return");
    Wait(3);
    Key("Down");
    Key("Down");
    Key("Down");
    Key("Return");  // the high-score overlay
    Wait(1);
    EXPECT_TRUE(Drew(Shot("overlay")));
    Key("Return");
    Wait(0.5);
    Quit();
    EXPECT_EQ(ReadWholeFile(work + "/config/Bramblet2/HighScores4").substr(0, 6), "TESTER");
}
