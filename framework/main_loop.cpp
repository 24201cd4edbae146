/*
 * Brings up the managers, loads the font atlas and the global models, sets up the view, then
 * repeats input, drawing and timing for the rest of the run. OGL_DrawScene receives
 * DrawInterimScene as its draw routine, and the two share the spin angle, which grows by
 * gSecondsPerFrame. The loop has no exit of its own: UpdateInput leaves through ShutdownAndQuit.
 */
#include "framework/main_loop.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "engine/atlas.h"
#include "engine/metaobjects.h"
#include "engine/ogl.h"
#include "engine/qv3d.h"
#include "engine/skeleton.h"
#include "engine/sprites.h"
#include "framework/frame_timing.h"
#include "framework/input.h"
#include "framework/localized_strings.h"
#include "framework/objects.h"
#include "framework/prefs.h"
#include "framework/random.h"
#include "framework/sound_effects.h"
#include "framework/startup.h"
#include "framework/window.h"
#include "frontend/screens/logical_2d.h"
#include "toolbox/core.h"
#include "toolbox/files.h"

namespace {

// Interim scene until the screens exist: the first global model turning in
// fog, and the game's name from the font atlas.
float gInterimSpin = 0;

void DrawInterimScene() {
    // Entry 0 is read only when the group holds a model, so an empty import draws just the text.
    if (gNumObjectsInQV3DGroupList[MODELGROUP_GLOBAL] > 0) {
        OGL_PushState();
        // The spin is kept in radians and glRotatef takes degrees: a spin of 2 turns the model
        // about 114.6 degrees.
        glRotatef(gInterimSpin * 57.29578f, 0, 1, 0);
        MO_DrawObject(gQV3DGroupList[MODELGROUP_GLOBAL][0]);
        OGL_PopState();
    }
    OGL_PushState();
    Set2DProjection();
    OGL_DisableLighting();
    glDisable(GL_FOG);
    // Without the depth test, the model drawn before cannot hide the text.
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    Atlas_DrawString(1, "Bramblet 2", 320, 420, 0.5f, 0.5f, 0);
    OGL_PopState();
}

}  // namespace

void RunGame() {
    LoadLocalizedStrings(gPrefs.language);
    TryOpenControllerSilently();
    OGL_Boot();
    UpdateDrawableSize();
    MO_InitMetaObjectList();
    InitSpriteManager();
    InitQV3DManager();
    InitSkeletonManager();
    InitSoundManager();
    InitObjectManager();

    uint32_t seed;
    GetDateTime(&seed);
    SetRandomSeed(seed);

    LoadSpriteAtlas(1, ":Sprites:Font:font", ATLAS_FLAG_FONT);
    FSSpec modelSpec;
    FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Global.qv3d", &modelSpec);
    ImportQV3D(&modelSpec, MODELGROUP_GLOBAL);

    ViewDefinition viewDef;
    OGL_NewViewDef(&viewDef);
    viewDef.clearColor = {0.35f, 0.55f, 0.8f, 1};
    viewDef.fogEnabled = 1;
    viewDef.fogStart = 300;
    viewDef.fogEnd = 1500;
    viewDef.cameraFrom = {0, 120, 450};
    viewDef.cameraTo = {0, 0, 0};
    OGL_SetupWindow(&viewDef, &gGameView);

    InitFrameTiming();
    for (;;) {
        UpdateInput();
        // Scaling by the frame's seconds makes the turn one radian per second at any frame rate.
        gInterimSpin += gSecondsPerFrame;
        OGL_DrawScene(DrawInterimScene);
        UpdateFrameTiming();
    }
}
