// Flying the model plane: its making at the player's start, level flight
// steered by the stick with a wobble, the propellers, the seated pilot and
// the hits it takes.
#include "gameplay/player/player_plane.h"

#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/shards.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/core/keybinding.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/input.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/player/player.h"

namespace {

constexpr float kAltitudeAboveStart = 1900;
constexpr float kFlightSpeed = 900;
constexpr uint32_t kPlaneHitMask = 0x8000 | CTYPE_FENCE | CTYPE_MISC | CTYPE_TRIGGER;
constexpr uint32_t kPropellerBits = STATUS_BIT_NO_CULL | STATUS_BIT_CLAMP_UV;

// Amplitude of the sway in radians, kept with its two phases in the plane's SpecialF slots.
// MovePlayerPlane lowers it by 0.5 a second but not below 0.2, so a slight sway remains in level
// flight.
float& Wobble(ObjNode* plane) { return plane->SpecialF[0]; }
float& RollPhase(ObjNode* plane) { return plane->SpecialF[1]; }
float& NodPhase(ObjNode* plane) { return plane->SpecialF[2]; }

// Links the new propeller under its parent through ChainChild and ChainParent, which leaves room
// for one child per parent. The second propeller therefore takes the first as its parent, giving
// the chain plane, front, back that PlacePropellers walks.
ObjNode* MakePropeller(ObjNode* parent, int model, int16_t slot, uint32_t bits, float scale) {
    NewObjectDefinition def = {};
    def.group = MODELGROUP_LEVEL;
    def.type = uint8_t(model);
    def.coord = parent->Coord;
    def.flags = bits;
    def.slot = slot;
    def.scale = scale;
    ObjNode* propeller = MakeNewDisplayGroupObject(&def);
    if (!propeller) return nullptr;
    parent->ChainChild = propeller;
    propeller->ChainParent = parent;
    return propeller;
}

// The matrix is a spin about z with an offset in the plane's own space, multiplied by the plane's
// matrix. That matrix must be up to date first, or the propeller is placed against the plane's old
// pose.
void PlacePropeller(ObjNode* propeller, const ObjNode* plane, float y, float z) {
    propeller->Rot.z -= 60 * gSecondsPerFrame;
    Matrix4x4 spin;
    SetMatrixRotateZ(&spin, propeller->Rot.z);
    spin.value[12] = 0;
    spin.value[13] = y;
    spin.value[14] = z;
    MatrixMultiply(&spin, &plane->BaseTransformMatrix, &propeller->BaseTransformMatrix);
    // Coord follows from the matrix, not the other way round: it is the hub's position in the
    // world.
    propeller->Coord = {propeller->BaseTransformMatrix.value[12], propeller->BaseTransformMatrix.value[13],
                        propeller->BaseTransformMatrix.value[14]};
    SetObjectTransformMatrix(propeller);
}

void PlacePropellers(ObjNode* plane) {
    if (ObjNode* front = plane->ChainChild) {
        PlacePropeller(front, plane, -16, -132);
        if (ObjNode* back = front->ChainChild) PlacePropeller(back, plane, -15, -30);
    }
}

// A remade plane starts with none of the old one's shots alive.
void DeletePlaneShots() {
    // The next node is read before a possible delete, so the walk does not follow a link out of a
    // deleted node.
    ObjNode* next;
    for (ObjNode* n = gFirstNodePtr; n; n = next) {
        next = n->NextNode;
        if (n->MoveCall == MoveBullet || n->MoveCall == MoveBomb) DeleteObject(n);
    }
    gNumPlaneBullets = 0;
    gNumPlaneBombs = 0;
}

}  // namespace

void MakePlayerPlane(ObjNode* player) {
    GAME_ASSERT(player);
    NewObjectDefinition def = {};
    def.group = MODELGROUP_LEVEL;
    def.type = 0;
    // The player's height is read anew at each call, and MovePilotInPlane lifts his Coord to the
    // plane. He must be back at his start height before a remake: from y = 100 the plane flies at
    // 2000.
    def.coord = {player->Coord.x, player->Coord.y + kAltitudeAboveStart, player->Coord.z};
    def.flags = STATUS_BIT_ROT_ZXY | STATUS_BIT_NO_CULL | STATUS_BIT_CLAMP_UV;
    def.slot = 199;
    def.moveCall = MovePlayerPlane;
    def.rot = 0;
    def.scale = 0.8f;
    ObjNode* plane = MakeNewDisplayGroupObject(&def);
    GAME_ASSERT(plane);
    gPlayerPlane = plane;
    gPlaneAltitude = def.coord.y;
    Wobble(plane) = 0;
    RollPhase(plane) = 0;
    NodPhase(plane) = 0;
    MakeCollisionBoxFromBBoxRotated(plane, 1, 1);
    MakeObjectShadow(plane, 1, 10, 10, false);
    if (ObjNode* front = MakePropeller(plane, 1, 3000,
                                       kPropellerBits | STATUS_BIT_NO_LIGHTING | STATUS_BIT_TWO_SIDED, def.scale))
        MakePropeller(front, 2, 3001, kPropellerBits, def.scale);
    PlacePropellers(plane);

    // The move table has no routine for the pilot anim, so the player's MoveCall is switched as
    // well; from here MovePilotInPlane runs him instead of MovePlayer.
    SetSkeletonAnim(player->Skeleton, PLAYER_ANIM_PILOT);
    player->MoveCall = MovePilotInPlane;
    plane->EffectChannel = PlayEffect_Parms(EFFECT_PROPELLER, 128, 128, NORMAL_CHANNEL_RATE);
    gNumPlaneBullets = 0;
    gNumPlaneBombs = 0;
}

// Everything of the old plane goes before the new one is made. With a null player it stops after
// the clean-up and leaves gPlayerPlane null.
void RemakePlayerPlane(ObjNode* player) {
    if (gPlayerPlane) DeleteObject(gPlayerPlane);
    gPlayerPlane = nullptr;
    DeletePlaneShots();
    if (!player) return;
    // The falling pilot's shadow; in the plane only the plane has one.
    if (player->ShadowNode) DeleteObject(player->ShadowNode);
    player->ShadowNode = nullptr;
    MakePlayerPlane(player);
}

void MovePlayerPlane(ObjNode* plane) {
    const float t = gSecondsPerFrame;
    FetchObjectCoordAndDelta(plane);
    plane->Rot.y -= t * gPlayerStatus.steeringX * 3;

    float& a = Wobble(plane);
    a = std::fmax(a - 0.5f * t, 0.2f);
    RollPhase(plane) += 4 * t;
    plane->Rot.z = std::sin(RollPhase(plane)) * a;
    NodPhase(plane) += 3.5f * t;
    plane->Rot.x = std::sin(NodPhase(plane)) * a * 0.5f;

    const float h = plane->Rot.y;
    // Heading 0 flies towards -z: the delta is then (0, 0, -900). The y part is 0 and gMoveCoord.y
    // is not touched here, which keeps the flight level.
    gMoveDelta = {-std::sin(h) * kFlightSpeed, 0, -std::cos(h) * kFlightSpeed};
    gMoveCoord.x += gMoveDelta.x * t;
    gMoveCoord.z += gMoveDelta.z * t;

    // A press counts only in the frame it begins, and a bullet goes before a bomb. With four
    // bullets alive, a kick press falls through to the bomb test.
    if (GetNeedState(NEED_KICK) == KEYSTATE_PRESSED && gNumPlaneBullets < MAX_PLANE_BULLETS) {
        FirePlaneBullet(plane);
    } else if (GetNeedState(NEED_GRAB) == KEYSTATE_PRESSED && gNumPlaneBombs < MAX_PLANE_BOMBS) {
        DropPlaneBomb(plane);
    }

    if (HandleCollisions(plane, kPlaneHitMask, 0.4f)) PlayerGotHurt(nullptr, 0.2f, 0);
    UpdatePlanePropellers(plane);
}

// The plane is stored first because the propellers hang on its matrix; the box is then rebuilt to
// fit the turned model.
void UpdatePlanePropellers(ObjNode* plane) {
    StoreObjectCoordAndDelta(plane);
    PlacePropellers(plane);
    MakeCollisionBoxFromBBoxRotated(plane, 1, 1);
}

// The pilot has no motion of his own: his matrix is the plane's, enlarged 1.3 times, and his Coord
// is read from it. The invincibility timer runs down here because this routine does not go through
// UpdatePlayer.
void MovePilotInPlane(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    p.invincibilityTimer -= gSecondsPerFrame;
    ObjNode* plane = gPlayerPlane;
    if (!plane) return;
    Matrix4x4 scale;
    SetMatrixScale(&scale, 1.3f, 1.3f, 1.3f);
    MatrixMultiply(&scale, &plane->BaseTransformMatrix, &player->BaseTransformMatrix);
    SetObjectTransformMatrix(player);
    player->Coord = {player->BaseTransformMatrix.value[12], player->BaseTransformMatrix.value[13],
                     player->BaseTransformMatrix.value[14]};
    player->Rot = plane->Rot;
    UpdateCollisionBoxFromCoord(player);
    // The player record follows the plane too, so code that reads p.coord sees where he is flying.
    p.coord = player->Coord;
}

void PlayerPlaneGotHit() {
    ObjNode* plane = gPlayerPlane;
    gPlayerStatus.invincibilityTimer = 1.5f;
    if (!plane) return;
    ExplodeGeometry(plane, 400, SHARD_FLAG_FROMCENTER, 2, 1.3f);
    // Restarts the sway at 2 radians; at 0.5 a second it takes 3.6 seconds to settle back to 0.2.
    Wobble(plane) = 2;
    PlayEffect3D(EFFECT_PLANEHIT, &plane->Coord);
}
