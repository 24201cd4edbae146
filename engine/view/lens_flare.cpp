// The sun's lens flare: six additive quads along the line from the screen
// centre through the sun, faded out while a depth read finds the sun hidden.
#include <SDL_opengl.h>

#include <cmath>

#include "engine/view/camera.h"
#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"

uint8_t gDrawLensFlare = 1;
// The direction in which the light travels, away from the sun, which is why the sun's position is
// found by subtracting it.
Vector3D gSunLightDirection = {0.5f, -0.35f, 0.8f};

namespace {

constexpr int NUM_FLARE_ELEMENTS = 6;
constexpr int kFlareSprite[NUM_FLARE_ELEMENTS] = {23, 24, 25, 26, 25, 24};
// Place along the line from the screen centre (0) to the sun (1); negative values lie on the far
// side of the centre.
constexpr float kFlarePosition[NUM_FLARE_ELEMENTS] = {1.0f, 0.6f, 0.3f, 0.125f, -0.25f, -0.5f};
constexpr float kFlareHalfWidth[NUM_FLARE_ELEMENTS] = {0.3f, 0.06f, 0.1f, 0.2f, 0.03f, 0.1f};

float gFlareBrightness = 1;
bool gFlareOccluded = false;

// The material of a particle sprite, or null when that sprite is not loaded.
MOMaterialObject* FlareMaterial(int spriteNum) {
    const SpriteRecord* group = gSpriteGroupList[SPRITE_GROUP_PARTICLES];
    if (!group || spriteNum >= gNumSpritesInGroupList[SPRITE_GROUP_PARTICLES]) return nullptr;
    return group[spriteNum].materialObject;
}

bool ReadSunOccluded(int x, int y, int height) {
    // Starts at the far depth, so a read that writes nothing counts as in sight.
    GLfloat depth = 1;
    // The window y runs downwards while glReadPixels counts rows from the bottom, hence the flip.
    glReadPixels(x, height - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth < 0.998f;
}

}  // namespace

float GetLensFlareBrightness() { return gFlareBrightness; }
bool IsLensFlareOccluded() { return gFlareOccluded; }

void ResetLensFlare() {
    gFlareBrightness = 1;
    gFlareOccluded = false;
}

// Must run after the scene is drawn, because the occlusion test reads the depth the scene left
// behind.
void DrawLensFlare(ObjNode*) {
    if (!gDrawLensFlare) return;

    const GameView& v = gGameView;
    const Point3D sun = {v.cameraFrom.x - gSunLightDirection.x * v.farClip,
                         v.cameraFrom.y - gSunLightDirection.y * v.farClip,
                         v.cameraFrom.z - gSunLightDirection.z * v.farClip};
    Vector3D light, view;
    NormalizeVector(&gSunLightDirection, &light);
    NormalizeVectorXYZ(v.cameraTo.x - v.cameraFrom.x, v.cameraTo.y - v.cameraFrom.y, v.cameraTo.z - v.cameraFrom.z,
                       &view);
    const float cosA = DotProduct3DClamped(&view, &light);
    // Looking straight at the sun gives -1; zero or more means it is at right angles or behind,
    // where no flare is drawn and the fade stands still.
    if (cosA >= 0) return;
    // Equals 2 * cosA * cosA - 1: it is 1 facing the sun, 0.5 at 30 degrees off, 0 at 45 and
    // negative beyond.
    const float b = std::cos(2 * std::acos(cosA));

    int vx, vy, width, height;
    OGL_GetCurrentViewport(&vx, &vy, &width, &height);
    Point3D sunWindow;
    TransformPoint3D(&sun, &gWorldToWindowMatrix, &sunWindow);
    const float sunX = std::trunc(sunWindow.x), sunY = std::trunc(sunWindow.y);

    bool occluded = false;
    // Outside the drawable there is nothing to read: count it as in sight.
    if (sunX >= 0 && sunX < float(width) && sunY >= 0 && sunY < float(height)) {
        // A depth read makes the CPU wait for the GPU, so it is done on one frame in eight and its
        // result kept between.
        if ((gLevelFrameCounter & 7) == 0) gFlareOccluded = ReadSunOccluded(int(sunX), int(sunY), height);
        occluded = gFlareOccluded;
    }
    const float dt = gSecondsPerFrame;
    if (occluded) {
        // A full fade takes an eighth of a second either way.
        gFlareBrightness -= 8 * dt;
        if (gFlareBrightness <= 0) {
            gFlareBrightness = 0;
            return;
        }
    } else {
        gFlareBrightness = std::fmin(gFlareBrightness + 8 * dt, 1.0f);
    }

    const float cx = float(vx + width / 2), cy = float(vy + height / 2);
    Vector2D u = {sunX - cx, sunY - cy};
    const float d = VectorLength2D(&u);
    // With the sun exactly at the centre u stays zero and all elements stack there.
    if (d > 0) NormalizeVector2D(&u, &u);

    OGL_PushState();
    OGL_DisableLighting();
    OGL_Disable(GL_CULL_FACE);
    OGL_Disable(GL_DEPTH_TEST);
    OGL_BlendFunc(GL_SRC_ALPHA, GL_ONE);
    OGL_Enable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    OGL_Enable(GL_COLOR_MATERIAL);
    OGL_MatrixMode(GL_PROJECTION);
    // With both matrices at identity the vertices below are given directly in the -1 to 1 range of
    // the screen.
    glLoadIdentity();
    OGL_MatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    const float halfW = float(width / 2), halfH = float(height / 2);
    for (int i = 0; i < NUM_FLARE_ELEMENTS; i++) {
        // The element on the sun itself ignores the viewing angle; the others weaken with b, and
        // from 45 degrees off they are dropped by the break below.
        gDrawTransparency = (i == 0 ? 0.99f : b) * gFlareBrightness;
        MOMaterialObject* material = FlareMaterial(kFlareSprite[i]);
        if (material) MO_DrawMaterial(material);
        if (i == 1) {
            if (b <= 0) break;
            glColor4f(1, 1, 1, b);
        }
        if (!material || halfW <= 0 || halfH <= 0) continue;
        // With vx = 0, width 640 and sunX = 480, d is 160, so the element at 0.6 lands at (320 +
        // 96) / 320 - 1 = 0.3.
        const float x = (cx + u.x * d * kFlarePosition[i]) / halfW - 1;
        const float y = (float(height) - (cy + u.y * d * kFlarePosition[i])) / halfH - 1;
        // Scaling by the aspect ratio keeps the quad square on screen: 0.3 becomes 0.4 at a ratio
        // of 4:3.
        const float hw = kFlareHalfWidth[i], hh = hw * gCurrentAspectRatio;
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(x - hw, y - hh);
        glTexCoord2f(1, 0);
        glVertex2f(x + hw, y - hh);
        glTexCoord2f(1, 1);
        glVertex2f(x + hw, y + hh);
        glTexCoord2f(0, 1);
        glVertex2f(x - hw, y + hh);
        glEnd();
    }

    OGL_PopState();
    // The loop leaves its last element's transparency here, which would otherwise carry over to
    // later drawing.
    gDrawTransparency = 1;
}
