/*
 * Links each water patch's stored mesh to a drawable one and draws them all from a single custom
 * object. PrimeTerrainWater must run first, since it builds the meshes that DrawWaterPatches
 * walks. Each draw pass also scrolls the texture coordinates, so the animation lives in
 * gWaterMeshStorage. CheckObjectInWater keeps an object's in-water bit in step with its position,
 * and FreeWaterData ends the patch list.
 */
#include <SDL_opengl.h>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "world/rain.h"
#include "world/ripples.h"
#include "world/terrain_data.h"
#include "world/water.h"

MOVertexArrayData gWaterMeshes[MAX_WATER];
int32_t gNumWaterDrawn = 0;

ObjNode* PrimeTerrainWater() {
    InitRipples();
    InitRain();
    PrimeWaterPatches();

    for (int32_t i = 0; i < gNumWaterPatches; i++) {
        WaterMesh& s = gWaterMeshStorage[i];
        MOVertexArrayData& mesh = gWaterMeshes[i];
        mesh = MOVertexArrayData{};
        const int16_t sprite = kWaterTypes[gWaterList[i].type].spriteNum;
        // A group that isn't loaded, or a sprite number past its end, leaves the patch with no
        // materials.
        MOMaterialObject* material = gSpriteGroupList[SPRITE_GROUP_GLOBAL] && sprite < gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL]
                                         ? gSpriteGroupList[SPRITE_GROUP_GLOBAL][sprite].materialObject
                                         : nullptr;
        mesh.numMaterials = material ? 2 : 0;
        // One sprite serves both layers; they differ only in their UV sets.
        mesh.materials[0] = mesh.materials[1] = material;
        mesh.numPoints = s.numPoints;
        mesh.numTriangles = s.numTriangles;
        // These pointers borrow gWaterMeshStorage, so scrolled UVs reach the next draw without a
        // copy.
        mesh.points = s.points;
        mesh.uvs[0] = s.uvs[0];
        mesh.uvs[1] = s.uvs[1];
        mesh.triangles = reinterpret_cast<MOTriangleIndices*>(s.triangles);
        mesh.bBox = gWaterBBoxes[i];
    }

    NewObjectDefinition def = {};
    def.genre = CUSTOM_GENRE;
    def.slot = gCurrentLevel == LEVEL_NUM_PARK ? 3604 : 3510;
    def.drawCall = DrawWaterPatches;
    def.flags = STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_CULL;
    def.scale = 1;
    return MakeNewObject(&def);
}

void DrawWaterPatches(ObjNode*) {
    gNumWaterDrawn = 0;
    for (int32_t i = 0; i < gNumWaterPatches; i++) {
        const WaterTypeInfo& type = kWaterTypes[gWaterList[i].type];
        if (IsBBoxVisible(&gWaterBBoxes[i], nullptr)) {
            gDrawTransparency = type.alpha;
            // At source alpha 0.5, additive water keeps the whole background; other water keeps
            // half.
            OGL_BlendFunc(GL_SRC_ALPHA, type.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            MO_DrawGeometry_VertexArray(&gWaterMeshes[i]);
            gNumWaterDrawn++;
        }
        // Scrolling sits outside the visibility test, so hidden patches keep moving too. At 0.5
        // per second, a 0.02 s frame adds 0.01.
        WaterMesh& s = gWaterMeshStorage[i];
        for (int layer = 0; layer < 2; layer++) {
            const float du = type.scroll[layer][0] * gSecondsPerFrame, dv = type.scroll[layer][1] * gSecondsPerFrame;
            for (int32_t k = 0; k < s.numPoints; k++) {
                s.uvs[layer][k].u += du;
                s.uvs[layer][k].v += dv;
            }
        }
    }
    // Both settings are global and would otherwise carry over into later draws.
    gDrawTransparency = 1;
    OGL_BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

bool CheckObjectInWater(ObjNode* theNode, float x, float y, float z, int32_t* outPatch) {
    const int32_t patch = FindWaterPatchUnder(x, y, z);
    if (patch >= 0) {
        theNode->StatusBits |= STATUS_BIT_IN_WATER;
        if (outPatch) *outPatch = patch;
        return true;
    }
    theNode->StatusBits &= ~STATUS_BIT_IN_WATER;
    // Zero is also a valid patch index, so only the return value tells a miss from patch 0.
    if (outPatch) *outPatch = 0;
    return false;
}

void FreeWaterData() {
    if (gWaterList) SafeDisposePtr(gWaterList);
    gWaterList = nullptr;
    // A zero count keeps the draw loop from reading the freed list.
    gNumWaterPatches = 0;
    DisposeRipples();
    DisposeRain();
}
