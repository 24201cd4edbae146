/*
 * Drives the whole game from the splash screen to the high scores. RunGame starts the managers
 * once and then alternates between the main menu and PlayRunOfLevels, which calls RunLevel for one
 * level after another. The globals gCurrentLevel, gGameOver and gLevelCompleted carry the state
 * between them: RunLevel clears the two flags, the frame loops end on them, and PlayRunOfLevels
 * decides from gGameOver what comes next.
 */
#include "framework/game/main_loop.h"

#include "engine/render/ogl.h"
#include "engine/view/particles.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "engine/render/global_sprites.h"
#include "framework/objects/input.h"
#include "framework/game/level_loop.h"
#include "framework/core/level_state.h"
#include "framework/core/localized_strings.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "framework/core/random.h"
#include "framework/objects/sound_effects.h"
#include "engine/render/tunnel_file.h"
#include "framework/core/utilities.h"
#include "framework/core/window.h"
#include "frontend/overlay/fades.h"
#include "frontend/menu/menu.h"
#include "frontend/overlay/help_messages.h"
#include "frontend/screens/bonus_screen.h"
#include "frontend/screens/end_screens.h"
#include "frontend/screens/high_scores.h"
#include "frontend/screens/infobar.h"
#include "frontend/screens/level_intro.h"
#include "frontend/screens/main_menu.h"
#include "frontend/screens/pause_menu.h"
#include "frontend/screens/splash_screen.h"
#include "frontend/screens/title_screen.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "gameplay/tunnel/tunnel.h"
#include "toolbox/core.h"
#include "world/terrain.h"
#include "world/water.h"

namespace {

// Each level's sound bank and song.
const int kLevelSoundBanks[NUM_LEVELS] = {4, 4, 5, 6, 7, 8, 6, 9, 10, 11};
// Indexed by level number like the banks above. The tunnel levels 3 and 6 share song 5 and bank 6.
const int kLevelSongs[NUM_LEVELS] = {2, 3, 4, 5, 6, 7, 5, 8, 9, 10};

void ShowHighScoresAndEndRun() {
    DoHighScoresScreen();
    gRestoredFromSavedGame = false;
}

}  // namespace

int LevelSoundBank(int32_t level) {
    GAME_ASSERT(level >= 0 && level < NUM_LEVELS);
    return kLevelSoundBanks[level];
}

// Leaves only through the high scores. After level 9, the park, the win and bonus screens show,
// gCurrentLevel becomes 10 and the run ends.
void PlayRunOfLevels() {
    for (;;) {
        RunLevel();
        if (gGameOver) {
            DoLoseScreen();
            ShowHighScoresAndEndRun();
            return;
        }
        if (gCurrentLevel == LEVEL_NUM_PARK) DoWinScreen();
        DoBonusScreen();
        // Moves on only after RunLevel has torn the level down, because TearDownLevel picks the
        // sound bank to free by gCurrentLevel.
        gCurrentLevel++;
        if (gCurrentLevel >= NUM_LEVELS) {
            ShowHighScoresAndEndRun();
            return;
        }
    }
}

// Set-up and frame loop differ between tunnel and terrain levels; everything around them is
// shared.
void RunLevel() {
    const int32_t level = gCurrentLevel;
    GAME_ASSERT(level >= 0 && level < NUM_LEVELS);
    const bool tunnel = IsTunnelLevel(level);
    LoadSoundBank(LevelSoundBank(level));
    PlaySong(kLevelSongs[level], true);
    ShowLevelIntro();
    IgnoreHeldInputs();

    // Cleared before set-up, since flags left from the last level would end the new one in its
    // first frames.
    gLevelFrameCounter = 0;
    gGameOver = false;
    gLevelCompleted = false;
    gGravity = 4500;
    gPlayerStatus.objNode = nullptr;

    if (tunnel) {
        InitTunnelLevel();
    } else {
        InitLevel();
    }
    MakeFadeEvent(true, 1);
    GrabMouse(true);
    InvalidateAllInputs();
    // Started after the slow loading, so that its time does not count towards the first frame.
    InitFrameTiming();

    if (tunnel) {
        PlayTunnelLevel();
    } else {
        PlayLevel();
    }
    // A quit or the last death has already faded out.
    if (!gGameOver) FadeOutScene(tunnel ? DrawTunnel : DrawAllObjects, UpdateTerrainDuringFade);
    TearDownLevel();
}

// Serves both kinds of level, so the tunnel and the terrain are each disposed of whichever was
// played. Effects stop before their sound bank goes, and objects are deleted before the skeletons,
// sprites and models.
void TearDownLevel() {
    IgnoreHeldInputs();
    StopAllEffectChannels();
    DisposeTunnel();
    DeleteAllObjects();
    FreeAllSkeletonFiles(-1);
    FreeWaterData();
    DisposeTerrainData();
    DisposeInfobar();
    DisposeEffects();
    DisposeSpriteGroup(SPRITE_GROUP_SCENE);
    DisposeSpriteGroup(SPRITE_GROUP_INFOBAR);
    DisposeAllQV3DContainers();
    // The player's object went with DeleteAllObjects, so the pointer must not outlast it.
    gPlayerStatus.objNode = nullptr;
    DisposeSoundBank(LevelSoundBank(gCurrentLevel));
}

// Needs the GL context from OGL_Boot, and RunGame loads the global sprites only once the sprite
// manager is up.
void StartGameManagers() {
    InitSpriteManager();
    InitQV3DManager();
    UpdateDrawableSize();
    InitTerrainConstants();
    InitSkeletonManager();
    InitSoundManager();
    InitObjectManager();
    RegisterGameplayRoutines();
}

void RunGame() {
    LoadLocalizedStrings(gPrefs.language);
    TryOpenControllerSilently();
    OGL_Boot();
    StartGameManagers();

    uint32_t seconds;
    GetDateTime(&seconds);
    // The clock in seconds is the seed, so runs started at different times get different random
    // sequences.
    SetRandomSeed(seconds);

    LoadGlobalSprites();
    gHelpMessageMenuQuery = GetCurrentMenuID;
    DoSplashScreen();
    DoTitleScreen();

    for (;;) {
        IgnoreHeldInputs();
        DoMainMenu();
        InitPlayerInfo();
        // A run can begin past the last level, where RunLevel's assertion would fail, so it goes
        // straight to the high scores and back to the menu.
        if (gCurrentLevel >= NUM_LEVELS) {
            ShowHighScoresAndEndRun();
            continue;
        }
        PlayRunOfLevels();
    }
}
