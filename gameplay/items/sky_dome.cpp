// The sky dome: a shell round the camera at the far clip, drawn first.
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "gameplay/items/terrain_items.h"

namespace {

// One level's sky: a model of the level group and the status bits it is drawn with.
struct SkyLook {
    int model;  // -1: no sky
    uint32_t flags;
};

constexpr uint32_t kUnlit = STATUS_BIT_NO_CULL | STATUS_BIT_NO_FOG | STATUS_BIT_NO_LIGHTING;

// Indexed by the level number, so the rows must follow that order. A row left out at the end would
// be filled with zeros, which means model 0 and not "no sky".
const SkyLook kSkies[NUM_LEVELS] = {
    {0, kUnlit},                                           // garden
    {0, kUnlit},                                           // sidewalk
    {-1, 0},                                               // dog hair
    {-1, 0},                                               // plumbing
    {0, STATUS_BIT_NO_CULL | STATUS_BIT_NO_FOG},           // playroom: lit
    {-1, 0},                                               // closet
    {4, kUnlit},                                           // gutter
    {0, kUnlit},                                           // garbage
    {-1, 0},                                               // balsa
    {0, STATUS_BIT_NO_CULL | STATUS_BIT_NO_LIGHTING},      // park: fogged
};

}  // namespace

// Returns null for a level number outside the table, for a level without a sky, and when the model
// can't be made, so callers must accept null.
ObjNode* MakeSkyDome() {
    if (gCurrentLevel < 0 || gCurrentLevel >= NUM_LEVELS) return nullptr;
    const SkyLook& sky = kSkies[gCurrentLevel];
    if (sky.model < 0) return nullptr;
    // With a far clip of 10000 the scale is 99.5, which puts a model point 100 from the centre at
    // 9950, just inside the clip. The far clip is read once, so a later change does not resize the
    // dome.
    ObjNode* dome = MakeItemModel(MODELGROUP_LEVEL, sky.model, 0, 0, 0, gGameView.farClip * 0.995f / 100, 0, 2,
                                  sky.flags, nullptr);
    if (dome) dome->CustomDraw = DrawSkyDome;
    return dome;
}

// The dome has no move call; it is centred on the camera here, at draw time, so the viewer can't
// get nearer to it. TargetOffset.y shifts it up or down. The matrix must be rebuilt before drawing
// because the position has just changed.
void DrawSkyDome(ObjNode* theNode) {
    theNode->Coord.x = gGameView.cameraFrom.x;
    theNode->Coord.y = gGameView.cameraFrom.y + theNode->TargetOffset.y;
    theNode->Coord.z = gGameView.cameraFrom.z;
    RebuildObjectMatrix(theNode);
    MO_DrawObject(theNode->BaseGroup);
}
