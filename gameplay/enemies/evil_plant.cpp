// The evil plant: its spawners on the lawn, the plant's states, and the
// seeds it spits.
#include "gameplay/enemies/evil_plant.h"

#include <GL/gl.h>

#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/view/particles.h"
#include "engine/view/shards.h"
#include "engine/view/sparkles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/prefs.h"
#include "framework/core/random.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

namespace {

// Grows plants out of spawners while the sprinkler sprays, then has them chase the player and spit
// seeds. MoveEvilPlant picks the state by animation number, and the states pass control on by
// morphing to another animation. Timer serves two of them: the wait between shots when walking,
// and the length of the shooting when standing. Seeds are objects of their own, with their own
// movement and collision test, and need nothing from the plant once made.
constexpr float kWalkSpeed = 200;
constexpr float kShootRange = 500;
constexpr int kEyeJoint = 2;
constexpr Point3D kEyeOffsets[2] = {{9, 0, -25}, {-9, 0, -25}};
constexpr int kLeftSeedJoint = 5;
constexpr int kRightSeedJoint = 8;
constexpr int kSeedModel = 4;
constexpr int kSeedsPerShot = 6;
constexpr float kSeedDamage = 0.15f;
constexpr uint32_t kSeedHitMask = CTYPE_FENCE | CTYPE_TERRAIN | CTYPE_MISC;
constexpr int16_t kSparkleTexture = 8;

// The count lives in the seed's Special[0]; it is returned by reference so that callers can write
// it.
int32_t& SeedBounces(ObjNode* seed) { return seed->Special[0]; }

// While this holds, the shot timer stands still as well, so a plant walks after the player but
// starts no new shooting.
bool EnemiesHeldBack() { return gPrefs.holdBackEnemies != 0; }

// Sets no position or aim, because UpdateEvilPlant writes both every time it runs.
void SetEyeSparkle(int16_t i) {
    Sparkle& s = gSparkles[i];
    s.flags = 0;
    s.color = {0.5f, 0.5f, 0.5f, 1};
    s.scale = 70;
    s.separation = 10;
    s.textureNum = kSparkleTexture;
}

// The box follows the animated model; the eyes follow joint 2 and look ahead.
void UpdateEvilPlant(ObjNode* plant) {
    MakeCollisionBoxFromBBox(plant, 1, 1);
    UpdateEnemy(plant);
    Matrix4x4 head;
    FindJointFullMatrix(plant, kEyeJoint, &head);
    const float r = plant->Rot.y;
    for (int i = 0; i < 2; i++) {
        const int16_t s = plant->Sparkles[i];
        // Either the pool had no sparkle for this eye, or HurtEvilPlant removed it at death.
        if (s == -1) continue;
        TransformPoint3D(&kEyeOffsets[i], &head, &gSparkles[s].where);
        gSparkles[s].aim = {-std::sin(r), 0, -std::cos(r)};
    }
}

void TurnAwayFromMotion(ObjNode* plant) {
    // The target is the plant's position minus its velocity, so a plant knocked along turns to
    // face where it came from. At x 500 with a velocity of 100 along x, it turns toward x 400.
    TurnObjectTowardTarget(plant, &gMoveCoord, plant->Coord.x - gMoveDelta.x, plant->Coord.z - gMoveDelta.z, 10,
                           false);
}

void MoveEvilPlant_Grow(ObjNode* plant) {
    // The lowest point of the model changes as it grows, so the height is worked out afresh each
    // frame instead of falling under gravity. There is no collision step in this state, so weapon
    // contacts are not looked at here.
    gMoveCoord.y = GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z) - plant->BBox.min.y;
    if (plant->Skeleton->stopped) MorphToSkeletonAnim(plant->Skeleton, EVIL_PLANT_ANIM_WALK, 4);
    UpdateEvilPlant(plant);
}

void MoveEvilPlant_Walk(ObjNode* plant) {
    TurnObjectTowardTarget(plant, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, 2.0f, true);
    const float r = plant->Rot.y;
    gMoveDelta.x = -std::sin(r) * kWalkSpeed;
    gMoveDelta.z = -std::cos(r) * kWalkSpeed;
    MoveEnemyUnderGravity();
    if (plant->Skeleton->animNum == EVIL_PLANT_ANIM_WALK) plant->Skeleton->animSpeed = 1.2f;
    // A kill has already started the death animation; going on could morph it into shooting.
    if (DoEnemyCollisionDetect(plant, ENEMY_MASK_ON_FOOT, false)) return;

    // The shot timer runs on below 0 while the player is far, so the plant
    // shoots as soon as he comes in range.
    if (!EnemiesHeldBack()) {
        plant->Timer -= gSecondsPerFrame;
        if (plant->Timer <= 0 && CalcPlayerDistance(&gMoveCoord) <= kShootRange) {
            MorphToSkeletonAnim(plant->Skeleton, EVIL_PLANT_ANIM_SHOOT, 0.7f);
            // From here the timer measures the shooting: 3.5 seconds, which begin to run once the
            // morph is over.
            plant->Timer = 3.5f;
        }
    }
    UpdateEvilPlant(plant);
}

void MoveEvilPlant_Shoot(ObjNode* plant) {
    TurnObjectTowardTarget(plant, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, 2.0f, false);
    // Brings the plant to a halt from its walking speed while it goes on turning toward the
    // player.
    ApplyFrictionToVector3D(2000, &gMoveDelta);
    MoveEnemyUnderGravity();
    const bool morphing = plant->Skeleton->isMorphing;
    // The morph does not use up shooting time.
    if (!morphing) plant->Timer -= gSecondsPerFrame;
    if (DoEnemyCollisionDetect(plant, ENEMY_MASK_ON_FOOT, false)) return;

    // Each flag is cleared as it is taken, so one animation event gives one volley and not one
    // every frame. Flag 1 belongs to the right joint and flag 0 to the left.
    if (plant->AnimEventFlags[1]) {
        plant->AnimEventFlags[1] = 0;
        ShootEvilPlantSeeds(plant, kRightSeedJoint);
    }
    if (plant->AnimEventFlags[0]) {
        plant->AnimEventFlags[0] = 0;
        ShootEvilPlantSeeds(plant, kLeftSeedJoint);
    }
    if (!morphing && plant->Timer <= 0) {
        MorphToSkeletonAnim(plant->Skeleton, EVIL_PLANT_ANIM_WALK, 15);
        // The next shot is 3 to 6 seconds away; a random value of 0.5 gives 4.5.
        plant->Timer = 3 + 3 * RandomFloat01();
    }
    UpdateEvilPlant(plant);
}

void MoveEvilPlant_Hit(ObjNode* plant) {
    // Speed is the value stored last frame and includes the vertical part. A kick starts at about
    // 632, from 200 along the ground and 600 upward, so it is well above this limit.
    if (plant->Speed > 300) TurnAwayFromMotion(plant);
    if (plant->StatusBits & STATUS_BIT_ON_GROUND) ApplyFrictionToVector3D(800, &gMoveDelta);
    MoveEnemyUnderGravity();
    EnemyHitTimer(plant) -= gSecondsPerFrame;
    // Passing true rests the animated model's lowest point on the ground instead of the bottom of
    // the collision box, as the pose changes while it reels.
    if (DoEnemyCollisionDetect(plant, ENEMY_MASK_ON_FOOT, true)) return;
    // HurtEnemy set the timer from the kind's row, which is 3 seconds for this plant.
    if (EnemyHitTimer(plant) <= 0) MorphToSkeletonAnim(plant->Skeleton, EVIL_PLANT_ANIM_WALK, 7);
    UpdateEvilPlant(plant);
}

void MoveEvilPlant_Dead(ObjNode* plant) {
    if ((plant->StatusBits & STATUS_BIT_CULLED) && CalcPlayerDistance(&plant->Coord) > ENEMY_DEAD_DELETE_DISTANCE) {
        DeleteEnemy(plant);
        return;
    }
    // Unlike MoveEnemy_Dead, this turns a sliding body and keeps its box fitted to the pose.
    if (plant->Speed > 200) TurnAwayFromMotion(plant);
    if (plant->StatusBits & STATUS_BIT_ON_GROUND) ApplyFrictionToVector3D(600, &gMoveDelta);
    MoveEnemyUnderGravity();
    if (DoEnemyCollisionDetect(plant, ENEMY_MASK_DEAD, true)) return;
    UpdateEvilPlant(plant);
}

// The order must match the EVIL_PLANT_ANIM numbers, because the animation number is the index.
constexpr ObjNodeCall gEvilPlantMoveTable[] = {MoveEvilPlant_Grow, MoveEvilPlant_Walk, MoveEvilPlant_Shoot,
                                               MoveEvilPlant_Hit, MoveEvilPlant_Dead};

void MakeEvilPlantSeed(const Point3D* muzzle, const Vector3D* velocity) {
    ObjNode* seed = MakeItemModel(MODELGROUP_LEVEL, kSeedModel, muzzle->x, muzzle->y, muzzle->z,
                                  0.5f + 0.1f * RandomFloat01(), 0, 3000, 0, MoveEvilPlantSeed);
    if (!seed) return;
    seed->Delta = *velocity;
    seed->Damage = kSeedDamage;
    // With no type or solid sides, the seed does not present itself as an obstacle to others;
    // MoveEvilPlantSeed does the looking for hits itself.
    seed->CType = 0;
    seed->CBits = 0;
    MakeCollisionBoxFromBBox(seed, 1, 1);
    MakeObjectShadow(seed, 0, 0.6f, 0.6f, false);
    SeedBounces(seed) = 0;
    const int16_t glow = GetFreeSparkle(seed);
    seed->Sparkles[0] = glow;
    // The glow is optional: with the pool full, the seed flies without one.
    if (glow == -1) return;
    Sparkle& s = gSparkles[glow];
    s.flags = SPARKLE_FLAG_ANYANGLE | SPARKLE_FLAG_OWNERSPACE;
    // The position is in the seed's own space because of the owner-space flag, so zero keeps the
    // glow on the seed without further updates.
    s.where = {0, 0, 0};
    s.aim = {0, 0, 1};
    s.color = {1, 1, 1, 0.2f};
    s.scale = 80;
    s.separation = 20;
    s.textureNum = kSparkleTexture;
}

void ShatterSeed(ObjNode* seed) {
    // Must come before the deletion, as the shards are made from the seed's geometry.
    ExplodeGeometry(seed, 100, SHARD_FLAG_BOUNCE, 3, 2.0f);
    DeleteObject(seed);
}

}  // namespace

bool AddEvilPlantSpawner(TerrainItem* item, float x, float z) {
    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.coord = {x, GetTerrainHeightAt(x, z), z};
    def.slot = 3100;
    def.moveCall = MoveEvilPlantSpawner;
    def.scale = 1;
    ObjNode* spawner = MakeNewObject(&def);
    // False reports that nothing was made for this item.
    if (!spawner) return false;
    spawner->TerrainItemLink = item;
    spawner->Radius = 200;
    // A delay of 0.5 to 3 seconds. It runs down only while the sprinkler sprays, so spawners
    // started together do not all sprout at once.
    spawner->Timer = 0.5f + 2.5f * RandomFloat01();
    return true;
}

// One plant at most per spawner; going frees the item, so the spawner comes
// back when its supertile does.
void MoveEvilPlantSpawner(ObjNode* spawner) {
    if (IsObjectOutOfActiveArea(spawner)) {
        DeleteObject(spawner);
        return;
    }
    if (gSprinkler.state != SPRINKLER_SPRAYING) return;
    spawner->Timer -= gSecondsPerFrame;
    if (spawner->Timer > 0) return;
    // When either limit is reached, no plant is made, yet the spawner is deleted all the same and
    // does not wait for room.
    if (gNumEnemies < gMaxEnemies && gNumEnemyOfKind[ENEMY_KIND_EVIL_PLANT] < EVIL_PLANT_MAX_ALIVE) {
        if (MakeEvilPlant(spawner->Coord.x, spawner->Coord.z, EVIL_PLANT_ANIM_GROW)) {
            // This plant does not pass through CountEnemyFromItem, so it is counted here;
            // otherwise DeleteEnemy would take away what was never added.
            gNumEnemies++;
            gNumEnemyOfKind[ENEMY_KIND_EVIL_PLANT]++;
        }
    }
    DeleteObject(spawner);
}

ObjNode* MakeEvilPlant(float x, float z, int anim) {
    const EnemyKindDef& def = gEnemyKinds[ENEMY_KIND_EVIL_PLANT];
    ObjNode* plant =
        MakeEnemySkeleton(def.skeletonType, anim, x, z, def.scale, RandomFloat01() * PI2, MoveEvilPlant);
    if (!plant) return nullptr;
    SetUpEnemy(plant, ENEMY_KIND_EVIL_PLANT, 1, 1, 100, 3, 3);
    // Must follow SetUpEnemy, which installs the stock hurt and kick.
    plant->HurtCallback = HurtEvilPlant;
    plant->KickCallback = KickEvilPlant;
    for (int i = 0; i < 2; i++) {
        const int16_t s = GetFreeSparkle(plant);
        plant->Sparkles[i] = s;
        if (s != -1) SetEyeSparkle(s);
    }
    return plant;
}

void MoveEvilPlant(ObjNode* plant) {
    MoveEnemyByTable(plant, gEvilPlantMoveTable, int(std::size(gEvilPlantMoveTable)));
}

// Three kicks of 0.4 show the paths: from health 1 the first leaves 0.6 and starts the hit; a
// second during the hit leaves 0.2 by the short path; a third would go below 0, so it passes to
// HurtEnemy and kills.
bool HurtEvilPlant(ObjNode* plant, float damage) {
    // A plant already reeling takes the damage without starting the hit over.
    if (plant->Skeleton->animNum == EVIL_PLANT_ANIM_HIT && plant->Health - damage > 0) {
        DetachEnemyFromSpline(plant, MoveEvilPlant);
        plant->Health -= damage;
        return false;
    }
    // HurtEnemy gives a dead enemy its own CType, so clearing the type has to wait until it has
    // returned.
    if (!HurtEnemy(plant, damage)) return false;
    // The body is no obstacle.
    plant->CType = 0;
    for (int i = 0; i < 2; i++) {
        DeleteSparkle(plant->Sparkles[i]);
        // UpdateEvilPlant still runs for the dead plant, and -1 keeps it from writing to a sparkle
        // that may have a new owner.
        plant->Sparkles[i] = -1;
    }
    return true;
}

// A gentler push than the stock 800; the damage still comes from the kind's row.
void KickEvilPlant(ObjNode* kicker, ObjNode* plant) { KickEnemyAway(kicker, plant, 200); }

void ShootEvilPlantSeeds(ObjNode* plant, int joint) {
    const bool left = joint == kLeftSeedJoint;
    Matrix4x4 m;
    FindJointFullMatrixAtFlagEvent(plant, joint, left ? 0 : 1, &m);
    const Point3D muzzle = {m.value[12], m.value[13], m.value[14]};
    // In the joint's space: mostly along negative y, with a small sideways lean that is mirrored
    // for the two sides. The joint matrix then turns it into a world direction.
    const Vector3D dir = {left ? -0.2f : 0.2f, -1, 0};
    Vector3D aim;
    TransformVectorNormalized(&dir, &m, &aim);

    MakeSparkBurst(muzzle.x, muzzle.y, muzzle.z, 50, 1.0f, kSparkleTexture, 50, 1.5f);
    MakePuffParticles(&muzzle, 14, 13, GL_SRC_ALPHA, GL_ONE, 0.5f);
    PlayEffect3D(EFFECT_EVILPLANTSHOOT, &muzzle);

    for (int i = 0; i < kSeedsPerShot; i++) {
        Matrix4x4 spread;
        // Each seed gets a rotation of its own, so the six fan out around the aim instead of
        // flying as one.
        SetMatrixRotateXYZ(&spread, 0.2f * RandomFloatSigned(), 0.2f * RandomFloatSigned(),
                           0.2f * RandomFloatSigned());
        Vector3D v;
        TransformVectorNormalized(&aim, &spread, &v);
        // Between 400 and 500, which also separates the seeds along their path.
        const float speed = 400 + 100 * RandomFloat01();
        const Vector3D velocity = {v.x * speed, v.y * speed, v.z * speed};
        MakeEvilPlantSeed(&muzzle, &velocity);
    }
}

// A hit on the player shatters the seed at once; the second bounce does too.
void MoveEvilPlantSeed(ObjNode* seed) {
    FetchObjectCoordAndDelta(seed);
    const float dt = gSecondsPerFrame;
    // Far weaker than the 3500 that pulls on the plant, so seeds fly in a long, flat arc.
    gMoveDelta.y -= 300 * dt;
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;

    const Point3D& c = gMoveCoord;
    // The test box reaches 10 to each side of the seed's new position, whatever its scale.
    if (CollideBoxWithPlayer(c.y + 10, c.y - 10, c.x - 10, c.x + 10, c.z + 10, c.z - 10)) {
        PlayerGotHurt(seed, 0, PLAYER_ANIM_HIT);
        // The player is thrown along the seed's horizontal path and 300 upward, if his object
        // exists.
        if (ObjNode* player = gPlayerStatus.objNode) {
            player->Delta.x = gMoveDelta.x;
            player->Delta.y = 300;
            player->Delta.z = gMoveDelta.z;
        }
        ShatterSeed(seed);
        // The seed is deleted by now, so the store at the end must not be reached.
        return;
    }
    if (HandleCollisions(seed, kSeedHitMask, 0.5f)) {
        SeedBounces(seed)++;
        if (SeedBounces(seed) >= 2) {
            ShatterSeed(seed);
            return;
        }
        // Reached after the first bounce only: a seed of scale 0.5 goes on at 0.3.
        seed->Scale.x *= 0.6f;
        seed->Scale.y *= 0.6f;
        seed->Scale.z *= 0.6f;
    }
    StoreObjectCoordAndDelta(seed);
}

// Until this has run, the item table does not lead to the spawner, so it must be called before the
// level's items are added.
void RegisterEvilPlantItems() { gTerrainItemAddRoutines[TERRAIN_ITEM_EVIL_PLANT] = AddEvilPlantSpawner; }
