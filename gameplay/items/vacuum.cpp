// The closet's vacuum cleaner: drives round its spline and sucks in a player
// who comes near its mouth.
#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/core/alerts.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "framework/objects/skeleton.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain.h"

#include <cmath>

// Drives a vacuum cleaner along a spline and catches a grounded player who comes near its mouth.
// PrimeVacuum builds the body, a chained second model and a shadow, then moves the body from the
// normal object list to the spline list, so MoveVacuumOnSpline drives it. That routine advances
// the body even outside the active area, but only an active one turns, sounds, drags its second
// part along and tests for the player. A catch is recorded in gPlayerStatus and in this pointer.
ObjNode* gVacuumObject = nullptr;

namespace {

constexpr int kVacuumModel = 11;
constexpr int kSecondPartModel = 12;

}  // namespace

bool PrimeVacuum(int32_t splineNum, SplineItem* item) {
    GAME_ASSERT(splineNum >= 0 && splineNum < gNumSplines);
    // kSecondPartModel is the higher of the two model indices, so this one test covers both. A
    // level without the models still returns true, with nothing made.
    if (gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL] <= kSecondPartModel) return true;
    float x, z;
    GetSplineCoordAt(&gSplineList[splineNum], item->placement, &x, &z);
    ObjNode* vacuum = MakeItemModel(MODELGROUP_LEVEL, kVacuumModel, x, GetTerrainHeightAt(x, z), z, 2, 0, 2940,
                                    STATUS_BIT_ON_SPLINE | STATUS_BIT_CLAMP_UV, nullptr);
    if (!vacuum) return true;
    vacuum->SplineMoveCall = MoveVacuumOnSpline;
    vacuum->SplinePlacement = item->placement;
    vacuum->SplineItemLink = item;
    vacuum->SplineNum = uint8_t(splineNum);
    vacuum->Damage = 0.33f;
    vacuum->CType = CTYPE_CAMERA_RISES;
    vacuum->CBits = 191;
    MakeCollisionBoxFromBBoxRotated(vacuum, 1, 1);

    NewObjectDefinition def = {};
    def.group = MODELGROUP_LEVEL;
    def.type = kSecondPartModel;
    def.coord = vacuum->Coord;
    def.flags = STATUS_BIT_NO_LIGHTING;
    def.slot = 3000;
    def.scale = 2;
    if (ObjNode* part = MakeNewDisplayGroupObject(&def)) {
        vacuum->ChainChild = part;
        part->ChainParent = vacuum;
    }
    MakeObjectShadow(vacuum, 3, 18, 18, false);
    // The body leaves the normal list before it joins the spline list.
    UnlinkObjectFromList(vacuum, true);
    AddToSplineObjectList(vacuum, true);
    return true;
}

void MoveVacuumOnSpline(ObjNode* vacuum) {
    const bool active = SyncSplineObjectWithActiveArea(vacuum);
    // Progress comes before the active test, so the vacuum keeps its pace along the spline while
    // out of range.
    AdvanceOnSpline(vacuum, 200);
    PlaceObjectOnSpline(vacuum);
    if (!active) {
        StopEffectChannel(&vacuum->EffectChannel);
        return;
    }
    // The heading comes from the step just taken, so the object must already be placed on the
    // spline.
    vacuum->Rot.y =
        HeadingFromPointToPoint(vacuum->Rot.y, vacuum->OldCoord.x, vacuum->OldCoord.z, vacuum->Coord.x, vacuum->Coord.z);
    // Subtracting the bottom offset rests the box 20 units above the ground: terrain 100 and
    // offset -50 give y 170, with the box bottom at 120.
    vacuum->Coord.y = GetTerrainHeightAt(vacuum->Coord.x, vacuum->Coord.z) - vacuum->BoxOffsets[BOX_BOTTOM] + 20;
    RebuildObjectMatrix(vacuum);
    PlaceObjectShadow(vacuum);
    if (vacuum->EffectChannel == -1)
        vacuum->EffectChannel = PlayEffect_Parms3D(EFFECT_VACUUM, &vacuum->Coord, NORMAL_CHANNEL_RATE, 0.7f);
    else
        Refresh3DEffectChannel(EFFECT_VACUUM, &vacuum->EffectChannel, &vacuum->Coord);
    // The second part was made without a move call, so its pose is copied from the body here.
    if (ObjNode* part = vacuum->ChainChild) {
        part->Coord = vacuum->Coord;
        part->Rot = vacuum->Rot;
        RebuildObjectMatrix(part);
    }
    MakeCollisionBoxFromBBoxRotated(vacuum, 0.9f, 0.6f);

    PlayerStatus& p = gPlayerStatus;
    ObjNode* player = p.objNode;
    if (!player || p.invincibilityTimer > 0 || !(player->StatusBits & STATUS_BIT_ON_GROUND)) return;
    // Heading 0 faces -z, so a vacuum at (0, 0) has its mouth at (0, -200).
    const float mouthX = vacuum->Coord.x - std::sin(vacuum->Rot.y) * 200;
    const float mouthZ = vacuum->Coord.z - std::cos(vacuum->Rot.y) * 200;
    if (CalcQuickDistance(player->Coord.x, player->Coord.z, mouthX, mouthZ) >= 600) return;
    MorphToSkeletonAnim(player->Skeleton, PLAYER_ANIM_VACUUMED, 5);
    // While this timer is above zero the test above returns early, so the catch does not restart
    // on each frame.
    p.invincibilityTimer = 3;
    p.vacuumPull = 50;
    gVacuumObject = vacuum;
}
