// The cap protocol shared by the flea and the roach. The partner links are
// cleared by the enemy manager's deletion watcher when either side goes, so a
// link is never followed into a record that went back to the pool.
#include "gameplay/enemies/enemy_caps.h"

#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/terrain_items.h"

namespace {

// Runs the cap through its round: in hand, in the air, on the ground, and back in hand. A held cap
// hangs on the enemy as ChainChild. Letting go moves it to PartnerNode on both sides, and the wait
// and fetch steps look for it there. Mode records which step the enemy is on, while
// AnimEventFlags[1] says whether the hand counts as full. The pick-up does not reattach the thrown
// cap but deletes it and makes another.
constexpr float kCapScale = 0.9f;  // of the holder's scale
constexpr float kPickUpRange = 140;
constexpr float kFetchTurnRate = 20;

}  // namespace

void GiveEnemyHeldCap(ObjNode* enemy, const HeldCapDef& def) {
    // A hand that still holds one keeps it, so no cap is left behind unowned.
    if (enemy->ChainChild && enemy->ChainChild->CType != INVALID_NODE_FLAG) {
        // The flag may have been cleared while the cap stayed; without it UpdateEnemyHeldCap would
        // leave the cap where it was.
        enemy->AnimEventFlags[1] = 1;
        return;
    }
    // The cap gets no move routine while held, so it follows the hand only if the holder calls
    // UpdateEnemyHeldCap after moving.
    ObjNode* cap = MakeItemModel(MODELGROUP_GLOBAL, def.model, enemy->Coord.x, enemy->Coord.y, enemy->Coord.z,
                                 enemy->Scale.x * kCapScale, enemy->Rot.y, int16_t(enemy->Slot + 1),
                                 gDistanceFadeStatusBits, nullptr);
    if (!cap) return;
    enemy->ChainChild = cap;
    cap->ChainParent = enemy;
    enemy->AnimEventFlags[1] = 1;
    UpdateEnemyHeldCap(enemy, def);
}

void UpdateEnemyHeldCap(ObjNode* enemy, const HeldCapDef& def) {
    ObjNode* cap = enemy->ChainChild;
    if (!EnemyHoldsCap(enemy) || !cap || cap->CType == INVALID_NODE_FLAG) return;
    // Scale relative to the holder, since the pose is multiplied by the holder's hand matrix
    // below: 1.8 * 0.9 / 1.8 gives 0.9.
    const float s = cap->Scale.x / enemy->Scale.x;
    Matrix4x4 pose, r, t, hand;
    SetMatrixScale(&pose, s, s, s);
    SetMatrixRotateXYZ(&r, def.rot.x, def.rot.y, def.rot.z);
    MatrixMultiply(&pose, &r, &t);
    // Written in after the scale and rotation are combined, so neither of them changes the offset.
    t.value[12] = def.offset.x;
    t.value[13] = def.offset.y;
    t.value[14] = def.offset.z;
    FindJointFullMatrix(enemy, def.joint, &hand);
    MatrixMultiply(&t, &hand, &cap->BaseTransformMatrix);
    SetObjectTransformMatrix(cap);
    cap->Coord = {cap->BaseTransformMatrix.value[12], cap->BaseTransformMatrix.value[13],
                  cap->BaseTransformMatrix.value[14]};
}

ObjNode* ReleaseEnemyHeldCap(ObjNode* enemy, ObjNodeCall thrownMove) {
    // Cleared even for an empty hand, but in that case Mode stays as it was.
    enemy->AnimEventFlags[1] = 0;
    ObjNode* cap = enemy->ChainChild;
    if (!cap || cap->CType == INVALID_NODE_FLAG) return nullptr;
    enemy->ChainChild = nullptr;
    cap->ChainParent = nullptr;
    enemy->PartnerNode = cap;
    cap->PartnerNode = enemy;
    cap->MoveCall = thrownMove;
    cap->Coord = {cap->BaseTransformMatrix.value[12], cap->BaseTransformMatrix.value[13],
                  cap->BaseTransformMatrix.value[14]};
    enemy->Mode = CAP_MODE_THROWN;
    return cap;
}

ObjNode* EnemyThrownCap(const ObjNode* enemy) {
    ObjNode* cap = enemy->PartnerNode;
    if (!cap || cap->CType == INVALID_NODE_FLAG || cap->PartnerNode != enemy) return nullptr;
    return cap;
}

void WaitForThrownCap(ObjNode* enemy, int fetchAnim) {
    const ObjNode* cap = EnemyThrownCap(enemy);
    if (!cap) {
        enemy->Mode = CAP_MODE_NORMAL;
    } else if (cap->StatusBits & STATUS_BIT_ON_GROUND) {
        enemy->Mode = CAP_MODE_FETCH;
        MorphToSkeletonAnim(enemy->Skeleton, fetchAnim, 8);
    }
}

bool FetchThrownCap(ObjNode* enemy, float speed, int pickUpAnim) {
    const ObjNode* cap = EnemyThrownCap(enemy);
    if (!cap) {
        enemy->Mode = CAP_MODE_NORMAL;
        return false;
    }
    // Works on gMoveCoord and gMoveDelta, so the caller must have fetched them, and must do the
    // collision step and the store afterwards.
    TurnObjectTowardTarget(enemy, &gMoveCoord, cap->Coord.x, cap->Coord.z, kFetchTurnRate, false);
    gMoveDelta.x = -std::sin(enemy->Rot.y) * speed;
    gMoveDelta.z = -std::cos(enemy->Rot.y) * speed;
    MoveEnemyUnderGravity();
    // Gaps of 120 and 40 measure 120 + 15 = 135, which is near enough.
    if (CalcQuickDistance(gMoveCoord.x, gMoveCoord.z, cap->Coord.x, cap->Coord.z) < kPickUpRange) {
        // Cleared so that an event left from an earlier animation is not taken for one of the
        // pick-up.
        enemy->AnimEventFlags[0] = 0;
        enemy->Mode = CAP_MODE_NORMAL;
        MorphToSkeletonAnim(enemy->Skeleton, pickUpAnim, 4);
    }
    return true;
}

void PickUpThrownCap(ObjNode* enemy, const HeldCapDef& def) {
    if (ObjNode* cap = EnemyThrownCap(enemy)) DeleteObject(cap);
    // Runs even when the thrown cap has vanished, so the enemy is armed again either way.
    GiveEnemyHeldCap(enemy, def);
}

void DisarmSlowCap(ObjNode* cap) {
    // Height is left out: a cap moving straight up or down counts as slow. Sideways speeds of 6
    // and 8 make exactly 10, which stays armed.
    cap->SpeedXZ = std::sqrt(gMoveDelta.x * gMoveDelta.x + gMoveDelta.z * gMoveDelta.z);
    if (cap->SpeedXZ < 10) cap->CType = CTYPE_MISC;
}
