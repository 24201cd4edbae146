// What every enemy shares: the kinds and their limits, the counters, the
// common constructor, deletion, leaving a spline, the collision step, and the
// routines of the enemy pattern (add, prime, spline move, move dispatch,
// hurt, kick, dead state) that each enemy's own file builds on.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "framework/objects.h"

struct TerrainItem;
struct SplineItem;

enum EnemyKind : int32_t {
    ENEMY_KIND_GNOME = 0,
    ENEMY_KIND_HOUSE_FLY,
    ENEMY_KIND_EVIL_PLANT,
    ENEMY_KIND_FLEA,
    ENEMY_KIND_TICK,
    ENEMY_KIND_SOLDIER,
    ENEMY_KIND_TOBBLE_TOY,
    ENEMY_KIND_DRAGON_FLY,
    ENEMY_KIND_FROG,
    ENEMY_KIND_MOTH,
    ENEMY_KIND_COMPUTER_BUG,
    ENEMY_KIND_ROACH,
    ENEMY_KIND_ANT,
    ENEMY_KIND_FISH,
    NUM_ENEMY_KINDS
};

// CType of a live enemy, and of a dead body.
constexpr uint32_t CTYPE_ENEMY = 0x8000;
constexpr uint32_t CTYPE_WEAPON = 0x800;
constexpr uint32_t ENEMY_CTYPE = 0x8D8000;
constexpr uint32_t DEAD_ENEMY_CTYPE = CTYPE_MISC;

// Collision masks of the state routines.
constexpr uint32_t ENEMY_MASK_ON_FOOT = 0x9849;
constexpr uint32_t ENEMY_MASK_DEAD = 0x9040;
constexpr uint32_t ENEMY_MASK_FLYING = 0x9840;
constexpr uint32_t ENEMY_MASK_ON_SPLINE = 0x800;

// A per-kind cap that is never reached.
constexpr int32_t ENEMY_NO_CAP = INT32_MAX;
// A dead body further than this from the player goes once it is culled.
constexpr float ENEMY_DEAD_DELETE_DISTANCE = 1000;

// Makes an enemy of one kind at x, z in the given animation; counting and
// the item link are the caller's.
using EnemyMaker = ObjNode* (*)(float x, float z, int anim);

// One row per kind: its limits, its stock values and the routines the shared
// code calls for it. A kind whose enemy is not written yet has null routines
// and no entries in the item tables.
struct EnemyKindDef {
    const char* name;
    int16_t skeletonType;
    int32_t cap;            // refused while more than this many are counted
    bool obeysTotal;        // false: the total limit is not tested
    int32_t freeOnLevel;    // a level on which neither limit applies, or -1
    float scale, health, damage;
    float splineSpeed;      // points a second along its spline
    float detachDistance;   // the player within this takes it off its spline; 0 never
    float kickDamage;
    int8_t hitAnim;         // -1: a surviving hit changes nothing
    float hitMorph;         // 0: set at once
    float hitTime;
    int8_t deadAnim;
    float deadMorph;        // 0: set at once
    ObjNodeCall move;       // its move routine, also when it leaves its spline
    ObjNodeCall splineMove;
    ObjNodeCall splineExtras;                         // held objects and glows on the spline, or null
    void (*touchPlayer)(ObjNode* enemy, ObjNode* player);  // a contact with the player, or null
};

extern const EnemyKindDef gEnemyKinds[NUM_ENEMY_KINDS];

extern int32_t gNumEnemyOfKind[NUM_ENEMY_KINDS];
extern int32_t gNumEnemies;
extern int32_t gMaxEnemies;
extern int32_t gNumComputerBugMines;
// What carries the player off (a moth, the carrier dragonfly), and the one
// carrier dragonfly. These and the enemies' PartnerNode links are cleared
// when their object is deleted.
extern ObjNode* gPlayerCarrier;
extern ObjNode* gCarrierDragonFly;

// The shared hit timer of the hurt pattern; the other scratch fields are the
// enemy's own.
inline float& EnemyHitTimer(ObjNode* enemy) { return enemy->SpecialF[5]; }

void InitEnemyManager();

ObjNode* MakeEnemySkeleton(int skeletonType, int anim, float x, float z, float scale, float rotY,
                           ObjNodeCall moveCall);
void DeleteEnemy(ObjNode* enemy);
void DetachEnemyFromSpline(ObjNode* enemy, ObjNodeCall moveCall);
bool DoEnemyCollisionDetect(ObjNode* enemy, uint32_t ctype, bool useBBoxBottom);
void UpdateEnemy(ObjNode* enemy);
bool IsWaterInFrontOfEnemy(float heading);
float CalcQuickDistance(float x1, float z1, float x2, float z2);
ObjNode* FindClosestEnemy(const Point3D* pt, float* outDist);
// The pattern's range test: from the working coord during a move.
float CalcPlayerDistance(const Point3D* from);

// The pattern, written once.
// An add routine's limits for the kind and the item (parm[3] bit 0 lifts the cap).
bool EnemyMayBeAdded(int32_t kind, const TerrainItem* item);
// The add routine: tests the limits, makes, links and counts; false when refused.
bool AddEnemyFromItem(TerrainItem* item, float x, float z, int32_t kind, EnemyMaker make, int anim);
// Its last step, for makers that need more of the item: links and counts.
void CountEnemyFromItem(ObjNode* enemy, TerrainItem* item);
// The prime routine's body: made at the item's placement, put on the spline
// list, not counted; null when the maker made nothing.
ObjNode* PrimeEnemyOnSpline(int32_t splineNum, SplineItem* item, int32_t kind, EnemyMaker make, int anim,
                            bool raiseByBox);
// Its last step, for an enemy made at the item's placement by its own maker.
void PutEnemyOnSpline(ObjNode* enemy, int32_t splineNum, SplineItem* item, bool raiseByBox);
// The spline move routine of every kind, from its row; the flying kinds keep
// their height instead of standing on the terrain.
void MoveEnemyOnSpline(ObjNode* enemy);
void MoveFlyingEnemyOnSpline(ObjNode* enemy);
// The move routine's body: deleted off the active area, else the table's
// entry for the current animation. False when the enemy was deleted.
bool MoveEnemyByTable(ObjNode* enemy, const ObjNodeCall* table, int numAnims);
// Step 10 of a maker: random start time, clamp, stock values, box, target
// offset, the shared hurt and kick, a shadow.
void SetUpEnemy(ObjNode* enemy, int32_t kind, float boxXZ, float boxTop, float targetOffset, float shadowX,
                float shadowZ, int32_t shadowType = 0, bool shadowChecksBlockers = false);
// A glow of the enemy (eyes, lamps) in its next free sparkle slot; -1 when
// the pool or the slots are full.
int16_t AddEnemySparkle(ObjNode* enemy, uint32_t flags, const ColorRGBA& color, float scale, float separation,
                        int16_t texture);
// Puts sparkle `n` of the enemy at a point on one of its joints, aimed along its heading.
void PlaceEnemySparkleOnJoint(ObjNode* enemy, int n, int joint, const Point3D* offset);
// Gravity g on the working delta, then the step along it.
void MoveEnemyWithGravity(float g);
// The stock hurt and kick callbacks, from the kind's row.
bool HurtEnemy(ObjNode* enemy, float damage);
void KickEnemy(ObjNode* kicker, ObjNode* enemy);
// The stock kick with its own push along the kicker's heading; the lift is 600.
void KickEnemyAway(ObjNode* kicker, ObjNode* enemy, float pushSpeed);
// The fall of every state routine: gravity 3500 on the working delta, then
// the step along it.
void MoveEnemyUnderGravity();
// The stock dead state: gone once culled and far, else it falls and lies on
// its model's lowest point (or on the bottom of collision box 0).
void MoveEnemy_Dead(ObjNode* enemy, float friction, bool onLowestPoint = true);
// The dispatch alone, for the kinds that are never deleted off the active area.
void RunEnemyMoveTable(ObjNode* enemy, const ObjNodeCall* table, int numAnims);

// Two eye glows held by an enemy: made aimed along `aim`, then placed each
// frame at their points on a joint and aimed along its heading.
void MakeEnemyEyeSparkles(ObjNode* enemy, const ColorRGBA& color, float scale, float separation, int16_t texture,
                          const Vector3D& aim);
void PlaceEnemyEyeSparkles(ObjNode* enemy, int joint, const Point3D (&eyes)[2]);
