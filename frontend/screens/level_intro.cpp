/*
 * Runs the intro scene of the current level and holds the steps the scenes share. ShowLevelIntro
 * may first add an object that draws the level's name, then calls the scene's function through a
 * table indexed by level. That function sets up the view, loads models and makes its objects, then
 * hands over to PlayLevelIntro for the frame loop and the teardown. The view step clears the
 * shared object pointers, so it has to come before a scene stores its objects in them.
 */
#include "frontend/screens/level_intro.h"

#include <cmath>

#include "engine/render/atlas.h"
#include "engine/render/logical_2d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/core/localized_strings.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/input.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/level_intro_internal.h"
#include "frontend/screens/screen_scene.h"

// Both tables are indexed by level number. Each delay is shorter than its intro: the first level's
// name starts after 5 of 9 seconds and so has 4 to show.
const float kLevelIntroNameDelays[NUM_LEVELS] = {5, 12, 3, 7, 5, 6.5f, 8, 2, 5, 5.5f};
const float kLevelIntroSeconds[NUM_LEVELS] = {9, 19, 9, 13, 11, 10, 14, 9, 10, 9};

ObjNode* gLevelIntroSky = nullptr;
ObjNode* gLevelIntroTowed = nullptr;
ObjNode* gLevelIntroCentre = nullptr;
ObjNode* gLevelIntroDoorModel = nullptr;

namespace {

constexpr int kFontAtlas = 1;
constexpr int kFirstLevelNameString = 77;

// The order has to match the level numbers, as with the two tables above.
void (*const kLevelIntros[NUM_LEVELS])() = {
    DoLevelIntro_Garden, DoLevelIntro_Sidewalk, DoLevelIntro_DogHair, DoLevelIntro_Plumbing, DoLevelIntro_Playroom,
    DoLevelIntro_Closet, DoLevelIntro_Gutter,   DoLevelIntro_Garbage, DoLevelIntro_Balsa,    DoLevelIntro_Park,
};

// The names are consecutive strings, so level 3 reads string 77 + 3 = 80.
const char* LevelName(int level) { return GetLocalizedString(kFirstLevelNameString + level); }

}  // namespace

void ShowLevelIntro() {
    const int level = gCurrentLevel;
    GAME_ASSERT(level >= 0 && level < NUM_LEVELS);
    SetScreenAnaglyphSpacing();
    // A name that begins with '-' counts as no name and gets no object.
    if (gPrefs.language != 0 && LevelName(level)[0] != '-') {
        ObjNode* name = MakeCustomDrawObject(LEVEL_INTRO_NAME_SLOT, DrawLevelIntroName, nullptr);
        GAME_ASSERT(name);
        // The timer counts up from minus the delay, and DrawLevelIntroName draws nothing until it
        // reaches 0.
        name->Timer = -kLevelIntroNameDelays[level];
    }
    kLevelIntros[level]();
}

void DrawLevelIntroName(ObjNode* theNode) {
    // Once a frame, also when the anaglyph passes draw it twice.
    if (OGL_IsFirstEyePass()) theNode->Timer += gSecondsPerFrame;
    if (theNode->Timer < 0) return;
    OGL_PushState();
    Set2DProjection();
    // Fades in over half a second: at 0.25 the transparency is 0.5, and from 0.5 on it stays at 1.
    gDrawTransparency = std::fmin(1.0f, 2 * theNode->Timer);
    Atlas_DrawString(kFontAtlas, LevelName(gCurrentLevel), 320, 400, 0.6f, 0.6f, 0);
    gDrawTransparency = 1;
    OGL_PopState();
}

void SetupLevelIntroView(ViewDefinition* view) {
    OGL_SetupWindow(view, &gGameView);
    gLevelIntroSky = gLevelIntroTowed = gLevelIntroCentre = gLevelIntroDoorModel = nullptr;
}

void LoadLevelIntroModels(const char* levelModels) {
    LoadScreenModels(":Models:LevelIntro.qv3d", MODELGROUP_SCREEN);
    if (levelModels) LoadScreenModels(levelModels, MODELGROUP_LEVEL);
}

ObjNode* MakeLevelIntroSky(float scaleOfFar) {
    ObjNode* sky = MakeScreenSky(MODELGROUP_SCREEN, INTRO_MODEL_SKY, scaleOfFar,
                                 STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_FOG);
    sky->TargetOffset.y = -300;
    gLevelIntroSky = sky;
    return sky;
}

ObjNode* MakeLevelIntroModel(int group, int type, float x, float y, float z, float scale, float rot, int16_t slot,
                             uint32_t flags, void (*move)(ObjNode*)) {
    // The group's model file has to be loaded before this call, as the type is checked against the
    // group's model count.
    GAME_ASSERT(type < gNumObjectsInQV3DGroupList[group]);
    NewObjectDefinition def = {};
    def.group = uint8_t(group);
    def.type = uint8_t(type);
    def.coord = {x, y, z};
    def.scale = scale;
    def.rot = rot;
    def.slot = slot;
    def.flags = flags;
    def.moveCall = move;
    ObjNode* node = MakeNewDisplayGroupObject(&def);
    GAME_ASSERT(node);
    return node;
}

void PlayLevelIntro(int level, void (*cameraStep)()) {
    MakeFadeEvent(true, 1);
    InitFrameTiming();
    float timeLeft = kLevelIntroSeconds[level];
    while (!IsSkipPressed() && timeLeft > 0) {
        UpdateFrameTiming();
        UpdateInput();
        MoveObjects();
        // The camera moves after the objects, so a step that follows one sees this frame's
        // position.
        if (cameraStep) cameraStep();
        OGL_DrawScene(DrawAllObjects);
        timeLeft -= gSecondsPerFrame;
    }
    FadeOutScene(DrawAllObjects, nullptr);
    IgnoreHeldInputs();
    StopAllEffectChannels();
    DisposeScreenScene();
    // The teardown has freed the objects, so these pointers must not outlive it.
    gLevelIntroSky = gLevelIntroTowed = gLevelIntroCentre = gLevelIntroDoorModel = nullptr;
}

void PlaceLevelIntroShadow(ObjNode* owner) {
    ObjNode* shadow = owner->ShadowNode;
    if (!shadow) return;
    shadow->Coord = {owner->Coord.x, 1.1f, owner->Coord.z};
    shadow->Rot.y = owner->Rot.y;
    // The shadow keeps its own x and z scale in its first two scratch fields.
    shadow->Scale = {shadow->SpecialF[0], 1, shadow->SpecialF[1]};
    RebuildObjectMatrix(shadow);
}
