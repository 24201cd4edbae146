// The push block: shoved by the hero along the axis of the side he walks
// into, at 0.4 of his speed, and only while he keeps pushing.
#include <algorithm>
#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "gameplay/items/more_items.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kQuarterTurn = kPi / 2;

float RandomQuarterTurns() { return float(RandomLong() & 3) * kQuarterTurn; }

}  // namespace

bool AddPushBlock(TerrainItem* item, float x, float z) {
    // The parm byte picks the model; one past the level's models makes nothing.
    ObjNode* block = MakeItemModel(MODELGROUP_LEVEL, 1 + item->parm[0], x, GetTerrainHeightAt(x, z), z, 1.3f, 0, 196,
                                   gDistanceFadeStatusBits | STATUS_BIT_CLAMP_UV, MovePushBlock);
    if (!block) return true;
    block->TerrainItemLink = item;
    block->CType = CTYPE_PLATFORM | CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC | CTYPE_TRIGGER;
    block->CBits = CBITS_ALLSOLID;
    block->TouchCallback = DoPushBlockTrigger;
    MakeCollisionBoxFromBBoxRotated(block, 1, 1);
    // A different look each time, over the box made for heading 0.
    block->Rot.x = RandomQuarterTurns();
    block->Rot.y = RandomQuarterTurns();
    block->Rot.z = RandomQuarterTurns();
    RebuildObjectMatrix(block);
    block->Delta = {0, 0, 0};
    return true;
}

bool DoPushBlockTrigger(ObjNode* block, ObjNode* mover, uint16_t sides) {
    if ((sides & SIDE_BITS_BOTTOM) || gPlayerStatus.heldObj) return true;

    float h = mover->Rot.y;
    const float dx = block->Coord.x - gMoveCoord.x, dz = block->Coord.z - gMoveCoord.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    if (len <= 0.0001f) return true;
    // Rounding can carry the dot product of two unit vectors past 1.
    const float dot = std::clamp((-std::sin(h) * dx - std::cos(h) * dz) / len, -1.0f, 1.0f);
    if (std::acos(dot) > kQuarterTurn) return true;

    switch (sides) {
        case SIDE_BITS_LEFT: h = kQuarterTurn; break;
        case SIDE_BITS_RIGHT: h = -kQuarterTurn; break;
        case SIDE_BITS_FRONT: h = kPi; break;
        case SIDE_BITS_BACK: h = 0; break;
        default: break;
    }
    mover->Rot.y = h;
    gMoveDelta.x = -std::sin(h) * mover->SpeedXZ;
    gMoveDelta.z = -std::cos(h) * mover->SpeedXZ;
    block->Delta.x = 0.4f * gMoveDelta.x;
    block->Delta.z = 0.4f * gMoveDelta.z;
    StartPlayerPushing(mover, block);
    gTouchKeepsMoverDelta = 1;
    return true;
}

void MovePushBlock(ObjNode* block) {
    if (IsObjectOutOfActiveArea(block)) {
        DeleteObject(block);
        return;
    }
    FetchObjectCoordAndDelta(block);
    gMoveCoord.x += gMoveDelta.x * gSecondsPerFrame;
    gMoveCoord.z += gMoveDelta.z * gSecondsPerFrame;
    gMoveDelta.x = gMoveDelta.z = 0;
    HandleCollisions(block, CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_MISC | CTYPE_PLAYER, 0);
    StoreObjectCoordAndDelta(block);
}
