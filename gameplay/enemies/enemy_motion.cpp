// The frame of an enemy: the move dispatcher, the collision and ground step
// of every state routine, the end-of-frame store, the stock dead state, and
// the range helpers.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/view/particles.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_objects.h"
#include "world/water.h"

// Carries an enemy through its frame by way of the shared gMoveCoord and gMoveDelta.
// RunEnemyMoveTable loads them and calls the state routine for the current animation; that routine
// sets the velocity, moves, runs the collision step, and stores the result with UpdateEnemy. A
// true from the collision step means a hurt callback reported a kill, and a living state should
// then stop, or it could replace the death animation just started.
float CalcQuickDistance(float x1, float z1, float x2, float z2) {
    const float a = std::fabs(x1 - x2);
    const float b = std::fabs(z1 - z2);
    // The larger gap plus 3/8 of the smaller, without a square root: gaps of 300 and 400 give
    // 512.5 where the true distance is 500.
    return a > b ? a + 0.375f * b : b + 0.375f * a;
}

float CalcPlayerDistance(const Point3D* from) {
    return CalcQuickDistance(from->x, from->z, gPlayerStatus.coord.x, gPlayerStatus.coord.z);
}

ObjNode* FindClosestEnemy(const Point3D* pt, float* outDist) {
    ObjNode* closest = nullptr;
    // Also what the caller gets in outDist, along with null, when there is no enemy.
    float best = 10000000.0f;
    for (ObjNode* node = gFirstNodePtr; node && node->Slot < SLOT_OF_DUMB; node = node->NextNode) {
        if (node->CType == INVALID_NODE_FLAG || !(node->CType & CTYPE_ENEMY)) continue;
        const float d = CalcQuickDistance(pt->x, pt->z, node->Coord.x, node->Coord.z);
        if (d < best) {
            best = d;
            closest = node;
        }
    }
    *outDist = best;
    return closest;
}

bool IsWaterInFrontOfEnemy(float heading) {
    // Heading 0 looks along negative z. The point tested is 30 ahead of gMoveCoord, so the enemy's
    // position must be loaded first.
    return IsPointOverWater(gMoveCoord.x - 30 * std::sin(heading), gMoveCoord.z - 30 * std::cos(heading));
}

void UpdateEnemy(ObjNode* enemy) {
    // Includes the vertical part; state routines read it on the next frame.
    enemy->Speed = VectorLength3D(&gMoveDelta);
    StoreObjectCoordAndDelta(enemy);
}

bool DoEnemyCollisionDetect(ObjNode* enemy, uint32_t ctype, bool useBBoxBottom) {
    HandleCollisions(enemy, ctype, -0.9f);

    void (*touchPlayer)(ObjNode*, ObjNode*) = nullptr;
    // Kind indexes the table, so one outside it simply gets no touch routine.
    if (enemy->Kind >= 0 && enemy->Kind < NUM_ENEMY_KINDS) touchPlayer = gEnemyKinds[enemy->Kind].touchPlayer;
    for (int i = 0; i < gNumCollisions; i++) {
        ObjNode* target = gCollisionList[i].objectPtr;
        if (!target || target->CType == INVALID_NODE_FLAG) continue;
        if (target->CType & CTYPE_WEAPON) {
            // The killing hit ends the step: the rest of the contacts are not looked at.
            if (enemy->HurtCallback && enemy->HurtCallback(enemy, target->Damage)) return true;
        } else if ((target->CType & CTYPE_PLAYER) && touchPlayer) {
            touchPlayer(enemy, target);
        }
    }

    // HurtEnemy clears the callback on death, so fire does not kill a body twice.
    if (enemy->HurtCallback && ParticleHitObject(enemy, PARTICLE_FLAG_BURNS)) {
        if (enemy->HurtCallback(enemy, 0.3f)) return true;
    }

    const float low = useBBoxBottom ? enemy->BBox.min.y : enemy->BoxOffsets[BOX_BOTTOM];
    const float h = GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z);
    // With the terrain at 100 and low at -40, a height of 130 is 10 too deep and becomes 140.
    if (gMoveCoord.y + low - h <= 0) {
        gMoveDelta.y = 0;
        gMoveCoord.y = h - low;
        enemy->StatusBits |= STATUS_BIT_ON_GROUND;
    }
    return false;
}

bool MoveEnemyByTable(ObjNode* enemy, const ObjNodeCall* table, int numAnims) {
    // False tells the caller that the enemy is gone and must not be touched again.
    if (IsObjectOutOfActiveArea(enemy)) {
        DeleteEnemy(enemy);
        return false;
    }
    RunEnemyMoveTable(enemy, table, numAnims);
    return true;
}

void RunEnemyMoveTable(ObjNode* enemy, const ObjNodeCall* table, int numAnims) {
    FetchObjectCoordAndDelta(enemy);
    const int anim = enemy->Skeleton->animNum;
    // Entries stand in the order of the animation numbers, and every animation that can play needs
    // one.
    GAME_ASSERT(anim < numAnims && table[anim]);
    table[anim](enemy);
}

void MoveEnemyWithGravity(float g) {
    const float dt = gSecondsPerFrame;
    // Velocity changes before position: at 3500 and a 0.02 second frame, a resting enemy gains 70
    // downward and drops 1.4.
    gMoveDelta.y -= g * dt;
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
}

void MoveEnemyUnderGravity() { MoveEnemyWithGravity(3500); }

void MoveEnemy_Dead(ObjNode* enemy, float friction, bool onLowestPoint) {
    // Both must hold, so a body in view stays however far off it is.
    if ((enemy->StatusBits & STATUS_BIT_CULLED) && CalcPlayerDistance(&enemy->Coord) > ENEMY_DEAD_DELETE_DISTANCE) {
        DeleteEnemy(enemy);
        return;
    }
    if (enemy->StatusBits & STATUS_BIT_ON_GROUND) ApplyFrictionToVector3D(friction, &gMoveDelta);
    MoveEnemyUnderGravity();
    DoEnemyCollisionDetect(enemy, ENEMY_MASK_DEAD, onLowestPoint);
    UpdateEnemy(enemy);
}
