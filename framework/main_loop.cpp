#include "framework/main_loop.h"

#include <SDL.h>

#include "engine/metaobjects.h"
#include "engine/ogl.h"
#include "engine/qv3d.h"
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
#include "toolbox/core.h"

void RunGame() {
    LoadLocalizedStrings(gPrefs.language);
    TryOpenControllerSilently();
    OGL_Boot();
    UpdateDrawableSize();
    MO_InitMetaObjectList();
    InitSpriteManager();
    InitQV3DManager();
    InitSoundManager();
    InitObjectManager();

    uint32_t seed;
    GetDateTime(&seed);
    SetRandomSeed(seed);

    ViewDefinition viewDef;
    OGL_NewViewDef(&viewDef);
    OGL_SetupWindow(&viewDef, &gGameView);

    InitFrameTiming();
    for (;;) {
        UpdateInput();
        OGL_DrawScene(nullptr);
        UpdateFrameTiming();
    }
}
