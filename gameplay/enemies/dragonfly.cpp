// The dragonfly's flight, its hit and its crash, its buzz, and the carrier
// dragonfly of the garbage level.
#include "gameplay/enemies/dragonfly.h"

#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "engine/view/camera.h"
#include "engine/view/particles.h"
#include "engine/view/shards.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_plane.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/water.h"

namespace {

// Moves a dragonfly through flight, hit and crash, one routine per animation. In flight it hunts
// at gPlaneAltitude on the balsa level and elsewhere drifts, homes or passes by distance.
// HurtDragonFly starts the crash by setting CrashSpeed, and the crash runs until the terrain is
// reached. The states move gMoveCoord by gMoveDelta and then hand it to the buzz, whose channel
// and rate live in the fly. The carrier dragonfly is a separate object with two modes of its own,
// sent by a callback of the rising water.
constexpr float kHoverHeight = 350;
constexpr float kFarRange = 1200;
constexpr float kPassRange = 400;
constexpr float kHuntSpeed = 350;

float& BuzzRate(ObjNode* fly) { return fly->SpecialF[0]; }
float& CrashSpeed(ObjNode* fly) { return fly->SpecialF[1]; }

bool OnBalsa() { return gCurrentLevel == LEVEL_NUM_BALSA; }

void SetHorizontalVelocity(ObjNode* fly, float speed) {
    gMoveDelta.x = -std::sin(fly->Rot.y) * speed;
    gMoveDelta.z = -std::cos(fly->Rot.y) * speed;
}

void HuntPlayer(ObjNode* fly) {
    // With the player dead the heading stays as it is and the fly goes straight on.
    if (!gPlayerStatus.isDead)
        TurnObjectTowardTarget(fly, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, 20, false);
    SetHorizontalVelocity(fly, kHuntSpeed);
}

void MoveHorizontally() {
    gMoveCoord.x += gMoveDelta.x * gSecondsPerFrame;
    gMoveCoord.z += gMoveDelta.z * gSecondsPerFrame;
}

// Off the balsa level: drifts while the player is far, homes in from the
// middle distance, and shoots past him close up.
void DriftTowardPlayer(ObjNode* fly) {
    const float dt = gSecondsPerFrame;
    const float d = CalcPlayerDistance(&gMoveCoord);
    if (d > kFarRange) {
        // Just SpeedXZ winds down here. gMoveDelta is untouched, so the fly coasts on its last
        // velocity, and the lower speed shows when it comes back within 1200.
        fly->SpeedXZ = std::fmax(0.0f, fly->SpeedXZ - 400 * dt);
    } else if (d > kPassRange) {
        TurnObjectTowardTarget(fly, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, 2.2f, true);
        // A fly coming back from a fast pass at up to 700 is cut to 200 at once here.
        fly->SpeedXZ = std::fmin(200.0f, fly->SpeedXZ + 200 * dt);
        SetHorizontalVelocity(fly, fly->SpeedXZ);
        // Below 350 over the terrain it gains climb; above, the climb fades to zero and does not
        // turn into a sink.
        if (gMoveCoord.y < GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z) + kHoverHeight)
            gMoveDelta.y += 400 * dt;
        else
            gMoveDelta.y = std::fmax(0.0f, gMoveDelta.y - 1000 * dt);
    } else {
        // No turn in this band, so the fly holds its heading and overshoots the player.
        fly->SpeedXZ = std::fmin(700.0f, fly->SpeedXZ + 200 * dt);
        SetHorizontalVelocity(fly, fly->SpeedXZ);
        gMoveDelta.y += (gPlayerStatus.coord.y > gMoveCoord.y ? 600 : -600) * dt;
    }
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
}

void MoveDragonFly_Fly(ObjNode* fly) {
    if (OnBalsa()) {
        HuntPlayer(fly);
        MoveHorizontally();
        gMoveCoord.y = gPlaneAltitude;
    } else {
        DriftTowardPlayer(fly);
    }
    if (DoEnemyCollisionDetect(fly, ENEMY_MASK_FLYING, false)) return;
    UpdateEnemy(fly);
    UpdateDragonFlyBuzz(fly, &gMoveCoord);
}

void MoveDragonFly_Hit(ObjNode* fly) {
    // A hit fly goes on hunting, on the balsa level or off it, until its hit timer runs out.
    HuntPlayer(fly);
    MoveHorizontally();
    if (OnBalsa()) {
        gMoveDelta.y -= 3500 * gSecondsPerFrame;
        gMoveCoord.y = gPlaneAltitude;
    } else {
        // The plane's height means nothing here: the fly keeps its own.
        gMoveDelta.y = 0;
    }
    if (DoEnemyCollisionDetect(fly, ENEMY_MASK_ON_FOOT, false)) return;
    EnemyHitTimer(fly) -= gSecondsPerFrame;
    if (EnemyHitTimer(fly) <= 0) MorphToSkeletonAnim(fly->Skeleton, DRAGONFLY_ANIM_FLY, 15);
    UpdateEnemy(fly);
    UpdateDragonFlyBuzz(fly, &gMoveCoord);
}

void MoveDragonFly_Crash(ObjNode* fly) {
    const float dt = gSecondsPerFrame;
    // Adds nearly a third of the lowest buzz rate each second, so the pitch climbs as the fly
    // falls.
    BuzzRate(fly) += 20479 * dt;
    if (fly->EffectChannel >= 0) SetChannelRate(fly->EffectChannel, int32_t(BuzzRate(fly)));

    // From level the nose takes about 0.75 s to reach the 60 degree limit.
    fly->Rot.x = std::fmax(-PI / 3, fly->Rot.x - 1.4f * dt);
    const Vector3D forward = {0, 0, -1};
    Vector3D nose;
    // The matrix was built before the pitch step above, so the path follows the nose one step
    // behind.
    TransformVectorNormalized(&forward, &fly->BaseTransformMatrix, &nose);
    CrashSpeed(fly) += 700 * dt;
    gMoveDelta = {nose.x * CrashSpeed(fly), nose.y * CrashSpeed(fly), nose.z * CrashSpeed(fly)};
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
    MakeCrashSmoke(fly);

    // The crash has no collision step, so meeting the terrain is what ends it in this routine.
    if (GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z) >= gMoveCoord.y) {
        ExplodeGeometry(fly, 300, 4, 1, 0.9f);
        const Point3D at = gMoveCoord;
        DeleteEnemy(fly);
        MakeExplosionParticles(&at);
        PlayEffect_Parms3D(EFFECT_PLANECRASH, &at, 0x18000, 0.5f);
        return;
    }
    UpdateEnemy(fly);
    UpdateDragonFlyBuzz(fly, &gMoveCoord);
}

// Indexed by animation number: the order must match the DRAGONFLY_ANIM values.
constexpr ObjNodeCall gDragonFlyMoveTable[] = {MoveDragonFly_Fly, MoveDragonFly_Hit, MoveDragonFly_Crash};

// The rising water sends the carrier while the flood's mice are still trapped.
void SendCarrierWhileFloodLasts() {
    if (gQuestCounters.floodMiceFreed < gQuestCounters.numFloodMice) MakeCarrierDragonFly();
}

}  // namespace

ObjNode* MakeDragonFly(float x, float z, int anim) {
    const bool balsa = OnBalsa();
    const float s = balsa ? 0.9f : gEnemyKinds[ENEMY_KIND_DRAGON_FLY].scale;
    ObjNode* fly =
        MakeEnemySkeleton(gEnemyKinds[ENEMY_KIND_DRAGON_FLY].skeletonType, anim, x, z, s, 0, MoveDragonFly);
    if (!fly) return nullptr;
    if (balsa)
        fly->Coord.y = gPlaneAltitude;
    else
        fly->Coord.y += kHoverHeight;
    SetUpEnemy(fly, ENEMY_KIND_DRAGON_FLY, 1, balsa ? 2 : 1, 30, 8 * s, 7 * s, 2);
    if (!balsa) {
        fly->CType |= CTYPE_HURTME;
        fly->CBits = 0;
    }
    fly->HurtCallback = HurtDragonFly;
    // The height was changed after the skeleton was made, so its matrix must be built again.
    RebuildObjectMatrix(fly);
    return fly;
}

bool AddDragonFly(TerrainItem* item, float x, float z) {
    return AddEnemyFromItem(item, x, z, ENEMY_KIND_DRAGON_FLY, MakeDragonFly, DRAGONFLY_ANIM_FLY);
}

bool PrimeDragonFly(int32_t splineNum, SplineItem* item) {
    ObjNode* fly =
        PrimeEnemyOnSpline(splineNum, item, ENEMY_KIND_DRAGON_FLY, MakeDragonFly, DRAGONFLY_ANIM_FLY, false);
    // Off the balsa level the fly keeps the hover height it was made at.
    if (fly && OnBalsa()) fly->Coord.y = gPlaneAltitude;
    return fly != nullptr;
}

void MoveDragonFly(ObjNode* fly) { MoveEnemyByTable(fly, gDragonFlyMoveTable, int(std::size(gDragonFlyMoveTable))); }

bool HurtDragonFly(ObjNode* fly, float damage) {
    if (OnBalsa()) PlayEffect3D(EFFECT_DRAGONFLYHIT, &fly->Coord);
    // A crashed fly is deleted with its item free, so the item makes a new one later.
    TerrainItem* item = fly->TerrainItemLink;
    // True means killed: a surviving hit leaves the type, the link and the crash speed alone.
    if (!HurtEnemy(fly, damage)) return false;
    fly->CType = 0;
    fly->TerrainItemLink = item;
    // The crash starts at 350 and gains 700 a second, so it is at 1050 after one second.
    CrashSpeed(fly) = 350;
    return true;
}

void UpdateDragonFlyBuzz(ObjNode* fly, const Point3D* where) {
    if (fly->EffectChannel != -1) {
        Refresh3DEffectChannel(EFFECT_DRAGONFLYBUZZ, &fly->EffectChannel, where);
        return;
    }
    // The rate starts between 65536 and 73727, up to an eighth above the lowest, so flies differ
    // in pitch. The crash later raises the same field.
    BuzzRate(fly) = float(0x10000 | int32_t(RandomLong() & 0x1fff));
    fly->EffectChannel =
        PlayEffect_Parms3D(EFFECT_DRAGONFLYBUZZ, where, int32_t(BuzzRate(fly)), OnBalsa() ? 0.6f : 0.3f);
}

void UpdateDragonFlySplineBuzz(ObjNode* fly) { UpdateDragonFlyBuzz(fly, &fly->Coord); }

void MakeCarrierDragonFly() {
    const ObjNode* player = gPlayerStatus.objNode;
    // A call while a carrier is out, or with no player, does nothing, so the water callback may
    // repeat.
    if (gCarrierDragonFly || !player) return;
    NewObjectDefinition& def = gNewObjectDefinition;
    def = {};
    def.type = uint8_t(gEnemyKinds[ENEMY_KIND_DRAGON_FLY].skeletonType);
    def.coord = {player->Coord.x, player->Coord.y + 700, player->Coord.z};
    def.flags = gDistanceFadeStatusBits;
    def.slot = 247;
    def.moveCall = MoveCarrierDragonFly;
    def.scale = 1;
    ObjNode* carrier = MakeNewSkeletonBaseData(&def);
    if (!carrier) return;
    // Not a counted enemy.
    carrier->Kind = -1;
    carrier->Mode = CARRIER_MODE_DESCEND;
    gCarrierDragonFly = carrier;
}

void MoveCarrierDragonFly(ObjNode* carrier) {
    FetchObjectCoordAndDelta(carrier);
    const float dt = gSecondsPerFrame;
    const Point3D& p = gPlayerStatus.coord;
    if (carrier->Mode == CARRIER_MODE_DESCEND) {
        // Following x and z each frame keeps it right above him. It starts 700 up and takes him at
        // 100, so with his height unchanged the descent lasts 600 / 250 = 2.4 s.
        gMoveCoord.x = p.x;
        gMoveCoord.z = p.z;
        gMoveCoord.y -= 250 * dt;
        // gMoveCoord now has the player's x and z and would give no direction, so the turn is
        // taken from OldCoord.
        TurnObjectTowardTarget(carrier, &carrier->OldCoord, p.x, p.z, 20, false);
        if (gMoveCoord.y <= p.y + 100) {
            // The mode changes once, so the player is killed and the camera frozen a single time.
            carrier->Mode = CARRIER_MODE_CARRY;
            KillPlayer(DEATH_TYPE_CARRIED);
            gPlayerCarrier = carrier;
            gCameraFreezeY = 1;
        }
    } else {
        gMoveCoord.y += 250 * dt;
        // The heading left from the descent is kept, so it leaves in a straight climbing line.
        gMoveCoord.x -= std::sin(carrier->Rot.y) * 190 * dt;
        gMoveCoord.z -= std::cos(carrier->Rot.y) * 190 * dt;
    }
    StoreObjectCoordAndDelta(carrier);
}

void RegisterDragonFlyItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_DRAGON_FLY] = AddDragonFly;
    gSplineItemPrimeRoutines[TERRAIN_ITEM_DRAGON_FLY] = PrimeDragonFly;
    // One callback slot: installing this replaces whatever was there.
    gWaterHeldAtCapCallback = SendCarrierWhileFloodLasts;
}
