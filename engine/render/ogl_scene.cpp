// One frame: clears, the eye passes with their camera matrices, the caller's
// scene routine, the debug overlay and the buffer swap.
#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "engine/render/atlas.h"
#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/prefs.h"
#include "engine/render/listener.h"
#include "framework/core/window.h"
#include "engine/render/logical_2d.h"

// OGL_CalcCameraMatrices rewrites all five for each eye pass, so after an anaglyph frame they hold
// the right eye's view.
Matrix4x4 gWorldToViewMatrix;
Matrix4x4 gViewToFrustumMatrix;
Matrix4x4 gWorldToFrustumMatrix;
Matrix4x4 gFrustumToWindowMatrix;
Matrix4x4 gWorldToWindowMatrix;

float gCurrentAspectRatio = 1;
float gAnaglyphEyeSeparation = 25;
float gAnaglyphFocalLength = 200;
// Is 0 and then 1 during the passes, and stands at 2 after an anaglyph frame until the next one
// resets it.
uint8_t gAnaglyphPass = 0;
uint8_t gDebugMode = 0;
bool (*gDebugKeyRoutine)() = nullptr;
const int32_t* gDebugObjectCount = nullptr;
const int32_t* gDebugSplineObjectCount = nullptr;
void (*gSceneDrawnRoutine)() = nullptr;

namespace {

void DrawDebugOverlay() {
    OGL_DrawString("fps:", 20, 100);
    OGL_DrawInt(int(gFramesPerSecond + 0.5f), 100, 100);
    OGL_DrawString("tris:", 20, 115);
    OGL_DrawInt(gTriangleCount, 100, 115);
    OGL_DrawString("objs:", 20, 130);
    OGL_DrawInt(gDebugObjectCount ? *gDebugObjectCount : 0, 100, 130);
    float y = 145;
    int32_t splineObjects = gDebugSplineObjectCount ? *gDebugSplineObjectCount : 0;
    if (splineObjects) {
        OGL_DrawString("splobjs:", 20, y);
        OGL_DrawInt(splineObjects, 100, y);
        y += 15;
    }
    OGL_DrawString("ptrs:", 20, y);
    OGL_DrawInt(gNumPointers, 100, y);
}

}  // namespace

bool OGL_IsFirstEyePass() { return !gPrefs.anaglyph || gAnaglyphPass == 0; }

void OGL_DrawScene(void (*drawRoutine)()) {
    GAME_ASSERT(gGameView.isActive);

    SDL_GL_GetDrawableSize(gSDLWindow, &gWindowWidth, &gWindowHeight);
    Calc2DLogicalRect(&g2DLogicalRect, 1);

    uint8_t anaglyph = gPrefs.anaglyph;
    if (anaglyph) {
        gAnaglyphPass = 0;
        SaveCameraPlacement();
    }

    if (gDebugMode) gTextureBytesThisFrame = gWindowWidth * gWindowHeight * 6;

    gDrawTransparency = 1;
    gTriangleCount = 0;
    gLastMaterialDrawn = nullptr;
    gDrawMaterialFlags = 0;
    glColor4f(1, 1, 1, 1);
    OGL_Enable(GL_COLOR_MATERIAL);

    GLbitfield clearMask = GL_DEPTH_BUFFER_BIT;
    if (gGameView.clearColorBuffer || gDebugMode == 3) {
        clearMask |= GL_COLOR_BUFFER_BIT;
        // glClear obeys the colour mask, and the last frame's second pass left red switched off.
        // Without opening the mask, the old red picture would stay. Green is opened only in mode
        // 1, since otherwise neither eye writes it.
        if (anaglyph) glColorMask(GL_TRUE, anaglyph == 1 ? GL_TRUE : GL_FALSE, GL_TRUE, GL_TRUE);
    }
    glClear(clearMask);

    glViewport(0, 0, gWindowWidth, gWindowHeight);
    // A minimised window can report a zero height; keep the last usable aspect.
    if (gWindowWidth > 0 && gWindowHeight > 0) gCurrentAspectRatio = float(gWindowWidth) / float(gWindowHeight);

    if (!anaglyph) {
        OGL_CalcCameraMatrices();
        if (drawRoutine) drawRoutine();
    } else {
        for (gAnaglyphPass = 0; gAnaglyphPass < 2; gAnaglyphPass++) {
            if (gAnaglyphPass == 0) {
                glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_TRUE);
            } else {
                glColorMask(GL_FALSE, anaglyph == 1 ? GL_TRUE : GL_FALSE, GL_TRUE, GL_TRUE);
                // The right eye needs a fresh depth buffer, or the left eye's surfaces would hide
                // parts of it. The colours stay, as the two pictures share the buffer on different
                // channels.
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            CalcAnaglyphEyeCamera(gAnaglyphPass);
            OGL_CalcCameraMatrices();
            if (drawRoutine) drawRoutine();
        }
    }

    // The mode steps through 0, 1, 2, 3 and back to 0, and 3 draws wireframe. The scene is already
    // drawn here, so the polygon mode reaches it from the next frame.
    if (gDebugKeyRoutine && gDebugKeyRoutine()) {
        gDebugMode = uint8_t((gDebugMode + 1) % 4);
        glPolygonMode(GL_FRONT_AND_BACK, gDebugMode == 3 ? GL_LINE : GL_FILL);
    }

    if (gDebugMode) DrawDebugOverlay();
    OGL_CheckError();

    SDL_GL_SwapWindow(gSDLWindow);

    if (anaglyph) RestoreCameraPlacement();
    if (gSceneDrawnRoutine) gSceneDrawnRoutine();
}

void OGL_CalcCameraMatrices() {
    GameView& v = gGameView;

    OGL_MatrixMode(GL_PROJECTION);
    if (!gPrefs.anaglyph) {
        SetPerspectiveMatrix(&gViewToFrustumMatrix, v.fov, gCurrentAspectRatio, v.nearClip, v.farClip);
        glLoadMatrixf(gViewToFrustumMatrix.value);
    } else {
        // Each eye gets a skewed frustum. Here s is half the eye separation scaled from the focal
        // length down to the near plane: with 25, 200 and a near clip of 10 it is 0.625. The left
        // eye's window moves right by s and the right eye's moves left, so the views line up at
        // the focal distance.
        double top = std::tan(double(v.fov) * 0.5) * v.nearClip;
        double w = top * gCurrentAspectRatio;
        double s = double(gAnaglyphEyeSeparation) * 0.5 * v.nearClip / gAnaglyphFocalLength;
        double left, right;
        if (gAnaglyphPass == 0) {
            left = -w + s;
            right = w + s;
        } else {
            left = -w - s;
            right = w - s;
        }
        glLoadIdentity();
        glFrustum(left, right, -top, top, v.nearClip, v.farClip);
        // Read back so that the products below use the very matrix GL built.
        glGetFloatv(GL_PROJECTION_MATRIX, gViewToFrustumMatrix.value);
    }

    OGL_MatrixMode(GL_MODELVIEW);
    SetLookAtMatrix(&gWorldToViewMatrix, &v.cameraFrom, &v.cameraTo, &v.cameraUp);
    glLoadMatrixf(gWorldToViewMatrix.value);

    // GL transforms a light position by the modelview matrix current at the call, so this must
    // follow the loading of the view matrix, again for each eye. The zero fourth value makes the
    // light directional, and the signs flip because GL wants the vector towards the light.
    for (int i = 0; i < v.numLights && i < MAX_LIGHTS; i++) {
        const Vector3D& d = v.lightDirection[i];
        GLfloat pos[4] = {-d.x, -d.y, -d.z, 0};
        glLightfv(GL_LIGHT0 + i, GL_POSITION, pos);
    }

    MatrixMultiply(&gWorldToViewMatrix, &gViewToFrustumMatrix, &gWorldToFrustumMatrix);
    SetViewportMatrix(&gFrustumToWindowMatrix);
    MatrixMultiply(&gWorldToFrustumMatrix, &gFrustumToWindowMatrix, &gWorldToWindowMatrix);

    SetListenerFromCamera();
}

void OGL_DrawString(const char* text, float x, float y) {
    OGL_PushState();
    Set2DProjection();
    Atlas_DrawString(1, text, x, y, 0.25f, 0.25f, TEXTMESH_FLAG_ALIGN_LEFT);
    OGL_PopState();
}

void OGL_DrawInt(int value, float x, float y) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    OGL_DrawString(text, x, y);
}

void OGL_DrawFloat(float value, float x, float y) {
    char text[16];
    // Longer text is cut to 15 characters: 1234567936 prints as 1234567936.0000.
    std::snprintf(text, sizeof(text), "%f", double(value));
    OGL_DrawString(text, x, y);
}
