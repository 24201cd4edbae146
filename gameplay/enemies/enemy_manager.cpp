// The enemy counters and limits: the level-start reset, counting enemies in
// and out, leaving a spline, and the links cleared when their object goes.
#include <SDL.h>

#include "framework/core/alerts.h"
#include "framework/core/level_state.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/fish.h"
#include "gameplay/enemies/moth.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

int32_t gNumEnemyOfKind[NUM_ENEMY_KINDS];
int32_t gNumEnemies = 0;
int32_t gMaxEnemies = 20;
int32_t gNumComputerBugMines = 0;
ObjNode* gPlayerCarrier = nullptr;
ObjNode* gCarrierDragonFly = nullptr;

namespace {

// Partners point at each other (a flea and its thrown cap); the survivor
// forgets the one that goes, and so do the carrier links.
void ForgetDeletedEnemyLinks(ObjNode* theNode) {
    if (gPlayerCarrier == theNode) gPlayerCarrier = nullptr;
    if (gCarrierDragonFly == theNode) gCarrierDragonFly = nullptr;
    ObjNode* partner = theNode->PartnerNode;
    theNode->PartnerNode = nullptr;
    if (partner && partner->PartnerNode == theNode) partner->PartnerNode = nullptr;
}

bool IsCountedKind(int32_t kind) { return kind >= 0 && kind < NUM_ENEMY_KINDS; }

}  // namespace

void InitEnemyManager() {
    for (int32_t& n : gNumEnemyOfKind) n = 0;
    gNumEnemies = 0;
    gNumComputerBugMines = 0;
    gMaxEnemies = gExtraDetail ? 20 : 16;
    gPlayerCarrier = nullptr;
    gCarrierDragonFly = nullptr;
    // A path is known only once this level's splines have primed it.
    ForgetMothPaths();
    AddObjectDeletionWatcher(ForgetDeletedEnemyLinks);
    InitFish();
}

void DeleteEnemy(ObjNode* enemy) {
    if (!(enemy->StatusBits & STATUS_BIT_ON_SPLINE) && IsCountedKind(enemy->Kind)) {
        int32_t& count = gNumEnemyOfKind[enemy->Kind];
        if (--count < 0) {
            ShowAlert("DeleteEnemy: < 0");
            count = 0;
        }
        // More deletions than additions would otherwise let the total run past its limit.
        if (--gNumEnemies < 0) gNumEnemies = 0;
    }
    DeleteObject(enemy);
}

void DetachEnemyFromSpline(ObjNode* enemy, ObjNodeCall moveCall) {
    if (!(enemy->StatusBits & STATUS_BIT_ON_SPLINE)) return;
    TakeObjectOffSpline(enemy, moveCall);
    gNumEnemies++;
    if (IsCountedKind(enemy->Kind)) gNumEnemyOfKind[enemy->Kind]++;
}

bool EnemyMayBeAdded(int32_t kind, const TerrainItem* item) {
    GAME_ASSERT(IsCountedKind(kind));
    const EnemyKindDef& def = gEnemyKinds[kind];
    if (def.freeOnLevel >= 0 && gCurrentLevel == def.freeOnLevel) return true;
    if (def.obeysTotal && gNumEnemies >= gMaxEnemies) return false;
    // Tested before the new one counts, so cap + 1 can be alive.
    const bool capLifted = item->parm[3] & 1;
    return capLifted || gNumEnemyOfKind[kind] <= def.cap;
}

bool AddEnemyFromItem(TerrainItem* item, float x, float z, int32_t kind, EnemyMaker make, int anim) {
    if (!EnemyMayBeAdded(kind, item)) return false;
    ObjNode* enemy = make(x, z, anim);
    if (!enemy) return false;
    CountEnemyFromItem(enemy, item);
    return true;
}

void CountEnemyFromItem(ObjNode* enemy, TerrainItem* item) {
    enemy->TerrainItemLink = item;
    gNumEnemies++;
    if (IsCountedKind(enemy->Kind)) gNumEnemyOfKind[enemy->Kind]++;
}
