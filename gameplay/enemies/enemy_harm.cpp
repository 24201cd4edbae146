// The stock hurt and kick of an enemy, from its kind's row.
#include <cmath>

#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"

namespace {

void SetOrMorphAnim(ObjNode* enemy, int anim, float morph) {
    if (morph > 0) MorphToSkeletonAnim(enemy->Skeleton, anim, morph);
    else SetSkeletonAnim(enemy->Skeleton, anim);
}

}  // namespace

bool HurtEnemy(ObjNode* enemy, float damage) {
    const EnemyKindDef& def = gEnemyKinds[enemy->Kind];
    DetachEnemyFromSpline(enemy, def.move);
    enemy->Health -= damage;
    if (enemy->Health > 0) {
        if (def.hitAnim >= 0) {
            SetOrMorphAnim(enemy, def.hitAnim, def.hitMorph);
            EnemyHitTimer(enemy) = def.hitTime;
        }
        return false;
    }
    enemy->CType = DEAD_ENEMY_CTYPE;
    enemy->HurtCallback = nullptr;
    enemy->KickCallback = nullptr;
    if (def.deadAnim >= 0) SetOrMorphAnim(enemy, def.deadAnim, def.deadMorph);
    // The item stays in use, so a killed enemy does not come back this level.
    enemy->TerrainItemLink = nullptr;
    return true;
}

void KickEnemy(ObjNode* kicker, ObjNode* enemy) { KickEnemyAway(kicker, enemy, 800); }

void KickEnemyAway(ObjNode* kicker, ObjNode* enemy, float pushSpeed) {
    PlayEffect3D(EFFECT_FLYGOTKICKED, &enemy->Coord);
    PlayEffectRumble(EFFECT_FLYGOTKICKED);
    const float r = kicker->Rot.y;
    enemy->Delta = {-std::sin(r) * pushSpeed, 600, -std::cos(r) * pushSpeed};
    if (enemy->HurtCallback) enemy->HurtCallback(enemy, gEnemyKinds[enemy->Kind].kickDamage);
}
