// The whole game played by keys, as a player meets it: the real executable
// under a private X server, its sounds played into a file by SDL's disk audio
// driver. Title, main menu, every level in order with some play and the
// level loop's hidden end keys, the bonus screens, a save, the win screen and
// a name in the high-score table; then a restart that finds the name and
// loads the save. Every wait counts the window's frames, so a slow build only
// takes longer; each step has a timeout, so a hang fails the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/game_process_fixture.h"

namespace {

namespace fs = std::filesystem;

const char* const kLevelNames[10] = {"garden", "sidewalk", "dog hair", "plumbing", "playroom",
                                     "closet", "gutter",   "garbage",  "balsa",    "park"};
bool IsTunnel(int level) { return level == 3 || level == 6; }

// The mean of the channels, 0..255.
double Brightness(const std::vector<uint32_t>& pixels) {
    if (pixels.empty()) return 0;
    double sum = 0;
    for (uint32_t p : pixels) sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    return sum / (3.0 * double(pixels.size()));
}

// How many samples of a raw sound file are not silence.
size_t CountSoundBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buffer(1 << 16);
    size_t loud = 0;
    while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); i++) loud += buffer[size_t(i)] != 0;
    }
    return loud;
}

class WholeGame : public GameProcessTest {
protected:
    WholeGame() : GameProcessTest("whole-game") {}

    // The picture of a screen: it drew more than one colour. It must differ
    // from the screen before it.
    ::testing::AssertionResult Shot(const std::string& name) {
        step = name;
        int width = 0;
        const std::vector<uint32_t> pixels = watch->Pixels(&width);
        if (pixels.empty()) return ::testing::AssertionFailure() << "couldn't read the window at " << name;
        SavePicture(name, pixels, width);
        const int colours = CountColours(pixels, 64);
        if (colours < 4) return ::testing::AssertionFailure() << name << " drew only " << colours << " colours";
        if (!lastShot.empty() && ChangedShare(pixels, lastShot) < 0.02) {
            return ::testing::AssertionFailure() << name << " looks like the screen before it";
        }
        lastShot = pixels;
        return ::testing::AssertionSuccess();
    }

    void StartGame(const std::string& audio) {
        env["SDL_AUDIODRIVER"] = "disk";
        env["SDL_DISKAUDIOFILE"] = work + "/" + audio;
        // A small window: cheap for the software renderer.
        ASSERT_NO_FATAL_FAILURE(GameProcessTest::StartGame(640, 360));
        lastShot.clear();
    }

    // Splash, title, then the main menu.
    void ToMainMenu() {
        step = "the splash";
        ASSERT_TRUE(UntilLit(10));
        ASSERT_TRUE(Seconds(0.5));
        ASSERT_TRUE(Shot("the splash"));
        // Each screen fades out before the next one; under load a key can
        // come too early for a screen, which then ends by itself.
        ASSERT_TRUE(Key("Return"));
        ASSERT_TRUE(UntilDark(30));
        ASSERT_TRUE(UntilLit(10));
        ASSERT_TRUE(Seconds(1.5));
        ASSERT_TRUE(Shot("the title"));
        ASSERT_TRUE(Key("Return"));
        ASSERT_TRUE(UntilDark(30));
        ASSERT_TRUE(UntilLit(10));
        ASSERT_TRUE(Seconds(1.5));
        ASSERT_TRUE(Shot("the main menu"));
    }

    // The hidden cheat keys: full health and at least three lives, so ten
    // clumsy levels in a row never end the run early.
    void KeepAlive() {
        ASSERT_TRUE(Down("keydown F9 keydown F10"));
        ASSERT_TRUE(Down("keyup F9 keyup F10"));
    }

    // A level from its intro to its end by the hidden keys.
    void PlayLevel(int level) {
        const std::string name = kLevelNames[level];
        step = "the " + name + " intro";
        ASSERT_TRUE(UntilLit(60));
        ASSERT_TRUE(Seconds(1.5));  // faded in: it takes a key now
        // The plants an intro scatters at random can fill its camera's view
        // for a moment; the camera moves on.
        ASSERT_TRUE(Until([](const std::vector<uint32_t>& p) { return CountColours(p, 4) >= 4; }, 3));
        ASSERT_TRUE(Shot("the " + name + " intro"));
        ASSERT_TRUE(Key("Return"));
        ASSERT_TRUE(UntilDark(10));
        step = "the " + name + " level";
        ASSERT_TRUE(UntilLit(60));
        ASSERT_TRUE(Seconds(1.2));
        ASSERT_TRUE(Shot("the " + name + " level"));
        const std::vector<uint32_t> before = watch->Pixels();
        ASSERT_NO_FATAL_FAILURE(KeepAlive());
        // One round of each move: more rounds only replay the same code.
        if (IsTunnel(level)) {
            ASSERT_TRUE(Hold("Left", 1.5));
            ASSERT_NO_FATAL_FAILURE(KeepAlive());
            ASSERT_TRUE(Hold("Right", 1.5));
            ASSERT_NO_FATAL_FAILURE(KeepAlive());
            ASSERT_TRUE(Hold("Up", 1));
        } else {
            Run("xdotool keydown Up");
            ASSERT_TRUE(Seconds(1.2));
            ASSERT_TRUE(Key("space"));  // jump
            ASSERT_TRUE(Seconds(0.2));
            ASSERT_TRUE(Hold("space", 1));  // glide
            ASSERT_TRUE(Hold("Right", 0.5));
            ASSERT_TRUE(Key("Control_L"));  // kick
            ASSERT_TRUE(Hold("Left", 0.5));
            Run("xdotool keyup Up");
            ASSERT_NO_FATAL_FAILURE(KeepAlive());
            ASSERT_TRUE(Seconds(0.5));
            ASSERT_TRUE(Key("Control_L"));
        }
        const double changed = ChangedShare(before, watch->Pixels());
        EXPECT_GT(changed, 0.05) << "the " << name << " level's frames hardly changed while the hero moved";
        ASSERT_TRUE(Healthy());
        ASSERT_NO_FATAL_FAILURE(KeepAlive());
        step = "the end of " + name;
        ASSERT_TRUE(Down("keydown F11 keydown F12"));
        ASSERT_TRUE(Down("keyup F11 keyup F12"));
        ASSERT_TRUE(UntilDark(10));
        lastShot.clear();  // the next screen may look like the last level
    }

    // The bonus tally after a level, passed with or without a save.
    void PassBonus(int level, bool save) {
        step = "the bonus after " + std::string(kLevelNames[level]);
        ASSERT_TRUE(UntilLit(60));
        ASSERT_TRUE(Seconds(1));
        ASSERT_TRUE(Shot(step));
        if (level == 9) {  // the last one asks nothing
            ASSERT_TRUE(UntilDark(30));
            return;
        }
        // The prompt darkens the scene behind it.
        const double lit = Brightness(lastShot);
        step = "the save prompt after " + std::string(kLevelNames[level]);
        ASSERT_TRUE(Until([&](const std::vector<uint32_t>& p) { return !p.empty() && Brightness(p) < 0.75 * lit; }, 40));
        ASSERT_TRUE(Seconds(0.5));
        ASSERT_TRUE(Shot(step));
        if (save) {
            // Yes is the default; the file screen takes a key once its menu
            // has faded in, and its first row is slot A.
            const std::string slot = Config() + "/SaveA";
            for (int i = 0; i < 5 && !fs::exists(slot); i++) {
                ASSERT_TRUE(Key("Return"));
                ASSERT_TRUE(Seconds(1.5));
                if (i == 0) {
                    ASSERT_TRUE(Shot("the save screen"));
                }
            }
            ASSERT_TRUE(fs::exists(slot)) << "nothing saved in slot A";
            saved = ReadWholeFile(slot);
        } else {
            ASSERT_TRUE(Key("Right"));  // no
            ASSERT_TRUE(Key("Return"));
            ASSERT_TRUE(UntilDark(5)) << "the bonus screen did not end";
        }
    }

    std::vector<uint32_t> lastShot;
    std::string saved;  // slot A as the run saved it
};

}  // namespace

TEST_F(WholeGame, EveryLevelByKeysToAHighScoreThatARestartFindsWithTheSave) {
    StartGame("audio-1.raw");
    ASSERT_NO_FATAL_FAILURE(ToMainMenu());
    ASSERT_TRUE(Key("Return"));  // play, from the garden
    for (int level = 0; level < 10; level++) {
        ASSERT_NO_FATAL_FAILURE(PlayLevel(level)) << "in level " << level;
        if (level == 9) {
            step = "the win screen";
            ASSERT_TRUE(UntilLit(60));
            ASSERT_TRUE(Seconds(2));
            ASSERT_TRUE(Shot("the win screen"));
            ASSERT_TRUE(Seconds(8));  // it takes a key after nine seconds
            ASSERT_TRUE(Key("Return"));
            ASSERT_TRUE(UntilDark(25));
        }
        ASSERT_NO_FATAL_FAILURE(PassBonus(level, level == 1)) << "after level " << level;
    }

    // The score is shown, then the name is typed into the table.
    step = "the high scores";
    const std::string table = Config() + "/HighScores4";
    ASSERT_TRUE(UntilLit(60));
    ASSERT_TRUE(Seconds(1));
    ASSERT_TRUE(Shot("the score"));
    ASSERT_TRUE(Seconds(3.5));
    for (const char* letter : {"t", "e", "s", "t", "e", "r"}) ASSERT_TRUE(Key(letter));
    ASSERT_TRUE(Shot("the name entry"));
    const auto named = [&] { return ReadWholeFile(table).substr(0, 6) == "TESTER"; };
    for (int i = 0; i < 10 && !named(); i++) {
        ASSERT_TRUE(Key("Return"));
        ASSERT_TRUE(Seconds(0.5));
    }
    ASSERT_TRUE(named()) << "the name is not in the high-score table";
    ASSERT_TRUE(Seconds(4));
    ASSERT_TRUE(Shot("the main menu after the run"));
    ASSERT_NO_FATAL_FAILURE(Quit());
    EXPECT_GT(CountSoundBytes(work + "/audio-1.raw"), 100000u) << "the sounds were silent";
    EXPECT_EQ(ReadWholeFile(Config() + "/SaveA"), saved) << "saved once only";

    // A second start: the name is in the table, and the save loads.
    StartGame("audio-2.raw");
    ASSERT_NO_FATAL_FAILURE(ToMainMenu());
    for (int i = 0; i < 3; i++) ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(Key("Return"));  // the high-score overlay
    ASSERT_TRUE(Seconds(1.5));
    ASSERT_TRUE(Shot("the high-score table"));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Seconds(1));
    EXPECT_EQ(ReadWholeFile(table).substr(0, 6), "TESTER");
    for (int i = 0; i < 2; i++) ASSERT_TRUE(Key("Up"));  // back by the saved games
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Seconds(1.5));
    ASSERT_TRUE(Shot("the load screen"));
    ASSERT_TRUE(Key("Return"));  // slot A
    ASSERT_TRUE(UntilDark(10));
    ASSERT_NO_FATAL_FAILURE(PlayLevel(2)) << "the level after the save";
    ASSERT_NO_FATAL_FAILURE(PassBonus(2, false));
    step = "the intro after the loaded level";
    ASSERT_TRUE(UntilLit(60));
    ASSERT_NO_FATAL_FAILURE(Quit());
    EXPECT_GT(CountSoundBytes(work + "/audio-2.raw"), 100000u) << "the sounds were silent";
}
