// The glider the hero assembles on the garbage level: a body, two wings and a
// tail carried to their slots; with all three in place its propeller spins up
// and the level is finished.
#include <algorithm>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/garbage_items.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain_data.h"

// The fitted parts by slot: 0 and 1 are the wings, 2 is the tail. FitPart sets an entry,
// ResetGliderParts clears it, and PlaceFittedParts skips a null one.
ObjNode* gGliderParts[NUM_GLIDER_SLOTS];

namespace {

constexpr float kScale = 3.5f;
constexpr int kBodyModel = 15;
constexpr int kWingModel = 16;
constexpr int kTailModel = 17;
constexpr int kPropellerModel = 18;
constexpr int kTailSlot = 2;
// Points in the body's own space. They go through the body's matrix before use, so the slots
// follow every change of its pose.
constexpr Point3D kSlotPoints[NUM_GLIDER_SLOTS] = {{-64, 2, -104}, {64, 2, -104}, {0, 46, -142}};
constexpr Point3D kPropellerPoint = {0, 45, -28};

// The flags live in the body's AnimEventFlags bytes, 1 for filled. Returning a reference lets
// callers both test and set them.
uint8_t& SlotFilled(ObjNode* body, int slot) { return body->AnimEventFlags[slot]; }

// Reads the body's matrix as it stands, so after a change to Rot or Coord the result is stale
// until RebuildObjectMatrix has run.
Point3D SlotWorldPoint(const ObjNode* body, int slot) {
    Point3D p;
    TransformPoint3D(&kSlotPoints[slot], &body->BaseTransformMatrix, &p);
    return p;
}

// A spin about z at a point of the body, carried by the body's matrix.
void SetPartMatrix(ObjNode* part, const ObjNode* body, const Point3D& at) {
    Matrix4x4 local;
    SetMatrixRotateZ(&local, part->Rot.z);
    local.value[12] = at.x;
    local.value[13] = at.y;
    local.value[14] = at.z;
    // The part's spin and offset apply first and the body's matrix second, so the part turns about
    // its own centre and then moves with the body. The part's Coord plays no role in this matrix.
    MatrixMultiply(&local, &body->BaseTransformMatrix, &part->BaseTransformMatrix);
    SetObjectTransformMatrix(part);
}

// Passes the part from the player to the body. Without a move call or collision type it stays
// where PlaceFittedParts puts it, and clearing heldObj ends the player's hold.
void FitPart(ObjNode* body, ObjNode* part, int slot) {
    part->MoveCall = nullptr;
    part->CType = 0;
    gPlayerStatus.heldObj = nullptr;
    SlotFilled(body, slot) = 1;
    gGliderParts[slot] = part;
}

void TryFittingHeldPart(ObjNode* body) {
    ObjNode* held = gPlayerStatus.heldObj;
    if (!held) return;
    // Both wings have the same kind, so either one fits either side. Slot 0 is tried first and
    // wins when the wing is within 100 units of both points.
    if (held->Kind == CARRY_KIND_GLIDER_PART1) {
        Point3D p = SlotWorldPoint(body, 0);
        if (!SlotFilled(body, 0) && Distance3D(&held->Coord, &p) < 100) {
            FitPart(body, held, 0);
            return;
        }
        // A wing that has just gone into slot 0 is not tried for slot 1.
        p = SlotWorldPoint(body, 1);
        if (!SlotFilled(body, 1) && Distance3D(&held->Coord, &p) < 100) FitPart(body, held, 1);
    } else if (held->Kind == CARRY_KIND_GLIDER_PART2) {
        const Point3D p = SlotWorldPoint(body, kTailSlot);
        if (!SlotFilled(body, kTailSlot) && Distance3D(&held->Coord, &p) < 90) FitPart(body, held, kTailSlot);
    }
}

// Sets the pose from the wings alone; the tail does not alter it. With no wing the pose from
// AddGlider stays, 60 below home; one wing raises the body to 50 below with a lean of 0.1 to one
// side, and two bring it to 35 below without a lean. Offsets are taken from HomeCoord, so
// repeating this each frame does not add up.
void PoseBody(ObjNode* body) {
    const bool left = SlotFilled(body, 0), right = SlotFilled(body, 1);
    if (!left && !right) return;
    if (left && right) {
        body->Rot = {0.22f, body->Rot.y, 0};
        body->Coord.y = body->HomeCoord.y - 35;
    } else {
        body->Rot = {0.2f, body->Rot.y, left ? -0.1f : 0.1f};
        body->Coord.y = body->HomeCoord.y - 50;
    }
    // The propeller and the slot points are worked out from this matrix later in the same
    // MoveGlider call.
    RebuildObjectMatrix(body);
}

void PlaceFittedParts(ObjNode* body) {
    const bool bothWings = SlotFilled(body, 0) && SlotFilled(body, 1);
    for (int slot = 0; slot < NUM_GLIDER_SLOTS; slot++) {
        ObjNode* part = gGliderParts[slot];
        // The flag belongs to the body and the pointer to the global array; a part is placed only
        // when both are set.
        if (!SlotFilled(body, slot) || !part) continue;
        part->Coord = SlotWorldPoint(body, slot);
        part->Rot.x = body->Rot.x;
        part->Rot.y = body->Rot.y;
        if (slot != kTailSlot) {
            // A wing is turned a quarter turn beyond the body's roll and gets its matrix from its
            // own Coord and Rot, unlike the tail, whose matrix is built through the body's.
            part->Rot.z = body->Rot.z + 1.5707963f;
            RebuildObjectMatrix(part);
            continue;
        }
        // Wings have already left the loop body by now, so this is the filled tail slot, and both
        // wings in place means all three parts are fitted.
        if (bothWings) {
            // SpeedXZ serves as a spin rate in radians per second. It grows by 10 each second up
            // to 50, which takes five seconds from rest.
            part->SpeedXZ = std::min(50.0f, part->SpeedXZ + 10 * gSecondsPerFrame);
            part->Rot.z -= part->SpeedXZ * gSecondsPerFrame;
            // MoveGlider has already built the propeller's matrix for this frame, so the new angle
            // shows on its next call.
            if (ObjNode* propeller = body->ChainChild) propeller->Rot.z = part->Rot.z;
            StartLevelCompletion(5);
            // A channel of -1 means the sound has not been started; afterwards the same channel is
            // refreshed at the part's position.
            if (body->EffectChannel == -1)
                body->EffectChannel = PlayEffect_Parms3D(EFFECT_PROPELLER2, &part->Coord, NORMAL_CHANNEL_RATE, 1);
            else
                Refresh3DEffectChannel(EFFECT_PROPELLER2, &body->EffectChannel, &part->Coord);
        }
        SetPartMatrix(part, body, kSlotPoints[kTailSlot]);
    }
}

ObjNode* MakeGliderModel(int model, float x, float y, float z, int16_t slot, void (*moveCall)(ObjNode*)) {
    if (model >= gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]) return nullptr;
    // Subtracting the scaled lowest point rests the model's underside on y: a min.y of -10 lifts
    // it by 35. The model number is checked first because it indexes the box table.
    const float bottom = kScale * gQV3DModelBBoxList[MODELGROUP_LEVEL][model].min.y;
    return MakeItemModel(MODELGROUP_LEVEL, model, x, y - bottom, z, kScale, 0, slot,
                         gDistanceFadeStatusBits | STATUS_BIT_CLAMP_UV, moveCall);
}

}  // namespace

void ResetGliderParts() {
    // Only the pointers are dropped; the part objects themselves are not deleted here.
    for (ObjNode*& part : gGliderParts) part = nullptr;
}

bool AddGlider(TerrainItem* item, float x, float z) {
    const int kind = item->parm[0];
    if (kind > 2) return true;
    const float surface = GetHighestSurfaceAtXZ(x, z, CTYPE_PLATFORM | CTYPE_TERRAIN | CTYPE_MISC);
    if (kind == 0) {
        ObjNode* body = MakeGliderModel(kBodyModel, x, surface, z, 199, MoveGlider);
        if (!body) return true;
        body->TerrainItemLink = item;
        // Home is stored before the body is sunk by 60, so PoseBody measures its offsets from the
        // height at which the body would rest on the surface.
        body->HomeCoord = body->Coord;
        body->Coord.y -= 60;
        body->Rot.x = 0.18f;
        body->CType = 0;
        body->EffectChannel = -1;
        for (int slot = 0; slot < NUM_GLIDER_SLOTS; slot++) SlotFilled(body, slot) = 0;
        // This has to come before the propeller is made, since SetPartMatrix places it through the
        // body's matrix.
        RebuildObjectMatrix(body);
        if (kPropellerModel < gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]) {
            // The propeller gets no move call of its own; MoveGlider reaches it through ChainChild
            // and sets its matrix.
            NewObjectDefinition def = {};
            def.group = MODELGROUP_LEVEL;
            def.type = kPropellerModel;
            def.coord = body->Coord;
            def.flags = body->StatusBits;
            def.slot = 3000;
            def.scale = kScale;
            if (ObjNode* propeller = MakeNewDisplayGroupObject(&def)) {
                body->ChainChild = propeller;
                propeller->ChainParent = body;
                SetPartMatrix(propeller, body, kPropellerPoint);
            }
        }
        return true;
    }

    const bool wing = kind == 1;
    ObjNode* part = MakeGliderModel(wing ? kWingModel : kTailModel, x, surface, z, 199, MoveCarryable);
    if (!part) return true;
    part->TerrainItemLink = item;
    part->HomeCoord = part->Coord;
    part->DropCallback = DropCarryable;
    part->CBits = CBITS_ALLSOLID;
    if (wing) {
        // TryFittingHeldPart goes by this kind to choose the slots, so it must match the model. A
        // wing can also be kicked, while the tail can only be picked up.
        part->Kind = CARRY_KIND_GLIDER_PART1;
        part->HoldOffset = {-14, -20, -5};
        part->HoldRot.x = 0.7f;
        part->CType = CTYPE_KICKABLE | CTYPE_PICKUP | CTYPE_MISC;
        part->KickCallback = KickCarryable;
    } else {
        part->Kind = CARRY_KIND_GLIDER_PART2;
        part->HoldOffset = {-14, -10, -5};
        part->CType = CTYPE_PICKUP | CTYPE_MISC;
    }
    MakeCollisionBoxFromBBoxRotated(part, 1, 1);
    if (wing)
        MakeObjectShadow(part, 0, 5, 5, true);
    else
        MakeObjectShadow(part, 0, 17, 3, true);
    return true;
}

// The order matters: fitting first lets a new wing change the pose in the same frame, and posing
// comes before the propeller and parts because both are placed through the body's matrix.
void MoveGlider(ObjNode* body) {
    TryFittingHeldPart(body);
    PoseBody(body);
    if (ObjNode* propeller = body->ChainChild) SetPartMatrix(propeller, body, kPropellerPoint);
    PlaceFittedParts(body);
}
