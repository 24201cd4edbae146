#include "engine/interim_links.h"

#include <SDL_opengl.h>

#include "engine/metaobjects.h"
#include "engine/ogl.h"

void Interim_LoadGlobalSpritesIfChanged() {}

void Interim_Calc2DLogicalRect() {}

void Interim_Set2DProjection() {
    // 640 x 480 logical units, y down, over the whole drawable; flat drawing
    // without lighting, culling or depth test, textures clamped.
    OGL_DisableLighting();
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    gDrawMaterialFlags = MO_MATERIAL_CLAMPU | MO_MATERIAL_CLAMPV;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 640, 480, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
