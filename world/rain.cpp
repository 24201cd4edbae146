/*
 * Simulates and draws a rain shower from two pools, one for streaks on the screen and one for
 * splashes on the ground. InitRain creates an object that calls MoveRain and DrawRainDrops, and
 * the shower idles until StartRainEffect leaves the off state. MoveRain then fades gRainIntensity,
 * spawns drops on two timers and retires them. A pool index doubles as the index into the matching
 * drop array. InitRain has to come before the start and stop calls, which assert that both pools
 * exist.
 */
#include "world/rain.h"

#include <SDL_opengl.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/core/random.h"
#include "engine/render/logical_2d.h"
#include "world/rain_splashes.h"
#include "world/terrain.h"

Pool* gRainScreenDropPool = nullptr;
Pool* gRainGroundDropPool = nullptr;
RainScreenDrop gRainScreenDrops[MAX_RAIN_SCREEN_DROPS];
RainGroundDrop gRainGroundDrops[MAX_RAIN_GROUND_DROPS];
uint8_t gRainState = RAIN_STATE_OFF;
float gRainIntensity = 0;

namespace {

float gScreenDropTimer = 0;
float gGroundDropTimer = 0;

// Adds up to two streaks and stops early when the pool is full. They start above the top edge at y
// = -30; with a random value from 0 to 1, x runs from -50 to 650, a little past both sides of the
// 640-wide space.
void MakeScreenDrops() {
    for (int k = 0; k < 2; k++) {
        const int32_t i = Pool_AllocateIndex(gRainScreenDropPool);
        if (i < 0) return;
        RainScreenDrop& d = gRainScreenDrops[i];
        d.x = RandomFloat01() * 700.0f - 50.0f;
        d.y = -30;
        d.speed = RandomFloat01() * 400.0f + 1500.0f;
        d.size = RandomFloat01() * 7.0f + 7.0f;
    }
}

void MakeGroundDrops() {
    // Vector2D's y carries world z here, so just the horizontal part of the view direction counts,
    // and looking up or down does not pull the splashes closer.
    const Vector2D look = {gGameView.cameraTo.x - gGameView.cameraFrom.x, gGameView.cameraTo.z - gGameView.cameraFrom.z};
    Vector2D dir;
    NormalizeVector2D(&look, &dir);
    for (int k = 0; k < 4; k++) {
        const int32_t i = Pool_AllocateIndex(gRainGroundDropPool);
        if (i < 0) return;
        RainGroundDrop& d = gRainGroundDrops[i];
        d.x = gGameView.cameraFrom.x + dir.x * 1000.0f + RandomFloatSigned() * 900.0f;
        d.z = gGameView.cameraFrom.z + dir.y * 1000.0f + RandomFloatSigned() * 900.0f;
        d.y = GetTerrainHeightAt(d.x, d.z);
        d.alpha = 0.99f;
        d.scale = 0.3f;
    }
}

}  // namespace

void InitRain() {
    ForgetRainSplashModel();
    gRainState = RAIN_STATE_OFF;
    gRainIntensity = 0;
    gScreenDropTimer = gGroundDropTimer = 0;
    if (!gRainScreenDropPool) gRainScreenDropPool = Pool_New(MAX_RAIN_SCREEN_DROPS);
    if (!gRainGroundDropPool) gRainGroundDropPool = Pool_New(MAX_RAIN_GROUND_DROPS);

    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.slot = 3040;
    def.moveCall = MoveRain;
    def.drawCall = DrawRainDrops;
    def.flags = STATUS_BIT_TWO_SIDED | STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_DEPTH_WRITE;
    def.scale = 1;
    MakeNewObject(&def);
}

void DisposeRain() {
    ForgetRainSplashModel();
    if (gRainScreenDropPool) Pool_Free(gRainScreenDropPool);
    if (gRainGroundDropPool) Pool_Free(gRainGroundDropPool);
    gRainScreenDropPool = gRainGroundDropPool = nullptr;
    gRainState = RAIN_STATE_OFF;
    gRainIntensity = 0;
}

void StartRainEffect() {
    GAME_ASSERT(gRainGroundDropPool);
    GAME_ASSERT(gRainScreenDropPool);
    switch (gRainState) {
        case RAIN_STATE_OFF:
            gRainIntensity = 0;
            gScreenDropTimer = gGroundDropTimer = 0;
            gRainState = RAIN_STATE_FADE_IN;
            break;
        // The intensity is kept, so a shower restarted at 0.4 brightens from 0.4 instead of
        // dropping to 0 first.
        case RAIN_STATE_FADE_OUT:
            gRainState = RAIN_STATE_FADE_IN;
            break;
        default:
            break;
    }
}

void StopRainEffect() {
    GAME_ASSERT(gRainGroundDropPool);
    GAME_ASSERT(gRainScreenDropPool);
    gRainState = RAIN_STATE_FADE_OUT;
}

void MoveRain(ObjNode*) {
    if (gRainState == RAIN_STATE_OFF || !gRainScreenDropPool || !gRainGroundDropPool) return;

    bool makeDrops = true;
    if (gRainState == RAIN_STATE_FADE_IN) {
        gRainIntensity += gSecondsPerFrame;
        if (gRainIntensity >= 1) {
            gRainIntensity = 1;
            gRainState = RAIN_STATE_ON;
        }
    } else if (gRainState == RAIN_STATE_FADE_OUT) {
        gRainIntensity -= gSecondsPerFrame;
        if (gRainIntensity <= 0) {
            gRainIntensity = 0;
            // Streaks still falling hold the state in fade-out, with spawning stopped, until their
            // pool drains. The splashes are not checked: a streak needs at least about 510 / 1900
            // = 0.27 s to fall out, which normally outlasts a splash.
            if (Pool_Empty(gRainScreenDropPool)) {
                gRainState = RAIN_STATE_OFF;
                return;
            }
            makeDrops = false;
        }
    }

    if (makeDrops) {
        gScreenDropTimer -= gSecondsPerFrame;
        if (gScreenDropTimer <= 0) {
            // Adding the interval keeps the remainder: 0.01 less a 0.016 s frame gives -0.006,
            // then 0.034, which holds the average at 25 batches a second. A frame makes one batch
            // at most.
            gScreenDropTimer += 0.04f;
            MakeScreenDrops();
        }
        gGroundDropTimer -= gSecondsPerFrame;
        if (gGroundDropTimer <= 0) {
            gGroundDropTimer += 0.03f;
            MakeGroundDrops();
        }
    }

    for (int32_t i = Pool_First(gRainScreenDropPool); i >= 0;) {
        // Read before the release below, as releasing i may change its links.
        const int32_t next = Pool_Next(gRainScreenDropPool, i);
        RainScreenDrop& d = gRainScreenDrops[i];
        d.y += d.speed * gSecondsPerFrame;
        if (d.y > 480) Pool_ReleaseIndex(gRainScreenDropPool, i);
        i = next;
    }
    for (int32_t i = Pool_First(gRainGroundDropPool); i >= 0;) {
        const int32_t next = Pool_Next(gRainGroundDropPool, i);
        RainGroundDrop& d = gRainGroundDrops[i];
        // At these rates a splash lasts about 0.99 / 6 = 0.165 s and grows from 0.3 to about 1.95.
        d.scale += 10.0f * gSecondsPerFrame;
        d.alpha -= 6.0f * gSecondsPerFrame;
        if (d.alpha <= 0) Pool_ReleaseIndex(gRainGroundDropPool, i);
        i = next;
    }
}

void DrawRainDrops(ObjNode*) {
    if (gRainState == RAIN_STATE_OFF || !gRainScreenDropPool || !gRainGroundDropPool) return;
    if (Pool_Empty(gRainScreenDropPool) && Pool_Empty(gRainGroundDropPool)) return;

    OGL_PushState();
    // The splashes go first because they need the world projection that Set2DProjection replaces.
    DrawRainGroundDrops();

    // Streaks in the 640 x 480 logical space, as tall as the sprite's aspect
    // makes them; the texture's top (v = 1) at the top, as every 2D sprite.
    Set2DProjection();
    const SpriteRecord* sprite = gSpriteGroupList[SPRITE_GROUP_GLOBAL] && gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL] > 4 ? &gSpriteGroupList[SPRITE_GROUP_GLOBAL][4] : nullptr;
    if (sprite && sprite->materialObject) {
        // One transparency serves all streaks, so they fade together with the intensity; the
        // splashes use their own alpha instead.
        gDrawTransparency = gRainIntensity * 0.99f;
        MO_DrawMaterial(sprite->materialObject);
        // A 16 x 64 sprite gives 4, so a streak of size 10 is 10 wide and 40 tall; a sprite
        // without width falls back to a square.
        const float aspect = sprite->width > 0 ? float(sprite->height) / float(sprite->width) : 1.0f;
        glBegin(GL_QUADS);
        for (int32_t i = Pool_First(gRainScreenDropPool); i >= 0; i = Pool_Next(gRainScreenDropPool, i)) {
            const RainScreenDrop& d = gRainScreenDrops[i];
            const float w = d.size, h = d.size * aspect;
            glTexCoord2f(0, 1);
            glVertex2f(d.x, d.y);
            glTexCoord2f(1, 1);
            glVertex2f(d.x + w, d.y);
            glTexCoord2f(1, 0);
            glVertex2f(d.x + w, d.y + h);
            glTexCoord2f(0, 0);
            glVertex2f(d.x, d.y + h);
        }
        glEnd();
    }
    gDrawTransparency = 1;
    gDrawMaterialFlags = 0;
    OGL_PopState();
}
