// The bumble bee with the bag: it waits on its spline until the hero comes
// near, then flies off along it, climbing, and is gone at its end.
#include <algorithm>

#include "engine/render/math3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/more_items.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

namespace {

// Creates a bee with a bag chained to it and drives both from the spline list. The bee has two
// states held in one flag: waiting, where it checks the hero's distance, and flying, where it
// gathers speed along the spline until the end deletes it. The bag has no movement of its own;
// after each update of the bee's matrix it is placed again from one of the bee's joints.
constexpr int kBagJoint = 23;
constexpr float kScale = 1.3f;

int& Flying(ObjNode* bee) { return bee->Special[0]; }

// Combines a small fixed tilt and offset with the joint's matrix and writes the result straight
// into the bag's transform. Coord is then copied back from the matrix's translation, elements 12
// to 14, so the two agree. The bee's own matrix has to be up to date first.
void HangBag(ObjNode* bee) {
    ObjNode* bag = bee->ChainChild;
    if (!bag) return;
    Matrix4x4 local, joint;
    SetMatrixRotateX(&local, 0.5f);
    // Set after the rotation call, which fills the matrix that was uninitialised until then.
    local.value[13] = -5;
    FindJointFullMatrix(bee, kBagJoint, &joint);
    MatrixMultiply(&local, &joint, &bag->BaseTransformMatrix);
    SetObjectTransformMatrix(bag);
    bag->Coord = {bag->BaseTransformMatrix.value[12], bag->BaseTransformMatrix.value[13],
                  bag->BaseTransformMatrix.value[14]};
}

}  // namespace

// The title screen puts its own routine in this entry while it runs.
bool PrimeBumbleBee(int32_t splineNum, SplineItem* item) {
    GAME_ASSERT(splineNum >= 0 && splineNum < gNumSplines);
    float x, z;
    GetSplineCoordAt(&gSplineList[splineNum], item->placement, &x, &z);
    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_BUMBLEBEE;
    def.animNum = 1;
    def.coord = {x, GetTerrainHeightAt(x, z) + 50, z};
    def.flags = STATUS_BIT_ON_SPLINE | STATUS_BIT_CLAMP_UV;
    def.slot = 199;
    def.scale = kScale;
    ObjNode* bee = MakeNewSkeletonBaseData(&def);
    if (!bee) return true;
    bee->SplineItemLink = item;
    bee->SplineNum = uint8_t(splineNum);
    bee->SplinePlacement = item->placement;
    bee->SplineMoveCall = MoveBumbleBeeOnSpline;
    // Marks that no sound is playing; the flying branch tests for -1 to choose between starting
    // the rumble and refreshing it.
    bee->EffectChannel = -1;
    bee->SpeedXZ = 0;
    Flying(bee) = 0;
    MakeObjectShadow(bee, 0, 5, 6, true);

    NewObjectDefinition bagDef = {};
    bagDef.type = SKELETON_TYPE_HOBOBAG;
    bagDef.animNum = 1;
    bagDef.coord = bee->Coord;
    bagDef.flags = STATUS_BIT_CLAMP_UV;
    bagDef.slot = 3000;
    bagDef.scale = kScale;
    if (ObjNode* bag = MakeNewSkeletonBaseData(&bagDef)) {
        bee->ChainChild = bag;
        bag->ChainParent = bee;
    }
    // The bee leaves the ordinary object list before it joins the spline list, where
    // SplineMoveCall moves it.
    UnlinkObjectFromList(bee, true);
    AddToSplineObjectList(bee, true);
    return true;
}

void MoveBumbleBeeOnSpline(ObjNode* bee) {
    const bool active = SyncSplineObjectWithActiveArea(bee);
    const float dt = gSecondsPerFrame;
    // The flying branch ignores the active flag, so a bee that has taken off goes on to the end of
    // its spline even outside the active area. A waiting bee does nothing there.
    if (Flying(bee)) {
        // From rest, 300 units per second squared reaches the limit of 400 after about 1.3
        // seconds.
        bee->SpeedXZ = std::min(400.0f, bee->SpeedXZ + 300 * dt);
        // The bee comes off the spline list and its sound stops before it is deleted, and the
        // return keeps the code below from using it.
        if (AdvanceOnSpline(bee, bee->SpeedXZ)) {
            RemoveFromSplineObjectList(bee);
            StopEffectChannel(&bee->EffectChannel);
            DeleteObject(bee);
            return;
        }
        PlaceObjectOnSpline(bee);
        AimObjectAlongSpline(bee);
        // The climb is 0.4 of the forward speed, 160 units per second at the full 400.
        bee->Coord.y += dt * bee->SpeedXZ * 0.4f;
        if (bee->EffectChannel == -1)
            bee->EffectChannel = PlayEffect_Parms3D(EFFECT_BUMBLERUMBLE, &bee->Coord, NORMAL_CHANNEL_RATE, 1);
        else
            Refresh3DEffectChannel(EFFECT_BUMBLERUMBLE, &bee->EffectChannel, &bee->Coord);
    } else {
        if (!active) return;
        const ObjNode* player = gPlayerStatus.objNode;
        if (player && CalcQuickDistance(player->Coord.x, player->Coord.z, bee->Coord.x, bee->Coord.z) < 500) {
            // Nothing here clears the flag again, so the takeoff and its two animation changes
            // happen once. The flight itself starts on the next call.
            Flying(bee) = 1;
            MorphToSkeletonAnim(bee->Skeleton, 0, 7);
            if (ObjNode* bag = bee->ChainChild) MorphToSkeletonAnim(bag->Skeleton, 2, 4);
        }
    }
    // The matrix comes before the bag, since HangBag builds on the bee's joint.
    RebuildObjectMatrix(bee);
    PlaceObjectShadow(bee);
    HangBag(bee);
}
