// The pause and settings screens run as the game runs them, in a real window:
// a scripted player object (moving in pause, as menu objects do) makes the
// choices once each menu is ready.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/view/camera.h"
#include "engine/render/sprites.h"
#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/core/level_state.h"
#include "framework/core/localized_strings.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "framework/objects/sound_effects.h"
#include "frontend/menu/menu_internal.h"
#include "frontend/screens/menu_tables.h"
#include "frontend/screens/pause_menu.h"
#include "frontend/screens/settings_menu.h"
#include "support/gl_fixture.h"
#include "support/menu_fixture.h"
#include "support/temp_folder.h"
#include "support/world_fixture.h"
#include "toolbox/sound/channel.h"
#include "world/terrain.h"

namespace {

// One choice: in menu `menu`, put the cursor on the row labelled `rowText`
// (-1 leaves it) and press `key`.
struct Step {
    // The step waits until this menu is current and is not used up in the meantime.
    int32_t menu;
    int32_t rowText;
    SDL_Scancode key;
};

// The longest script here has eight steps. Raise this before writing one of more than 16, because
// Script() appends straight into the array.
constexpr int kMaxSteps = 16;
// The script and its counters are globals because a move function is handed nothing but its node.
// They outlive each test, so SetUp resets them.
Step gScript[kMaxSteps];
int gNumSteps = 0;
int gNextStep = 0;
int gReadyFrames = 0;
int gPlayerFrames = 0;
int32_t gMenusSeen[64];
int gNumMenusSeen = 0;

// Seen by the player while the pause screen runs.
bool gSawPaused = false;
// These flags latch: once true they stay true until reset, so a test can read them after the pause
// is over.
bool gSawMusicPaused = false;
bool gSawEffectPaused = false;
int gFrozenMoves = 0;
// A value of -1 means there is no such channel to watch, and MovePlayer then skips the query.
int16_t gMusic = -1;
int16_t gEffect = -1;
// The panel as seen in the pause menu and in the settings over it.
bool gPanelShownInPause = false;
bool gPanelShownInSettings = false;

bool PanelShown();

// The answer comes from the sound channel's own status, so it shows what really happened to the
// sound and not what the game believes.
bool ChannelPaused(int16_t channel) {
    SCStatus status = {};
    SndChannelStatus(SoundChannelAt(channel), sizeof(status), &status);
    return status.scChannelPaused;
}

// Builds an input frame with just this key down and lets the menu act on it at once, so the press
// takes effect inside the player's move call.
void PressNow(SDL_Scancode key) {
    uint8_t keys[SDL_NUM_SCANCODES] = {};
    keys[key] = 1;
    ApplyInputFrame({keys, SDL_NUM_SCANCODES, 0, 0, 0});
    NavigateMenu();
}

// Runs once a frame inside the blocking menu call, which is the only chance to observe the pause
// and to make choices. It samples the sound and panel first and only then considers the next step.
void MovePlayer(ObjNode*) {
    // A script that never ends its menus fails the test instead of hanging it.
    if (++gPlayerFrames > 3000) {
        gMenuState = kMenuStateOff;
        return;
    }
    gSawPaused = gSawPaused || gGamePaused;
    if (gMusic >= 0) gSawMusicPaused = gSawMusicPaused || ChannelPaused(gMusic);
    if (gEffect >= 0) gSawEffectPaused = gSawEffectPaused || ChannelPaused(gEffect);
    // Leaving the ready state restarts the wait, so frames counted before a transition do not
    // carry over to the menu after it.
    if (gMenuState != kMenuStateReady) {
        gReadyFrames = 0;
        return;
    }
    const int32_t menu = GetCurrentMenuID();
    // A menu is noted only when it differs from the last one noted. However many frames each
    // lasts, pause, settings, pause gives three entries.
    if (gNumMenusSeen == 0 || gMenusSeen[gNumMenusSeen - 1] != menu) {
        if (gNumMenusSeen < 64) gMenusSeen[gNumMenusSeen++] = menu;
    }
    if (menu == MenuID("paus")) gPanelShownInPause = gPanelShownInPause || PanelShown();
    if (menu == MenuID("sett")) gPanelShownInSettings = gPanelShownInSettings || PanelShown();
    // The press comes on the third ready frame: the count reaches 1 and 2 and returns, then 3 goes
    // on. The panel has therefore been sampled in this menu before a press can leave it.
    if (gNextStep >= gNumSteps || ++gReadyFrames < 3) return;
    const Step& step = gScript[gNextStep];
    if (step.menu != menu) return;
    if (step.rowText >= 0) {
        for (int row = 0; row < gNumMenuEntries; row++) {
            if (gMenu[row].text == step.rowText) gMenuSelectedRow = row;
        }
    }
    // The script moves on before the key is pressed, so whatever the press does to the menu, the
    // next step starts with a fresh wait.
    gNextStep++;
    gReadyFrames = 0;
    PressNow(step.key);
}

// A level object without the pause flag: it must not move while paused.
void MoveFrozen(ObjNode*) { gFrozenMoves++; }

ObjNode* MakeMover(ObjNodeCall move, uint32_t flags) {
    NewObjectDefinition def = {};
    def.genre = CUSTOM_GENRE;
    def.flags = flags;
    def.slot = 100;
    def.moveCall = move;
    def.scale = 1;
    return MakeNewObject(&def);
}

// Hidden sprites count too, because this asks whether the panel still exists. PanelShown() asks
// whether any part of it is visible.
int CountInfobarSprites() {
    int n = 0;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        n += node->Genre == SPRITE_GENRE && node->Group == SPRITE_GROUP_INFOBAR && node->CType != INVALID_NODE_FLAG;
    }
    return n;
}

bool PanelShown() {
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->Genre == SPRITE_GENRE && node->Group == SPRITE_GROUP_INFOBAR && !(node->StatusBits & STATUS_BIT_HIDDEN)) {
            return true;
        }
    }
    return false;
}

class PauseMenu : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        StartMenuTestWorld();
        ViewDefinition def;
        OGL_NewViewDef(&def);
        OGL_SetupWindow(&def, &gGameView);
        AllocSpriteGroup(SPRITE_GROUP_INFOBAR, 7);
        // The panel needs seven sprites to draw, so each slot gets a copy of the first global
        // sprite and no level art has to be loaded.
        for (int i = 0; i < 7; i++) gSpriteGroupList[SPRITE_GROUP_INFOBAR][i] = gSpriteGroupList[SPRITE_GROUP_GLOBAL][0];
        gCurrentLevel = 0;
        gGameOver = false;
        gNumSteps = gNextStep = gReadyFrames = gPlayerFrames = gNumMenusSeen = 0;
        gSawPaused = gSawMusicPaused = gSawEffectPaused = false;
        gFrozenMoves = 0;
        gMusic = gEffect = -1;
        gPanelShownInPause = gPanelShownInSettings = false;
        // The player comes last, once the world exists and its counters are clear.
        MakeMover(MovePlayer, STATUS_BIT_MOVE_IN_PAUSE);
    }
    void TearDown() override {
        // The slots hold copies of a sprite that belongs to the global group. They are blanked
        // first so that disposing of this group finds nothing of that sprite to release.
        for (int i = 0; i < 7; i++) gSpriteGroupList[SPRITE_GROUP_INFOBAR][i] = {};
        DisposeSpriteGroup(SPRITE_GROUP_INFOBAR);
        EndMenuTestWorld();
        GLTest::TearDown();
    }

    // Steps are added after those already there, so gNumSteps must be zeroed before a second
    // script in the same test.
    void Script(std::initializer_list<Step> steps) {
        for (const Step& s : steps) gScript[gNumSteps++] = s;
    }

    std::filesystem::path PrefsFile() const { return folder / "config" / "Bramblet2" / "Preferences4"; }
    // A missing file reads as an empty string, which then fails the caller's size check.
    std::string PrefsFileBytes() const {
        std::ifstream in(PrefsFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The folder must be declared before home, whose initialiser uses it. Members are destroyed in
    // reverse order, so home goes while the folder still exists.
    TempFolder folder;
    ScopedConfigHome home{folder / "config"};
};

const int32_t kPause = MenuID("paus");
const int32_t kSettings = MenuID("sett");

}  // namespace

TEST_F(PauseMenu, ResumeAndBackBothFreezeTheLevelAndThenResumeIt) {
    struct Case {
        const char* name;
        Step step;
    };
    const Case cases[] = {{"resume pick", {kPause, 55, SDL_SCANCODE_RETURN}},
                          {"escape", {kPause, -1, SDL_SCANCODE_ESCAPE}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPrefs.music = 1;
        PlaySong(SONG_TITLE, true);
        gMusic = gMusicChannel;
        ASSERT_GE(gMusic, 0);
        ASSERT_FALSE(ChannelPaused(gMusic));
        // An effect sounding through the pause, looped so it outlasts the menu.
        gEffect = PlayEffect(EFFECT_CHANGESELECT);
        ASSERT_GE(gEffect, 0);
        SndCommand loop = {};
        loop.cmd = setLoopCmd;
        loop.param1 = 1;
        SndDoImmediate(SoundChannelAt(gEffect), &loop);
        ObjNode* frozen = MakeMover(MoveFrozen, 0);
        // SetUp runs once per test, not once per case, so the second case would otherwise append
        // to the first one's script and inherit its flags.
        gNumSteps = gNextStep = gPlayerFrames = gNumMenusSeen = 0;
        gSawPaused = gSawMusicPaused = gSawEffectPaused = false;
        gFrozenMoves = 0;
        Script({c.step});

        // Returns only when the menu is over. Everything checked about the pause itself was
        // recorded by MovePlayer meanwhile.
        DoPauseMenu();

        EXPECT_EQ(gNextStep, 1);
        EXPECT_LT(gPlayerFrames, 3000);
        EXPECT_TRUE(gSawPaused);
        EXPECT_TRUE(gSawMusicPaused) << "every channel pauses";
        EXPECT_EQ(gFrozenMoves, 0) << "objects without the pause flag stand still";
        EXPECT_FALSE(gGamePaused);
        EXPECT_FALSE(gGameOver);
        EXPECT_FALSE(ChannelPaused(gMusic)) << "the music plays on";
        EXPECT_TRUE(gSawEffectPaused);
        EXPECT_FALSE(ChannelPaused(gEffect)) << "every channel resumes, not only the music's";
        // The effect loops, so it would sound on into the next case if it were not stopped here.
        StopEffectChannel(&gEffect);
        EXPECT_EQ(CountInfobarSprites(), 0) << "the panel goes";
        DeleteObject(frozen);
    }
}

TEST_F(PauseMenu, QuitEndsTheGameFadedOutWithTheSoundLeftPaused) {
    gPrefs.music = 1;
    PlaySong(SONG_TITLE, true);
    gMusic = gMusicChannel;
    ASSERT_GE(gMusic, 0);
    Script({{kPause, 56, SDL_SCANCODE_RETURN}});

    DoPauseMenu();

    EXPECT_EQ(gNextStep, 1);
    EXPECT_TRUE(gGameOver);
    EXPECT_FALSE(gGamePaused);
    EXPECT_TRUE(ChannelPaused(gMusic)) << "the game is over: nothing resumes";
    EXPECT_EQ(CountInfobarSprites(), 0);
}

TEST_F(PauseMenu, SettingsBackedOutOfReturnsToThePauseMenuAndSavesNothing) {
    // With the file gone beforehand, finding one afterwards could only mean that this run wrote
    // it.
    std::filesystem::remove(PrefsFile());
    Script({{kPause, 92, SDL_SCANCODE_RETURN}, {kSettings, -1, SDL_SCANCODE_ESCAPE}, {kPause, 55, SDL_SCANCODE_RETURN}});

    DoPauseMenu();

    EXPECT_EQ(gNextStep, 3);
    ASSERT_EQ(gNumMenusSeen, 3);
    EXPECT_EQ(gMenusSeen[0], kPause);
    EXPECT_EQ(gMenusSeen[1], kSettings);
    EXPECT_EQ(gMenusSeen[2], kPause) << "back out of the settings lands on the pause menu";
    EXPECT_TRUE(gPanelShownInPause);
    EXPECT_FALSE(gPanelShownInSettings) << "the panel belongs to the pause menu alone";
    EXPECT_FALSE(gGameOver);
    EXPECT_FALSE(std::filesystem::exists(PrefsFile())) << "nothing changed, nothing written";
}

TEST_F(PauseMenu, ChangedSettingsAreSavedOnLeavingAndRestartNoticesFollowInOrder) {
    std::filesystem::remove(PrefsFile());
    SetDefaultPrefs();
    const uint8_t aa = gPrefs.antialiasingLevel;
    const uint8_t anaglyph = gPrefs.anaglyph;
    const uint8_t language = gPrefs.language;
    // The name is copied into a string of its own because the language change reloads the table it
    // comes from.
    const std::string languageName = GetLocalizedString(87);
    // Three settings are changed, one in the root menu and two in the video menu, before Escape
    // leaves both. The notice steps also check the order: the "w_ag" step cannot fire until "w_aa"
    // has been dismissed.
    Script({{kSettings, 98, SDL_SCANCODE_RIGHT},
            {kSettings, 93, SDL_SCANCODE_RETURN},
            {MenuID("vide"), 107, SDL_SCANCODE_RIGHT},
            {MenuID("vide"), 111, SDL_SCANCODE_RIGHT},
            {MenuID("vide"), -1, SDL_SCANCODE_ESCAPE},
            {kSettings, -1, SDL_SCANCODE_ESCAPE},
            {MenuID("w_aa"), -1, SDL_SCANCODE_RETURN},
            {MenuID("w_ag"), -1, SDL_SCANCODE_RETURN}});

    DoSettingsMenu(nullptr, DrawAllObjects);

    EXPECT_EQ(gNextStep, gNumSteps);
    // The cycler wraps over seven languages: 0 goes to 1, and 6 would go back to 0.
    EXPECT_EQ(gPrefs.language, (language + 1) % 7);
    EXPECT_NE(std::string(GetLocalizedString(87)), languageName) << "the new language's strings are loaded";
    EXPECT_NE(gPrefs.antialiasingLevel, aa);
    EXPECT_NE(gPrefs.anaglyph, anaglyph);
    ASSERT_GE(gNumMenusSeen, 2);
    // The notices are found from the end of the list, since the settings and video menus come
    // before them.
    EXPECT_EQ(gMenusSeen[gNumMenusSeen - 2], MenuID("w_aa")) << "antialiasing notice first";
    EXPECT_EQ(gMenusSeen[gNumMenusSeen - 1], MenuID("w_ag"));

    const std::string bytes = PrefsFileBytes();
    // The size is asserted first so that the comparison stays inside the bytes read. The file must
    // be exactly the record, with nothing before or after it.
    ASSERT_EQ(bytes.size(), sizeof(Prefs));
    EXPECT_EQ(std::memcmp(bytes.data(), &gPrefs, sizeof(Prefs)), 0) << "the edited record is on disk";
}

TEST(UpdateTerrainDuringFadeTest, BuildsTheAreaAroundTheLevelLoopsLastCamera) {
    TestTerrainSpec spec;
    spec.tilesWide = spec.tilesDeep = 16 * 8;
    MakeTestTerrain(spec);
    gSuperTileActiveRange = 2;
    const float cell = gTerrainSuperTileUnitSize;
    // The camera stands in column 12 and row 3. Unequal numbers make a mix-up of x and z visible:
    // the grid is indexed [z][x], so swapped axes would activate [12][3] instead of [3][12].
    gCameraLastFrom = {12 * cell, 500, 3 * cell};

    UpdateTerrainDuringFade();

    EXPECT_EQ(gSuperTileStatusGrid[3][12].active, 1) << "round the camera";
    // One cell away on both axes, this lies within the active range of 2, while [0][0] is twelve
    // columns off.
    EXPECT_EQ(gSuperTileStatusGrid[2][11].active, 1);
    EXPECT_EQ(gSuperTileStatusGrid[12][3].active, 0) << "x and z not swapped";
    EXPECT_EQ(gSuperTileStatusGrid[0][0].active, 0);
    DisposeTestTerrain();
}
