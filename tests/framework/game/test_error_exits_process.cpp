// The real game stopped by an error: the report comes first, on stderr and in
// a box, and the game then exits with status 1; nothing on the way out may
// hang it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/level_play.h"

namespace fs = std::filesystem;

namespace {

// Terrain/Level2_SideWalk.ter.rsrc cut in half: the sidewalk's set-up reads
// past its end. On the way out the software GL driver used to block the exit
// now and then, so the case runs ten times, each a run of its own.
class DamagedLevelExit : public LevelPlayTest, public ::testing::WithParamInterface<int> {
protected:
    DamagedLevelExit() : LevelPlayTest("damaged-level") {}

    // A copy of the game beside a Data folder of links to the built one but
    // for the cut file; the copy finds that folder however it looks for it.
    void PlantDamagedSidewalk() {
        const fs::path built = fs::path(GAME_BUILD_DIR) / "Data";
        const fs::path data = fs::path(work) / "Data";
        fs::create_directories(data / "Terrain");
        for (const auto& entry : fs::directory_iterator(built)) {
            if (entry.path().filename() != "Terrain") fs::create_directory_symlink(entry.path(), data / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(built / "Terrain")) {
            if (entry.path().filename() != kCut) fs::create_symlink(entry.path(), data / "Terrain" / entry.path().filename());
        }
        const std::string whole = ReadWholeFile((built / "Terrain" / kCut).string());
        ASSERT_GT(whole.size(), 2u);
        WriteHalf(whole, data / "Terrain" / kCut);
        exe = work + "/Bramblet2";
        fs::copy_file(GAME_EXE_PATH, exe);
    }

    static void WriteHalf(const std::string& whole, const fs::path& to) {
        std::FILE* f = std::fopen(to.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(whole.data(), 1, whole.size() / 2, f);
        std::fclose(f);
    }

    static constexpr const char* kCut = "Level2_SideWalk.ter.rsrc";
};

TEST_P(DamagedLevelExit, TheSidewalkStartedFromADamagedFileIsReportedAndTheGameExits) {
    ASSERT_NO_FATAL_FAILURE(PlantDamagedSidewalk());
    ASSERT_NO_FATAL_FAILURE(EnterLevelIntro("KP_2"));  // the sidewalk
    // The skip: the level's set-up follows at once, so the game may be gone
    // before the frames the key is held for.
    Run("xdotool keydown Return");
    watch->WaitFrames(2, kStepTimeout);
    Run("xdotool keyup Return");

    step = "the report";
    const unsigned long box = WaitForWindow(x.display(), "Bramblet 2", kStepTimeout);
    ASSERT_NE(box, 0u) << ReadWholeFile(stderrPath);
    // The report comes before the teardown: the game's window is still
    // there, and the text is on stderr with the file it came from.
    EXPECT_NE(WaitForWindow(x.display(), kTitle, 1), 0u) << "the window went before the box";
    const std::string reported = ReadWholeFile(stderrPath);
    const size_t report = reported.find("Uncaught exception: ");
    ASSERT_NE(report, std::string::npos) << reported;
    const size_t lineEnd = reported.find('\n', report);
    EXPECT_EQ(reported.compare(lineEnd, 30, "\n:Terrain:Level2_SideWalk.ter\n"), 0) << reported;
    watch.reset();
    RequestWindowClose(x.display(), box);
    EXPECT_EQ(WaitProcess(game, kStepTimeout), 1) << ReadWholeFile(stderrPath);
}

INSTANTIATE_TEST_SUITE_P(TenRuns, DamagedLevelExit, ::testing::Range(0, 10));

class NoDisplayExit : public GameProcessTest {
protected:
    NoDisplayExit() : GameProcessTest("no-display") {}
};

TEST_F(NoDisplayExit, WithNoDisplayTheGameStopsWithTheVideoErrorInsteadOfRunningWindowless) {
    // A player's machine: no video driver named, no X display, no Wayland.
    const std::vector<std::string> unset = {"DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    for (const std::string& name : unset) env.erase(name);
    game = StartProcess({GAME_EXE_PATH}, work, env, unset);
    EXPECT_EQ(WaitProcess(game, kStepTimeout), 1);
    const std::string err = ReadWholeFile(game.stderrPath);
    EXPECT_NE(err.find("Uncaught exception: Couldn't initialize SDL video subsystem.\n"), std::string::npos) << err;
}

}  // namespace
