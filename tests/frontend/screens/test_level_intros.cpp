// The level intros on the generated Data folder in a real window: each one
// draws its scene, is left by a press on the pad once faded in, and frees
// everything it loaded; the level's name shows only outside English.
#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/render/skeleton_types.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/localized_strings.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "engine/view/particles.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/level_intro.h"
#include "frontend/screens/level_intro_internal.h"
#include "gameplay/items/devices.h"
#include "support/fatal_capture.h"
#include "support/gl_fixture.h"
#include "support/level_managers.h"
#include "support/scripted_frames.h"
#include "support/virtual_controller.h"

namespace {

// The last frame drawn, read back at the end of its draw pass.
std::vector<uint8_t> gShot;
void ReadBackFrame(ObjNode*) {
    if (!gShot.empty()) return;
    gShot.assign(size_t(GLTest::kWidth) * GLTest::kHeight * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, GLTest::kWidth, GLTest::kHeight, GL_RGBA, GL_UNSIGNED_BYTE, gShot.data());
}

// How far apart the darkest and brightest pixels of the shot are (0-765):
// a scene with things in it, not a cleared screen.
int ShotContrast() {
    int lo = 765, hi = 0;
    for (size_t i = 0; i + 3 < gShot.size(); i += 4) {
        const int sum = gShot[i] + gShot[i + 1] + gShot[i + 2];
        lo = std::min(lo, sum);
        hi = std::max(hi, sum);
    }
    return hi - lo;
}

class LevelIntros : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        StartLevelManagers();
        savedPrefs_ = gPrefs;
        SetDefaultPrefs();  // the pad's bindings
        gFadeLevel = 1;
    }
    void TearDown() override {
        gPrefs = savedPrefs_;
        LoadLocalizedStrings(gPrefs.language);
        gCurrentLevel = -1;
        StopLevelManagers();
        GLTest::TearDown();
    }

    // Runs the level's intro and presses confirm on the pad `pressAt` frames
    // in; the frame before the press is read back. Returns the frames run.
    int RunIntro(int level, int pressAt) {
        gCurrentLevel = level;
        LoadSoundBank(kBanks[level]);
        VirtualController pad(false);
        gShot.clear();
        nameTimer_ = 1e9f;
        ScriptedFrames frames([&] {
            const int n = ScriptedFrames::frames();
            if (n == pressAt - 2) MakeCustomDrawObject(32000, ReadBackFrame, nullptr);
            if (ObjNode* name = FindName()) nameTimer_ = name->Timer;
            pad.SetButton(SDL_CONTROLLER_BUTTON_A, n >= pressAt && n < pressAt + 6);
        });
        ShowLevelIntro();
        const int run = ScriptedFrames::frames();
        StopAllEffectChannels();
        DisposeSoundBank(kBanks[level]);
        return run;
    }
    static ObjNode* FindName() {
        for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
            if (node->Slot == LEVEL_INTRO_NAME_SLOT && node->CustomDraw == DrawLevelIntroName) return node;
        }
        return nullptr;
    }

    static constexpr int kBanks[NUM_LEVELS] = {4, 4, 5, 6, 7, 8, 6, 9, 10, 11};
    Prefs savedPrefs_;
    float nameTimer_ = 0;
    FatalAlertCapture fatalAsFailure_;
};

}  // namespace

TEST_F(LevelIntros, EachDrawsItsSceneAndEndsAtAPressFreeingAllItLoaded) {
    for (int level = 0; level < NUM_LEVELS; level++) {
        SCOPED_TRACE(level);
        // 20 ms a frame: the fade-in is over after 50, the shortest intro 450 long.
        const int frames = RunIntro(level, 90);
        EXPECT_LT(frames, 200) << "the press ended the intro";
        ASSERT_FALSE(gShot.empty()) << "the scene was drawn";
        EXPECT_GT(ShotContrast(), 60) << "the scene shows something over its background";
        EXPECT_EQ(gNumObjectNodes, 0);
        EXPECT_EQ(gFadeLevel, 0.0f) << "faded out";
        for (int group : {int(MODELGROUP_GLOBAL), int(MODELGROUP_LEVEL), int(MODELGROUP_SCREEN), int(MODELGROUP_FOLIAGE)}) {
            EXPECT_EQ(gNumObjectsInQV3DGroupList[group], 0) << "model group " << group;
        }
        for (int type = 0; type < MAX_SKELETON_TYPES; type++) EXPECT_EQ(gSkeletonTypeDefs[type], nullptr) << type;
        EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_SCENE], 0);
        EXPECT_EQ(gSndHandles[EFFECT_FLYBUZZ], nullptr) << "the garbage intro's own sound is freed";
    }
}

TEST_F(LevelIntros, UntouchedAnIntroRunsItsFullLength) {
    // The dog hair's 9 s, with the bone bouncing to rest on the fur.
    const int frames = RunIntro(LEVEL_NUM_DOGHAIR, 100000);
    EXPECT_GE(frames, 9 * 50);
    EXPECT_LT(frames, 9 * 50 + 150) << "its length, then the fade-out";
}

TEST_F(LevelIntros, TheLevelNameShowsAfterItsDelayOnlyOutsideEnglish) {
    gPrefs.language = 0;
    LoadLocalizedStrings(0);
    RunIntro(LEVEL_NUM_DOGHAIR, 90);
    EXPECT_EQ(nameTimer_, 1e9f) << "no name in English";

    gPrefs.language = 1;
    LoadLocalizedStrings(1);
    ASSERT_NE(GetLocalizedString(77 + LEVEL_NUM_DOGHAIR)[0], '-');
    RunIntro(LEVEL_NUM_DOGHAIR, 250);
    // 3 s of delay, then counting up: about 5 s in at the press.
    EXPECT_GT(nameTimer_, 1.5f);
    EXPECT_LT(nameTimer_, 2.5f);
}

TEST_F(LevelIntros, TheGardenSprinklerRisesToItsTopAndSprays) {
    gCurrentLevel = LEVEL_NUM_GARDEN;
    LoadSoundBank(4);
    SetupLevelIntro_Garden();
    ObjNode* base = nullptr;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->MoveCall == MoveGardenIntroSprinkler) base = node;
    }
    ASSERT_NE(base, nullptr);
    gSecondsPerFrame = 0.05f;
    for (int i = 0; i < 10; i++) MoveObjects();
    EXPECT_EQ(gSprinkler.state, SPRINKLER_IDLE) << "still waiting its start delay";
    for (int i = 0; i < 20; i++) MoveObjects();
    EXPECT_EQ(gSprinkler.state, SPRINKLER_SPRAYING);
    EXPECT_EQ(gSprinkler.waterHeight, 240.0f);
    ASSERT_NE(base->ChainChild, nullptr);
    EXPECT_FLOAT_EQ(base->ChainChild->Coord.y, 240.0f) << "the head is up";
    EXPECT_NE(base->ChainChild->ChainChild, nullptr) << "and sprays";
    StopAllEffectChannels();
    DeleteAllObjects();
    DisposeAllQV3DContainers();
    DisposeEffects();
    DisposeSoundBank(4);
}
