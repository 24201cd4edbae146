/*
 * Builds the enemies' test world on top of the player's and takes it down again. SetUpEnemies
 * fills the game's globals, and the helpers then move its player or add a spline or weapon. The
 * spline globals belong to this fixture, so TearDown frees them before the base class clears up.
 */
#include "support/enemy_fixture.h"

#include "engine/view/sparkles.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

void EnemyWorld::SetUpEnemies(std::initializer_list<int> skeletonTypes, int soundBank) {
    for (int type : skeletonTypes) LoadASkeleton(type);
    LoadSoundBank(soundBank);
    InitSparkles();
    gDeleteSparkleRoutine = DeleteSparkle;
    gSuperTileActiveRange = 3;
    UpdateActiveSuperTiles(kMiddle, kMiddle);
    InitEnemyManager();
    gPrefs.holdBackEnemies = 0;
    // The player stands at z 3600, 600 units from the middle.
    player_ = Make(kMiddle, kMiddle + 600, 0);
    gPlayerStatus.health = 1;
    gPlayerStatus.lives = 3;
}

void EnemyWorld::TearDown() {
    DeleteAllObjects();
    DisposeSparkles();
    FreeSplines();
    PlayerWorld::TearDown();
}

// Does nothing without a spline, so TearDown can call it for every test. The points and items go
// first because they are reached through the list.
void EnemyWorld::FreeSplines() {
    if (!gSplineList) return;
    for (int32_t s = 0; s < gNumSplines; s++) {
        SafeDisposePtr(gSplineList[s].points);
        SafeDisposePtr(gSplineList[s].items);
    }
    SafeDisposePtr(gSplineList);
    gSplineList = nullptr;
    gNumSplines = 0;
}

void EnemyWorld::PutPlayer(float x, float z) {
    const Point3D at = {x, GetTerrainHeightAt(x, z), z};
    player_->Coord = at;
    // The box is worked out from Coord, so this must follow the move.
    UpdateCollisionBoxFromCoord(player_);
    gPlayerStatus.coord = at;
}

SplineItem* EnemyWorld::LaySpline(uint16_t type, float placement, float z) {
    gNumSplines = 1;
    gSplineList = static_cast<Spline*>(AllocPtrClear(sizeof(Spline)));
    Spline& s = gSplineList[0];
    s.numPoints = 400;
    s.points = static_cast<SplinePoint*>(AllocPtrClear(400 * sizeof(SplinePoint)));
    // Points lie 6 units apart, from x 1800 to 1800 + 399 * 6 = 4194; point 200 is at x 3000, the
    // middle.
    for (int p = 0; p < 400; p++) s.points[p] = {1800.0f + float(p) * 6, z};
    s.numItems = 1;
    s.items = static_cast<SplineItem*>(AllocPtrClear(sizeof(SplineItem)));
    s.items[0] = {placement, type, {}, 0};
    gNumSplineObjects = 0;
    // The pointer is good only until FreeSplines.
    return &s.items[0];
}

ObjNode* EnemyWorld::MakeWeapon(const Point3D& at, float damage) {
    NewObjectDefinition def = {};
    def.genre = CUSTOM_GENRE;
    def.coord = at;
    def.slot = 100;
    def.scale = 1;
    ObjNode* weapon = MakeNewObject(&def);
    weapon->CType = CTYPE_WEAPON;
    weapon->CBits = CBITS_TOUCHABLE;
    weapon->Damage = damage;
    // The box reaches 500 units from the point in each direction.
    SetCollisionBoxOffsets(weapon, 500, -500, -500, 500, 500, -500);
    return weapon;
}
