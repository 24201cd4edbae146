// The real game executable under a private X server, driven by real keys:
// a temp folder for its preferences and output, and waits that count the
// window's frames, so a slow build or a loaded machine only makes a run
// longer. Each step has a wall-clock limit, so a hang fails the test.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/x11_window.h"

class GameProcessTest : public ::testing::Test {
protected:
    static constexpr double kStepTimeout = 120;
    static constexpr const char* kTitle = "Bramblet 2 (4.0.0)";

    explicit GameProcessTest(std::string tag) : tag_(std::move(tag)) {}
    void SetUp() override;
    void TearDown() override;

    std::string Config() const { return work + "/config/Bramblet2"; }
    // An xdotool (or other X client) command line run against the test server.
    int Run(const std::string& command);

    // Starts the game with `env` (by `argv`, else the built executable),
    // waits for its window, focuses it and puts it at the top-left corner in
    // the given size (all of it readable).
    void StartGame(int width, int height, const std::vector<std::string>& argv = {});
    // Asks the window to close and expects a clean exit.
    void Quit();

    // Whatever went wrong with the game so far: it ended, it raised a fatal
    // alert, or a sanitizer reported.
    ::testing::AssertionResult Healthy();
    ::testing::AssertionResult CleanReports();

    ::testing::AssertionResult Frames(int frames, double* gameSeconds = nullptr);
    ::testing::AssertionResult Seconds(double gameSeconds);
    // Waits frame by frame until the picture passes `test`.
    ::testing::AssertionResult Until(const std::function<bool(const std::vector<uint32_t>&)>& test, double gameSeconds,
                                     bool keepPicture = true);
    ::testing::AssertionResult UntilDark(double gameSeconds, bool keepPicture = true);
    ::testing::AssertionResult UntilLit(double gameSeconds);

    // xdotool key actions (e.g. "keydown F11 keydown F12"), then frames
    // enough for the game to see them.
    ::testing::AssertionResult Down(const std::string& keys);
    // A key held for at least two of the game's frames, then let go.
    ::testing::AssertionResult Key(const std::string& key);
    ::testing::AssertionResult Hold(const std::string& key, double gameSeconds);

    // Kept in the folder, which a failed run keeps.
    void SavePicture(const std::string& name, const std::vector<uint32_t>& pixels, int width);

    PrivateXServer x;
    std::string work;
    std::string exe = GAME_EXE_PATH;  // what StartGame runs
    std::map<std::string, std::string> env;
    ChildProcess game;
    std::string stderrPath;  // this start's stderr
    unsigned long window = 0;
    std::unique_ptr<WindowWatch> watch;
    std::string step;  // named in failures

private:
    std::string tag_;
    int starts_ = 0;
    int shots_ = 0;
};

// The game executable as a file of its own in `folder` (a hard link where the
// file system allows, else a copy), so the Data it finds is the one beside
// it there: through a symbolic link it would find the build's. Returns its path.
std::string PlaceGameExecutable(const std::string& folder);

// A frame that a fade has taken to black: nearly every pixel dark.
bool IsDark(const std::vector<uint32_t>& pixels);
