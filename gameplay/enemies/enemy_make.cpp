// Making an enemy: the common skeleton object, and the stock set-up that
// every maker applies before its own particulars.
#include <cmath>

#include "engine/view/sparkles.h"
#include "framework/core/random.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/carryables.h"
#include "world/terrain.h"

// Builds an enemy in two steps and manages its sparkles. The skeleton comes first, standing on the
// terrain; the stock set-up then fills in health, damage, box, callbacks and shadow from the
// kind's row. A maker puts its own particulars in after both, as the later assignment wins.
// Neither step counts the enemy, which is left to whoever adds it. Sparkle slots hold indices into
// gSparkles, with -1 for an empty slot.
ObjNode* MakeEnemySkeleton(int skeletonType, int anim, float x, float z, float scale, float rotY,
                           ObjNodeCall moveCall) {
    NewObjectDefinition& def = gNewObjectDefinition;
    // The definition is a shared global, so values from the previous object must be wiped.
    def = {};
    def.type = uint8_t(skeletonType);
    def.animNum = uint8_t(anim);
    def.coord = {x, GetTerrainHeightAt(x, z), z};
    def.flags = gDistanceFadeStatusBits;
    def.slot = int16_t(210 + skeletonType);
    def.moveCall = moveCall;
    def.rot = rotY;
    def.scale = scale;
    ObjNode* enemy = MakeNewSkeletonBaseData(&def);
    if (!enemy) return nullptr;

    enemy->CType = ENEMY_CTYPE;
    enemy->CBits = CBITS_ALLSOLID;
    enemy->KickCallback = KickCarryable;
    // The feet stand on the terrain.
    enemy->Coord.y -= enemy->BBox.min.y;
    // The height has changed since the object was made, so its matrix is out of date. A lowest
    // point of -40 raises the enemy by 40.
    RebuildObjectMatrix(enemy);
    return enemy;
}

void SetUpEnemy(ObjNode* enemy, int32_t kind, float boxXZ, float boxTop, float targetOffset, float shadowX,
                float shadowZ, int32_t shadowType, bool shadowChecksBlockers) {
    const EnemyKindDef& def = gEnemyKinds[kind];
    // A random starting point keeps enemies made together from moving in step.
    SetSkeletonAnimTime(enemy->Skeleton, RandomFloat01());
    enemy->StatusBits |= STATUS_BIT_CLAMP_UV;
    enemy->Health = def.health;
    enemy->Damage = def.damage;
    enemy->Kind = kind;
    MakeCollisionBoxFromBBox(enemy, boxXZ, boxTop);
    RandomizeTargetOffset(enemy, targetOffset);
    // These replace the KickCarryable set by MakeEnemySkeleton; a kind with its own routines must
    // assign them after this call.
    enemy->HurtCallback = HurtEnemy;
    enemy->KickCallback = KickEnemy;
    MakeObjectShadow(enemy, shadowType, shadowX, shadowZ, shadowChecksBlockers);
}

int16_t AddEnemySparkle(ObjNode* enemy, uint32_t flags, const ColorRGBA& color, float scale, float separation,
                        int16_t texture) {
    for (int n = 0; n < MAX_NODE_SPARKLES; n++) {
        if (enemy->Sparkles[n] != -1) continue;
        const int16_t i = GetFreeSparkle(enemy);
        // The slot stays at -1, so a later call can try it again.
        if (i < 0) return -1;
        enemy->Sparkles[n] = i;
        Sparkle& s = gSparkles[i];
        s.flags = flags;
        s.where = enemy->Coord;
        s.aim = {0, 0, -1};
        s.color = color;
        s.scale = scale;
        s.separation = separation;
        s.textureNum = texture;
        return i;
    }
    return -1;
}

void PlaceEnemySparkleOnJoint(ObjNode* enemy, int n, int joint, const Point3D* offset) {
    const int16_t i = enemy->Sparkles[n];
    if (i < 0) return;
    Sparkle& s = gSparkles[i];
    FindCoordOnJoint(enemy, joint, offset, &s.where);
    // Only x and z follow the heading; aim.y keeps the 0 it got in AddEnemySparkle.
    s.aim.x = -std::sin(enemy->Rot.y);
    s.aim.z = -std::cos(enemy->Rot.y);
}
