// The moth: modes instead of a state table. It wanders round its home point,
// chases the player once he is near, carries him along its path, and flies
// off upward when it gives up.
#include "gameplay/enemies/moth.h"

#include <cmath>

#include "engine/render/math3d.h"
#include "engine/view/sparkles.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/carryables.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

// Flies an enemy that circles a point, chases the player, lifts him along a spline and then leaves
// upward. MoveMoth copies the moth's position and speed into gMoveCoord and gMoveDelta, runs the
// step for its mode, and finishes with the common update, the flap sound and the eyes. This table
// joins moths to splines: spline items fill it by path number, a moth keeps such a number from its
// terrain item, and -1 marks an unused entry. The shared gPlayerCarrier lets one moth at a time
// hold the player.
int32_t gMothPaths[MAX_MOTH_PATHS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

namespace {

constexpr float kNoticeRange = 250;
constexpr float kGrabRange = 150;
constexpr float kPathSpeed = 250;
constexpr float kCarryHeight = 650;
constexpr int kEyeJoint = 6;
constexpr Point3D kEyes[2] = {{8, -1, -23}, {-8, -1, -23}};

int32_t& PathNum(ObjNode* moth) { return moth->Special[0]; }

bool PlayerHasRollingBall() {
    // A held object already marked with INVALID_NODE_FLAG does not count as a ball.
    const ObjNode* held = gPlayerStatus.heldObj;
    return held && held->CType != INVALID_NODE_FLAG && held->Kind == CARRY_KIND_ROLLING_BALL;
}

float Distance3DToPlayer(const Point3D& from) {
    const Point3D& p = gPlayerStatus.coord;
    const float dx = p.x - from.x, dy = p.y - from.y, dz = p.z - from.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void FaceMotion(ObjNode* moth) {
    // The heading comes from the step between the old and new positions, so gMoveCoord must have
    // been moved first.
    moth->Rot.y = HeadingFromPointToPoint(moth->Rot.y, moth->OldCoord.x, moth->OldCoord.z, gMoveCoord.x, gMoveCoord.z);
}

// The spline of the moth's path, or -1 when its number names none: such a
// moth never grabs.
int32_t PathSpline(ObjNode* moth) {
    const int32_t n = PathNum(moth);
    if (n < 0 || n >= MAX_MOTH_PATHS) return -1;
    const int32_t s = gMothPaths[n];
    // A number above 255 is refused because GrabPlayer stores it in a uint8_t, where 300 would
    // turn into 44. A spline without points is refused because NearestPlacement divides by their
    // count.
    if (s < 0 || s >= gNumSplines || s > UINT8_MAX || gSplineList[s].numPoints <= 0) return -1;
    return s;
}

// The path point nearest the moth, testing every 100th, as a placement.
float NearestPlacement(const Spline& spline, const Point3D& at) {
    int32_t best = 0;
    float bestDist = 10000000.0f;
    for (int32_t i = 0; i < spline.numPoints; i += 100) {
        const float d = CalcQuickDistance(at.x, at.z, spline.points[i].x, spline.points[i].z);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    // The index becomes a fraction of the path: point 300 of 1200 gives 0.25. It stays below 1,
    // since the index is always less than the count.
    return float(best) / float(spline.numPoints);
}

// Needs a spline number accepted by PathSpline and a player object that exists; MoveMoth_Chase
// checks both before calling.
void GrabPlayer(ObjNode* moth, int32_t splineNum) {
    ObjNode* player = gPlayerStatus.objNode;
    moth->Mode = MOTH_MODE_CARRY;
    MorphToSkeletonAnim(player->Skeleton, PLAYER_ANIM_CARRIED, 7);
    if (ObjNode* held = gPlayerStatus.heldObj) {
        DropHeldObject(player, held);
        // Without sideways speed the dropped object falls where it was let go.
        held->Delta.x = held->Delta.z = 0;
    }
    // Claims the player: wandering moths no longer start a chase, and chasing ones fly off.
    gPlayerCarrier = moth;
    moth->SplineNum = uint8_t(splineNum);
    moth->SplinePlacement = NearestPlacement(gSplineList[splineNum], gMoveCoord);
    // The climb or dive left from the chase would otherwise carry over into the height control.
    gMoveDelta.y = 0;
}

void MoveMoth_Carry(ObjNode* moth) {
    // At the end of the path the player is released before the moth leaves, so another moth may
    // take him.
    if (AdvanceOnSpline(moth, kPathSpeed)) {
        gPlayerCarrier = nullptr;
        moth->Mode = MOTH_MODE_FLY_OFF;
        return;
    }
    const float dt = gSecondsPerFrame;
    float x, z;
    GetObjectSplineCoord(moth, &x, &z);
    // The moth eases toward the moving spline point, closing 5 percent of the gap per frame at 60
    // frames a second. A grab away from the path therefore causes no jump.
    gMoveCoord.x += (x - gMoveCoord.x) * 3 * dt;
    gMoveCoord.z += (z - gMoveCoord.z) * 3 * dt;
    FaceMotion(moth);
    // Below 650 units over the ground the moth gains lift. Above that a climb is halved each
    // frame, so 200 falls under 1 after 8 frames, and then it sinks until the lift returns. The
    // result is a slow bobbing about that height.
    if (gMoveCoord.y < GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z) + kCarryHeight)
        gMoveDelta.y += 700 * dt;
    else if (gMoveDelta.y > 1)
        gMoveDelta.y *= 0.5f;
    else
        gMoveDelta.y -= 500 * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
}

void UpdateMothFlapAndEyes(ObjNode* moth) {
    // A channel of -1 means no flap sound is playing, so one is started; otherwise the running one
    // is moved along with the moth.
    if (moth->EffectChannel == -1)
        moth->EffectChannel =
            PlayEffect_Parms3D(EFFECT_MOTHFLAP, &moth->Coord, 0x10000 - int32_t(RandomLong() & 0xfff), 0.2f);
    else
        Refresh3DEffectChannel(EFFECT_MOTHFLAP, &moth->EffectChannel, &moth->Coord);
    for (int n = 0; n < 2; n++) PlaceEnemySparkleOnJoint(moth, n, kEyeJoint, &kEyes[n]);
}

}  // namespace

void ForgetMothPaths() {
    // Until spline items fill the table again, PathSpline finds no path and a moth that reaches
    // the player flies off.
    for (int32_t& s : gMothPaths) s = -1;
}

ObjNode* MakeMoth(float x, float z, int anim) {
    const EnemyKindDef& def = gEnemyKinds[ENEMY_KIND_MOTH];
    NewObjectDefinition& nd = gNewObjectDefinition;
    nd = {};
    nd.type = uint8_t(def.skeletonType);
    nd.animNum = uint8_t(anim);
    // The start lies 300 to 400 units above the ground, before the further lift below.
    nd.coord = {x, GetTerrainHeightAt(x, z) + 300 + 100 * RandomFloat01(), z};
    nd.flags = gDistanceFadeStatusBits;
    nd.slot = 2999;
    nd.moveCall = MoveMoth;
    nd.rot = RandomFloat01() * PI2;
    nd.scale = def.scale;
    ObjNode* moth = MakeNewSkeletonBaseData(&nd);
    if (!moth) return nullptr;

    moth->StatusBits |= STATUS_BIT_CLAMP_UV;
    moth->Kind = ENEMY_KIND_MOTH;
    moth->Mode = MOTH_MODE_WANDER;
    // It circles its home point from above.
    moth->Coord.y += 130;
    SetSkeletonAnimTime(moth->Skeleton, RandomFloat01());
    MakeObjectShadow(moth, 0, 4, 4, true);
    for (int n = 0; n < 2; n++) AddEnemySparkle(moth, 0, {1, 1, 1, 1}, 20, 10, 8);
    // The height was changed after the object was made, so its matrix has to be built again.
    RebuildObjectMatrix(moth);
    return moth;
}

bool AddMoth(TerrainItem* item, float x, float z) {
    // With this bit set the item makes no moth, yet still returns true, as it does when making one
    // fails.
    if (item->parm[3] & 1) return true;
    ObjNode* moth = MakeMoth(x, z, 0);
    if (!moth) return true;
    PathNum(moth) = item->parm[0];
    CountEnemyFromItem(moth, item);
    return true;
}

// Makes no object: the spline item only records which spline a path number stands for. A later
// item with the same number replaces the earlier one.
bool PrimeMothPath(int32_t splineNum, SplineItem* item) {
    const int32_t pathNum = item->parm[0];
    if (pathNum >= MAX_MOTH_PATHS) ShowFatalAlert("PrimeMothPath: pathNum > MAX_MOTH_PATHS");
    gMothPaths[pathNum] = splineNum;
    return true;
}

void MoveMoth_Wander(ObjNode* moth) {
    const float dt = gSecondsPerFrame;
    moth->Timer -= dt;
    if (moth->Timer <= 0) {
        // A new random spin is chosen every 1 to 3 seconds.
        moth->Timer = 1 + 2 * RandomFloat01();
        moth->DeltaRot = {9 * RandomFloatSigned(), 13 * RandomFloatSigned(), 9 * RandomFloatSigned()};
    }
    Matrix4x4 m;
    // The step only rotates about the home point, so the moth changes direction but keeps its
    // distance from it.
    SetMatrixRotateXYZAboutPoint(&m, &moth->HomeCoord, moth->DeltaRot.x * dt, moth->DeltaRot.y * dt,
                                 moth->DeltaRot.z * dt);
    TransformPoint3D(&gMoveCoord, &m, &gMoveCoord);
    FaceMotion(moth);

    const bool near = CalcPlayerDistance(&gMoveCoord) < kNoticeRange;
    if (near && PlayerHasRollingBall()) {
        // Scared for good: its item is not offered again this level.
        moth->TerrainItemLink = nullptr;
        moth->Mode = MOTH_MODE_FLY_OFF;
    } else if (near && !gPlayerCarrier) {
        moth->Mode = MOTH_MODE_CHASE;
    }
}

void MoveMoth_Chase(ObjNode* moth) {
    // Checked on each frame, so picking up the ball in mid-chase, or another moth's grab, ends the
    // chase.
    if (PlayerHasRollingBall() || gPlayerCarrier) {
        moth->Mode = MOTH_MODE_FLY_OFF;
        return;
    }
    const float dt = gSecondsPerFrame;
    const Point3D& p = gPlayerStatus.coord;
    TurnObjectTowardTarget(moth, &gMoveCoord, p.x, p.z, 6, false);

    const float dist = Distance3DToPlayer(gMoveCoord);
    // The pull grows with both the distance and the gap on each axis. With the player 200 units
    // away along x alone, it is 200 * 200 * 0.02, or 800 units per second squared.
    const float k = dist * dt * 0.02f;
    // The aim is 120 units above the player, which is inside the grab range of 150, so reaching it
    // is enough for a grab.
    const float goal[3] = {p.x, p.y + 120, p.z};
    float* coord[3] = {&gMoveCoord.x, &gMoveCoord.y, &gMoveCoord.z};
    float* delta[3] = {&gMoveDelta.x, &gMoveDelta.y, &gMoveDelta.z};
    for (int a = 0; a < 3; a++) {
        const float before = *coord[a] - goal[a];
        *delta[a] += (goal[a] - *coord[a]) * k;
        *coord[a] += *delta[a] * dt;
        const float after = *coord[a] - goal[a];
        // A step that passes the goal on an axis is put back onto it and stopped there: from -3 to
        // 2 becomes 0. This keeps the moth from swinging to and fro.
        if ((before < 0 && after > 0) || (before > 0 && after < 0)) {
            *coord[a] = goal[a];
            *delta[a] = 0;
        }
    }

    const ObjNode* player = gPlayerStatus.objNode;
    // The moth goes on hovering near a player who is dead or already carried, but does not grab
    // him.
    if (!player || gPlayerStatus.isDead || player->Skeleton->animNum == PLAYER_ANIM_CARRIED) return;
    if (Distance3DToPlayer(gMoveCoord) >= kGrabRange) return;
    const int32_t splineNum = PathSpline(moth);
    if (splineNum < 0) {
        moth->Mode = MOTH_MODE_FLY_OFF;
        return;
    }
    GrabPlayer(moth, splineNum);
}

void MoveMoth(ObjNode* moth) {
    if (IsObjectOutOfActiveArea(moth)) {
        DeleteEnemy(moth);
        return;
    }
    FetchObjectCoordAndDelta(moth);
    switch (moth->Mode) {
        case MOTH_MODE_WANDER:
            MoveMoth_Wander(moth);
            break;
        case MOTH_MODE_CHASE:
            MoveMoth_Chase(moth);
            break;
        case MOTH_MODE_CARRY:
            MoveMoth_Carry(moth);
            break;
        default:
            // A moth flying off is deleted as soon as it is culled. Until then the negative
            // gravity speeds it upward.
            if (moth->StatusBits & STATUS_BIT_CULLED) {
                DeleteEnemy(moth);
                return;
            }
            MoveEnemyWithGravity(-1600);
            break;
    }
    UpdateEnemy(moth);
    UpdateMothFlapAndEyes(moth);
}

// One item number has two uses: on the terrain it places a moth, on a spline it names a path.
void RegisterMothItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_MOTH] = AddMoth;
    gSplineItemPrimeRoutines[TERRAIN_ITEM_MOTH] = PrimeMothPath;
}
