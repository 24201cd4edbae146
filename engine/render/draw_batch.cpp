/*
 * Collects the vertices of successive small draws in one array and sends them with a single
 * glDrawArrays. BatchVertices compares each draw with gRun, which describes what the array holds:
 * a matching draw is appended, a different one first makes FlushBatch draw the old run, so the
 * order of drawing is kept. A run uses the matrices and other GL state current when it is flushed,
 * not when it was added, so callers flush before changing them.
 */
#include "engine/render/draw_batch.h"

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "framework/core/alerts.h"

namespace {

constexpr int kMaxBatchVertices = 4096;

// The run's look plus what MO_DrawMaterial reads from the globals.
struct Run {
    // Holds the material's bare pointer, so the material must stay alive until the run has been
    // flushed.
    BatchLook look;
    ColorRGB colorFilter;
    float transparency;
    uint32_t materialFlags;
    // Kept because a run with vertex colours does not compare transparency: for an opaque
    // material, going from 1 to 0.5 turns blending on, and this is what ends the run.
    bool blend;
};

Run gRun;
BatchVertex gVertices[kMaxBatchVertices];
int gNumVertices = 0;
bool gSpriteBatchOpen = false;

// The blend switch MO_DrawMaterial sets for the material now.
bool MaterialBlends(const MOMaterialObject* material) {
    const MOMaterialData& m = material->objectData;
    const uint32_t flags = m.flags | gDrawMaterialFlags;
    const bool textureHasAlpha = (flags & MO_MATERIAL_TEXTURED) && m.destPixelFormat == GL_RGBA;
    return textureHasAlpha || m.diffuseColor.a * gDrawTransparency != 1.0f || (flags & MO_MATERIAL_ALWAYSBLEND);
}

bool SameLook(const Run& a, const Run& b) {
    const BatchLook &x = a.look, &y = b.look;
    if (x.material != y.material || x.primitive != y.primitive || x.vertexColors != y.vertexColors ||
        x.ownState != y.ownState || x.setsBlendFunc != y.setsBlendFunc || a.materialFlags != b.materialFlags ||
        a.blend != b.blend)
        return false;
    if (x.setsBlendFunc && (x.blendSrc != y.blendSrc || x.blendDst != y.blendDst)) return false;
    return x.vertexColors || (a.transparency == b.transparency && a.colorFilter.r == b.colorFilter.r &&
                              a.colorFilter.g == b.colorFilter.g && a.colorFilter.b == b.colorFilter.b);
}

int VerticesPerPrimitive(GLenum primitive) { return primitive == GL_QUADS ? 4 : 3; }

}  // namespace

void BatchVertices(const BatchLook& look, const BatchVertex* vertices, int count) {
    GAME_ASSERT(look.material);
    GAME_ASSERT(look.primitive == GL_QUADS || look.primitive == GL_TRIANGLES);
    GAME_ASSERT(count >= 0 && count <= kMaxBatchVertices && count % VerticesPerPrimitive(look.primitive) == 0);
    const Run run = {look, gDrawColorFilter, gDrawTransparency, gDrawMaterialFlags, MaterialBlends(look.material)};
    // With 4095 triangle vertices held, 3 more would make 4098, past the end of the array, so the
    // run is drawn first.
    if (gNumVertices > 0 && (!SameLook(gRun, run) || gNumVertices + count > kMaxBatchVertices)) FlushBatch();
    if (gNumVertices == 0) gRun = run;
    for (int i = 0; i < count; i++) gVertices[gNumVertices++] = vertices[i];
}

bool BatchPending() { return gNumVertices > 0; }

void FlushBatch() {
    if (gNumVertices == 0) return;
    const BatchLook& look = gRun.look;
    // Pushed before the material set-up, so that what MO_DrawMaterial changes is undone too.
    if (look.ownState) {
        OGL_PushState();
        OGL_Disable(GL_CULL_FACE);
    }
    const ColorRGB filter = gDrawColorFilter;
    const float transparency = gDrawTransparency;
    const uint32_t materialFlags = gDrawMaterialFlags;
    // By now the globals may belong to a later draw, so the run's own values are swapped in for
    // MO_DrawMaterial and the current ones put back after it.
    gDrawColorFilter = gRun.colorFilter;
    gDrawTransparency = gRun.transparency;
    gDrawMaterialFlags = gRun.materialFlags;
    MO_DrawMaterial(look.material);
    gDrawColorFilter = filter;
    gDrawTransparency = transparency;
    gDrawMaterialFlags = materialFlags;
    if (look.setsBlendFunc) OGL_BlendFunc(look.blendSrc, look.blendDst);

    // From arrays, as every vertex-array draw sets its client state itself.
    const GLsizei stride = sizeof(BatchVertex);
    OGL_SetClientState(GL_VERTEX_ARRAY, true);
    glVertexPointer(3, GL_FLOAT, stride, &gVertices[0].x);
    OGL_SetClientState(GL_TEXTURE_COORD_ARRAY, true);
    glTexCoordPointer(2, GL_FLOAT, stride, &gVertices[0].u);
    OGL_SetClientState(GL_NORMAL_ARRAY, false);
    if (look.vertexColors) {
        OGL_SetClientState(GL_COLOR_ARRAY, true);
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, &gVertices[0].color);
    } else {
        OGL_SetClientState(GL_COLOR_ARRAY, false);
    }
    glDrawArrays(look.primitive, 0, gNumVertices);
    // 8 quad vertices are 2 quads, hence 4 triangles.
    gTriangleCount += look.primitive == GL_QUADS ? gNumVertices / 2 : gNumVertices / 3;
    gNumVertices = 0;
    if (look.ownState) OGL_PopState();
}

void BeginSpriteBatch() {
    GAME_ASSERT(!gSpriteBatchOpen);
    gSpriteBatchOpen = true;
}

void EndSpriteBatch() {
    GAME_ASSERT(gSpriteBatchOpen);
    FlushBatch();
    gSpriteBatchOpen = false;
}

bool SpriteBatchOpen() { return gSpriteBatchOpen; }
