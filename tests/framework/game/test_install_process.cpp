// `cmake --install` into a fresh prefix, as a packager runs it: the game with
// its generated Data where it looks, a launcher on bin, the desktop entry and
// the icons; then the installed game started by name through PATH, from a
// folder with no Data, up to its main menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/level_play.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;

class InstallProcess : public LevelPlayTest {
protected:
    InstallProcess() : LevelPlayTest("install") {}

    // The command's output goes to a file in the work folder.
    ::testing::AssertionResult Shell(const std::string& command, const std::string& log) {
        const std::string line = command + " >'" + work + "/" + log + "' 2>&1";
        if (std::system(line.c_str()) == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << line << "\n" << ReadWholeFile(work + "/" + log);
    }
};

TEST_F(InstallProcess, TheInstalledGameStartsThroughPathToItsMainMenu) {
    const fs::path prefix = fs::path(work) / "prefix";
    ASSERT_TRUE(Shell(std::string("'") + CMAKE_COMMAND_PATH + "' --install '" + GAME_BUILD_DIR + "' --prefix '" +
                          prefix.string() + "'",
                      "install.txt"));

    const fs::path game = prefix / "lib/bramblet2/Bramblet2";
    struct stat info = {};
    ASSERT_EQ(stat(game.c_str(), &info), 0) << "no " << game;
    EXPECT_TRUE(info.st_mode & S_IXUSR);
    EXPECT_TRUE(fs::is_regular_file(prefix / "lib/bramblet2/Data/Skeletons/Grasshopper.qv3d"));
    EXPECT_FALSE(fs::exists(prefix / "lib/bramblet2/Data/.stamp")) << "the build's own stamp";
    ASSERT_TRUE(fs::is_symlink(prefix / "bin/bramblet2"));
    EXPECT_EQ(fs::canonical(prefix / "bin/bramblet2"), fs::canonical(game));
    EXPECT_TRUE(fs::read_symlink(prefix / "bin/bramblet2").is_relative()) << "the prefix must stay movable";

    const std::string desktop = ReadWholeFile((prefix / "share/applications/bramblet2.desktop").string());
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nName=Bramblet 2\n", "\nExec=bramblet2\n",
                             "\nIcon=bramblet2\n", "\nCategories=Game;ActionGame;\n"}) {
        EXPECT_NE(desktop.find(line), std::string::npos) << line << " missing from\n" << desktop;
    }
    // Each icon is a PNG of its size that an image reader takes without a word.
    for (const char* size : {"48", "128", "256"}) {
        const fs::path icon = prefix / "share/icons/hicolor" / (std::string(size) + "x" + size) / "apps/bramblet2.png";
        ASSERT_TRUE(Shell("identify -regard-warnings -format '%m %wx%h' '" + icon.string() + "'", "identify.txt"));
        EXPECT_EQ(ReadWholeFile(work + "/identify.txt"), std::string("PNG ") + size + "x" + size);
        ASSERT_TRUE(Shell("convert '" + icon.string() + "' -format '%k' info:", "colours.txt"));
        EXPECT_GT(std::atoi(ReadWholeFile(work + "/colours.txt").c_str()), 20) << "a drawn icon, not a blank";
    }

    // Started by its name alone: the shell finds the link on PATH, and the
    // working folder (the test's) holds no Data.
    env["PATH"] = (prefix / "bin").string() + ":/usr/bin:/bin";
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu({"/bin/sh", "-c", "exec bramblet2"}));
    ASSERT_NO_FATAL_FAILURE(Quit());
}

}  // namespace
