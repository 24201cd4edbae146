// Starts the real game executable under the test X server and leaves it the
// ways a player would.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/game_process_fixture.h"

namespace {

class GameProcess : public GameProcessTest {
protected:
    GameProcess() : GameProcessTest("game-process") {}

    // A game that leaves before making its GL context has SDL unload the GL
    // driver before the sanitizer's leak check; only slow unwinding still
    // reaches the driver frames that the leak suppressions name.
    void UnwindThroughUnloadedLibraries() {
        if (const char* asan = getenv("ASAN_OPTIONS")) env["ASAN_OPTIONS"] = std::string(asan) + ":fast_unwind_on_malloc=0";
    }

};

TEST_F(GameProcess, ClosingTheWindowQuitsWithStatusZero) {
    ChildProcess game = StartProcess({GAME_EXE_PATH}, work, env);
    unsigned long window = WaitForWindow(x.display(), "Bramblet 2 (4.0.0)", 30);
    ASSERT_NE(window, 0u) << ReadWholeFile(game.stderrPath);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let it run some frames
    ASSERT_TRUE(RequestWindowClose(x.display(), window));
    EXPECT_EQ(WaitProcess(game, 30), 0) << ReadWholeFile(game.stderrPath);
    EXPECT_EQ(ReadWholeFile(game.stderrPath).find("Uncaught exception"), std::string::npos);
}

TEST_F(GameProcess, QuitEventQuitsWithStatusZero) {
    ChildProcess game = StartProcess({GAME_EXE_PATH}, work, env);
    ASSERT_NE(WaitForWindow(x.display(), "Bramblet 2 (4.0.0)", 30), 0u) << ReadWholeFile(game.stderrPath);
    kill(game.pid, SIGTERM);  // SDL turns it into its quit event
    EXPECT_EQ(WaitProcess(game, 30), 0) << ReadWholeFile(game.stderrPath);
}

TEST_F(GameProcess, AStartThroughALinkFromAnotherFolderFindsTheDataBesideTheRealFile) {
    // Neither the link's folder nor the working folder holds a Data folder.
    const std::string bin = work + "/bin";
    std::filesystem::create_directories(bin);
    std::filesystem::create_symlink(GAME_EXE_PATH, bin + "/bramblet2");
    ChildProcess game = StartProcess({bin + "/bramblet2"}, work, env);
    unsigned long window = WaitForWindow(x.display(), kTitle, 60);
    ASSERT_NE(window, 0u) << ReadWholeFile(game.stderrPath);
    ASSERT_TRUE(RequestWindowClose(x.display(), window));
    EXPECT_EQ(WaitProcess(game, 60), 0) << ReadWholeFile(game.stderrPath);
    EXPECT_EQ(ReadWholeFile(game.stderrPath).find("Couldn't find"), std::string::npos) << ReadWholeFile(game.stderrPath);
}

TEST_F(GameProcess, MissingDataFolderNamesEveryFolderTriedAndExitsWithOne) {
    // The executable alone in its folder, started from a working folder whose
    // Data lacks the marker file.
    namespace fs = std::filesystem;
    const fs::path alone = fs::path(work) / "alone";
    const fs::path cwd = fs::path(work) / "cwd";
    fs::create_directories(alone);
    fs::create_directories(cwd / "Data" / "Skeletons");
    const std::string exe = PlaceGameExecutable(alone.string());
    UnwindThroughUnloadedLibraries();
    ChildProcess game = StartProcess({exe}, cwd.string(), env);
    unsigned long box = WaitForWindow(x.display(), "Bramblet 2", 30);
    ASSERT_NE(box, 0u) << ReadWholeFile(game.stderrPath);
    RequestWindowClose(x.display(), box);  // dismiss the message box
    EXPECT_EQ(WaitProcess(game, 30), 1) << ReadWholeFile(game.stderrPath);
    const std::string err = ReadWholeFile(game.stderrPath);
    EXPECT_NE(err.find("Uncaught exception: Couldn't find the Data folder.\n"), std::string::npos) << err;
    EXPECT_NE(err.find("  " + (alone / "Data").string() + ": no such folder\n"), std::string::npos) << err;
    EXPECT_NE(err.find("  " + (cwd / "Data").string() + ": no \":Skeletons:Grasshopper.qv3d\" inside\n"),
              std::string::npos)
        << err;
}

TEST_F(GameProcess, AnAlertBoxThatCannotOpenIsReportedOnStderr) {
    // No X server on that display: video fails, and so does the box telling so.
    env["DISPLAY"] = ":65000";
    ChildProcess game = StartProcess({GAME_EXE_PATH}, work, env);
    EXPECT_EQ(WaitProcess(game, 30), 1);
    const std::string err = ReadWholeFile(game.stderrPath);
    EXPECT_NE(err.find("Uncaught exception: Couldn't initialize SDL video subsystem.\n"), std::string::npos) << err;
    EXPECT_NE(err.find("Couldn't show the alert box: "), std::string::npos) << err;
}

TEST_F(GameProcess, FatalAlertExitsWithFailingStatus) {
    // A data folder whose strings table lacks rows: loading it is a fatal
    // check, shown in a box; the run must end with a failing status.
    namespace fs = std::filesystem;
    fs::path data = fs::path(work) / "Data";
    fs::create_directories(data / "System");
    for (const auto& entry : fs::directory_iterator(fs::path(GAME_BUILD_DIR) / "Data")) {
        if (entry.path().filename() != "System") fs::create_directory_symlink(entry.path(), data / entry.path().filename());
    }
    fs::copy_file(fs::path(GAME_BUILD_DIR) / "Data" / "System" / "gamecontrollerdb.txt",
                  data / "System" / "gamecontrollerdb.txt");
    std::ofstream(data / "System" / "strings.csv") << "Hello,Bonjour,Hallo,Hola,Ciao,Hej,Hallo\n";

    const std::string exe = PlaceGameExecutable(work);
    UnwindThroughUnloadedLibraries();
    ChildProcess game = StartProcess({exe}, work, env);
    unsigned long box = WaitForWindow(x.display(), "Bramblet 2", 30);
    ASSERT_NE(box, 0u) << ReadWholeFile(game.stderrPath);
    RequestWindowClose(x.display(), box);
    EXPECT_EQ(WaitProcess(game, 30), 1) << ReadWholeFile(game.stderrPath);
    EXPECT_NE(ReadWholeFile(game.stderrPath).find("Bramblet 2 Fatal Alert: "), std::string::npos)
        << ReadWholeFile(game.stderrPath);
    EXPECT_NE(ReadWholeFile(game.stderrPath).find(": row == NUM_LOCALIZED_STRINGS\n:System:strings.csv\n"),
              std::string::npos)
        << "the bad file is named after the check";
    EXPECT_EQ(ReadWholeFile(game.stderrPath).find("Uncaught exception"), std::string::npos);
}

TEST_F(GameProcess, AnErrorOutOfADataFileNamesTheFile) {
    // The main menu's gnome skeleton has an empty resource fork: reading it
    // runs past its end, and the report says which of the files it was.
    namespace fs = std::filesystem;
    const fs::path built = fs::path(GAME_BUILD_DIR) / "Data";
    fs::path data = fs::path(work) / "Data";
    fs::create_directories(data / "Skeletons");
    for (const auto& entry : fs::directory_iterator(built)) {
        if (entry.path().filename() != "Skeletons") fs::create_directory_symlink(entry.path(), data / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(built / "Skeletons")) {
        if (entry.path().filename() != "Gnome.skeleton.rsrc") fs::create_symlink(entry.path(), data / "Skeletons" / entry.path().filename());
    }
    std::ofstream(data / "Skeletons" / "Gnome.skeleton.rsrc").close();

    const std::string exe = PlaceGameExecutable(work);
    ChildProcess game = StartProcess({exe}, work, env);
    // The alert comes only after the menu has loaded most of the data: slow
    // on a loaded machine.
    unsigned long box = WaitForWindow(x.display(), "Bramblet 2", 120);
    ASSERT_NE(box, 0u) << ReadWholeFile(game.stderrPath);
    RequestWindowClose(x.display(), box);
    EXPECT_EQ(WaitProcess(game, 30), 1) << ReadWholeFile(game.stderrPath);
    EXPECT_NE(ReadWholeFile(game.stderrPath).find("Uncaught exception: Read past end of stream!\n:Skeletons:Gnome.skeleton\n"),
              std::string::npos)
        << ReadWholeFile(game.stderrPath);
}

}  // namespace
