/*
 * Draws the fences from the meshes in gFenceMeshes, which must be built first. DrawAllFencesFaded
 * walks the list, skips fences whose box is out of view, sets lighting and culling by type and
 * hands each one to DrawFence, which writes the distance fade into the vertex colours before
 * submitting the arrays. The lighting and culling of the last fence drawn stay set on return.
 */
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "world/fences.h"
#include "world/fences_internal.h"

int32_t gNumFencesDrawn = 0;

void DrawFence(int32_t fenceIndex, float cameraX, float cameraZ, float fadeStart, float fadeEnd) {
    const Fence& fence = gFenceList[fenceIndex];
    const FenceTypeInfo& info = kFenceTypes[fence.type];
    FenceMeshStorage& s = gFenceMeshes[fenceIndex];

    bool anyFaded = false;
    for (int32_t j = 0; j < fence.numNubs; j++) {
        float alpha = 1;
        if (fadeStart != 0) {
            const float dx = std::fabs(fence.nubList[j].x - cameraX), dz = std::fabs(fence.nubList[j].z - cameraZ);
            const float d = std::max(dx, dz) + 0.375f * std::min(dx, dz);
            if (d >= fadeEnd) {
                alpha = 0;
            } else if (d >= fadeStart) {
                // Fades linearly: with a range of 1000 to 2000, a nub at 1500 gets alpha 0.5,
                // stored as 127.
                const float t = (d - fadeStart) / (fadeEnd - fadeStart);
                alpha = t < 0 ? 0 : 1 - t;
            }
            if (d >= fadeStart) anyFaded = true;
        }
        s.colors[2 * j].a = s.colors[2 * j + 1].a = uint8_t(alpha * 255);
    }

    const GLboolean hadAlphaTest = OGL_IsEnabled(GL_ALPHA_TEST);
    GLenum oldFunc = GL_ALWAYS;
    GLfloat oldRef = 0;
    // Fully faded pixels are rejected by the alpha test, so they leave no depth behind to hide
    // what is drawn later. The previous test state is put back afterwards.
    if (anyFaded) {
        OGL_GetAlphaFunc(&oldFunc, &oldRef);
        OGL_Enable(GL_ALPHA_TEST);
        OGL_AlphaFunc(GL_NOTEQUAL, 0);
    }
    MO_DrawGeometry_VertexArray(&s.front);
    if (info.lit) MO_DrawGeometry_VertexArray(&s.back);
    if (anyFaded) {
        OGL_AlphaFunc(oldFunc, oldRef);
        if (!hadAlphaTest) OGL_Disable(GL_ALPHA_TEST);
    }
}

void DrawAllFencesFaded(float fadeStart, float fadeEnd) {
    gNumFencesDrawn = 0;
    // A global that affects later draws as well, so it is cleared after the loop.
    gDrawMaterialFlags = MO_MATERIAL_ALWAYSBLEND | MO_MATERIAL_CLAMPV;
    for (int32_t f = 0; f < gNumFences; f++) {
        const Fence& fence = gFenceList[f];
        if (!IsBBoxVisible(&fence.bBox, nullptr)) continue;
        // A lit fence has a separate back mesh with its own normals, so culling picks the side to
        // show. An unlit one has a single mesh that must be visible from both sides.
        if (kFenceTypes[fence.type].lit) {
            OGL_EnableLighting();
            OGL_Enable(GL_CULL_FACE);
        } else {
            OGL_DisableLighting();
            OGL_Disable(GL_CULL_FACE);
        }
        DrawFence(f, gGameView.cameraFrom.x, gGameView.cameraFrom.z, fadeStart, fadeEnd);
        gNumFencesDrawn++;

        if (gDebugMode == 2) {
            OGL_PushState();
            OGL_DisableLighting();
            OGL_Disable(GL_TEXTURE_2D);
            glColor4f(1, 0, 0, 1);
            glLineWidth(3);
            glBegin(GL_LINES);
            for (int32_t j = 0; j + 1 < fence.numNubs; j++) {
                const Point3D& a = fence.nubList[j];
                const Vector2D& n = fence.sectionNormals[j];
                glVertex3f(a.x - n.x * 150, a.y + 200, a.z - n.y * 150);
                glVertex3f(a.x + n.x * 150, a.y + 200, a.z + n.y * 150);
            }
            glEnd();
            glLineWidth(1);
            glColor4f(1, 1, 1, 1);
            OGL_PopState();
        }
    }
    gDrawMaterialFlags = 0;
}
