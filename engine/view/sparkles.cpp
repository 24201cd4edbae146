/*
 * Keeps a fixed table of glow quads whose slots are handed out by a pool, and draws the slots in
 * use as blended squares turned to the camera. One custom draw object carries the move and draw
 * callbacks for the whole table. Callers take a slot, fill its record directly and later give the
 * index back; the draw pass reads the records afresh on each call, so a change shows at the next
 * draw.
 */
#include "engine/view/sparkles.h"

#include <SDL_opengl.h>

#include <cmath>

#include "engine/view/effects_internal.h"
#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "framework/core/alerts.h"
#include "framework/objects.h"
#include "framework/core/pool.h"
#include "framework/core/random.h"

Pool* gSparklePool = nullptr;
Sparkle gSparkles[MAX_SPARKLES];

void InitSparkles() {
    GAME_ASSERT(!gSparklePool);
    gSparklePool = Pool_New(MAX_SPARKLES);
    ObjNode* obj = MakeCustomDrawObject(3602, DrawSparkles, MoveSparkles);
    obj->StatusBits |= STATUS_BIT_NO_FOG | STATUS_BIT_NO_DEPTH_WRITE | STATUS_BIT_NO_LIGHTING | STATUS_BIT_ADDITIVE;
}

void DisposeSparkles() {
    if (gSparklePool) Pool_Free(gSparklePool);
    gSparklePool = nullptr;
}

// The whole record is cleared before the owner is set, so nothing from the slot's last user
// remains. With flags at 0 the sparkle counts as aimed and in world space until the caller sets
// them.
int16_t GetFreeSparkle(ObjNode* owner) {
    if (!gSparklePool) return -1;
    const int32_t i = Pool_AllocateIndex(gSparklePool);
    if (i < 0) return -1;
    GAME_ASSERT(i < MAX_SPARKLES);
    gSparkles[i] = {};
    gSparkles[i].owner = owner;
    return int16_t(i);
}

void DeleteSparkle(int16_t index) {
    if (!gSparklePool || index < 0 || index >= MAX_SPARKLES || !Pool_IsUsed(gSparklePool, index)) return;
    gSparkles[index].owner = nullptr;
    Pool_ReleaseIndex(gSparklePool, index);
}

void MoveSparkles(ObjNode* theNode) { ShowEffectObject(theNode, gSparklePool && !Pool_Empty(gSparklePool)); }

void DrawSparkles(ObjNode*) {
    if (!gSparklePool || Pool_Empty(gSparklePool)) return;
    OGL_PushState();
    OGL_Disable(GL_NORMALIZE);
    for (int32_t i = Pool_First(gSparklePool); i >= 0; i = Pool_Next(gSparklePool, i)) {
        GAME_ASSERT_MESSAGE(Pool_IsUsed(gSparklePool, i), "Pool_IsUsed(gSparklePool, i)");
        Sparkle& sp = gSparkles[i];
        const ObjNode* owner = sp.owner;
        // A hidden or culled owner takes its sparkles out of this draw, but their slots stay in
        // use.
        if (owner && (owner->StatusBits & (STATUS_BIT_HIDDEN | STATUS_BIT_CULLED))) continue;

        // The transforms below write to copies, since the stored values stay in the owner's space
        // and are transformed again on the next draw.
        Point3D where = sp.where;
        Vector3D aim = sp.aim;
        if ((sp.flags & SPARKLE_FLAG_OWNERSPACE) && owner) {
            TransformPoint3D(&sp.where, &owner->BaseTransformMatrix, &where);
            TransformVectorNormalized(&sp.aim, &owner->BaseTransformMatrix, &aim);
        }

        Vector3D toCamera;
        NormalizeVectorXYZ(gGameView.cameraFrom.x - where.x, gGameView.cameraFrom.y - where.y,
                           gGameView.cameraFrom.z - where.z, &toCamera);
        where.x += toCamera.x * sp.separation;
        where.y += toCamera.y * sp.separation;
        where.z += toCamera.z * sp.separation;

        if (!(sp.flags & SPARKLE_FLAG_ANYANGLE)) {
            // For a unit aim this is the cosine of the angle to the camera: 1 straight ahead, 0.5
            // at 60 degrees, and nothing is drawn from 90 degrees on. It replaces the stored
            // alpha, so only ANYANGLE sparkles show the alpha their caller set.
            const float d = toCamera.x * aim.x + toCamera.y * aim.y + toCamera.z * aim.z;
            if (d <= 0) continue;  // facing away
            sp.color.a = d;
        }

        const float s = sp.scale;
        const Point3D corners[4] = {{-s, s, 0}, {s, s, 0}, {s, -s, 0}, {-s, -s, 0}};
        Matrix4x4 facing;
        SetAlignmentMatrixAtPoint(&facing, &gGameView.cameraUp, &where, &gGameView.cameraFrom);
        Point3D quad[4];
        TransformPoints3D(corners, &facing, quad, 4);

        MOMaterialObject* material = GetParticleSpriteMaterial(sp.textureNum);
        if (material)
            MO_DrawMaterial(material);
        else
            OGL_Disable(GL_TEXTURE_2D);
        ColorRGBA color = sp.color;
        if (sp.flags & SPARKLE_FLAG_FLICKER) {
            // The jitter goes on the local copy, so it does not build up from draw to draw. A
            // random 0.6 on alpha 0.9 gives 1.2, held at 1; -0.6 on 0.2 gives -0.1 and the quad is
            // skipped.
            color.a += RandomFloatSigned() * 0.5f;
            if (color.a < 0) continue;
            if (color.a > 1) color.a = 1;
        }
        OGL_Enable(GL_BLEND);
        glColor4fv(&color.r);
        static const TexCoord uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        glBegin(GL_QUADS);
        for (int c = 0; c < 4; c++) {
            glTexCoord2f(uv[c].u, uv[c].v);
            glVertex3f(quad[c].x, quad[c].y, quad[c].z);
        }
        glEnd();
    }
    OGL_PopState();
}
