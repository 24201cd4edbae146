/*
 * Fades a full-screen pane through its object's own alpha: the move call steps the alpha by frame
 * time and the draw call paints the pane with it.
 */
#include "frontend/overlay/darken_pane.h"

#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "engine/render/logical_2d.h"

void MoveDarkenPane(ObjNode* node) {
    if (node->Mode == 0) {
        // At 3 a second the cap of 0.75 is reached in a quarter of a second, whatever the frame
        // rate.
        node->ColorFilter.a += 3 * gSecondsPerFrame;
        if (node->ColorFilter.a > DARKEN_PANE_MAX_OPACITY) node->ColorFilter.a = DARKEN_PANE_MAX_OPACITY;
    } else {
        node->ColorFilter.a -= 3 * gSecondsPerFrame;
        if (node->ColorFilter.a < 0) DeleteObject(node);
    }
}

void DrawDarkenPane(ObjNode* node) {
    Draw2DScreenPane(node->ColorFilter.r, node->ColorFilter.g, node->ColorFilter.b, node->ColorFilter.a);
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
