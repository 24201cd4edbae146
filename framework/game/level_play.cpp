// The terrain levels' frame loop: the frame's fixed order, the per-level
// frame hooks and the ways a level ends.
#include "framework/game/level_loop.h"

#include <SDL_opengl.h>

#include <algorithm>

#include "engine/view/camera.h"
#include "engine/render/ogl.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/input.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/pause_menu.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/slot_car.h"
#include "gameplay/player/player.h"
#include "world/fences.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/water.h"

namespace {

// Whether this death's fade-out has been started. The eaten and drowned
// routines count the death timer down too, so the loop may first see it
// already at or below 0; the fade must still start exactly once.
bool gDeathFadeStarted = false;

void UpdateParkFog() {
    float fogStart, fogEnd;
    CalcParkFog(GetTerrainHeightAt(gPlayerStatus.coord.x, gPlayerStatus.coord.z), gGameView.farClip, &fogStart,
                &fogEnd);
    glFogf(GL_FOG_START, fogStart);
    glFogf(GL_FOG_END, fogEnd);
}

// The hidden debug keys; true when the level is to end as if finished.
bool CheckDebugKeys() {
    if (AreKeysDown(SDL_SCANCODE_F11, SDL_SCANCODE_F12)) return true;
    if (AreCheatKeysDown()) GivePlayerCheats(true);
    if (AreKeysDown(SDL_SCANCODE_F7, SDL_SCANCODE_F8)) {
        gNumFences = -gNumFences;
        InvalidateAllInputs();
    }
    return false;
}

void UpdatePlayerDeath() {
    if (!gPlayerStatus.isDead) {
        gDeathFadeStarted = false;
        return;
    }
    gPlayerStatus.deathTimer -= gSecondsPerFrame;
    if (gPlayerStatus.deathTimer > 0) return;
    if (!gDeathFadeStarted) {
        gDeathFadeStarted = true;
        MakeFadeEvent(false, 1);
    } else if (gFadeLevel <= 0) {
        gDeathFadeStarted = false;
        PlayerLoseLife();
    }
}

// One frame; false when the level has ended.
bool PlayLevelFrame() {
    UpdateInput();
    UpdateLevelFrame();
    UpdateActiveSuperTiles(gCameraLastFrom.x, gCameraLastFrom.z);
    OGL_DrawScene(DrawAllObjects);
    if (IsPauseWanted()) DoPauseMenu();
    UpdateFrameTiming();
    gLevelFrameCounter++;

    bool goOn = true;
    if (CheckDebugKeys()) {
        gLevelCompleted = true;
        goOn = false;
    } else if (gGameOver) {
        goOn = false;
    } else if (gLevelCompleted && (gLevelCompletionTimer -= gSecondsPerFrame) <= 0) {
        goOn = false;
    } else {
        UpdatePlayerDeath();
    }
    // Supertiles built while the level was set up draw at once; from now on
    // they wait their turn.
    gSuperTilesDrawAtOnce = false;
    return goOn;
}

}  // namespace

void InstallLevelFrameHooks() {
    gLevelFrameHooks[LEVEL_NUM_GARDEN] = UpdateSprinkler;
    gLevelFrameHooks[LEVEL_NUM_PLAYROOM] = UpdateSlotCarCountdown;
    gLevelFrameHooks[LEVEL_NUM_GARBAGE] = RaiseWaterLevel;
    gLevelFrameHooks[LEVEL_NUM_PARK] = UpdateParkFog;
}

void CalcParkFog(float h, float farClip, float* fogStart, float* fogEnd) {
    const float d = std::max(0.0f, h - PARK_FOG_BASE_HEIGHT) * PARK_FOG_PER_UNIT;
    *fogStart = d * farClip;
    *fogEnd = (d + PARK_FOG_SPAN) * farClip;
}

void PlayLevel() {
    gDeathFadeStarted = false;
    while (PlayLevelFrame()) {
    }
}

