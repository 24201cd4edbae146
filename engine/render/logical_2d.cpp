/*
 * Works out which part of the logical space the window shows and maps it onto the screen with an
 * orthographic projection. Set2DProjection and Draw2DScreenPane both read g2DLogicalRect, so it
 * has to be current before either runs.
 */
#include "engine/render/logical_2d.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "framework/core/alerts.h"
#include "framework/core/window.h"

LogicalRect g2DLogicalRect = {0, 480, 0, 640};

void Calc2DLogicalRectForDrawable(LogicalRect* rect, float scale, int drawableWidth, int drawableHeight) {
    GAME_ASSERT(rect);
    GAME_ASSERT(scale > 0);
    const float w = 640.0f / scale;
    const float h = 480.0f / scale;

    float visibleW = w, visibleH = h;
    if (drawableWidth > 0 && drawableHeight > 0) {
        const float aspect = float(drawableWidth) / float(drawableHeight);
        // A wider window keeps the full height and gains at the sides: 1920 x 1080 at scale 1
        // shows 853.3 units, from -106.7 to 746.7.
        if (aspect >= w / h) {
            visibleW = aspect * h;
        } else {
            visibleH = w / aspect;
        }
    }

    rect->left = (w - visibleW) / 2;
    rect->right = rect->left + visibleW;
    rect->top = (h - visibleH) / 2;
    rect->lower = rect->top + visibleH;
}

void Calc2DLogicalRect(LogicalRect* rect, float scale) {
    int width = gWindowWidth, height = gWindowHeight;
    // The drawable is measured in pixels and can be larger than the window size on high-density
    // displays; without a window, the stored size serves.
    if (gSDLWindow) SDL_GL_GetDrawableSize(gSDLWindow, &width, &height);
    Calc2DLogicalRectForDrawable(rect, scale, width, height);
}

void Set2DProjection() {
    OGL_DisableLighting();
    OGL_Disable(GL_CULL_FACE);
    OGL_Disable(GL_DEPTH_TEST);
    gDrawMaterialFlags = MO_MATERIAL_CLAMPU | MO_MATERIAL_CLAMPV;

    const LogicalRect& r = g2DLogicalRect;
    OGL_MatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The lower edge is passed as the bottom, which makes y grow downward.
    glOrtho(r.left, r.right, r.lower, r.top, 0, 1);
    OGL_MatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Draw2DScreenPane(float red, float green, float blue, float alpha) {
    const uint32_t materialFlags = gDrawMaterialFlags;
    OGL_PushState();
    Set2DProjection();
    // A texture left on would tint the pane.
    OGL_Disable(GL_TEXTURE_2D);
    OGL_Enable(GL_BLEND);
    OGL_BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(red, green, blue, alpha);
    OGL_Enable(GL_COLOR_MATERIAL);
    const LogicalRect& r = g2DLogicalRect;
    glBegin(GL_QUADS);
    glVertex3f(r.left, r.top, 0);
    glVertex3f(r.right, r.top, 0);
    glVertex3f(r.right, r.lower, 0);
    glVertex3f(r.left, r.lower, 0);
    glEnd();
    OGL_PopState();
    gDrawMaterialFlags = materialFlags;
}
