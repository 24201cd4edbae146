// The terrain levels' set-up and frame loop, and RunGame's per-level steps,
// on the generated Data folder under the test X server with a fixed frame time.
#include <gtest/gtest.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/view/camera.h"
#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "engine/render/global_sprites.h"
#include "framework/game/level_loop.h"
#include "framework/core/level_state.h"
#include "framework/game/main_loop.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "framework/game/startup.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/bonus_screen_internal.h"
#include "frontend/screens/high_scores_internal.h"
#include "frontend/screens/main_menu.h"
#include "frontend/screens/level_intro_internal.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/evil_plant.h"
#include "gameplay/enemies/snake.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/slot_car.h"
#include "gameplay/items/snail.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "engine/render/tunnel_file.h"
#include "engine/render/tunnel_spline.h"
#include "gameplay/tunnel/tunnel_internal.h"
#include "support/level_fixture.h"
#include "support/scripted_frames.h"
#include "support/temp_folder.h"
#include "support/virtual_controller.h"
#include "support/world_fixture.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

// The intros seen, in order, by the lead object of each scene on the list.
std::vector<std::string> gIntrosSeen;
void NoteIntroShown() {
    const char* scene = nullptr;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->MoveCall == MoveGardenIntroSprinkler) scene = "garden";
        if (node->MoveCall == MoveBalsaIntroPlane) scene = "balsa";
        if (node->MoveCall == MoveParkIntroDoor) scene = "park";
    }
    if (scene && (gIntrosSeen.empty() || gIntrosSeen.back() != scene)) gIntrosSeen.push_back(scene);
}

class LevelLoop : public GeneratedLevelTest {
protected:
    void SetUp() override {
        GeneratedLevelTest::SetUp();
        SetFixedFrameTime(50000);
    }
    // Every clock reading notes the intro on show.
    static void SetFixedFrameTime(uint32_t micros) { GeneratedLevelTest::SetFixedFrameTime(micros, NoteIntroShown); }
};

// What the frame steps saw, in order.
std::vector<std::string> gSteps;
int gHookFrames = 0;

std::string Step(const char* what) { return std::string(what) + std::to_string(gLevelFrameCounter); }

TEST_F(LevelLoop, AFrameRunsMoveThenHookThenDrawAndClearsTheSetUpDrawFlag) {
    StartLevel(LEVEL_NUM_GARDEN);
    EXPECT_TRUE(gSuperTilesDrawAtOnce);  // set by the playfield load
    gSteps.clear();
    MakeCustomDrawObject(
        100, [](ObjNode*) {}, [](ObjNode*) { gSteps.push_back(Step("move")); });
    MakeCustomDrawObject(
        3500,
        [](ObjNode*) {
            gSteps.push_back(Step("draw"));
            if (gLevelFrameCounter == 2) gGameOver = true;
        },
        nullptr);
    HookLevel(LEVEL_NUM_GARDEN, [] {
        gSteps.push_back(Step("hook"));
        gSteps.push_back(gSuperTilesDrawAtOnce ? "atOnce" : "waiting");
    });
    PlayLevel();
    const std::vector<std::string> expected = {"move0", "hook0", "atOnce",  "draw0", "move1", "hook1",
                                               "waiting", "draw1", "move2", "hook2", "waiting", "draw2"};
    EXPECT_EQ(gSteps, expected);
    EXPECT_EQ(gLevelFrameCounter, 3);  // the game-over frame is counted, then the loop ends
    TearDownLevel();
}

TEST_F(LevelLoop, TheLevelStartPutsThePlayerOnTheStartPointAndKeepsTheRunsState) {
    gPlayerStatus.lives = 2;
    gPlayerStatus.health = 0.5f;
    gPlayerStatus.glidePower = 0.25f;
    gPlayerStatus.clovers = 3;
    gPlayerStatus.numBuddies = 2;
    gPlayerStatus.heldBySnake = 4;
    gPlayerStatus.isDead = true;
    gPlayerStatus.shieldChannel = 7;
    StartLevel(LEVEL_NUM_GARDEN);
    const PlayerStatus& p = gPlayerStatus;
    ObjNode* player = p.objNode;
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->Coord.x, gTerrainStartPoint.x);
    EXPECT_FLOAT_EQ(player->Coord.z, gTerrainStartPoint.z);
    EXPECT_FLOAT_EQ(player->Rot.y, gTerrainStartPoint.rotY);
    EXPECT_NEAR(player->Coord.y + player->BBox.min.y, GetTerrainHeightAt(player->Coord.x, player->Coord.z), 0.5f);
    EXPECT_EQ(player->Skeleton->animNum, PLAYER_ANIM_STAND);
    EXPECT_FLOAT_EQ(p.restartX, player->Coord.x);
    EXPECT_FLOAT_EQ(p.restartZ, player->Coord.z);
    EXPECT_FLOAT_EQ(p.restartRotY, player->Rot.y);
    EXPECT_EQ(p.startX, int32_t(gTerrainStartPoint.x));
    // Carried over from the last level.
    EXPECT_EQ(p.lives, 2);
    EXPECT_FLOAT_EQ(p.health, 0.5f);
    EXPECT_FLOAT_EQ(p.glidePower, 0.25f);
    // Reset for this one.
    EXPECT_EQ(p.clovers, 0);
    EXPECT_EQ(p.numBuddies, 0);
    EXPECT_EQ(p.heldBySnake, -1);
    EXPECT_EQ(p.shieldChannel, -1);
    EXPECT_FALSE(p.isDead);
    EXPECT_EQ(gCameraFreezeXZ, 0);

    // A few frames of play leave him standing on the ground where he started.
    HookLevel(LEVEL_NUM_GARDEN, [] {
        if (++gHookFrames >= 10) gGameOver = true;
    });
    gHookFrames = 0;
    PlayLevel();
    EXPECT_NEAR(player->Coord.x, gTerrainStartPoint.x, 0.01f);
    EXPECT_TRUE(player->StatusBits & STATUS_BIT_ON_GROUND);
    EXPECT_NEAR(p.coord.y, player->Coord.y, 0.01f);
    TearDownLevel();
}

TEST_F(LevelLoop, ASecondCompletionRequestDoesNotShortenTheCountdown) {
    StartLevel(LEVEL_NUM_GARDEN);
    gHookFrames = 0;
    StartLevelCompletion(4);
    HookLevel(LEVEL_NUM_GARDEN, [] {
        gHookFrames++;
        StartLevelCompletion(0);
    });
    PlayLevel();
    EXPECT_TRUE(gLevelCompleted);
    EXPECT_NEAR(gHookFrames, 80, 1);  // 4 s at 1/20 s a frame
    EXPECT_FALSE(gSuperTilesDrawAtOnce);
    TearDownLevel();
}

constexpr int kTestLives = 3;
int LivesLost() { return kTestLives - gPlayerStatus.lives; }

struct DeathFrame {
    float fadeLevel;
    int livesLost;
    float deathTimer;
};
std::vector<DeathFrame> gDeathFrames;

TEST_F(LevelLoop, DeathFadesOutWhenItsTimerRunsOutAndTakesALifeOnlyOnceBlack) {
    StartLevel(LEVEL_NUM_GARDEN);
    gPlayerStatus.lives = kTestLives;
    gDeathFrames.clear();
    gPlayerStatus.isDead = true;
    gPlayerStatus.deathTimer = 0.1f;  // runs out in the second frame
    HookLevel(LEVEL_NUM_GARDEN, [] {
        gDeathFrames.push_back({gFadeLevel, LivesLost(), gPlayerStatus.deathTimer});
        if (gDeathFrames.size() >= 60) gGameOver = true;
    });
    PlayLevel();
    ASSERT_EQ(gDeathFrames.size(), 60u);
    // Frames 0 and 1 see the scene untouched; the fade-out made at the end of
    // frame 1 has stepped once by frame 2.
    EXPECT_EQ(gDeathFrames[0].fadeLevel, 1.0f);
    EXPECT_EQ(gDeathFrames[1].fadeLevel, 1.0f);
    EXPECT_LE(gDeathFrames[1].deathTimer, 0.051f);
    EXPECT_LT(gDeathFrames[2].fadeLevel, 1.0f);
    EXPECT_LE(gDeathFrames[2].deathTimer, 0.0f);

    // The life goes in the frame after the one that first saw black, and only once.
    size_t firstBlack = 0;
    while (firstBlack < gDeathFrames.size() && gDeathFrames[firstBlack].fadeLevel > 0) firstBlack++;
    ASSERT_LT(firstBlack + 1, gDeathFrames.size());
    for (size_t i = 0; i <= firstBlack; i++) EXPECT_EQ(gDeathFrames[i].livesLost, 0) << i;
    EXPECT_EQ(gDeathFrames[firstBlack + 1].livesLost, 1);
    EXPECT_EQ(LivesLost(), 1);
    EXPECT_FALSE(gPlayerStatus.isDead);
    TearDownLevel();
}

TEST_F(LevelLoop, DeathWhoseTimerWasRunOutElsewhereStillFadesOut) {
    // The eaten and drowned routines count the timer down as well; one that
    // takes it past 0 must not leave the dead player waiting on a fade that never starts.
    StartLevel(LEVEL_NUM_GARDEN);
    gPlayerStatus.lives = kTestLives;
    gPlayerStatus.isDead = true;
    gPlayerStatus.deathTimer = -0.01f;
    gHookFrames = 0;
    HookLevel(LEVEL_NUM_GARDEN, [] {
        if (++gHookFrames >= 60 || LivesLost()) gGameOver = true;
    });
    PlayLevel();
    EXPECT_EQ(LivesLost(), 1);
    EXPECT_LT(gHookFrames, 60);
    TearDownLevel();
}

TEST_F(LevelLoop, DrownedDeathsFadeAfterHalfTheTimerOthersAfterAllOfItAndEachTakesOneLife) {
    struct Case {
        int deathType;
        float fadeAfter;  // seconds from the death to the first darkened frame
    };
    // The drowned routine counts the 3 s timer down beside the level loop.
    for (const Case& c : {Case{DEATH_TYPE_WATER, 1.5f}, Case{DEATH_TYPE_HEALTH, 3.0f}}) {
        SCOPED_TRACE(c.deathType);
        StartLevel(LEVEL_NUM_GARDEN);
        gPlayerStatus.lives = kTestLives;
        gFadeLevel = 1;
        gGameOver = false;
        KillPlayer(c.deathType);
        gDeathFrames.clear();
        HookLevel(LEVEL_NUM_GARDEN, [] {
            gDeathFrames.push_back({gFadeLevel, LivesLost(), gPlayerStatus.deathTimer});
            if (gDeathFrames.size() >= 200) gGameOver = true;
        });
        PlayLevel();
        size_t firstDark = 0;
        while (firstDark < gDeathFrames.size() && gDeathFrames[firstDark].fadeLevel >= 1) firstDark++;
        EXPECT_NEAR(float(firstDark) * 0.05f, c.fadeAfter, 0.1f);
        EXPECT_EQ(gDeathFrames.back().livesLost, 1);
        EXPECT_FALSE(gPlayerStatus.isDead);
        TearDownLevel();
    }
}

TEST_F(LevelLoop, ParkFogThinsAsThePlayerClimbs) {
    struct Case {
        float height, start, end;  // fractions of the far clip
    };
    const float top = 600 + 0.8f / 0.00038461538f;  // where d reaches 0.8
    const Case cases[] = {{-50, 0, 0.8f}, {0, 0, 0.8f}, {600, 0, 0.8f}, {1640, 0.4f, 1.2f}, {top, 0.8f, 1.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        float start, end;
        CalcParkFog(c.height, 4000, &start, &end);
        EXPECT_NEAR(start, c.start * 4000, 0.5f);
        EXPECT_NEAR(end, c.end * 4000, 0.5f);
    }

    // The park's hook puts it into GL for the ground under the player.
    TestTerrainSpec spec;
    spec.height = [top](int32_t, int32_t) { return top; };
    MakeTestTerrain(spec);
    gCurrentLevel = LEVEL_NUM_PARK;
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.fogEnabled = 1;
    OGL_SetupWindow(&view, &gGameView);
    gPlayerStatus.coord = {1000, top, 1000};
    gLevelFrameHooks[LEVEL_NUM_PARK]();
    GLfloat start = 0, end = 0;
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    EXPECT_NEAR(start, 0.8f * gGameView.farClip, 1);
    EXPECT_NEAR(end, 1.6f * gGameView.farClip, 1);
    DisposeTestTerrain();
}

struct LevelLookCase {
    int level;
    int activeRange;
    float farClip, nearClip, fov;
    bool fog;
    float fogStart, fogEnd;  // checked when fog
    float clear[3];
    bool lensFlare;
    float ambient[3];
    int numLights;
    Vector3D light0;
    Vector3D sun;  // (0, 0, 0): left as it was
    float fadeStart, fadeEnd;  // fadeEnd < 0: left as it was
};

Vector3D Unit(float x, float y, float z) {
    Vector3D v = {x, y, z}, n;
    NormalizeVector(&v, &n);
    return n;
}

TEST_F(LevelLoop, EachTerrainLevelGetsItsLook) {
    const LevelLookCase cases[] = {
        {0, 4, 4560, 10, 1.2f, true, 3192, 4560, {0, 0.4f, 0}, true, {0.5f, 0.5f, 0.4f}, 1, Unit(0.4f, -0.5f, -0.8f),
         Unit(0.4f, -0.5f, -0.8f), 3648, 4332},
        {1, 5, 5700, 10, 1.2f, true, 2850, 6840, {0.9f, 0.9f, 0.9f}, true, {0.4f, 0.4f, 0.3f}, 1,
         Unit(0.8f, -0.5f, -0.8f), Unit(0.8f, -0.5f, -0.8f), 4560, 5415},
        {2, 4, 3360, 10, 1.2f, true, 336, 3192, {0.12f, 0.08f, 0.08f}, false, {0.2f, 0.1f, 0.1f}, 2,
         Unit(-0.5f, -0.2f, 0.5f), {0, 0, 0}, 0, -1},
        {4, 5, 4200, 10, 1.2f, false, 0, 0, {0, 0, 0}, false, {0.35f, 0.35f, 0.3f}, 2, Unit(1, -0.4f, 1),
         Unit(0.5f, -0.8f, -0.3f), 3360, 3990},
        {5, 4, 3360, 10, 1.2f, true, 672, 3192, {0, 0, 0.1f}, false, {0.2f, 0.2f, 0.3f}, 1, Unit(0.3f, -0.6f, -0.5f),
         Unit(0.3f, -0.6f, -0.5f), 0, -1},
        {7, 5, 4200, 10, 1.2f, true, 2940, 4620, {0.1f, 0.2f, 0.1f}, true, {0.3f, 0.3f, 0.3f}, 1,
         Unit(-0.5f, -0.5f, -0.8f), Unit(-0.5f, -0.5f, -0.8f), 3360, 3990},
        {8, 3, 9000, 200, 0.9f, false, 0, 0, {0, 0, 0}, false, {0.3f, 0.3f, 0.3f}, 1, Unit(0.8f, -0.6f, -0.9f),
         Unit(0.8f, -0.6f, -0.9f), 0, -1},
        {9, 5, 4000, 10, 1.2f, true, 0, 3200, {1, 1, 1}, true, {0.4f, 0.4f, 0.3f}, 1, Unit(0.8f, -0.35f, -0.2f),
         Unit(0.8f, -0.35f, -0.2f), 3200, 3800},
    };
    const Vector3D sunBefore = {0, -1, 0};
    for (const LevelLookCase& c : cases) {
        SCOPED_TRACE(c.level);
        gSunLightDirection = sunBefore;
        gAutoFadeEndDist = 123;
        gGravity = 0;
        StartLevel(c.level);

        EXPECT_EQ(gSuperTileActiveRange, c.activeRange);
        EXPECT_FLOAT_EQ(gTerrainPolygonSize, c.level == LEVEL_NUM_BALSA ? 240.0f : 150.0f);
        EXPECT_NEAR(gGameView.farClip, c.farClip, 0.5f);
        EXPECT_FLOAT_EQ(gGameView.nearClip, c.nearClip);
        EXPECT_FLOAT_EQ(gGameView.fov, c.fov);
        EXPECT_EQ(bool(gGameView.fogEnabled), c.fog);
        EXPECT_EQ(bool(glIsEnabled(GL_FOG)), c.fog);
        if (c.fog) {
            GLfloat start = 0, end = 0, colour[4] = {};
            glGetFloatv(GL_FOG_START, &start);
            glGetFloatv(GL_FOG_END, &end);
            glGetFloatv(GL_FOG_COLOR, colour);
            EXPECT_NEAR(start, c.fogStart, 0.5f);
            EXPECT_NEAR(end, c.fogEnd, 0.5f);
            for (int i = 0; i < 3; i++) EXPECT_NEAR(colour[i], c.clear[i], 0.01f);
        }
        GLfloat clear[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(clear[i], c.clear[i], 0.01f);
        EXPECT_EQ(bool(gDrawLensFlare), c.lensFlare);
        EXPECT_FLOAT_EQ(gGameView.ambient.r, c.ambient[0]);
        EXPECT_FLOAT_EQ(gGameView.ambient.g, c.ambient[1]);
        EXPECT_FLOAT_EQ(gGameView.ambient.b, c.ambient[2]);
        EXPECT_EQ(gGameView.numLights, c.numLights);
        EXPECT_NEAR(gGameView.lightDirection[0].x, c.light0.x, 1e-4f);
        EXPECT_NEAR(gGameView.lightDirection[0].y, c.light0.y, 1e-4f);
        EXPECT_NEAR(gGameView.lightDirection[0].z, c.light0.z, 1e-4f);
        const Vector3D sun = (c.sun.x == 0 && c.sun.y == 0 && c.sun.z == 0) ? sunBefore : c.sun;
        EXPECT_NEAR(gSunLightDirection.x, sun.x, 1e-4f);
        EXPECT_NEAR(gSunLightDirection.y, sun.y, 1e-4f);
        EXPECT_NEAR(gSunLightDirection.z, sun.z, 1e-4f);
        EXPECT_NEAR(gAutoFadeStartDist, c.fadeStart, 0.5f);
        EXPECT_NEAR(gAutoFadeEndDist, c.fadeEnd < 0 ? 123.0f : c.fadeEnd, 0.5f);
        EXPECT_EQ(gDistanceFadeStatusBits, c.fadeStart != 0 ? uint32_t(STATUS_BIT_DISTANCE_FADE) : 0u);
        EXPECT_EQ(gGravity, 4500);
        EXPECT_GT(gNumObjectNodes, 0);  // terrain, water, fences, lens flare at least
        TearDownLevel();
        EXPECT_EQ(gNumObjectNodes, 0);
        EXPECT_EQ(gNumSuperTilesWide, 0);
    }
}

// Seen from inside the tunnel loop: the ride's player and the loaded tunnel.
int gTunnelFrames = 0;
bool gRodeTheTunnel = false;

TEST_F(LevelLoop, TunnelLevelsTakeTheTunnelPathAndTheNextLevelTheTerrainOne) {
    for (int level : {LEVEL_NUM_PLUMBING, LEVEL_NUM_GUTTER}) {
        SCOPED_TRACE(level);
        gTunnelFrames = 0;
        gRodeTheTunnel = false;
        HookLevel(level, [] {
            ObjNode* player = gPlayerStatus.objNode;
            gRodeTheTunnel = gNumTunnelSections > 0 && player && player->MoveCall == MoveTunnelPlayer &&
                             gPlayerStatus.tunnelIndex > TUNNEL_RESTART_POINT;
            if (++gTunnelFrames == 5) StartLevelCompletion(0);
        });
        gCurrentLevel = level;
        RunLevel();
        EXPECT_TRUE(gRodeTheTunnel);
        EXPECT_EQ(gTunnelFrames, 5);
        EXPECT_FALSE(gGameOver);
        EXPECT_EQ(gFadeLevel, 0.0f);  // faded out at the end
        EXPECT_EQ(gNumObjectNodes, 0);
        EXPECT_EQ(gNumTunnelSections, 0);

        // The level after it is a terrain level: set up by InitLevel and played
        // by PlayLevel, here until its hook ends the game.
        const int next = level + 1;
        gHookFrames = 0;
        HookLevel(next, [] {
            gHookFrames++;
            gGameOver = true;
        });
        gCurrentLevel = next;
        RunLevel();
        EXPECT_EQ(gHookFrames, 1);
        EXPECT_NEAR(gGameView.farClip, 4200.0f, 0.5f);  // playroom and garbage: range 5, k 0.7
        EXPECT_EQ(gNumObjectNodes, 0);
        EXPECT_EQ(gNumSuperTilesWide, 0);
    }
}

TEST_F(LevelLoop, FinishingTheLastTwoLevelsShowsBonusThenWinBonusAndHighScores) {
    HookLevel(LEVEL_NUM_BALSA, [] { StartLevelCompletion(0); });
    HookLevel(LEVEL_NUM_PARK, [] { StartLevelCompletion(0); });
    gIntrosSeen.clear();
    gScore = 0;
    gRestoredFromSavedGame = true;
    gCurrentLevel = LEVEL_NUM_BALSA;
    // The player turns the save prompt down on the pad: right, then confirm.
    // Other tests' windows may hold the focus; the pad must still be heard.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const Prefs kept = gPrefs;
    SetDefaultPrefs();
    const Prefs defaults = gPrefs;
    gPrefs = kept;
    std::memcpy(gPrefs.bindings, defaults.bindings, sizeof(gPrefs.bindings));
    VirtualController pad(false);
    int promptFrames = 0, prompts = 0, nameFrames = 0;
    TempFolder config;
    ScopedConfigHome home(config / "config");
    float lastFade = 0;
    ScriptedFrames frames([&] {
        NoteIntroShown();
        if (gBonusPromptFade > 0 && lastFade == 0) prompts++;
        lastFade = gBonusPromptFade;
        if (!gHighScoreShowPhase && gHighScoreRow >= 0 && !gHighScoresDone) {
            nameFrames++;
            pad.SetButton(SDL_CONTROLLER_BUTTON_START, nameFrames >= 5 && nameFrames < 8);  // name done
            return;
        }
        if (gBonusPromptFade <= 0) return;
        promptFrames++;
        pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, promptFrames >= 5 && promptFrames < 8);
        pad.SetButton(SDL_CONTROLLER_BUTTON_A, promptFrames >= 10 && promptFrames < 13);
    });
    PlayRunOfLevels();
    const std::vector<std::string> expected = {"balsa", "park"};
    EXPECT_EQ(gIntrosSeen, expected) << "each level opened with its intro";
    EXPECT_EQ(prompts, 1) << "a save prompt after the balsa level, none after the last";
    EXPECT_EQ(gBonusSaveChoice, 0);
    EXPECT_EQ(gScore, 2 * BONUS_LEVEL_DONE_POINTS) << "two bonus screens, nothing else earned";
    EXPECT_GT(nameFrames, 0) << "the score placed and its name was entered";
    LoadHighScores();
    EXPECT_EQ(gHighScores[0].score, 2 * BONUS_LEVEL_DONE_POINTS) << "and saved";
    EXPECT_EQ(gCurrentLevel, NUM_LEVELS);
    EXPECT_FALSE(gRestoredFromSavedGame);
    EXPECT_EQ(gFadeLevel, 0.0f);  // each level faded out
    EXPECT_EQ(gNumObjectNodes, 0);
    EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_SCENE], 0) << "the bonus screen freed its sprites";
    gScore = 0;
}

TEST_F(LevelLoop, AQuitGoesToTheLoseScreenAndHighScoresWithoutASecondFadeOut) {
    HookLevel(LEVEL_NUM_GARDEN, [] { gGameOver = true; });
    gIntrosSeen.clear();
    gScore = 0;  // no score: the high-score screen shows nothing
    gRestoredFromSavedGame = true;
    gCurrentLevel = LEVEL_NUM_GARDEN;
    PlayRunOfLevels();
    const std::vector<std::string> expected = {"garden"};
    EXPECT_EQ(gIntrosSeen, expected);
    EXPECT_EQ(gCurrentLevel, LEVEL_NUM_GARDEN);
    EXPECT_FALSE(gRestoredFromSavedGame);
    EXPECT_EQ(gFadeLevel, 0.0f) << "the lose screen faded out";
    EXPECT_EQ(gNumObjectNodes, 0);
}

TEST_F(LevelLoop, GlobalSpritesReloadOnlyWhenTheAnaglyphSettingChanges) {
    EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_PARTICLES], 27);
    EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_SPHEREMAPS], 9);
    EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL], 15);
    DisposeSpriteGroup(SPRITE_GROUP_GLOBAL);
    ViewDefinition view;
    OGL_NewViewDef(&view);
    OGL_SetupWindow(&view, &gGameView);
    EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL], 0);  // same setting: not reloaded

    gPrefs.anaglyph = 1;
    OGL_SetupWindow(&view, &gGameView);
    EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL], 15);
    EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_PARTICLES], 27);
    gPrefs.anaglyph = 0;
    OGL_SetupWindow(&view, &gGameView);
}

// The sidewalk on the generated data: crossing the snake area's first line
// marker puts the hero where snakes hunt; a hole in the area lets the snake
// out and it swallows him where he stands, and the death takes a life.
TEST_F(LevelLoop, SidewalkSnakeComesOutOfItsAreaAndSwallowsTheHero) {
    SetFixedFrameTime(16667);
    RegisterGameplayRoutines();
    StartLevel(LEVEL_NUM_SIDEWALK);
    ObjNode* player = gPlayerStatus.objNode;
    ASSERT_NE(player, nullptr);
    ASSERT_GE(gNumLineMarkers, 6);
    EXPECT_EQ(gSnakeArea, 0);

    // Stepped across marker 0 into the area, and again out across marker 2.
    const LineMarker& in = gLineMarkerList[0];
    const float x = (in.x1 + in.x2) / 2;
    player->OldCoord = {x, player->Coord.y, in.z1 - 40};
    gMoveCoord = {x, player->Coord.y, in.z1 + 40};
    CheckPlayerLineMarkers(player);
    EXPECT_EQ(gSnakeArea, 1);

    player->Coord = gMoveCoord;
    player->Coord.y = GetTerrainHeightAt(x, gMoveCoord.z) + 30;
    player->OldCoord = player->Coord;
    gPlayerStatus.coord = player->Coord;
    gPlayerStatus.lives = 3;
    const int livesBefore = gPlayerStatus.lives;
    bool released = false, swallowed = false;
    for (int frame = 0; frame < 60 * 30 && gPlayerStatus.lives == livesBefore; frame++) {
        UpdateActiveSuperTiles(gPlayerStatus.coord.x, gPlayerStatus.coord.z);
        MoveObjects();
        released = released || gSnake.active;
        swallowed = swallowed || gPlayerStatus.heldBySnake == 0;
    }
    EXPECT_TRUE(released);
    EXPECT_TRUE(swallowed);
    EXPECT_EQ(gPlayerStatus.lives, livesBefore - 1) << "the eaten death ends in a lost life";
    EXPECT_EQ(gPlayerStatus.heldBySnake, -1);
    EXPECT_EQ(gSnakeArea, 0) << "a lost life starts outside the area";
    TearDownLevel();
}

ObjNode* FindNode(bool (*match)(const ObjNode*)) {
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
        if (node->CType != INVALID_NODE_FLAG && match(node)) return node;
    return nullptr;
}

// The garden's shell quest by the game's own routines, as a player does it:
// the grab picks up the shell, touching the snail with it gives the shell
// back and drops the reward once, and walking onto the reward collects it.
// (By keys the hero is too often bitten or punched off a fixed route.)
TEST_F(LevelLoop, GardenShellQuestIsFinishedAndItsKeyCollected) {
    RegisterGameplayRoutines();
    LoadSoundBank(SOUND_BANK_GARDEN);
    StartLevel(LEVEL_NUM_GARDEN);
    ObjNode* player = gPlayerStatus.objNode;
    ASSERT_NE(player, nullptr);
    ObjNode* snail =
        FindNode([](const ObjNode* n) { return n->MoveCall == MoveSnail && n->TouchCallback == DoSnailTrigger; });
    ASSERT_NE(snail, nullptr) << "the garden has a shell-less snail";
    TerrainItem* snailItem = snail->TerrainItemLink;
    ASSERT_NE(snailItem, nullptr);
    ObjNode* shell = FindNode([](const ObjNode* n) {
        return n->TerrainItemLink && n->TerrainItemLink->type == TERRAIN_ITEM_SHELL && n->MoveCall;
    });
    ASSERT_NE(shell, nullptr) << "its shell lies on the level";
    const auto frames = [&](int n, bool (*until)(ObjNode*, ObjNode*)) {
        for (int i = 0; i < n; i++) {
            UpdateActiveSuperTiles(gPlayerStatus.coord.x, gPlayerStatus.coord.z);
            MoveObjects();
            if (until(snail, shell)) return true;
        }
        return false;
    };
    const auto standAt = [&](float x, float z) {
        player->Coord = {x, GetTerrainHeightAt(x, z) + 40, z};
        player->OldCoord = player->Coord;
        player->Delta = {0, 0, 0};
        gPlayerStatus.coord = player->Coord;
        gPlayerStatus.invincibilityTimer = 100;  // the garden's pests keep off
        RebuildObjectMatrix(player);
    };

    standAt(shell->Coord.x + 60, shell->Coord.z);
    MorphToSkeletonAnim(player->Skeleton, PLAYER_ANIM_GRAB, 7);
    player->AnimEventFlags[0] = 0;
    ASSERT_TRUE(frames(60, [](ObjNode*, ObjNode* sh) { return gPlayerStatus.heldObj == sh; }))
        << "the grab took the shell";

    // Against the snail's side, the two boxes just overlapping.
    const CollisionBox& hero = player->CollisionBoxes[0];
    standAt(snail->CollisionBoxes[0].right + (hero.right - hero.left) / 2 - 10, snail->Coord.z);
    ASSERT_TRUE(frames(30, [](ObjNode* sn, ObjNode* sh) { return sn->ChainChild == sh; }))
        << "the snail took its shell";
    EXPECT_EQ(gPlayerStatus.heldObj, nullptr);
    EXPECT_TRUE(snailItem->flags & ITEM_FLAG_DONE);
    EXPECT_EQ(shell->TerrainItemLink, nullptr) << "no second shell is made";

    const auto keyPOWs = [] {
        std::vector<ObjNode*> out;
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->CType != INVALID_NODE_FLAG && (n->MoveCall == MovePOW || n->MoveCall == MoveCollectedPOW) &&
                n->Special[0] == POW_KIND_KEY1)
                out.push_back(n);
        return out;
    };
    ASSERT_EQ(keyPOWs().size(), 1u) << "the reward is the first key, which opens the door on the way";
    ObjNode* key = keyPOWs()[0];
    // Past its pick-up delay, then walked onto; meanwhile the snail crawls off.
    frames(10, [](ObjNode*, ObjNode*) { return false; });
    EXPECT_EQ(keyPOWs().size(), 1u) << "the reward is given once";
    standAt(key->Coord.x, key->Coord.z);
    frames(40, [](ObjNode*, ObjNode*) { return gPlayerStatus.keys[0] != 0; });
    EXPECT_TRUE(gPlayerStatus.keys[0]);
    frames(80, [](ObjNode* sn, ObjNode*) { return sn->Kind == SNAIL_QUEST_FINISHED; });
    EXPECT_EQ(snail->Kind, SNAIL_QUEST_FINISHED) << "the snail crawled away after its reward";
    TearDownLevel();
}

// On the generated garden the hero who walks up to the sprinkler nearest the
// start sets it off, and the evil plants grow by it while it sprays, never
// more than two at once.
TEST_F(LevelLoop, GardenEvilPlantsGrowByTheSprinklerWhileItSprays) {
    RegisterGameplayRoutines();
    LoadSoundBank(SOUND_BANK_GARDEN);
    StartLevel(LEVEL_NUM_GARDEN);
    ObjNode* player = gPlayerStatus.objNode;
    ASSERT_NE(player, nullptr);
    const TerrainItem* sprinkler = nullptr;
    float far = 1e9f;
    for (int i = 0; i < gNumTerrainItems; i++) {
        const TerrainItem& item = gMasterItemList[i];
        const float d = CalcQuickDistance(float(item.x), float(item.z), player->Coord.x, player->Coord.z);
        if (item.type == TERRAIN_ITEM_SPRINKLER && d < far) {
            sprinkler = &item;
            far = d;
        }
    }
    ASSERT_NE(sprinkler, nullptr);
    // Nothing sprays at the start itself: the walk ends 500 short of the sprinkler.
    const float share = (far - 500) / far;
    const float x = player->Coord.x + (float(sprinkler->x) - player->Coord.x) * share;
    const float z = player->Coord.z + (float(sprinkler->z) - player->Coord.z) * share;
    player->Coord = {x, GetTerrainHeightAt(x, z) + 40, z};
    player->OldCoord = player->Coord;
    gPlayerStatus.coord = player->Coord;
    RebuildObjectMatrix(player);
    int grown = 0, most = 0;
    std::vector<const ObjNode*> seen;
    for (int frame = 0; frame < 20 * 30; frame++) {
        gPlayerStatus.invincibilityTimer = 100;  // the garden's pests keep off
        UpdateActiveSuperTiles(gPlayerStatus.coord.x, gPlayerStatus.coord.z);
        MoveObjects();
        UpdateSprinkler();
        int alive = 0;
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) {
            if (n->CType == INVALID_NODE_FLAG || n->MoveCall != MoveEvilPlant) continue;
            alive++;
            if (std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
            seen.push_back(n);
            grown++;
            EXPECT_EQ(gSprinkler.state, SPRINKLER_SPRAYING) << "a plant grew at frame " << frame;
            float nearest = 1e9f;
            for (ObjNode* m = gFirstNodePtr; m; m = m->NextNode)
                if (m->CType != INVALID_NODE_FLAG && m->MoveCall == MoveSprinkler)
                    nearest = std::min(nearest, CalcQuickDistance(n->Coord.x, n->Coord.z, m->Coord.x, m->Coord.z));
            EXPECT_LT(nearest, 600) << "a plant grew away from the sprinklers";
        }
        most = std::max(most, alive);
    }
    EXPECT_GT(grown, 0) << "no evil plant grew by the spraying sprinkler";
    EXPECT_LE(most, 2);
    TearDownLevel();
}

// What the race record held at each drawn frame of the playroom.
std::vector<SlotCarRaceState> gRaceStates;

// The race's countdown runs on the playroom's own frame hook: once the hero
// has climbed into his car, the level's frames alone count it down and start
// the race.
TEST_F(LevelLoop, ThePlayroomsSlotCarRaceCountsDownAndStartsWithTheLevelsFrames) {
    RegisterGameplayRoutines();
    LoadSoundBank(SOUND_BANK_PLAYROOM);
    StartLevel(LEVEL_NUM_PLAYROOM);
    gRaceStates.clear();
    MakeCustomDrawObject(
        3500,
        [](ObjNode*) {
            gRaceStates.push_back(gSlotCarRace.state);
            if (gRaceStates.size() == 80) gGameOver = true;
        },
        nullptr);
    // As the car's trigger leaves it.
    gSlotCarRace.countdown = 3;
    gSlotCarRace.laps[0] = gSlotCarRace.laps[1] = 2;
    gSlotCarRace.state = SLOT_CAR_RACE_COUNTDOWN;
    PlayLevel();

    // 50 ms frames: three seconds are 60 of them.
    ASSERT_EQ(gRaceStates.size(), 80u);
    const auto firstRacing = std::find(gRaceStates.begin(), gRaceStates.end(), SLOT_CAR_RACE_RACING);
    ASSERT_NE(firstRacing, gRaceStates.end()) << "the race never started";
    const long startFrame = firstRacing - gRaceStates.begin();
    EXPECT_GE(startFrame, 58);
    EXPECT_LE(startFrame, 61);
    EXPECT_TRUE(std::all_of(gRaceStates.begin(), firstRacing,
                            [](SlotCarRaceState s) { return s == SLOT_CAR_RACE_COUNTDOWN; }));
    EXPECT_EQ(gSlotCarRace.laps[0], 0) << "the start clears the laps";
    TearDownLevel();
    ResetSlotCarRace();
}

}  // namespace

// The sprinkler cycle runs on the garden only: a sidewalk sprinkler that
// starts it leaves it rising.
TEST(LevelFrameHooks, TheGardenRunsTheSprinklerAndTheSidewalkHasNoHook) {
    InstallLevelFrameHooks();
    EXPECT_EQ(gLevelFrameHooks[LEVEL_NUM_GARDEN], UpdateSprinkler);
    EXPECT_EQ(gLevelFrameHooks[LEVEL_NUM_SIDEWALK], nullptr);
}
