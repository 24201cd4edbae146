/*
 * Runs the game as a child process, sends it input through xdotool and judges it by its window's
 * pixels, its exit status and its stderr. StartGame must come first: it sets the process, window,
 * watch and stderr path that the other steps share. The waits end in Healthy, so a step also fails
 * when the game has died or reported an error, and the step name tells where.
 */
#include "support/game_process_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// A pixel is lit when any channel is above 24, and the picture is dark while under one in a
// hundred is lit: of 480,000 pixels, 4,799 lit ones still pass and 4,800 do not. An empty picture
// is not dark, so having no pixels can't pass for a fade.
bool IsDark(const std::vector<uint32_t>& pixels) {
    if (pixels.empty()) return false;
    size_t lit = 0;
    for (uint32_t p : pixels) lit += ((p >> 16) & 0xFF) > 24 || ((p >> 8) & 0xFF) > 24 || (p & 0xFF) > 24;
    return lit * 100 < pixels.size();
}

std::string PlaceGameExecutable(const std::string& folder) {
    const fs::path exe = fs::path(folder) / fs::path(GAME_EXE_PATH).filename();
    std::error_code error;
    fs::create_hard_link(GAME_EXE_PATH, exe, error);
    // Also taken when a file of that name is already there, since a hard link never replaces one.
    if (error) fs::copy_file(GAME_EXE_PATH, exe, fs::copy_options::overwrite_existing);
    return exe.string();
}

void GameProcessTest::SetUp() {
    if (std::string(GAME_EXE_PATH).empty()) GTEST_SKIP() << "game not built";
    work = MakeTempFolder(tag_);
    ASSERT_FALSE(work.empty());
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    // Only X: were the connection lost, SDL would quietly try its other
    // video drivers and the test would no longer be about the real window.
    env = {{"XDG_CONFIG_HOME", work + "/config"},
           {"SDL_AUDIODRIVER", "dummy"},
           {"SDL_VIDEODRIVER", "x11"},
           {"DISPLAY", x.display()}};
}

void GameProcessTest::TearDown() {
    if (game.pid > 0) WaitProcess(game, 0);
    watch.reset();
    // Googletest runs TearDown even when SetUp skipped or failed, and then there may be no folder
    // to remove.
    if (work.empty()) return;
    // A failed run keeps its folder: the game's stderr and the last pictures.
    if (HasFailure()) {
        std::fprintf(stderr, "%s run kept in %s\n", tag_.c_str(), work.c_str());
    } else {
        fs::remove_all(work);
    }
}

int GameProcessTest::Run(const std::string& command) {
    // The line goes through the shell, so callers quote their own arguments. A client that hangs
    // is stopped after 20 seconds and gives a nonzero status.
    const std::string line = "DISPLAY=" + x.display() + " timeout 20 " + command + " >/dev/null 2>&1";
    return std::system(line.c_str());
}

void GameProcessTest::StartGame(int width, int height, const std::vector<std::string>& argv) {
    step = "the start";
    game = StartProcess(argv.empty() ? std::vector<std::string>{exe} : argv, work, env);
    window = WaitForWindow(x.display(), kTitle, 60);
    // A failed assertion leaves only this function; the calling test has to check for it before
    // going on.
    ASSERT_NE(window, 0u) << ReadWholeFile(game.stderrPath);
    // Each start writes its own stderr; keep them apart.
    stderrPath = work + "/stderr-" + std::to_string(++starts_) + ".txt";
    // The running game keeps writing to the same file under its new name, so later checks read
    // stderrPath.
    fs::rename(game.stderrPath, stderrPath);
    // Tries until xdotool succeeds, at most 100 times with 0.1 s between tries. The name is a
    // pattern, hence the escaped parentheses.
    for (int i = 0; i < 100 && Run("xdotool search --name '^Bramblet 2 \\(4.0.0\\)$' windowfocus --sync"); i++) {
        usleep(100000);
    }
    // The window opens partly off the screen, where its pixels can't be read.
    const std::string id = std::to_string(window);
    Run("xdotool windowmove " + id + " 0 0 windowsize " + id + " " + std::to_string(width) + " " +
        std::to_string(height));
    // Frames, Seconds and Until use the watch without checking it, so they may run only between
    // here and Quit.
    watch = std::make_unique<WindowWatch>(x.display(), window);
    ASSERT_TRUE(watch->ok()) << "no damage extension on the test X server";
}

void GameProcessTest::Quit() {
    step = "the quit";
    ASSERT_TRUE(RequestWindowClose(x.display(), window));
    const int status = WaitProcess(game, kStepTimeout);
    watch.reset();
    EXPECT_EQ(status, 0) << ReadWholeFile(stderrPath);
    EXPECT_TRUE(CleanReports());
}

::testing::AssertionResult GameProcessTest::Healthy() {
    int status = 0;
    if (!IsProcessRunning(game, &status)) {
        return ::testing::AssertionFailure() << "the game ended (status " << status << ") during " << step << "\n"
                                             << ReadWholeFile(stderrPath);
    }
    return CleanReports();
}

::testing::AssertionResult GameProcessTest::CleanReports() {
    const std::string err = ReadWholeFile(stderrPath);
    // The first match is the one named: "Fatal Alert: x" also contains "Alert:" but is reported as
    // a fatal alert. The whole stderr is searched each time, so an old report fails every later
    // check too.
    for (const char* bad : {"Fatal Alert", "Uncaught exception", "runtime error:", "Sanitizer", "Alert:"}) {
        if (err.find(bad) != std::string::npos) {
            return ::testing::AssertionFailure() << "\"" << bad << "\" during " << step << "\n" << err;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult GameProcessTest::Frames(int frames, double* gameSeconds) {
    if (!watch->WaitFrames(frames, kStepTimeout, gameSeconds)) {
        // A game that ended or raised an alert explains the missing frames better than a timeout,
        // so that is reported first.
        const auto health = Healthy();
        if (!health) return health;
        return ::testing::AssertionFailure() << "no frames for " << kStepTimeout << " s during " << step;
    }
    return Healthy();
}

::testing::AssertionResult GameProcessTest::Seconds(double gameSeconds) {
    // The limit grows by 20 seconds for each game second: 3 game seconds may take 120 + 60 = 180.
    if (!watch->WaitGameSeconds(gameSeconds, kStepTimeout + gameSeconds * 20)) {
        const auto health = Healthy();
        if (!health) return health;
        return ::testing::AssertionFailure() << "the game stalled during " << step;
    }
    return Healthy();
}

::testing::AssertionResult GameProcessTest::Until(const std::function<bool(const std::vector<uint32_t>&)>& test,
                                                  double gameSeconds, bool keepPicture) {
    int width = 0;
    std::vector<uint32_t> pixels;
    // Each frame: the last frame of a fade is a single one.
    for (double waited = 0; waited < gameSeconds;) {
        pixels = watch->Pixels(&width);
        // Tested before the first wait, so a picture already there passes at once.
        if (test(pixels)) return ::testing::AssertionSuccess();
        const auto r = Frames(1, &waited);
        if (!r) return r;
    }
    if (keepPicture && !pixels.empty()) SavePicture("failed " + step, pixels, width);
    return ::testing::AssertionFailure() << "the picture did not come during " << step;
}

::testing::AssertionResult GameProcessTest::UntilDark(double gameSeconds, bool keepPicture) {
    return Until(IsDark, gameSeconds, keepPicture);
}

::testing::AssertionResult GameProcessTest::UntilLit(double gameSeconds) {
    // IsDark is false for an empty picture, which would otherwise count as lit.
    return Until([](const std::vector<uint32_t>& p) { return !p.empty() && !IsDark(p); }, gameSeconds);
}

::testing::AssertionResult GameProcessTest::Down(const std::string& keys) {
    Run("xdotool " + keys);
    return Frames(3);
}

::testing::AssertionResult GameProcessTest::Key(const std::string& key) {
    auto r = Down("keydown " + key);
    if (!r) return r;
    return Down("keyup " + key);
}

::testing::AssertionResult GameProcessTest::Hold(const std::string& key, double gameSeconds) {
    Run("xdotool keydown " + key);
    auto r = Seconds(gameSeconds);
    // Released before the result is looked at, so a failed wait does not leave the key down.
    Run("xdotool keyup " + key);
    if (!r) return r;
    return Frames(2);
}

void GameProcessTest::SavePicture(const std::string& name, const std::vector<uint32_t>& pixels, int width) {
    if (width <= 0) return;
    std::ofstream out(work + "/" + std::to_string(++shots_) + " " + name + ".ppm", std::ios::binary);
    // The height follows from the pixel count: 307,200 pixels at width 640 give 480 rows.
    out << "P6\n" << width << " " << pixels.size() / size_t(width) << "\n255\n";
    // Each cast keeps the low eight bits, so 0x00FF8040 is written as FF, 80, 40.
    for (uint32_t p : pixels) out << char(p >> 16) << char(p >> 8) << char(p);
}
