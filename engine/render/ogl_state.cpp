// The 20-deep GL state stack that nested drawing routines push and pop, and
// the lighting switch it mirrors.
#include "engine/render/ogl.h"
#include "framework/core/alerts.h"
#include "framework/core/window.h"

uint8_t gLightingEnabled = 0;

namespace {

struct StateEntry {
    GLboolean cullFace, depthTest, normalize, texture2D, fog, blend;
    uint8_t lighting;
    GLfloat color[4];
    GLint blendSrc, blendDst;
    GLboolean depthMask;
};

StateEntry gStateStack[STATE_STACK_SIZE];
int gStateStackIndex = 0;

void SetEnabled(GLenum cap, GLboolean on) {
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

}  // namespace

void OGL_PushState() {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);

    if (gStateStackIndex >= STATE_STACK_SIZE) ShowFatalAlert("OGL_PushState: stack overflow");
    StateEntry& e = gStateStack[gStateStackIndex++];
    e.lighting = gLightingEnabled;
    e.cullFace = glIsEnabled(GL_CULL_FACE);
    e.depthTest = glIsEnabled(GL_DEPTH_TEST);
    e.normalize = glIsEnabled(GL_NORMALIZE);
    e.texture2D = glIsEnabled(GL_TEXTURE_2D);
    e.fog = glIsEnabled(GL_FOG);
    e.blend = glIsEnabled(GL_BLEND);
    glGetFloatv(GL_CURRENT_COLOR, e.color);
    glGetIntegerv(GL_BLEND_SRC, &e.blendSrc);
    glGetIntegerv(GL_BLEND_DST, &e.blendDst);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &e.depthMask);
}

void OGL_PopState() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    if (gStateStackIndex <= 0) ShowFatalAlert("OGL_PopState: stack underflow!");
    const StateEntry& e = gStateStack[--gStateStackIndex];
    if (e.lighting)
        OGL_EnableLighting();
    else
        OGL_DisableLighting();
    SetEnabled(GL_CULL_FACE, e.cullFace);
    SetEnabled(GL_DEPTH_TEST, e.depthTest);
    SetEnabled(GL_NORMALIZE, e.normalize);
    SetEnabled(GL_TEXTURE_2D, e.texture2D);
    SetEnabled(GL_BLEND, e.blend);
    SetEnabled(GL_FOG, e.fog);
    glDepthMask(e.depthMask);
    glBlendFunc(GLenum(e.blendSrc), GLenum(e.blendDst));
    glColor4fv(e.color);
}

int OGL_StateStackDepth() { return gStateStackIndex; }

void OGL_EnableLighting() {
    gLightingEnabled = 1;
    glEnable(GL_LIGHTING);
}

void OGL_DisableLighting() {
    gLightingEnabled = 0;
    glDisable(GL_LIGHTING);
}

void OGL_GetCurrentViewport(int* x, int* y, int* width, int* height) {
    *x = 0;
    *y = 0;
    *width = gWindowWidth;
    *height = gWindowHeight;
}
