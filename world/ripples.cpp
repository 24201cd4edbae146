/*
 * Keeps a pool of flat quads that grow and fade on water. InitRipples makes the pool and one
 * object that calls MoveRipples and DrawRipples; SpawnRipple fills a free slot, and MoveRipples
 * releases it once its alpha runs out. DisposeRipples has to come before a second InitRipples,
 * which raises a fatal alert if the pool still exists.
 */
#include "world/ripples.h"

#include <SDL_opengl.h>

#include "engine/render/metaobjects.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/core/random.h"
#include "world/water.h"

Pool* gRipplePool = nullptr;
Ripple gRipples[MAX_RIPPLES];

void InitRipples() {
    if (gRipplePool) ShowFatalAlert("%s:%d: %s", "InitRipples", __LINE__, "!gRipplePool");
    gRipplePool = Pool_New(MAX_RIPPLES);

    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.slot = 3500;
    def.moveCall = MoveRipples;
    def.flags = STATUS_BIT_ADDITIVE | STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_DEPTH_WRITE | STATUS_BIT_NO_FOG;
    def.drawCall = DrawRipples;
    def.scale = 1;
    MakeNewObject(&def);
}

void DisposeRipples() {
    if (gRipplePool) Pool_Free(gRipplePool);
    gRipplePool = nullptr;
}

void SpawnRipple(float x, float z, float baseScale, float scaleSpeed, float fadeRate) {
    float surface;
    if (!gRipplePool || !GetWaterHeightAt(x, z, &surface)) return;
    const int32_t i = Pool_AllocateIndex(gRipplePool);
    if (i < 0) return;
    Ripple& r = gRipples[i];
    r.x = x;
    // Lifted a little so the quad does not lie in the same plane as the water.
    r.y = surface + 0.5f;
    r.z = z;
    r.scale = baseScale + RandomFloat01() * 30.0f;
    r.alpha = 0.999f - RandomFloat01() * 0.2f;
    r.scaleSpeed = scaleSpeed;
    r.fadeRate = fadeRate;
}

void MoveRipples(ObjNode*) {
    if (!gRipplePool || Pool_Empty(gRipplePool)) return;
    for (int32_t i = Pool_First(gRipplePool); i >= 0;) {
        const int32_t next = Pool_Next(gRipplePool, i);
        Ripple& r = gRipples[i];
        r.scale += r.scaleSpeed * gSecondsPerFrame;
        r.alpha -= r.fadeRate * gSecondsPerFrame;
        if (r.alpha <= 0) Pool_ReleaseIndex(gRipplePool, i);
        i = next;
    }
}

void DrawRipples(ObjNode*) {
    if (!gRipplePool || Pool_Empty(gRipplePool)) return;
    if (!gSpriteGroupList[SPRITE_GROUP_GLOBAL] || gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL] <= 5 || !gSpriteGroupList[SPRITE_GROUP_GLOBAL][5].materialObject) return;
    MO_DrawMaterial(gSpriteGroupList[SPRITE_GROUP_GLOBAL][5].materialObject);
    glBegin(GL_QUADS);
    for (int32_t i = Pool_First(gRipplePool); i >= 0; i = Pool_Next(gRipplePool, i)) {
        const Ripple& r = gRipples[i];
        // Scale is half the side, so 30 gives a quad 60 units wide.
        const float s = r.scale;
        // Alpha goes through the vertex colour, so one glBegin can hold ripples of differing
        // alpha.
        glColor4f(1, 1, 1, r.alpha);
        glTexCoord2f(0, 1);
        glVertex3f(r.x - s, r.y, r.z + s);
        glTexCoord2f(1, 1);
        glVertex3f(r.x + s, r.y, r.z + s);
        glTexCoord2f(1, 0);
        glVertex3f(r.x + s, r.y, r.z - s);
        glTexCoord2f(0, 0);
        glVertex3f(r.x - s, r.y, r.z - s);
    }
    glEnd();
    glColor4f(1, 1, 1, 1);
    gDrawTransparency = 1;
}
