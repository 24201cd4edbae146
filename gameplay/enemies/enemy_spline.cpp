// Enemies on their splines: primed at level start, travelling uncounted
// until the player comes near or a hit takes them off.
#include "engine/render/math3d.h"
#include "framework/core/alerts.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "gameplay/enemies/enemy.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

// Puts enemies on splines and moves them along. Priming makes the enemy at the item's placement,
// then takes it out of the object list and into the spline list. Each move advances it even
// outside the active area, while heading, shadow, extras and collisions wait until it is active.
// It leaves through DetachEnemyFromSpline, which begins to count it.
ObjNode* PrimeEnemyOnSpline(int32_t splineNum, SplineItem* item, int32_t kind, EnemyMaker make, int anim,
                            bool raiseByBox) {
    GAME_ASSERT(splineNum >= 0 && splineNum < gNumSplines);
    float x, z;
    GetSplineCoordAt(&gSplineList[splineNum], item->placement, &x, &z);
    ObjNode* enemy = make(x, z, anim);
    if (!enemy) return nullptr;
    GAME_ASSERT(enemy->Kind == kind);
    PutEnemyOnSpline(enemy, splineNum, item, raiseByBox);
    return enemy;
}

void PutEnemyOnSpline(ObjNode* enemy, int32_t splineNum, SplineItem* item, bool raiseByBox) {
    GAME_ASSERT(splineNum >= 0 && splineNum < gNumSplines);
    // This bit makes DeleteEnemy leave the counters alone and lets DetachEnemyFromSpline act.
    enemy->StatusBits |= STATUS_BIT_ON_SPLINE;
    enemy->SplineMoveCall = gEnemyKinds[enemy->Kind].splineMove;
    enemy->SplinePlacement = item->placement;
    enemy->SplineItemLink = item;
    enemy->SplineNum = uint8_t(splineNum);
    if (raiseByBox) enemy->Coord.y -= enemy->BoxOffsets[BOX_BOTTOM];
    UnlinkObjectFromList(enemy, true);
    AddToSplineObjectList(enemy, true);
}

namespace {

void MoveOnSpline(ObjNode* enemy, bool standOnTerrain) {
    const EnemyKindDef& def = gEnemyKinds[enemy->Kind];
    const bool active = SyncSplineObjectWithActiveArea(enemy);
    AdvanceOnSpline(enemy, def.splineSpeed);
    PlaceObjectOnSpline(enemy);
    if (!active) return;

    // The heading comes from the step just made, so the enemy must already be placed on the
    // spline.
    enemy->Rot.y =
        HeadingFromPointToPoint(enemy->Rot.y, enemy->OldCoord.x, enemy->OldCoord.z, enemy->Coord.x, enemy->Coord.z);
    if (standOnTerrain)
        enemy->Coord.y = GetTerrainHeightAt(enemy->Coord.x, enemy->Coord.z) - enemy->BoxOffsets[BOX_BOTTOM];
    RebuildObjectMatrix(enemy);
    PlaceObjectShadow(enemy);
    if (def.splineExtras) def.splineExtras(enemy);

    // Loaded for the collision step only; nothing is stored back here, since the spline decides
    // the position.
    FetchObjectCoordAndDelta(enemy);
    if (DoEnemyCollisionDetect(enemy, ENEMY_MASK_ON_SPLINE, false)) return;
    // A distance of 0 in the kind's row turns this off, as for the ant, which then leaves only
    // when hurt.
    if (def.detachDistance > 0 && CalcPlayerDistance(&enemy->Coord) < def.detachDistance)
        DetachEnemyFromSpline(enemy, def.move);
}

}  // namespace

void MoveEnemyOnSpline(ObjNode* enemy) { MoveOnSpline(enemy, true); }

void MoveFlyingEnemyOnSpline(ObjNode* enemy) { MoveOnSpline(enemy, false); }
