// View definitions and applying one to the window and gGameView.
#include <SDL.h>

#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/render/global_sprites.h"
#include "engine/render/listener.h"
#include "framework/core/prefs.h"
#include "framework/core/window.h"

// Fills a view definition with defaults that the caller can adjust, then turns it into GL state
// and a GameView. OGL_SetupWindow drives that in order: draw context, styles, lights, and then the
// copy into the view. The later functions move the camera in gGameView and refresh the listener
// after each change. For anaglyph drawing the placement is saved once, each eye is derived from
// the saved copy, and the original is then restored.
void OGL_NewViewDef(ViewDefinition* viewDef) {
    static Vector3D defaultLightDirection[2] = {{1, 0, -1}, {-1, -0.3f, -0.3f}};
    NormalizeVector(&defaultLightDirection[0], &defaultLightDirection[0]);
    NormalizeVector(&defaultLightDirection[1], &defaultLightDirection[1]);

    *viewDef = {};
    viewDef->clearColorBuffer = 1;
    viewDef->clearColor = {0, 0, 0, 1};
    viewDef->fogEnabled = 0;
    // Start and end matter only to GL_LINEAR fog. The density below is used by the exponential
    // modes.
    viewDef->fogStart = 2000;
    viewDef->fogEnd = 4000;
    viewDef->fogDensity = 1.0f;
    viewDef->fogMode = GL_LINEAR;
    viewDef->cameraFrom = {0, 0, 0};
    viewDef->cameraTo = {0, 0, -1};
    viewDef->cameraUp = {0, 1, 0};
    viewDef->nearClip = 10;
    viewDef->farClip = 4000;
    viewDef->fov = 1.1f;
    viewDef->ambient = {0.3f, 0.3f, 0.3f, 1};
    // Only the first light is on, but the second also gets a direction and colour, so raising the
    // count to 2 is enough to use it.
    viewDef->numLights = 1;
    viewDef->lightDirection[0] = defaultLightDirection[0];
    viewDef->lightDirection[1] = defaultLightDirection[1];
    viewDef->lightColor[0] = {1, 1, 1, 1};
    viewDef->lightColor[1] = {1, 1, 1, 1};
}

namespace {

void OGL_InitDrawContext(const ViewDefinition* viewDef) {
    OGL_Enable(GL_DEPTH_TEST);
    GLfloat white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
    // The tracked material properties are chosen before GL_COLOR_MATERIAL is enabled, because
    // enabling it at once copies the current colour into whichever properties are selected.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    OGL_Enable(GL_COLOR_MATERIAL);
    OGL_Enable(GL_NORMALIZE);

    glClearColor(0, 0, 0, 1);
    // glClear obeys the colour mask, so a channel left masked off would survive the clears below.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Clearing, swapping and clearing again blackens both buffers of a double-buffered window, so
    // no old image shows up at the next swap.
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(gSDLWindow);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(viewDef->clearColor.r, viewDef->clearColor.g, viewDef->clearColor.b, 1);
    OGL_CheckError();
}

void OGL_SetStyles(const ViewDefinition* viewDef) {
    OGL_Enable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    // Set while blending is off, so later drawing that wants ordinary transparency only has to
    // enable GL_BLEND.
    OGL_BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    OGL_Disable(GL_BLEND);
    OGL_Disable(GL_RESCALE_NORMAL);
    OGL_Enable(GL_ALPHA_TEST);
    // Drops pixels whose alpha is exactly 0, which also keeps them from writing depth and hiding
    // what is drawn behind them later.
    OGL_AlphaFunc(GL_NOTEQUAL, 0);
    glHint(GL_FOG_HINT, GL_FASTEST);

    if (viewDef->fogEnabled) {
        glFogi(GL_FOG_MODE, viewDef->fogMode);
        glFogf(GL_FOG_DENSITY, viewDef->fogDensity);
        glFogf(GL_FOG_START, viewDef->fogStart);
        glFogf(GL_FOG_END, viewDef->fogEnd);
        // Fog takes the clear colour so that distant geometry fades into the background. The call
        // reads four floats from r onward, so the colour's members must stay contiguous and in r,
        // g, b, a order.
        glFogfv(GL_FOG_COLOR, &viewDef->clearColor.r);
        OGL_Enable(GL_FOG);
    } else {
        OGL_Disable(GL_FOG);
    }
    OGL_CheckError();
}

void OGL_CreateLights(ViewDefinition* viewDef) {
    OGL_EnableLighting();
    GLfloat ambient[4] = {viewDef->ambient.r, viewDef->ambient.g, viewDef->ambient.b, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);

    // Clamps the count to 0 through MAX_LIGHTS. OGL_SetupWindow repeats the same clamp for the
    // GameView, and the two must agree.
    int numLights = viewDef->numLights < 0 ? 0 : (viewDef->numLights > MAX_LIGHTS ? MAX_LIGHTS : viewDef->numLights);
    static const GLfloat black[4] = {0, 0, 0, 1};
    for (int i = 0; i < numLights; i++) {
        // Normalizes in the view definition itself, so the copy OGL_SetupWindow makes afterwards
        // gets unit directions for the lights in use.
        NormalizeVector(&viewDef->lightDirection[i], &viewDef->lightDirection[i]);
        const Vector3D& d = viewDef->lightDirection[i];
        // GL wants the vector towards the light, the reverse of the way it shines, and w = 0 makes
        // it directional. Light shining along (0, -1, 0) becomes (0, 1, 0, 0). GL transforms it by
        // the modelview matrix current at this call.
        GLfloat pos[4] = {-d.x, -d.y, -d.z, 0};
        glLightfv(GL_LIGHT0 + i, GL_POSITION, pos);
        // The lights add no ambient of their own; ambient light comes only from the light model
        // set above.
        glLightfv(GL_LIGHT0 + i, GL_AMBIENT, black);
        GLfloat diffuse[4] = {viewDef->lightColor[i].r, viewDef->lightColor[i].g, viewDef->lightColor[i].b, 1};
        glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, diffuse);
        OGL_Enable(GL_LIGHT0 + i);
    }
    // Turns off lights that an earlier view with a higher count may have left on.
    for (int i = numLights; i < MAX_LIGHTS; i++) OGL_Disable(GL_LIGHT0 + i);
    OGL_CheckError();
}

}  // namespace

// Lights must be set up before the fields are copied, because OGL_CreateLights changes the
// directions in viewDef.
void OGL_SetupWindow(ViewDefinition* viewDef, GameView* gameView) {
    SDL_ShowCursor(SDL_DISABLE);
    SDL_GL_SetSwapInterval(gPrefs.vsync ? 1 : 0);

    OGL_InitDrawContext(viewDef);
    OGL_CheckError();
    OGL_SetStyles(viewDef);
    OGL_CheckError();
    OGL_CreateLights(viewDef);

    int numLights = viewDef->numLights < 0 ? 0 : (viewDef->numLights > MAX_LIGHTS ? MAX_LIGHTS : viewDef->numLights);
    gameView->nearClip = viewDef->nearClip;
    gameView->farClip = viewDef->farClip;
    gameView->fogEnabled = viewDef->fogEnabled;
    gameView->clearColorBuffer = viewDef->clearColorBuffer;
    gameView->ambient = viewDef->ambient;
    gameView->numLights = numLights;
    for (int i = 0; i < MAX_LIGHTS; i++) {
        gameView->lightDirection[i] = viewDef->lightDirection[i];
        gameView->lightColor[i] = viewDef->lightColor[i];
    }
    gameView->fov = viewDef->fov;
    gameView->isActive = 1;
    gameView->cameraUp = {0, 1, 0};
    gameView->cameraFrom = viewDef->cameraFrom;
    gameView->cameraTo = viewDef->cameraTo;

    SetListenerFromCamera();
    OGL_CheckError();
    LoadGlobalSpritesIfChanged();
}

// A null pointer keeps that end of the camera where it is. The up vector goes back to the y axis
// in either case, undoing any roll set by OGL_UpdateCameraFromToUp.
void OGL_UpdateCameraFromTo(const Point3D* from, const Point3D* to) {
    gGameView.cameraUp = {0, 1, 0};
    if (from) gGameView.cameraFrom = *from;
    if (to) gGameView.cameraTo = *to;
    SetListenerFromCamera();
}

// Unlike OGL_UpdateCameraFromTo, this needs all three pointers to be valid.
void OGL_UpdateCameraFromToUp(const Point3D* from, const Point3D* to, const Vector3D* up) {
    gGameView.cameraUp = *up;
    gGameView.cameraFrom = *from;
    gGameView.cameraTo = *to;
    SetListenerFromCamera();
}

// The target stays put, so moving the camera this way also turns the view.
void OGL_MoveCameraFrom(float dx, float dy, float dz) {
    gGameView.cameraFrom.x += dx;
    gGameView.cameraFrom.y += dy;
    gGameView.cameraFrom.z += dz;
    SetListenerFromCamera();
}

// Equal offsets for both ends slide the camera without turning it; different ones change the view
// direction.
void OGL_MoveCameraFromTo(float dx, float dy, float dz, float tx, float ty, float tz) {
    gGameView.cameraFrom.x += dx;
    gGameView.cameraFrom.y += dy;
    gGameView.cameraFrom.z += dz;
    gGameView.cameraTo.x += tx;
    gGameView.cameraTo.y += ty;
    gGameView.cameraTo.z += tz;
    SetListenerFromCamera();
}

namespace {

Point3D gSavedCameraFrom, gSavedCameraTo;
Vector3D gSavedCameraUp;

}  // namespace

// There is a single save slot, so a second save replaces the first and saves cannot be nested.
void SaveCameraPlacement() {
    gSavedCameraFrom = gGameView.cameraFrom;
    gSavedCameraTo = gGameView.cameraTo;
    gSavedCameraUp = gGameView.cameraUp;
}

void RestoreCameraPlacement() {
    gGameView.cameraFrom = gSavedCameraFrom;
    gGameView.cameraTo = gSavedCameraTo;
    gGameView.cameraUp = gSavedCameraUp;
}

// Needs SaveCameraPlacement first. Each eye starts from the saved placement and not from the
// current one, so the offsets do not add up. With side (1, 0, 0), a separation of 10 and a saved x
// of 100, eye 1 lands at 90 and any other value at 110.
void CalcAnaglyphEyeCamera(int eye) {
    Vector3D d = {gSavedCameraTo.x - gSavedCameraFrom.x, gSavedCameraTo.y - gSavedCameraFrom.y,
                  gSavedCameraTo.z - gSavedCameraFrom.z};
    NormalizeVector(&d, &d);
    const Vector3D up = {0, 1, 0};
    Vector3D side;
    CrossProductNormalized(&up, &d, &side);
    float sep = gAnaglyphEyeSeparation;
    if (eye == 1) sep = -sep;
    // Camera and target shift by the same amount, so both eyes look in parallel directions. A
    // vector perpendicular to the y axis has no y part, so only x and z need changing.
    gGameView.cameraFrom.x = gSavedCameraFrom.x + side.x * sep;
    gGameView.cameraFrom.z = gSavedCameraFrom.z + side.z * sep;
    gGameView.cameraTo.x = gSavedCameraTo.x + side.x * sep;
    gGameView.cameraTo.z = gSavedCameraTo.z + side.z * sep;
}
