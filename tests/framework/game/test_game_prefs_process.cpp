// The real game reads its preferences at start-up and writes them back at
// shut-down, in the preferences folder it is given.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "framework/core/prefs.h"
#include "support/damaged_copies.h"
#include "support/game_process_fixture.h"
#include "writers/bytes.h"

namespace {

class GamePrefsProcess : public GameProcessTest {
protected:
    GamePrefsProcess() : GameProcessTest("game-prefs") {}

    std::string PrefsPath() const { return work + "/config/Bramblet2/Preferences4"; }

    // Starts the game beside its build's Data folder and closes its window.
    void RunAndClose() {
        ChildProcess game = StartProcess({GAME_EXE_PATH}, work, env);
        unsigned long window = WaitForWindow(x.display(), "Bramblet 2 (4.0.0)", 30);
        ASSERT_NE(window, 0u) << ReadWholeFile(game.stderrPath);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_TRUE(RequestWindowClose(x.display(), window));
        EXPECT_EQ(WaitProcess(game, 30), 0) << ReadWholeFile(game.stderrPath);
    }

    // The names in the game's own folder, sorted.
    std::vector<std::string> GameFolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(work + "/config/Bramblet2")) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST_F(GamePrefsProcess, SettingsSurviveARunAndBadOnesAreMended) {
    SetDefaultPrefs();
    Prefs p = gPrefs;
    p.fullscreen = 0;
    p.mouseSensitivity = 6;
    p.music = 0;
    p.bindings[NEED_LEFT].key[0] = 4;  // SDL_SCANCODE_A
    p.rumble = 9;                     // out of range: the default 3 comes back
    ASSERT_TRUE(fw::WriteFile(PrefsPath(), std::string(reinterpret_cast<const char*>(&p), sizeof(p))));

    RunAndClose();

    const std::string after = ReadWholeFile(PrefsPath());
    ASSERT_EQ(after.size(), 576u);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(after.data());
    EXPECT_EQ(b[12], 0);  // fullscreen
    EXPECT_EQ(b[15], 6);  // mouse sensitivity
    EXPECT_EQ(b[7], 0);   // music
    EXPECT_EQ(b[16], 3);  // rumble, mended
    EXPECT_EQ(b[18], 4);  // need 0, first key
}

TEST_F(GamePrefsProcess, ADamagedFileIsKeptAsideThroughAPlainStartAndQuit) {
    std::string old(100, '\x07');  // a short file
    ASSERT_TRUE(fw::WriteFile(PrefsPath(), old));

    // The box comes before the window: the settings are read first.
    ChildProcess game = StartProcess({GAME_EXE_PATH}, work, env);
    unsigned long box = WaitForWindow(x.display(), "Bramblet 2", 30);
    ASSERT_NE(box, 0u) << ReadWholeFile(game.stderrPath);
    RequestWindowClose(x.display(), box);
    unsigned long window = WaitForWindow(x.display(), kTitle, 30);
    ASSERT_NE(window, 0u) << ReadWholeFile(game.stderrPath);
    ASSERT_TRUE(RequestWindowClose(x.display(), window));
    EXPECT_EQ(WaitProcess(game, 30), 0) << ReadWholeFile(game.stderrPath);

    const std::string kept = Config() + "/" + DamagedCopyName("Preferences4");
    EXPECT_EQ(ReadWholeFile(kept), old);
    const std::string log = ReadWholeFile(game.stderrPath);
    const std::string said = "Bramblet 2 Alert: The settings in " + PrefsPath() +
                             " could not be read; the file was kept as " + kept + " and the default settings are used.";
    EXPECT_NE(log.find(said), std::string::npos) << log;
    EXPECT_EQ(log.find("Bramblet 2 Alert:"), log.rfind("Bramblet 2 Alert:")) << "said once: " << log;

    // The defaults were written beside the kept copy at shut-down.
    const std::string after = ReadWholeFile(PrefsPath());
    ASSERT_EQ(after.size(), 576u);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(after.data());
    EXPECT_EQ(std::vector<uint8_t>(b, b + 4), (std::vector<uint8_t>{0xE2, 0xA0, 0, 0}));
    EXPECT_EQ(b[12], 1);  // fullscreen, the default
    EXPECT_EQ(b[15], 4);
    EXPECT_EQ(std::memcmp(b + 18, kDefaultKeyBindings, sizeof(kDefaultKeyBindings)), 0);
    EXPECT_EQ(GameFolderEntries(), (std::vector<std::string>{"Preferences4", DamagedCopyName("Preferences4")}));

    // The next start finds a sound file and says nothing.
    RunAndClose();
    EXPECT_EQ(ReadWholeFile(kept), old);
    EXPECT_EQ(GameFolderEntries(), (std::vector<std::string>{"Preferences4", DamagedCopyName("Preferences4")}));
}

// A FIFO or a folder in place of the settings: what root cannot read either.
TEST_F(GamePrefsProcess, AnUnreadableFileIsKeptAsideNotReplacedByTheSaveAtQuit) {
    const std::string kept = Config() + "/" + DamagedCopyName("Preferences4");
    for (const UnreadableFile& form : kUnreadableFiles) {
        if (std::strcmp(form.what, "no permission") == 0) continue;  // root reads it: the unit tests run it as an ordinary user
        const std::string before = PutUnreadableFile(PrefsPath(), form, "");

        ChildProcess game = StartProcess({GAME_EXE_PATH}, work, env);
        unsigned long box = WaitForWindow(x.display(), "Bramblet 2", 30);
        ASSERT_NE(box, 0u) << form.what << ReadWholeFile(game.stderrPath);
        RequestWindowClose(x.display(), box);
        unsigned long window = WaitForWindow(x.display(), kTitle, 30);
        ASSERT_NE(window, 0u) << form.what << ReadWholeFile(game.stderrPath);
        ASSERT_TRUE(RequestWindowClose(x.display(), window));
        EXPECT_EQ(WaitProcess(game, 30), 0) << form.what << ReadWholeFile(game.stderrPath);

        const std::string log = ReadWholeFile(game.stderrPath);
        EXPECT_NE(log.find("Bramblet 2 Alert: The settings in " + PrefsPath() + " could not be read (" + form.reason +
                           "); the file was kept as " + kept + " and the default settings are used."),
                  std::string::npos)
            << form.what << log;
        EXPECT_EQ(DescribeHostFile(kept), before) << form.what;
        EXPECT_EQ(ReadWholeFile(PrefsPath()).size(), 576u) << form.what << ": the defaults, beside the kept one";
    }
}

TEST_F(GamePrefsProcess, AFileSizeLimitAtShutDownIsReportedAndKeepsTheOldFile) {
    SetDefaultPrefs();
    Prefs p = gPrefs;
    p.mouseSensitivity = 6;
    p.music = 0;
    ASSERT_TRUE(fw::WriteFile(PrefsPath(), std::string(reinterpret_cast<const char*>(&p), sizeof(p))));
    const std::string before = ReadWholeFile(PrefsPath());

    // Below the record's 576 bytes and above the few lines the game logs; the
    // limit's signal is left at its default, which would end the game.
    ChildProcess game = StartProcess({"/usr/bin/prlimit", "--fsize=400", GAME_EXE_PATH}, work, env);
    unsigned long window = WaitForWindow(x.display(), "Bramblet 2 (4.0.0)", 30);
    ASSERT_NE(window, 0u) << ReadWholeFile(game.stderrPath);
    ASSERT_TRUE(RequestWindowClose(x.display(), window));
    unsigned long box = WaitForWindow(x.display(), "Bramblet 2", 30);
    ASSERT_NE(box, 0u) << ReadWholeFile(game.stderrPath);
    RequestWindowClose(x.display(), box);
    EXPECT_EQ(WaitProcess(game, 30), 0) << ReadWholeFile(game.stderrPath);

    EXPECT_NE(ReadWholeFile(game.stderrPath)
                  .find("Bramblet 2 Alert: Couldn't save the settings: " + PrefsPath() +
                        ": the file-size limit was reached."),
              std::string::npos)
        << ReadWholeFile(game.stderrPath);
    EXPECT_EQ(ReadWholeFile(PrefsPath()), before);
    EXPECT_EQ(GameFolderEntries(), std::vector<std::string>{"Preferences4"});
}

TEST_F(GamePrefsProcess, AKillDuringShutDownKeepsTheFileAndTheNextStartTidiesUp) {
    RunAndClose();
    const std::string before = ReadWholeFile(PrefsPath());
    ASSERT_EQ(before.size(), 576u);

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 40);
    for (int run = 0; run < 6; run++) {
        ChildProcess game = StartProcess({GAME_EXE_PATH}, work, env);
        unsigned long window = WaitForWindow(x.display(), "Bramblet 2 (4.0.0)", 30);
        ASSERT_NE(window, 0u) << ReadWholeFile(game.stderrPath);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(RequestWindowClose(x.display(), window));
        const int delay = delayMs(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(game.pid, SIGKILL);
        WaitProcess(game, 30);
        EXPECT_EQ(ReadWholeFile(PrefsPath()), before) << "seed " << seed << ", run " << run << ", " << delay << " ms";
    }

    // However the kills fell, one stale file is surely there for the next start.
    ASSERT_TRUE(fw::WriteFile(PrefsPath() + ".99999999.tmp", std::string(100, 'x')));
    RunAndClose();
    EXPECT_EQ(ReadWholeFile(PrefsPath()), before);
    EXPECT_EQ(GameFolderEntries(), std::vector<std::string>{"Preferences4"});
}
