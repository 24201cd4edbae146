// The text-menu screens in a real window, driven frame by frame: the
// saved-game file screen over the real slot files, and the level select.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/core/saved_games.h"
#include "gameplay/player/saved_game_progress.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_internal.h"
#include "frontend/screens/file_screen.h"
#include "frontend/screens/level_select_menu.h"
#include "gameplay/player/player.h"
#include "support/alert_log.h"
#include "support/damaged_copies.h"
#include "support/file_size_limit.h"
#include "support/gl_fixture.h"
#include "support/menu_fixture.h"
#include "support/scripted_frames.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The player's part: once the menu is ready, one action a ready frame.
struct Player {
    // Carried out in order, one for each call that gets past the waiting in Step; once they run
    // out the player does nothing more.
    std::vector<std::function<void()>> actions;
    size_t next = 0;
    int readyFrames = 0;
    // Called once a frame. An action needs three ready frames in a row, and any other menu state
    // starts the count again, so no key falls into a fade or a menu change.
    void Step() {
        if (ScriptedFrames::frames() > 5000) gMenuState = kMenuStateOff;  // fail instead of hanging
        if (gMenuState != kMenuStateReady) {
            readyFrames = 0;
            return;
        }
        if (++readyFrames < 3 || next >= actions.size()) return;
        readyFrames = 0;
        // The index moves on before the action runs, so each action is done once.
        actions[next++]();
    }
};

std::vector<std::string> gRowTexts;
// What the menu shows, row by row after its sentinel (the raw texts and
// string ids).
void NoteRows() {
    // Copies the texts into strings, so they can be checked after the menu has gone. Rows without
    // a raw text are noted as their string id in decimal.
    gRowTexts.clear();
    for (int i = 0; i < gNumMenuEntries; i++) {
        gRowTexts.push_back(gMenu[i].rawText ? gMenu[i].rawText : std::to_string(gMenu[i].text));
    }
}

class MenuScreens : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        StartMenuTestWorld();
        InstallSavedGameProgressRoutines(GetSavedGameProgress, RestoreSavedGameProgress);
        ViewDefinition def;
        OGL_NewViewDef(&def);
        OGL_SetupWindow(&def, &gGameView);
        // Only once the window is up: the log hides the display from the alert boxes.
        alerts = std::make_unique<AlertLog>();
    }
    void TearDown() override {
        // Goes first, while the window it was made after is still there.
        alerts.reset();
        EndMenuTestWorld();
        GLTest::TearDown();
    }
    fs::path Slot(char letter) const { return folder / "config" / "Bramblet2" / (std::string("Save") + letter); }
    // Slot 0 is file A. The level is the index just finished, so loading the slot continues one
    // higher. A failed save ends only this helper, not the test that called it.
    void SaveProgress(int slot, int level, uint32_t score) {
        RestoreSavedGameProgress({score, 0.5f, 3, 2});
        gCurrentLevel = level;
        ASSERT_TRUE(SaveGame(slot));
    }
    // Runs the file screen with the player's actions.
    bool Run(int32_t mode, std::vector<std::function<void()>> actions) {
        Player player{std::move(actions)};
        // Declared after the player it refers to, so it is destroyed first and cannot call Step on
        // a dead object.
        ScriptedFrames frames([&] { player.Step(); });
        return DoFileScreen(mode, DrawAllObjects);
    }

    TempFolder folder;
    // Built from folder, so it has to be declared after it; members are initialised in that order.
    ScopedConfigHome home{folder / "config"};
    std::unique_ptr<AlertLog> alerts;
};

const auto kConfirm = [] { PressKeyForMenu(SDL_SCANCODE_RETURN); };
const auto kBack = [] { PressKeyForMenu(SDL_SCANCODE_ESCAPE); };
const auto kDown = [] { PressKeyForMenu(SDL_SCANCODE_DOWN); };

}  // namespace

TEST_F(MenuScreens, SavingIntoASlotWritesItAndLoadingItRestoresTheRun) {
    gCurrentLevel = 2;
    RestoreSavedGameProgress({4242, 0.25f, 2, 5});
    // The first pick is slot A; then slot B, one row down.
    EXPECT_TRUE(Run(FILE_SCREEN_SAVE, {NoteRows, kDown, kConfirm}));
    EXPECT_TRUE(fs::exists(Slot('B')));
    EXPECT_FALSE(fs::exists(Slot('A')));
    ASSERT_GE(gRowTexts.size(), 3u);
    // Index 2 was finished, the next index is 3, and the menu counts levels from 1, hence 4.
    EXPECT_EQ(gRowTexts[1], "Save before level 4?") << "the level after level index 2";
    // The save menu has one more row above the slots than the load menu, so slot A is at 3 here
    // and at 2 when loading.
    EXPECT_EQ(gRowTexts[3], "Slot A:\t\tEmpty");

    // Overwrites the run with other values, so the ones checked below must have come from the
    // file.
    RestoreSavedGameProgress({1, 1, 4, 0});
    gCurrentLevel = 7;
    // Empty slots cannot be picked when loading, so the first selectable row is slot B and confirm
    // alone loads it.
    EXPECT_TRUE(Run(FILE_SCREEN_LOAD, {NoteRows, kConfirm}));
    EXPECT_EQ(gCurrentLevel, 3) << "the level after the one saved";
    EXPECT_EQ(gScore, 4242u);
    EXPECT_EQ(gRestoredGameScore, 4242u);
    EXPECT_EQ(gPlayerStatus.lives, 2);
    EXPECT_FLOAT_EQ(gPlayerStatus.health, 0.25f);
    ASSERT_EQ(gRowTexts.size(), 12u) << "title, spacer, 8 slots, spacer, leave";
    EXPECT_EQ(gRowTexts[3].rfind("Slot B:\t\tLevel 4\t\t", 0), 0u) << gRowTexts[4];
    EXPECT_TRUE(alerts->alerts().empty());
}

TEST_F(MenuScreens, LoadingWithEveryslotEmptyOffersOnlyTheLeaveRow) {
    int selectable = 0;
    const auto count = [&] {
        // Adds one for each row the cursor can stop on; titles, spacers and empty slots add
        // nothing.
        for (int i = 0; i < gNumMenuEntries; i++) selectable += IsMenuItemSelectable(gMenu[i].type);
    };
    gCurrentLevel = 5;
    EXPECT_FALSE(Run(FILE_SCREEN_LOAD, {count, kConfirm}));
    EXPECT_EQ(selectable, 1);
    EXPECT_EQ(gCurrentLevel, 5);
}

TEST_F(MenuScreens, BackingOutChangesNothing) {
    SaveProgress(0, 4, 10);
    const std::string before = ReadHostFile(Slot('A'));
    // Differs from the saved level 4, so a save or a load by mistake would change the file or the
    // level.
    gCurrentLevel = 1;
    EXPECT_FALSE(Run(FILE_SCREEN_SAVE, {kBack}));
    EXPECT_FALSE(Run(FILE_SCREEN_LOAD, {kBack}));
    EXPECT_EQ(gCurrentLevel, 1);
    EXPECT_EQ(ReadHostFile(Slot('A')), before);
}

TEST_F(MenuScreens, AFailedSaveIsReportedNotClaimedAndTheSlotsAreOfferedAgain) {
    SaveProgress(0, 4, 10);
    const std::string before = ReadHostFile(Slot('A'));
    gCurrentLevel = 8;
    bool result = true;
    {
        // The limit makes writing the slot fail. It ends with this block, before the files are
        // read back.
        FileSizeLimit limit(10);
        // Confirm picks slot A, which already holds a game, so the last check shows that a failed
        // save leaves the old file whole.
        result = Run(FILE_SCREEN_SAVE, {kConfirm, NoteRows, kBack});
    }
    EXPECT_FALSE(result) << "the save failed and the player then left";
    EXPECT_EQ(alerts->alerts().size(), 1u);
    EXPECT_FALSE(gRowTexts.empty()) << "the menu came back after the failure";
    EXPECT_EQ(ReadHostFile(Slot('A')), before);
}

TEST_F(MenuScreens, AFailedLoadIsReportedAndStaysInTheMenu) {
    SaveProgress(2, 6, 10);
    gCurrentLevel = -1;
    // The slot goes bad between the listing and the pick.
    const auto spoil = [&] { fs::resize_file(Slot('C'), 5); };
    EXPECT_FALSE(Run(FILE_SCREEN_LOAD, {spoil, kConfirm, NoteRows, kBack}));
    EXPECT_EQ(gCurrentLevel, -1) << "no run starts";
    // The spoilt file is kept aside as it was read, then the load is refused.
    const fs::path kept = Slot('C').parent_path() / DamagedCopyName("SaveC");
    // An assertion that stops the test, since the two entries are indexed right after it.
    ASSERT_EQ(alerts->alerts().size(), 2u);
    EXPECT_EQ(alerts->alerts()[0].rfind("Saved game C in " + Slot('C').string() + " could not be read;", 0), 0u)
        << alerts->alerts()[0];
    EXPECT_EQ(alerts->alerts()[1], "Couldn't load the saved game.");
    EXPECT_EQ(ReadHostFile(kept).size(), 5u);
    ASSERT_GT(gRowTexts.size(), 6u);
    EXPECT_EQ(gRowTexts[4], "Slot C:\t\tEmpty") << "listed again, now as empty";
}

TEST_F(MenuScreens, ALoadedSaveWithNoLivesStartsWithOne) {
    SaveProgress(0, 3, 10);
    std::string bytes = ReadHostFile(Slot('A'));
    // SaveProgress stored 3 lives. With this byte zeroed the file still loads, and the lives come
    // out as 1 instead of 0.
    bytes[21] = 0;
    {
        FILE* f = std::fopen(Slot('A').c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        // Closing writes out the buffered bytes, so it has to happen before the file screen reads
        // the slot.
        std::fclose(f);
    }
    EXPECT_TRUE(Run(FILE_SCREEN_LOAD, {kConfirm}));
    EXPECT_EQ(gPlayerStatus.lives, 1);
    EXPECT_EQ(gCurrentLevel, 4);
}

TEST_F(MenuScreens, LevelSelectReturnsTheChosenLevelOrMinusOne) {
    for (int level : {0, 3, 9}) {
        // Parentheses make this a vector of that many Down presses: level 3 gives three, which
        // lead from the first row to index 3.
        std::vector<std::function<void()>> actions(size_t(level), kDown);
        actions.push_back(kConfirm);
        Player player{actions};
        ScriptedFrames frames([&] { player.Step(); });
        EXPECT_EQ(DoLevelSelectMenu(DrawAllObjects), level);
    }
    Player player{{kBack}};
    ScriptedFrames frames([&] { player.Step(); });
    EXPECT_LT(DoLevelSelectMenu(DrawAllObjects), 0);
}
