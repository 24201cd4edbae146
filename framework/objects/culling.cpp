/*
 * Sets or clears STATUS_BIT_CULLED on the listed objects by testing their bounding boxes against
 * the view.
 */
#include "framework/objects/culling.h"

#include "engine/render/math3d.h"
#include "framework/objects.h"

void CullObjectsToFrustum() {
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        uint32_t bits = node->StatusBits;
        bool forced = (bits & STATUS_BIT_FORCE_CULL_TEST) != 0;
        // Hidden objects are skipped and keep their last culled bit, unless the force bit asks for
        // a test; that bit also overrides STATUS_BIT_NO_CULL.
        if ((bits & STATUS_BIT_HIDDEN) && !forced) continue;

        if ((forced || !(bits & STATUS_BIT_NO_CULL)) && !node->BBox.isEmpty) {
            Matrix4x4 m;
            if (node->Genre == SKELETON_GENRE) SetMatrixTranslate(&m, node->Coord.x, node->Coord.y, node->Coord.z);
            else m = node->BaseTransformMatrix;
            if (IsBBoxVisible(&node->BBox, &m)) node->StatusBits &= ~STATUS_BIT_CULLED;
            else node->StatusBits |= STATUS_BIT_CULLED;
        } else {
            // Without a usable box or a wanted test, the object counts as visible.
            node->StatusBits &= ~STATUS_BIT_CULLED;
        }
    }
}
