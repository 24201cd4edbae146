/*
 * Makes, places and draws the flat shadow quad that follows an object. A maker creates it as a
 * node of its own and links it with its owner both ways; PlaceObjectShadow moves it when the
 * owner's position is stored, and DrawObjectShadow runs as its custom draw call. The intended size
 * stays in SpecialF, because placing rewrites Scale, and AnimEventFlags[0] records whether boxes
 * and water are searched as surfaces.
 */
#include "framework/objects/shadows.h"

#include <GL/gl.h>

#include <algorithm>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "framework/objects/ground.h"
#include "framework/core/level_state.h"

namespace {

constexpr int kLevelWithHighShadows = 8;

// Without an installed ground, shadows lie at height 0 and see no water.
float GroundHeightAt(float x, float z) {
    return gTerrainHeightRoutine ? gTerrainHeightRoutine(x, z) : 0;
}

void AlignShadowToGround(ObjNode* shadow, float heightOffset) {
    if (gAlignToTerrainRoutine) gAlignToTerrainRoutine(shadow, heightOffset, nullptr);
}

ObjNode* MakeShadowNode(ObjNode* theNode, int32_t shadowType, float scaleX, float scaleZ, bool checkBlockers) {
    NewObjectDefinition def = {};
    def.genre = CUSTOM_GENRE;
    def.coord = {theNode->Coord.x, GroundHeightAt(theNode->Coord.x, theNode->Coord.z) + 1.1f,
                 theNode->Coord.z};
    def.flags = gDistanceFadeStatusBits | STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_DEPTH_WRITE;
    // Never below 3001, so shadows take no part in collision queries.
    def.slot = theNode->Slot <= SLOT_OF_DUMB ? SHADOW_MIN_SLOT : int16_t(theNode->Slot + 1);
    def.rot = theNode->Rot.y;
    def.scale = scaleX;
    ObjNode* shadow = MakeNewObject(&def);

    shadow->SpecialF[0] = scaleX;
    shadow->SpecialF[1] = scaleZ;
    shadow->AnimEventFlags[0] = checkBlockers;
    shadow->CustomDraw = DrawObjectShadow;
    shadow->Kind = shadowType;
    // The back link lets deleting the shadow clear the owner's pointer to it.
    shadow->ChainParent = theNode;
    // PlaceObjectShadow finds the shadow through this link, and DeleteObject uses it to delete the
    // shadow with its owner.
    theNode->ShadowNode = shadow;
    return shadow;
}

}  // namespace

ObjNode* MakeObjectShadow(ObjNode* theNode, int32_t shadowType, float scaleX, float scaleZ, bool checkBlockers) {
    return MakeShadowNode(theNode, shadowType, scaleX, scaleZ, checkBlockers);
}

ObjNode* MakeStaticObjectShadow(ObjNode* theNode, int32_t shadowType, float scaleX, float scaleZ) {
    ObjNode* shadow = MakeShadowNode(theNode, shadowType, scaleX, scaleZ, false);
    // MakeNewObject gave all three axes scaleX, so z needs its own value before the alignment.
    shadow->Scale.x = scaleX;
    shadow->Scale.z = scaleZ;
    AlignShadowToGround(shadow, 1.1f);
    return shadow;
}

void PlaceObjectShadow(ObjNode* theNode) {
    if (!theNode) return;
    ObjNode* shadow = theNode->ShadowNode;
    if (!shadow || shadow->CType == INVALID_NODE_FLAG) return;

    float x = theNode->Coord.x, z = theNode->Coord.z;
    shadow->ColorFilter.a = theNode->ColorFilter.a * 0.9f;
    shadow->Coord.x = x;
    shadow->Coord.z = z;
    shadow->Rot.y = theNode->Rot.y;
    float bottom = theNode->Coord.y + theNode->BoxOffsets[BOX_BOTTOM];

    bool hit = false, overWater = false;
    float h = -100000;
    if (shadow->AnimEventFlags[0]) {
        float t = theNode->Coord.y + theNode->BoxOffsets[BOX_TOP];
        float waterY;
        if (gWaterHeightRoutine && gWaterHeightRoutine(x, z, &waterY)) {
            t = waterY + 1.1f;
            // Water lying under the terrain does not count.
            overWater = t > GroundHeightAt(x, z);
        }
        for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
            if (node->Slot >= SLOT_OF_DUMB) break;
            // The owner's own box is no surface under it.
            if (node == theNode || !(node->CType & CTYPE_BLOCKSHADOW)) continue;
            int numBoxes = std::min<int>(node->NumCollisionBoxes, MAX_COLLISION_BOXES);
            for (int i = 0; i < numBoxes; i++) {
                const CollisionBox& b = node->CollisionBoxes[i];
                if (x < b.left || x > b.right || z < b.back || z > b.front) continue;
                // A top counts up to the owner's bottom or t, whichever is higher, and the highest
                // one wins. Away from water, with the owner spanning 50 to 150, box tops at 40 and
                // 120 count while 200 is overhead, so the shadow lies at 121.1.
                if ((b.top <= bottom || b.top <= t) && b.top > h) {
                    h = b.top;
                    hit = true;
                }
            }
        }
    }

    if (hit || overWater) {
        // Over water with nothing below the owner this is far out of sight.
        shadow->Coord.y = h + 1.1f;
        shadow->Scale.x = shadow->SpecialF[0];
        shadow->Scale.z = shadow->SpecialF[1];
        // This path skips the terrain alignment, so the matrix must be rebuilt here.
        RebuildObjectMatrix(shadow);
        return;
    }

    bool high = gCurrentLevel == kLevelWithHighShadows;
    // Comes before the shrink, which measures the owner's height from shadow->Coord.y.
    AlignShadowToGround(shadow, high ? 15.0f : 1.1f);
    // Shrinks to nothing 1000 units above the ground (6000 on the high level).
    float k = (bottom - shadow->Coord.y) * (high ? 0.00016666666f : 0.001f);
    // Halfway up the range k is 0.5 and the shadow half its size. An owner's bottom below the
    // shadow makes k negative; taking 0 instead keeps the shadow from growing past full size.
    float e = 1 - std::max(0.0f, k);
    shadow->Scale.x = std::max(0.0f, e * shadow->SpecialF[0]);
    shadow->Scale.z = std::max(0.0f, e * shadow->SpecialF[1]);
}

void DrawObjectShadow(ObjNode* theNode) {
    OGL_PushState();
    glMultMatrixf(theNode->BaseTransformMatrix.value);
    gDrawTransparency = theNode->ColorFilter.a;
    // An index outside the global sprite group skips the material, but the quad is still drawn.
    if (theNode->Kind >= 0 && theNode->Kind < gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL]) {
        MO_DrawMaterial(gSpriteGroupList[SPRITE_GROUP_GLOBAL][theNode->Kind].materialObject);
    }
    OGL_Disable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    // The quad is 40 units wide, so a scale of 2 gives a shadow 80 units across.
    glVertex3f(-20, 0, 20);
    glTexCoord2f(1, 0);
    glVertex3f(20, 0, 20);
    glTexCoord2f(1, 1);
    glVertex3f(20, 0, -20);
    glTexCoord2f(0, 1);
    glVertex3f(-20, 0, -20);
    glEnd();
    OGL_PopState();
    // Transparency is a global shared with later draws, so it goes back to opaque.
    gDrawTransparency = 1;
}
