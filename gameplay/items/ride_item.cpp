// The rideable creature: mounted by landing on it, steered camera-relative on
// the sidewalk, slowed to a stop by deep water, and sent home after a lost
// life or when its supertile leaves the active area. It is never deleted.
#include "gameplay/items/ride_item.h"

#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/camera.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"
#include "world/water.h"

uint8_t gRideItemReset = 0;

namespace {

constexpr float kScale = 40;
constexpr uint32_t kCType = CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_TRIGGER;
constexpr float kTopSpeed = 1000;
constexpr float kWalkOnSpeed = 230;
constexpr float kThrowSpeed = 700;
constexpr float kThrowUpSpeed = 1600;

// The placed heading needs its own slot because steering and collisions overwrite Rot.y, and
// GoHome has to restore it.
float& HomeHeading(ObjNode* creature) { return creature->SpecialF[0]; }

const BoundingBox& ModelBox(const ObjNode* creature) { return gQV3DModelBBoxList[creature->Group][creature->Type]; }

bool IsRidden(const ObjNode* creature) { return gPlayerStatus.ridingObj == creature; }

// Writes the node's own fields, not gMoveCoord and gMoveDelta, so it has to run before the frame's
// fetch and must not be followed by a store of older working values. It also clears the reset
// request, which makes one request good for one trip home.
void GoHome(ObjNode* creature) {
    creature->Coord = creature->OldCoord = creature->HomeCoord;
    creature->Rot.y = HomeHeading(creature);
    creature->Rot.x = 0;
    creature->Delta = {0, 0, 0};
    creature->StatusBits &= ~STATUS_BIT_IN_WATER;
    creature->AccelVector = {0, 0};
    creature->SpeedXZ = 0;
    gRideItemReset = 0;
    RebuildObjectMatrix(creature);
    UpdateCollisionBoxFromCoord(creature);
}

// Camera-relative steering, like the hero's own walking.
void Steer(ObjNode* creature, float t) {
    const PlayerStatus& p = gPlayerStatus;
    if (p.steeringX != 0 || p.steeringZ != 0) {
        Matrix3x3 m;
        SetMatrix3x3Rotate(&m, gCameraAngle);
        const Vector2D stick = {p.steeringX, p.steeringZ};
        TransformVector2D(&stick, &m, &creature->AccelVector);
        float top = kTopSpeed;
        const float len = std::sqrt(creature->AccelVector.x * creature->AccelVector.x +
                                    creature->AccelVector.y * creature->AccelVector.y);
        // A half-pushed stick walks slower, but never below half speed: a length of 0.3 is raised
        // to 0.5 and gives 500, while 0.8 gives 800. Mouse steering and a fully pushed stick keep
        // the full 1000.
        if (!p.steeringByMouse && len > 0.0001f && len < 0.9999f) top = kTopSpeed * std::clamp(len, 0.5f, 1.0f);
        // Speed builds by 200 a second, so a standing start needs five seconds to reach 1000. A
        // lower top takes effect at once: easing the stick to half cuts 1000 straight to 500.
        creature->SpeedXZ = std::min(top, creature->SpeedXZ + 200 * t);
    } else {
        creature->AccelVector = {0, 0};
        // Out of water it keeps walking.
        const float floor = (creature->StatusBits & STATUS_BIT_IN_WATER) ? 0 : kWalkOnSpeed;
        // The floor works upward too: a ridden creature standing still on dry ground goes straight
        // to 230 without any stick input.
        creature->SpeedXZ = std::max(floor, creature->SpeedXZ - 400 * t);
    }
    // The target is a point just ahead in the steering direction. The turn rate grows with speed,
    // from 0.5 at rest to 3.5 at 1000.
    TurnObjectTowardTarget(creature, &gMoveCoord, gMoveCoord.x + creature->AccelVector.x,
                           gMoveCoord.z + creature->AccelVector.y, creature->SpeedXZ * 0.003f + 0.5f, false);
    gPlayerStatus.invincibilityTimer -= t;
}

// Heading 0 walks toward negative z. The height is set from the terrain on each move, not by
// gravity, and the model's lowest point is subtracted so that its underside meets the ground.
void Walk(ObjNode* creature, float t) {
    const float r = creature->Rot.y;
    gMoveDelta.x = -std::sin(r) * creature->SpeedXZ;
    gMoveDelta.z = -std::cos(r) * creature->SpeedXZ;
    gMoveDelta.y = 0;
    gMoveCoord.x += gMoveDelta.x * t;
    gMoveCoord.z += gMoveDelta.z * t;
    gMoveCoord.y = GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z) - ModelBox(creature).min.y * creature->Scale.y;
    // After a collision the creature faces the way its remaining speed points. With no speed left
    // there is no direction to take, and the arctangent would swing it to an arbitrary fixed
    // heading.
    if (HandleCollisions(creature, CTYPE_FENCE | CTYPE_MISC, 0.4f) && (gMoveDelta.x != 0 || gMoveDelta.z != 0))
        creature->Rot.y = std::atan2(-gMoveDelta.x, -gMoveDelta.z);
}

// Water counts once its surface is above the bottom of the collision box. Braking at 1500 a second
// outweighs the 200 gained by steering, so a ridden creature at 1000 stops in about three quarters
// of a second and then throws its rider.
void Wade(ObjNode* creature, float t) {
    float surface;
    if (!GetWaterHeightAt(gMoveCoord.x, gMoveCoord.z, &surface) ||
        surface <= gMoveCoord.y + creature->BoxOffsets[BOX_BOTTOM])
        return;
    creature->SpeedXZ -= 1500 * t;
    if (creature->SpeedXZ <= 0) {
        creature->SpeedXZ = 0;
        if (IsRidden(creature)) ThrowOffRideItem(creature, creature->Rot.y);
    }
    // Takes away the walking floor in Steer, letting the creature come to a full stop. Within
    // these functions only GoHome clears the bit again.
    creature->StatusBits |= STATUS_BIT_IN_WATER;
}

}  // namespace

void ResetRideItem() { gRideItemReset = 0; }

bool AddRideItem(TerrainItem* item, float x, float z) {
    const int model = gCurrentLevel == LEVEL_NUM_PLAYROOM ? RIDE_ITEM_PLAYROOM_MODEL : RIDE_ITEM_MODEL;
    // Eighths of a turn: a parameter of 2 faces the creature a quarter turn round.
    const float heading = float(item->parm[0]) * (PI / 4);
    ObjNode* creature = MakeItemModel(MODELGROUP_LEVEL, model, x, 0, z, kScale, heading, 199,
                                      gDistanceFadeStatusBits, MoveRideItem);
    if (!creature) return true;
    // The height is corrected after creation because the model's box is looked up through the new
    // node's Group and Type.
    creature->Coord.y = GetTerrainHeightAt(x, z) - ModelBox(creature).min.y * kScale;
    creature->HomeCoord = creature->OldCoord = creature->Coord;
    HomeHeading(creature) = heading;
    creature->TerrainItemLink = item;
    creature->Category = CATEGORY_RIDE_ITEM;
    creature->CType = kCType;
    creature->CBits = CBITS_ALLSOLID;
    RebuildObjectMatrix(creature);
    MakeCollisionBoxFromBBox(creature, 1, 1);
    creature->TouchCallback = DoRideItemTrigger;
    creature->Radius = creature->BoxOffsets[BOX_RIGHT];
    MakeObjectShadow(creature, 0, 6, 6, false);
    return true;
}

bool DoRideItemTrigger(ObjNode* creature, ObjNode* mover, uint16_t sides) {
    // Mounting takes a landing from above by the player himself. The skeleton is tested here
    // because the next line reads its animation.
    if (mover != gPlayerStatus.objNode || !(sides & SIDE_BITS_BOTTOM) || !mover->Skeleton) return true;
    const int anim = mover->Skeleton->animNum;
    // A player who is being hurt or getting up can't mount, so the riding animation doesn't cut
    // those short.
    if (anim == PLAYER_ANIM_KNOCKED_DOWN || anim == PLAYER_ANIM_GET_UP || anim == PLAYER_ANIM_HIT) return true;
    MorphToSkeletonAnim(mover->Skeleton, PLAYER_ANIM_RIDE, 8);
    gPlayerStatus.ridingObj = creature;
    return true;
}

void MoveRideItem(ObjNode* creature) {
    // Comes before the fetch: the return skips the store below, which would otherwise write the
    // old position over the one GoHome has set.
    if (gRideItemReset || IsObjectOutOfActiveArea(creature)) {
        GoHome(creature);
        return;
    }
    const float t = gSecondsPerFrame;
    FetchObjectCoordAndDelta(creature);
    // The throw clears ridingObj, so the test on the next line already sees an empty seat and the
    // creature slows down in the same frame instead of being steered.
    if (IsRidden(creature) && gCurrentLevel != LEVEL_NUM_SIDEWALK) ThrowOffRideItem(creature, RandomFloatSigned() * PI);
    if (IsRidden(creature)) Steer(creature, t);
    else creature->SpeedXZ = std::max(0.0f, creature->SpeedXZ - 500 * t);
    Walk(creature, t);
    Wade(creature, t);
    // The model also rolls with its speed: at 1000 it turns 10 radians a second.
    creature->Rot.x -= creature->SpeedXZ * 0.01f * t;
    StoreObjectCoordAndDelta(creature);
}

// Angle 0 throws toward negative z, the same convention as Walk, so passing the creature's own
// heading throws the rider forward. The seat is emptied even when there is no player object to
// launch.
void ThrowOffRideItem(ObjNode* creature, float angle) {
    PlayerStatus& p = gPlayerStatus;
    if (ObjNode* player = p.objNode) {
        player->Delta = {-std::sin(angle) * kThrowSpeed, kThrowUpSpeed, -std::cos(angle) * kThrowSpeed};
        MakePlayerJump(player, true);
    }
    p.ridingObj = nullptr;
    p.glideRequested = 0;
    creature->StatusBits |= STATUS_BIT_IN_WATER;
}

float RideItemSeatHeight(const ObjNode* creature) {
    return creature->Coord.y + ModelBox(creature).max.y * creature->Scale.y;
}

void RegisterRideItems() { gTerrainItemAddRoutines[TERRAIN_ITEM_RIDE] = AddRideItem; }
