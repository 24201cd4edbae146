// The marble and the ten bowling pins: a rolled or kicked marble knocks the
// pins it touches, and a falling pin knocks those it touches in turn.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/quest_items.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"
#include "world/water.h"

// Standing pins have no mover; they wait to turn up in a collision list. MoveMarble saves its
// velocity, resolves collisions and passes the hits to KnockPins, which gives each standing pin a
// velocity and MoveKnockedPin as its mover. That mover calls KnockPins in turn, so a fall spreads
// through the rack, driven by the marble's saved speed and not the pin's own. The table holds
// offsets from the head pin, in rows of one to four set 80 apart.
const Vector2D gBowlingPinTable[NUM_BOWLING_PINS] = {
    {0, 0},      {-40, 80},  {40, 80},   {-80, 160}, {0, 160},
    {80, 160},   {-120, 240}, {-40, 240}, {40, 240},  {120, 240},
};

namespace {

constexpr int kMarbleModel = 7;
constexpr int kHighlightModel = 6;
constexpr int kPinModel = 8;
constexpr float kMarbleScale = 0.8f;
constexpr float kPinScale = 0.7f;
constexpr int16_t kPinSlot = 64;
constexpr float kPinHideDistance = 1000;
constexpr uint32_t kHitMask = CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_MISC;

// The marble's velocity before its latest collision response. MoveMarble writes it; MarbleHitsPins
// and MoveKnockedPin read it.
Vector3D gLastMarbleVelocity;

bool HasLevelModel(int type) { return type < gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]; }

// By its slot too: other things of the level can show model 8 (a bounce pad's top).
bool IsStandingPin(const ObjNode* node) {
    // The null and invalid-node tests come first, so a list entry that is no longer a live object
    // is turned away before its other fields matter.
    return node && node->CType != INVALID_NODE_FLAG && node->Genre == DISPLAY_GROUP_GENRE &&
           node->Group == MODELGROUP_LEVEL && node->Type == kPinModel && node->Slot == kPinSlot &&
           node->Mode == BOWLING_PIN_STANDING;
}

// The result keeps the sign of the angle, so -7 becomes about -0.72; MoveKnockedPin needs that
// sign to choose the side a pin lies on.
float WrapAngle(float a) { return std::fmod(a, PI2); }

// Every standing pin in the collision list goes down, thrown away from the
// knocker (at gMoveCoord) by a speed of s; a marble bounces back off each one.
void KnockPins(float s, float spinX, int32_t rate, bool bounce) {
    for (int32_t i = 0; i < gNumCollisions; i++) {
        ObjNode* pin = gCollisionList[i].objectPtr;
        // A pin already down fails this test, so it is counted once even if it is listed again.
        if (!IsStandingPin(pin)) continue;
        gQuestCounters.pinsKnocked++;
        // The height of the box becomes its width, as for a pin on its side: sides at -20 and 20
        // give a bottom of -20 and a top of 20.
        pin->BoxOffsets[BOX_TOP] = pin->BoxOffsets[BOX_RIGHT];
        pin->BoxOffsets[BOX_BOTTOM] = pin->BoxOffsets[BOX_LEFT];
        pin->CType = 0;
        pin->Mode = BOWLING_PIN_KNOCKED;
        pin->MoveCall = MoveKnockedPin;

        Vector2D n = {pin->Coord.x - gMoveCoord.x, pin->Coord.z - gMoveCoord.z};
        // With the centres almost on one spot there is no direction to normalize, so the pin only
        // goes up.
        if (std::fabs(n.x) <= 0.0001f && std::fabs(n.y) <= 0.0001f) {
            n = {0, 0};
        } else {
            const Vector2D d = n;
            NormalizeVector2D(&d, &n);
        }
        // For s = 500 the pin leaves at 300 along the ground and between 300 and 550 upward.
        pin->Delta = {0.6f * s * n.x, 300 + 0.5f * s * RandomFloat01(), 0.6f * s * n.y};
        pin->DeltaRot.x = spinX * s * RandomFloatSigned();
        pin->DeltaRot.y = 0.01f * s * RandomFloatSigned();
        if (bounce) {
            const Vector2D v = {gMoveDelta.x, gMoveDelta.z}, back = {-n.x, -n.y};
            Vector2D r;
            ReflectVector2D(&v, &back, &r);
            // Part of the reflection is added to the velocity instead of replacing it, and with
            // several pins each one works on what the last left behind.
            gMoveDelta.x += 0.3f * r.x;
            gMoveDelta.z += 0.3f * r.y;
        }
        PlayEffect_Parms3D(EFFECT_BOWLINGHIT, &pin->Coord, rate, 0.6f);
    }
}

}  // namespace

bool AddMarble(TerrainItem* item, float x, float z) {
    if (!HasLevelModel(kMarbleModel)) return true;
    // The model's lowest point is scaled too: with min.y at -30 the centre sits 24 above the
    // ground.
    const float y = GetTerrainHeightAt(x, z) - kMarbleScale * gQV3DModelBBoxList[MODELGROUP_LEVEL][kMarbleModel].min.y;
    ObjNode* marble = MakeItemModel(MODELGROUP_LEVEL, kMarbleModel, x, y, z, kMarbleScale, 0, 2990,
                                    gDistanceFadeStatusBits | STATUS_BIT_NO_DEPTH_WRITE | STATUS_BIT_TWO_SIDED,
                                    MoveMarble);
    if (!marble) return true;
    marble->TerrainItemLink = item;
    marble->HomeCoord = marble->Coord;
    marble->Kind = CARRY_KIND_MARBLE;
    marble->Category = CATEGORY_MARBLE;
    marble->AnimEventFlags[CARRY_FLAG_BYTE] = 0;
    marble->HoldOffset = {-16, -12, -20};
    marble->CType = CTYPE_PICKUP | CTYPE_KICKABLE | CTYPE_MISC;
    marble->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBox(marble, 1, 1);
    marble->BoxOffsets[BOX_BOTTOM] -= 5;
    // The offset was changed after the box was made, so the box has to be brought up to date.
    UpdateCollisionBoxFromCoord(marble);
    marble->DropCallback = DropMarble;
    marble->KickCallback = KickMarble;
    // The highlight is optional and has no mover; MoveMarble copies the marble's position and
    // rotation to it.
    if (HasLevelModel(kHighlightModel)) {
        if (ObjNode* shine = MakeItemModel(MODELGROUP_LEVEL, kHighlightModel, x, y, z, kMarbleScale, 0, 3020,
                                           gDistanceFadeStatusBits, nullptr)) {
            shine->ColorFilter.a = 0.6f;
            marble->ChainChild = shine;
            shine->ChainParent = marble;
        }
    }
    MakeObjectShadow(marble, 0, 1.5f, 1.5f, false);
    return true;
}

void DropMarble(ObjNode* carrier, ObjNode* marble) { DropRollingBall(carrier, marble); }

void KickMarble(ObjNode* kicker, ObjNode* marble) {
    marble->AnimEventFlags[CARRY_FLAG_BYTE] = 1;
    KickCarryableWithEffect(kicker, marble, EFFECT_KICKMARBLE);
}

void MoveMarble(ObjNode* marble) {
    const float dt = gSecondsPerFrame;
    if (IsObjectOutOfActiveArea(marble)) {
        DeleteObject(marble);
        return;
    }
    CarryableGravityStep(marble, 2500);
    // Saved before HandleCollisions, whose response can change gMoveDelta; the pins should get the
    // speed the marble arrived with.
    gLastMarbleVelocity = gMoveDelta;
    if (HandleCollisions(marble, kHitMask, 0.1f)) MarbleHitsPins(marble);

    // Replaces the value MarbleHitsPins stored, so the rolling below follows the speed left after
    // the hits.
    marble->SpeedXZ = std::sqrt(gMoveDelta.x * gMoveDelta.x + gMoveDelta.z * gMoveDelta.z);
    // Below this speed the heading is left alone, as the direction of a very small velocity means
    // little.
    if (marble->SpeedXZ > 60)
        TurnObjectTowardTarget(marble, &gMoveCoord, gMoveCoord.x + gMoveDelta.x, gMoveCoord.z + gMoveDelta.z, 20,
                               false);
    // A turn of 0.02 radians per unit travelled is that of a ball of radius 50 rolling without
    // slipping: at 500 units a second, 10 radians a second.
    marble->Rot.x -= dt * marble->SpeedXZ * 0.02f;

    // Until the flag is set the marble gets neither friction nor the pull of the slope, so this
    // code does not start it rolling downhill.
    if (marble->AnimEventFlags[CARRY_FLAG_BYTE] && (marble->StatusBits & STATUS_BIT_ON_GROUND)) {
        CheckObjectInWater(marble, gMoveCoord.x, gMoveCoord.y + marble->BoxOffsets[BOX_BOTTOM], gMoveCoord.z,
                           nullptr);
        if (marble->StatusBits & STATUS_BIT_IN_WATER) {
            gMoveCoord = marble->HomeCoord;
            gMoveDelta = {0, 0, 0};
        } else {
            ApplyFrictionXZ(marble, 200);
            // Called for its side effect: it refreshes gRecentTerrainNormal, which the next two
            // lines read. On level ground x and z are 0 and add nothing; an x of 0.1 adds 370
            // units a second each second.
            GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z);
            gMoveDelta.x += dt * 3700 * gRecentTerrainNormal.x;
            gMoveDelta.z += dt * 3700 * gRecentTerrainNormal.z;
        }
    }
    StoreObjectCoordAndDelta(marble);
    if (ObjNode* shine = marble->ChainChild) {
        shine->Coord = marble->Coord;
        shine->Rot = marble->Rot;
        RebuildObjectMatrix(shine);
    }
}

void MarbleHitsPins(ObjNode* marble) {
    const float s = std::sqrt(gLastMarbleVelocity.x * gLastMarbleVelocity.x +
                              gLastMarbleVelocity.z * gLastMarbleVelocity.z);
    marble->SpeedXZ = s;
    KnockPins(s, 0.018f, NORMAL_CHANNEL_RATE, true);
}

bool AddBowlingPins(TerrainItem* item, float x, float z) {
    if (!HasLevelModel(kPinModel)) return true;
    // parm[0] counts eighths of a turn. With 2, a quarter turn, the offset {-40, 80} lands at x +
    // 80, z + 40.
    const float turn = float(item->parm[0]) * (PI / 4);
    const float c = std::cos(turn), s = std::sin(turn);
    // Taken once at the head pin, so the whole rack stands at one height whatever the ground does
    // under the others.
    const float y = GetTerrainHeightAt(x, z) - kPinScale * gQV3DModelBBoxList[MODELGROUP_LEVEL][kPinModel].min.y;
    ObjNode* previous = nullptr;
    for (const Vector2D& offset : gBowlingPinTable) {
        const float px = x + offset.x * c + offset.y * s;
        const float pz = z - offset.x * s + offset.y * c;
        ObjNode* pin = MakeItemModel(MODELGROUP_LEVEL, kPinModel, px, y, pz, kPinScale, RandomFloat01() * PI2, kPinSlot,
                                     gDistanceFadeStatusBits, nullptr);
        // Stops the rack short; the pins already made stay.
        if (!pin) break;
        pin->Mode = BOWLING_PIN_STANDING;
        pin->CType = CTYPE_CAMERA_RISES | CTYPE_MISC;
        pin->CBits = CBITS_ALLSOLID;
        MakeCollisionBoxFromBBoxRotated(pin, 1, 1);
        if (previous) {
            previous->ChainChild = pin;
            pin->ChainParent = previous;
        }
        previous = pin;
    }
    return true;
}

void MoveKnockedPin(ObjNode* pin) {
    const float dt = gSecondsPerFrame;
    CarryableGravityStep(pin, 2000);
    if (HandleCollisions(pin, kHitMask, 0.9f)) {
        const float s = std::sqrt(gLastMarbleVelocity.x * gLastMarbleVelocity.x +
                                  gLastMarbleVelocity.z * gLastMarbleVelocity.z);
        // No bounce here: a pin that knocks another keeps its own velocity.
        KnockPins(s, 0.015f, NORMAL_CHANNEL_RATE * 3 / 2, false);
    }
    pin->Rot.x = WrapAngle(pin->Rot.x + pin->DeltaRot.x * dt);
    pin->Rot.y = WrapAngle(pin->Rot.y + pin->DeltaRot.y * dt);

    if (pin->StatusBits & STATUS_BIT_ON_GROUND) {
        gMoveDelta.x *= 0.95f;
        gMoveDelta.z *= 0.95f;
        // The spin flips and loses a fifth in each frame on the ground, 5 to -4 to 3.2, and so
        // dies away.
        pin->DeltaRot.x *= -0.8f;
        pin->DeltaRot.y *= -0.8f;
        // It lies down on its side and stays there.
        const float flat = std::copysign(PI / 2, pin->Rot.x);
        if (std::fabs(pin->Rot.x) >= PI / 2)
            pin->Rot.x = std::fabs(pin->Rot.x * 0.8f) < PI / 2 ? flat : pin->Rot.x * 0.8f;
        else
            pin->Rot.x = flat;
    }
    // A far pin out of view is hidden, not deleted, and this mover does not show it again.
    if ((pin->StatusBits & STATUS_BIT_CULLED) &&
        CalcQuickDistance(pin->Coord.x, pin->Coord.z, gPlayerStatus.coord.x, gPlayerStatus.coord.z) >
            kPinHideDistance)
        pin->StatusBits |= STATUS_BIT_HIDDEN;
    StoreObjectCoordAndDelta(pin);
}
