// Drawing a tunnel: the walls in view (the gutter's from both sides), the
// scrolling water, then the objects.
#include <SDL_opengl.h>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "engine/render/tunnel_file.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "gameplay/tunnel/tunnel.h"
#include "gameplay/tunnel/tunnel_internal.h"

float gTunnelWaterScroll = 0;
float gTunnelWaterFrame = 0;

namespace {

constexpr int kWaterFrames = 5;

// A missing section counts as out of view, so callers may use the pointer once this returns true.
bool SectionInView(const MOVertexArrayObject* section) {
    return section && IsBBoxVisible(&section->objectData.bBox, nullptr);
}

// Also advances the animation clock, so it is to be called once a frame. In the plumbing level it
// shows 10 frames a second: a clock of 3.7 picks sprite 3. Elsewhere sprite 0 is used. Null means
// no such sprite, and the water is left out.
MOMaterialObject* WaterMaterial() {
    const SpriteRecord* sprites = gSpriteGroupList[SPRITE_GROUP_SCENE];
    const int count = gNumSpritesInGroupList[SPRITE_GROUP_SCENE];
    int frame = 0;
    if (gCurrentLevel == LEVEL_NUM_PLUMBING) {
        gTunnelWaterFrame += 10 * gSecondsPerFrame;
        if (gTunnelWaterFrame > kWaterFrames) gTunnelWaterFrame = 0;
        frame = int(gTunnelWaterFrame);
    }
    if (!sprites || frame >= count) return nullptr;
    return sprites[frame].materialObject;
}

}  // namespace

void DrawTunnel() {
    OGL_PushState();
    OGL_Enable(GL_CULL_FACE);
    const bool gutter = gCurrentLevel == LEVEL_NUM_GUTTER;
    // The walls have no vertex colours: with an opaque texture no fragment
    // can fail the alpha test, so it is off while they draw.
    const bool alphaTest = OGL_IsEnabled(GL_ALPHA_TEST);
    if (alphaTest && MO_MaterialDrawsOpaque(gTunnelTextureMaterial)) OGL_Disable(GL_ALPHA_TEST);
    for (int32_t s = 0; s < gNumTunnelSections; s++) {
        if (!SectionInView(gTunnelSectionObjects[s])) continue;
        MO_DrawObject(gTunnelSectionObjects[s]);
        if (gutter && gGutterBackWalls[s].triangles) MO_DrawGeometry_VertexArray(&gGutterBackWalls[s]);
    }
    if (alphaTest) OGL_Enable(GL_ALPHA_TEST);

    // The water moves by shifting the texture matrix, 1.1 texture units a second; the vertices
    // stay as they are.
    gTunnelWaterScroll -= 1.1f * gSecondsPerFrame;
    OGL_MatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glTranslatef(0, gTunnelWaterScroll, 0);
    OGL_MatrixMode(GL_MODELVIEW);
    OGL_DisableLighting();
    gDrawColorFilter = {0.7f, 0.7f, 0.7f};
    if (MOMaterialObject* water = WaterMaterial()) {
        // Runs from the last section to the first, the reverse of the walls.
        for (int32_t s = gNumTunnelSections - 1; s >= 0; s--) {
            if (!SectionInView(gTunnelWaterObjects[s])) continue;
            // Works on a copy of the section's data, so this frame's water material does not
            // replace the one stored in the section.
            MOVertexArrayData data = gTunnelWaterObjects[s]->objectData;
            data.numMaterials = 1;
            data.materials[0] = water;
            MO_DrawGeometry_VertexArray(&data);
        }
    }
    OGL_MatrixMode(GL_TEXTURE);
    // The texture matrix has to be identity again, or the objects drawn below would have scrolling
    // textures.
    glLoadIdentity();
    OGL_MatrixMode(GL_MODELVIEW);
    OGL_PopState();
    // Likewise the 0.7 tint is lifted before the objects are drawn, or they would come out darker.
    gDrawColorFilter = {1, 1, 1};
    DrawAllObjects();
}
