// The checkpoint object a chipmunk hands over: where a lost life starts again.
#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/pows.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"

// Makes a solid, animated checkpoint object, moves it under its own gravity, and records where the
// player restarts. The object bounces on the terrain through a height test of its own before the
// general collision pass. The restart point is a separate step that copies values, so it doesn't
// depend on the object afterwards.
ObjNode* MakeCheckpointObject(const Point3D* where) {
    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_CHECKPOINT;
    def.animNum = 0;
    def.coord = *where;
    def.flags = gDistanceFadeStatusBits;
    def.slot = 87;
    def.moveCall = MoveCheckpointObject;
    def.scale = 2.5f;
    ObjNode* checkpoint = MakeNewSkeletonBaseData(&def);
    if (!checkpoint) return nullptr;
    checkpoint->Category = CATEGORY_CHECKPOINT;
    checkpoint->CType = CTYPE_MISC;
    checkpoint->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBox(checkpoint, 0.9f, 1);
    checkpoint->HoldOffset = {0, -12, -10};
    MakeObjectShadow(checkpoint, 0, 2, 3, false);
    return checkpoint;
}

void MoveCheckpointObject(ObjNode* checkpoint) {
    // Creation starts animation 0, so this switches to animation 1 on the first move.
    if (checkpoint->Skeleton->animNum == 0) SetSkeletonAnim(checkpoint->Skeleton, 1);
    const float dt = gSecondsPerFrame;
    FetchObjectCoordAndDelta(checkpoint);
    gMoveDelta.y -= 5000 * dt;
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
    const float ground = GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z);
    const float bottom = checkpoint->BoxOffsets[BOX_BOTTOM];
    // The bottom offset is negative for a box reaching below the origin: with -20 and ground at
    // 100, the origin is put at 120. A fall of 500 turns into a rise of 200.
    if (ground >= gMoveCoord.y + bottom) {
        gMoveCoord.y = ground - bottom;
        gMoveDelta.y *= -0.4f;
    }
    HandleCollisions(checkpoint, CTYPE_TERRAIN, 0.5f);
    StoreObjectCoordAndDelta(checkpoint);
}

// Position comes from the checkpoint, heading from the player. No height is saved.
void SetPlayerRestartPoint(ObjNode* checkpoint, ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    p.restartX = checkpoint->Coord.x;
    p.restartZ = checkpoint->Coord.z;
    p.restartRotY = player->Rot.y;
}
