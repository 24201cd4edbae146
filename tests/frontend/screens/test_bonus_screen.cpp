// The bonus tally: clover pieces into whole clovers, and the points of every
// item, as a table; the whole screen on the generated Data folder, scored as
// the player sees it; and the shapes of its sprites that keep its texts apart.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/render/sprites.h"
#include "framework/core/level_state.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "frontend/screens/bonus_screen.h"
#include "frontend/screens/bonus_screen_internal.h"
#include "gameplay/player/player.h"
#include "support/fatal_capture.h"
#include "support/gl_fixture.h"
#include "support/level_managers.h"
#include "support/scripted_frames.h"
#include "support/virtual_controller.h"

TEST(BonusTally, PiecesBecomeWholesAndEachItemAddsItsPoints) {
    struct Case {
        int16_t clovers, piecesA, piecesB;
        uint32_t points;
        int16_t piecesBLeft;
        std::vector<int> items;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, {}},
        {2, 0, 0, 2 * 175, 0, {BONUS_ITEM_CLOVER, BONUS_ITEM_CLOVER}},
        {0, 7, 0, 20000, 0, {BONUS_ITEM_WHOLE_A}},  // three pieces A are lost
        {0, 3, 0, 0, 0, {}},
        {0, 8, 0, 40000, 0, {BONUS_ITEM_WHOLE_A, BONUS_ITEM_WHOLE_A}},
        {0, 0, 7, 250000, 0, {BONUS_ITEM_WHOLE_B}},  // pieces B used up once a whole came of them
        {0, 0, 3, 0, 3, {}},                         // kept for later levels
        {1, 4, 4, 175 + 20000 + 250000, 0, {BONUS_ITEM_CLOVER, BONUS_ITEM_WHOLE_A, BONUS_ITEM_WHOLE_B}},
    };
    for (const Case& c : cases) {
        gPlayerStatus = {};
        gPlayerStatus.clovers = c.clovers;
        gPlayerStatus.cloverPiecesA = c.piecesA;
        gPlayerStatus.cloverPiecesB = c.piecesB;
        gScore = 1000;
        ConvertCloverPieces();
        std::vector<int> items;
        for (int item; (item = TakeBonusItem()) != BONUS_ITEM_NONE;) items.push_back(item);
        EXPECT_EQ(items, c.items) << c.clovers << " " << c.piecesA << " " << c.piecesB;
        EXPECT_EQ(gScore, 1000 + c.points) << c.clovers << " " << c.piecesA << " " << c.piecesB;
        EXPECT_EQ(gPlayerStatus.cloverPiecesB, c.piecesBLeft);
        EXPECT_EQ(gPlayerStatus.clovers, 0);
    }
    gPlayerStatus = {};
    gScore = 0;
}

namespace {

class BonusScreen : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        StartLevelManagers();
        savedPrefs_ = gPrefs;
        SetDefaultPrefs();  // the pad's bindings
    }
    void TearDown() override {
        gPrefs = savedPrefs_;
        gPlayerStatus = {};
        gScore = 0;
        gCurrentLevel = -1;
        StopLevelManagers();
        GLTest::TearDown();
    }

    // The quad height of scene sprite `type` drawn `width` wide.
    static float SpriteHeight(int type, float width) {
        const SpriteRecord& r = gSpriteGroupList[SPRITE_GROUP_SCENE][type];
        return width * float(r.height) / float(r.width);
    }

    Prefs savedPrefs_;
    FatalAlertCapture fatalAsFailure_;
};

}  // namespace

TEST_F(BonusScreen, EveryFreedMouseAndEveryCloverAddsItsPointsToTheScore) {
    struct Case {
        int level;
        int16_t mice, clovers, piecesA;
        uint32_t bonus;
    };
    // The level's 15000, 425 a mouse, 175 a clover, 20000 a whole clover A.
    const Case cases[] = {
        {LEVEL_NUM_PARK, 0, 0, 0, 15000},
        {LEVEL_NUM_PARK, 1, 0, 0, 15000 + 425},
        {LEVEL_NUM_PARK, 3, 0, 0, 15000 + 3 * 425},
        {LEVEL_NUM_PARK, 2, 3, 4, 15000 + 2 * 425 + 3 * 175 + 20000},
        {0, 2, 1, 0, 15000 + 2 * 425 + 175},  // with the save prompt, answered "no" on the pad
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.mice << " mice, " << c.clovers
                                        << " clovers, " << c.piecesA << " pieces A");
        gCurrentLevel = c.level;
        gPlayerStatus = {};
        gPlayerStatus.miceFreed = c.mice;
        gPlayerStatus.clovers = c.clovers;
        gPlayerStatus.cloverPiecesA = c.piecesA;
        gScore = 1000;
        VirtualController pad(false);
        int promptFrames = 0;
        ScriptedFrames frames([&] {
            if (ScriptedFrames::frames() > 20000) throw std::runtime_error("the bonus screen did not end");
            // Once the prompt shows: right (no) for a few frames, then confirm.
            if (gBonusPromptFade > 0) promptFrames++;
            pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, promptFrames > 10 && promptFrames < 16);
            pad.SetButton(SDL_CONTROLLER_BUTTON_A, promptFrames > 30 && promptFrames < 36);
        });
        DoBonusScreen();
        StopAllEffectChannels();
        EXPECT_EQ(gScore, 1000 + c.bonus);
        EXPECT_EQ(promptFrames > 0, c.level < LEVEL_NUM_PARK) << "only the last level has no prompt";
        if (c.level < LEVEL_NUM_PARK) {
            EXPECT_EQ(gBonusSaveChoice, 0) << "answered no: nothing saved";
        }
        EXPECT_EQ(gNumObjectNodes, 0);
    }
}

TEST_F(BonusScreen, TheTitlesStayClearOfTheScoreAndTheHighScoreRows) {
    LoadSpriteGroupFromSeries(SPRITE_GROUP_SCENE, 15, "Bonus");
    // The bonus screen: the title centred at y 50, 200 wide; the digits
    // centred at y 115, 48 wide.
    const float titleLower = 50 + SpriteHeight(0, 200) / 2;
    EXPECT_GT(titleLower, 50 + 10) << "the title is a picture, not a line";
    for (int digit = 1; digit <= 10; digit++) {
        EXPECT_LT(titleLower, 115 - SpriteHeight(digit, 48) / 2) << "digit sprite " << digit;
    }
    // The high-score screen: the title from y 110, 300 wide, over the score's
    // text from y 240; the table's heading from y 10, 500 wide, over the
    // first row at y 120.
    EXPECT_LT(110 + SpriteHeight(0, 300), 240);
    EXPECT_LT(10 + SpriteHeight(13, 500), 120);
    EXPECT_GT(SpriteHeight(13, 500), 40) << "the heading is big enough to read";
    DisposeSpriteGroup(SPRITE_GROUP_SCENE);
}
