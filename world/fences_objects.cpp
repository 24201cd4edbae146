/*
 * Ties the fences to the object system: PrimeFences builds the geometry and returns the object
 * that draws it, and PushOutOfFences applies the push-out test to the object being moved.
 */
#include <SDL_opengl.h>

#include "engine/render/ogl.h"
#include "framework/objects.h"
#include "world/fences.h"
#include "world/fences_internal.h"

ObjNode* PrimeFences() {
    PrimeFenceGeometry();
    ObjNode* fences = MakeCustomDrawObject(4, DrawAllFences, nullptr);
    fences->StatusBits |= STATUS_BIT_NO_LIGHTING;
    return fences;
}

void DrawAllFences(ObjNode* theNode) {
    DrawAllFencesFaded(gAutoFadeStartDist, gAutoFadeEndDist);
    // Sets culling from the object's own flag, as the fence loop changes it per type.
    if (theNode->StatusBits & STATUS_BIT_TWO_SIDED) {
        OGL_Disable(GL_CULL_FACE);
    } else {
        OGL_Enable(GL_CULL_FACE);
    }
}

bool PushOutOfFences(ObjNode* theNode) {
    // A zero radius is replaced by 100.
    const float r = theNode->Radius != 0 ? theNode->Radius : 100.0f;
    return PushPointOutOfFences(&theNode->OldCoord, &gMoveCoord, &gMoveDelta, r, theNode->BoxOffsets[BOX_BOTTOM],
                                theNode->BoxOffsets[BOX_TOP]);
}
