#include "frontend/overlay/darken_pane.h"

#include <SDL_opengl.h>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "engine/render/logical_2d.h"

void MoveDarkenPane(ObjNode* node) {
    if (node->Mode == 0) {
        node->ColorFilter.a += 3 * gSecondsPerFrame;
        if (node->ColorFilter.a > DARKEN_PANE_MAX_OPACITY) node->ColorFilter.a = DARKEN_PANE_MAX_OPACITY;
    } else {
        node->ColorFilter.a -= 3 * gSecondsPerFrame;
        if (node->ColorFilter.a < 0) DeleteObject(node);
    }
}

void DrawDarkenPane(ObjNode* node) {
    const uint32_t materialFlags = gDrawMaterialFlags;
    OGL_PushState();
    Set2DProjection();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(node->ColorFilter.r, node->ColorFilter.g, node->ColorFilter.b, node->ColorFilter.a);
    glEnable(GL_COLOR_MATERIAL);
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

ObjNode* MakeDarkenPane() {
    NewObjectDefinition def = {};
    def.genre = CUSTOM_GENRE;
    def.flags = STATUS_BIT_CLAMP_UV | STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_DEPTH_WRITE | STATUS_BIT_NO_FOG;
    def.slot = DARKEN_PANE_SLOT;
    def.moveCall = MoveDarkenPane;
    def.drawCall = DrawDarkenPane;
    def.scale = 1;
    ObjNode* pane = MakeNewObject(&def);
    pane->Mode = 0;
    pane->ColorFilter = {0, 0, 0, 0};
    return pane;
}
