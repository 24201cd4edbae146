/*
 * Shows a logo sprite and two blocks of text on a black view until a skip press or the countdown
 * ends it. DoSplashScreen sets up the view, makes the objects and runs the frame loop, with
 * SplashScreenIsOver as the loop's exit test. The fade-out still draws the objects, so they are
 * deleted after it, and the sprite group goes last.
 */
#include "frontend/screens/splash_screen.h"

#include "engine/render/atlas.h"
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/objects/text_mesh.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/input.h"
#include "framework/objects.h"
#include "frontend/overlay/fades.h"

namespace {

constexpr int kSplashSlot = 3700;
constexpr ColorRGBA kSplashTextColor = {0.61f, 0.68f, 0.54f, 1};

const char kWebText[] = "www.bramblet2.example\nsupport.bramblet2.example";
const char kLegalText[] =
    "Bramblet 2 and its characters are trademarks of their owners.\nAll rights reserved.";

void MakeSplashText(const char* text, float y, float scale, uint32_t flags) {
    NewObjectDefinition def = {};
    def.group = 1;
    def.coord = {320, y, 0};
    def.slot = kSplashSlot;
    def.scale = scale;
    ObjNode* node = TextMesh_New(text, flags, &def);
    GAME_ASSERT(node);
    node->ColorFilter = kSplashTextColor;
}

}  // namespace

// The caller owns the countdown and must set it before the first call. With 0.5 seconds left, a
// 0.1 second frame stores 0.4 and returns false.
bool SplashScreenIsOver(float* secondsLeft) {
    if (IsSkipPressed()) return true;
    *secondsLeft -= gSecondsPerFrame;
    return *secondsLeft <= 0;
}

void DoSplashScreen() {
    ViewDefinition viewDef;
    OGL_NewViewDef(&viewDef);
    viewDef.nearClip = 10;
    viewDef.farClip = 3000;
    viewDef.clearColor = {0, 0, 0, 1};
    viewDef.fogEnabled = 0;
    OGL_SetupWindow(&viewDef, &gGameView);

    LoadSpriteGroupFromSeries(SPRITE_GROUP_SCENE, 1, "Corvane");
    NewObjectDefinition def = {};
    def.group = SPRITE_GROUP_SCENE;
    def.type = 0;
    def.coord = {320, 220, 0};
    def.slot = kSplashSlot;
    def.scale = 400;
    GAME_ASSERT(MakeSpriteObject(&def));

    MakeSplashText(kWebText, 320, 0.25f, TEXTMESH_FLAG_ALIGN_TOP);
    MakeSplashText(kLegalText, 450, 0.18f, TEXTMESH_FLAG_ALIGN_LOWER);

    MakeFadeEvent(true, 1);
    InitFrameTiming();
    float secondsLeft = SPLASH_SCREEN_SECONDS;
    do {
        UpdateFrameTiming();
        MoveObjects();
        OGL_DrawScene(DrawAllObjects);
        // Input is read just before the exit test, so a skip takes effect in the same frame, but
        // one frame has been drawn by then.
        UpdateInput();
    } while (!SplashScreenIsOver(&secondsLeft));

    FadeOutScene(DrawAllObjects, nullptr);
    DeleteAllObjects();
    DisposeSpriteGroup(SPRITE_GROUP_SCENE);
}
