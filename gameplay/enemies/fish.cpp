// The fish: holds 150 below the surface, turns toward the player, leaps now
// and then or at a swimming player, swallows him when it catches him in the
// air, and bites a platform that has just been pushed under.
#include "gameplay/enemies/fish.h"

#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/sinking_platform.h"
#include "gameplay/player/player.h"
#include "world/ripples.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"
#include "world/water.h"

// Runs the pond fish as a small state machine on top of its skeleton animations. MoveFish loads
// the shared gMoveCoord and gMoveDelta, then picks a routine by the current animation; within the
// swim routine, Mode chooses between idling, chasing the player and heading for a platform. A leap
// can end in a swallow, which sets gFishHoldingPlayer and starts a countdown to the player's
// death, while HoldPlayerInFishMouth pins him to the mouth joint. A bite on a platform links the
// two nodes, and from then on the fish moves both. InitFish has to run before any of this, because
// its deletion watcher clears links to nodes that go away.
ObjNode* gFishHoldingPlayer = nullptr;

namespace {

constexpr float kDepth = 150;
constexpr float kSinkSpeed = 200;
constexpr float kSwimSpeed = 330;
constexpr float kNoticeRange = 2000;
constexpr float kLeapRange = 300;
// With kLeapGravity 3400 the rise lasts 1700 / 3400 = 0.5 seconds and gains about 425. Starting
// 150 under the surface, the fish peaks roughly 275 above it, so changing the speed, gravity or
// kDepth changes which players it can reach.
constexpr float kLeapSpeed = 1700;
constexpr float kLeapGravity = 3400;
constexpr float kReach = 100;
constexpr float kSwallowTime = 3;
constexpr float kHangBelowPlatform = 170;
constexpr Point3D kMouthOffset = {0, -10, -20};
constexpr int kMouthJoint = 2;

constexpr int kLeapFlag = 0;     // set by the leap animation when it leaves the water
constexpr int kInAirFlag = 1;
constexpr int kSwallowedFlag = 2;

float& IdleLeapTimer(ObjNode* fish) { return fish->SpecialF[0]; }
// Counted down in MoveFish whatever the animation, and left to run below zero. Only the chase leap
// tests it; idle leaps go by IdleLeapTimer alone.
float& LeapCooldown(ObjNode* fish) { return fish->SpecialF[1]; }
float& SwallowTimer(ObjNode* fish) { return fish->SpecialF[2]; }

// Leaves CType out of the test, so the deletion watcher can still recognise a platform whose CType
// is already INVALID_NODE_FLAG. Code that wants a live platform uses IsSinkingPlatform.
bool IsPlatformModel(const ObjNode* n) {
    return n->Slot <= SINKING_PLATFORM_SLOT && n->Genre == DISPLAY_GROUP_GENRE && n->Group == MODELGROUP_LEVEL &&
           n->Type == SINKING_PLATFORM_MODEL;
}

bool IsSinkingPlatform(const ObjNode* n) { return n->CType != INVALID_NODE_FLAG && IsPlatformModel(n); }

// A fish that goes lets go of the player; a platform that goes is forgotten
// by the fish swimming for it.
void ForgetDeletedFishLinks(ObjNode* theNode) {
    if (gFishHoldingPlayer == theNode) gFishHoldingPlayer = nullptr;
    if (!IsPlatformModel(theNode)) return;
    // Only PartnerNode is cleared and the mode stays as it is: GoForPlatform sees the null on its
    // next run and goes back to idle. The kind and genre tests keep other objects' partner links
    // untouched.
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->PartnerNode == theNode && n->Kind == ENEMY_KIND_FISH && n->Genre == SKELETON_GENRE)
            n->PartnerNode = nullptr;
}

void TurnTowardPlayer(ObjNode* fish) {
    TurnObjectTowardTarget(fish, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, 2.0f, false);
}

// Only starts the animation; the launch waits until the animation sets kLeapFlag. Both flags are
// cleared because a leftover one would launch the fish at once, or have it treated as already
// airborne.
void StartLeap(ObjNode* fish) {
    MorphToSkeletonAnim(fish->Skeleton, FISH_ANIM_LEAP, 6);
    fish->AnimEventFlags[kLeapFlag] = 0;
    fish->AnimEventFlags[kInAirFlag] = 0;
}

void MoveByDelta() {
    const float dt = gSecondsPerFrame;
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
}

// Along the heading; it never leaves the pond: at the shore it stays put.
void Swim(ObjNode* fish) {
    const float r = fish->Rot.y;
    gMoveDelta.x = -std::sin(r) * kSwimSpeed;
    gMoveDelta.z = -std::cos(r) * kSwimSpeed;
    MoveByDelta();
    float surface;
    // Dry land counts as shore in two ways: no water at the new spot, or ground higher than the
    // water there. The order matters, since surface is read only after the lookup has succeeded.
    if (!GetWaterHeightAt(gMoveCoord.x, gMoveCoord.z, &surface) ||
        GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z) > surface) {
        // Only x and z go back to the last position, so the depth set earlier in the frame is
        // kept.
        gMoveCoord.x = fish->OldCoord.x;
        gMoveCoord.z = fish->OldCoord.z;
        gMoveDelta.x = gMoveDelta.z = 0;
    }
}

void SplashAtSurface() {
    // Starts at the fish's own height so the splash has a usable one where no water is found.
    float surface = gMoveCoord.y;
    GetWaterHeightAt(gMoveCoord.x, gMoveCoord.z, &surface);
    MakeSplash(gMoveCoord.x, surface, gMoveCoord.z, 2);
    SpawnRipple(gMoveCoord.x + 200 * RandomFloatSigned(), gMoveCoord.z + 200 * RandomFloatSigned(), 40, 140, 0.3f);
    SpawnRipple(gMoveCoord.x + 200 * RandomFloatSigned(), gMoveCoord.z + 200 * RandomFloatSigned(), 30, 100, 0.3f);
}

bool PlayerIsSwimming() {
    const ObjNode* player = gPlayerStatus.objNode;
    return player && IsPlayerSwimming(player);
}

// Called from both the swim and the leap routine, since the fish normally lands before the three
// seconds are up. The flag is cleared before the kill, so one swallow kills once.
void CountDownSwallow(ObjNode* fish) {
    if (!fish->AnimEventFlags[kSwallowedFlag]) return;
    SwallowTimer(fish) -= gSecondsPerFrame;
    if (SwallowTimer(fish) < 0) {
        fish->AnimEventFlags[kSwallowedFlag] = 0;
        KillPlayer(DEATH_TYPE_EATEN);
    }
}

void GoForPlatform(ObjNode* fish) {
    ObjNode* platform = fish->PartnerNode;
    // Checked again each frame, because the platform may have been deleted, changed or lost its
    // speed cap since it was picked. Giving up returns the fish to idle, where it can look for
    // another.
    if (!platform || !IsSinkingPlatform(platform) || SinkingPlatformSpeedCap(platform) <= 0) {
        fish->PartnerNode = nullptr;
        fish->Mode = FISH_MODE_IDLE;
        return;
    }
    TurnObjectTowardTarget(fish, &gMoveCoord, platform->Coord.x, platform->Coord.z, 10, false);
    Swim(fish);
    // A bite sets the platform's CType to 0, so a second fish heading for the same platform may
    // follow it but cannot bite it too.
    if (platform->CType == 0) return;
    Point3D mouth;
    FindFishMouth(fish, &mouth);
    // Measured from the mouth, not the body, and only in x and z; the height difference does not
    // count.
    if (CalcQuickDistance(mouth.x, mouth.z, platform->Coord.x, platform->Coord.z) >= kReach) return;
    MorphToSkeletonAnim(fish->Skeleton, FISH_ANIM_LIFTED, 7);
    PlayEffect3D(EFFECT_FISHFLOP, &fish->Coord);
    PlayEffect3D(EFFECT_SPLASH, &fish->Coord);
    // With no CType and no move call the platform stops acting for itself; MoveFish_Lifted moves
    // it from now on. The starting speed of 100 is upward.
    platform->CType = 0;
    platform->MoveCall = nullptr;
    platform->Delta.y = 100;
    // The link moves from PartnerNode, the target being sought, to the chain pair, the platform
    // being carried. MoveFish_Lifted reads ChainChild and deletes the fish if it is null.
    fish->PartnerNode = nullptr;
    fish->ChainChild = platform;
    platform->ChainParent = fish;
    gQuestCounters.fishFed++;
}

void MoveFish_Swim(ObjNode* fish) {
    const float dt = gSecondsPerFrame;
    float surface;
    if (GetWaterHeightAt(gMoveCoord.x, gMoveCoord.z, &surface)) {
        // Sinks gradually but is set straight to the depth from below. With the surface at 400 the
        // target is 250: at 251 a frame of 0.02 seconds drops it by 4 to 247, and the next frame
        // puts it back at 250, where it stays. A new fish lying deeper on the bed is raised the
        // same way.
        if (gMoveCoord.y > surface - kDepth) {
            gMoveCoord.y -= kSinkSpeed * dt;
        } else {
            gMoveCoord.y = surface - kDepth;
        }
    }

    switch (fish->Mode) {
        case FISH_MODE_IDLE:
            TurnTowardPlayer(fish);
            IdleLeapTimer(fish) -= dt;
            if (IdleLeapTimer(fish) < 0) {
                IdleLeapTimer(fish) = 4 + 5 * RandomFloat01();
                StartLeap(fish);
            } else if (PlayerIsSwimming() && CalcPlayerDistance(&gMoveCoord) < kNoticeRange) {
                fish->Mode = FISH_MODE_CHASE;
            }
            // Comes last so that a platform in range overrides a chase chosen just above. It
            // changes only the mode and partner, so a leap already started still plays out.
            LookForSinkingPlatform(fish);
            break;
        case FISH_MODE_CHASE: {
            const float angleLeft = TurnObjectTowardTarget(fish, &gMoveCoord, gPlayerStatus.coord.x,
                                                           gPlayerStatus.coord.z, 2.0f, false);
            Swim(fish);
            // Distance and leap are judged only while he swims. Otherwise the fish stays in chase
            // mode and keeps heading for him, held back by the shore check in Swim.
            if (PlayerIsSwimming()) {
                const float d = CalcPlayerDistance(&gMoveCoord);
                if (d > kNoticeRange) {
                    fish->Mode = FISH_MODE_IDLE;
                } else if (d < kLeapRange && angleLeft < 0.8f && LeapCooldown(fish) < 0) {
                    StartLeap(fish);
                }
            }
            LookForSinkingPlatform(fish);
            break;
        }
        case FISH_MODE_PLATFORM:
            GoForPlatform(fish);
            break;
        default:
            fish->Mode = FISH_MODE_IDLE;
            break;
    }

    HandleCollisions(fish, CTYPE_FENCE | CTYPE_MISC, 0);
    CountDownSwallow(fish);
    UpdateEnemy(fish);
}

// Tried on every leap frame. A player on the ground is out of reach however near the mouth is, and
// a full fish takes nobody else. The distance here is in all three axes, unlike the platform bite.
void SwallowPlayer(ObjNode* fish) {
    ObjNode* player = gPlayerStatus.objNode;
    if (!player || fish->AnimEventFlags[kSwallowedFlag] || (player->StatusBits & STATUS_BIT_ON_GROUND)) return;
    Point3D mouth;
    FindFishMouth(fish, &mouth);
    const float dx = mouth.x - player->Coord.x, dy = mouth.y - player->Coord.y, dz = mouth.z - player->Coord.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) >= kReach) return;
    gFishHoldingPlayer = fish;
    MorphToSkeletonAnim(player->Skeleton, PLAYER_ANIM_EATEN, 7);
    PlayEffectRumble(EFFECT_SMACK);
    // Clears his collision type while he is held. Death comes later, when CountDownSwallow runs
    // out.
    player->CType = 0;
    fish->AnimEventFlags[kSwallowedFlag] = 1;
    SwallowTimer(fish) = kSwallowTime;
}

void MoveFish_Leap(ObjNode* fish) {
    const float dt = gSecondsPerFrame;
    TurnTowardPlayer(fish);
    if (fish->AnimEventFlags[kLeapFlag]) {
        fish->AnimEventFlags[kLeapFlag] = 0;
        fish->AnimEventFlags[kInAirFlag] = 1;
        // Drops any swimming speed, so the leap goes straight up and down while the fish still
        // turns.
        gMoveDelta = {0, kLeapSpeed, 0};
        gMoveCoord.y += kLeapSpeed * dt;
        SplashAtSurface();
    } else if (fish->AnimEventFlags[kInAirFlag]) {
        gMoveDelta.y -= kLeapGravity * dt;
        MoveByDelta();
        float surface;
        // The fish begins the leap under water, so being below the surface is not enough: it must
        // also be falling, or it would land on its first frame in the air.
        if (GetWaterHeightAt(gMoveCoord.x, gMoveCoord.z, &surface) && surface > gMoveCoord.y && gMoveDelta.y < 0) {
            gMoveDelta = {0, 0, 0};
            const int anim = fish->AnimEventFlags[kSwallowedFlag] ? FISH_ANIM_SWIM_FULL : FISH_ANIM_SWIM;
            MorphToSkeletonAnim(fish->Skeleton, anim, 4);
            fish->AnimEventFlags[kInAirFlag] = 0;
            SplashAtSurface();
            LeapCooldown(fish) = 2 + 2 * RandomFloat01();
        }
    } else {
        // Before the launch, and after landing while this routine still runs, the fish only glides
        // to a stop.
        ApplyFrictionToVector3D(400, &gMoveDelta);
        MoveByDelta();
    }
    SwallowPlayer(fish);
    CountDownSwallow(fish);
    UpdateEnemy(fish);
}

void MoveFish_Lifted(ObjNode* fish) {
    ObjNode* platform = fish->ChainChild;
    if (!platform) {
        DeleteEnemy(fish);
        return;
    }
    // Both must be out of view, so neither vanishes while the other can still be seen.
    if ((fish->StatusBits & STATUS_BIT_CULLED) && (platform->StatusBits & STATUS_BIT_CULLED)) {
        DeleteEnemy(fish);
        return;
    }
    const float dt = gSecondsPerFrame;
    // The platform speeds up from 100 by 1000 a second, so after one second it rises at about
    // 1100. It has to move before the fish is placed under it.
    platform->Delta.y += 1000 * dt;
    platform->Coord.y += platform->Delta.y * dt;
    RebuildObjectMatrix(platform);
    // The mouth hangs from the platform: the fish keeps its mouth's offset from its coord.
    Point3D mouth;
    FindFishMouth(fish, &mouth);
    // Subtracting the fish's coord leaves just the mouth's offset in the current pose. With the
    // platform at 500 and the mouth 20 above the coord, the fish goes to 500 - 170 - 20 = 310 and
    // its mouth to 330, which is 170 below the platform.
    gMoveCoord.x = platform->Coord.x - (mouth.x - fish->Coord.x);
    gMoveCoord.y = platform->Coord.y - kHangBelowPlatform - (mouth.y - fish->Coord.y);
    gMoveCoord.z = platform->Coord.z - (mouth.z - fish->Coord.z);
    gMoveDelta = {0, 0, 0};
    UpdateEnemy(fish);
}

// Indexed by the FISH_ANIM values, so both must keep the same order. The full swim shares the
// ordinary swim routine.
constexpr ObjNodeCall gFishMoveTable[] = {MoveFish_Swim, MoveFish_Leap, MoveFish_Swim, MoveFish_Lifted};

}  // namespace

void InitFish() {
    gFishHoldingPlayer = nullptr;
    AddObjectDeletionWatcher(ForgetDeletedFishLinks);
}

ObjNode* MakeFish(float x, float z, int anim) {
    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_FISH;
    def.animNum = uint8_t(anim);
    def.coord = {x, GetTerrainHeightAt(x, z), z};
    def.flags = gDistanceFadeStatusBits;
    def.slot = 8;
    def.moveCall = MoveFish;
    def.rot = 0;
    def.scale = gEnemyKinds[ENEMY_KIND_FISH].scale;
    ObjNode* fish = MakeNewSkeletonBaseData(&def);
    if (!fish) return nullptr;
    fish->Damage = gEnemyKinds[ENEMY_KIND_FISH].damage;
    fish->Kind = ENEMY_KIND_FISH;
    fish->Mode = FISH_MODE_IDLE;
    // Lifts the fish so the bottom of its bounding box rests on the terrain; a minimum of -50
    // raises it by 50. The swim routine then brings it to its depth.
    fish->Coord.y -= fish->BBox.min.y;
    RebuildObjectMatrix(fish);
    fish->CType = ENEMY_CTYPE;
    fish->CBits = CBITS_ALLSOLID;
    SetCollisionBoxOffsets(fish, 50, -50, -130, 130, 130, -130);
    fish->HurtCallback = nullptr;
    fish->KickCallback = nullptr;
    return fish;
}

// Only the fish's own cap applies: neither the total limit nor an item's lift of it.
bool AddFish(TerrainItem* item, float x, float z) {
    if (gNumEnemyOfKind[ENEMY_KIND_FISH] > gEnemyKinds[ENEMY_KIND_FISH].cap) return false;
    ObjNode* fish = MakeFish(x, z, FISH_ANIM_SWIM);
    if (!fish) return false;
    fish->TerrainItemLink = item;
    // Counted only once the fish exists, so a failed add leaves the totals alone. MakeFish itself
    // does no counting.
    gNumEnemies++;
    gNumEnemyOfKind[ENEMY_KIND_FISH]++;
    return true;
}

void MoveFish(ObjNode* fish) {
    if (IsObjectOutOfActiveArea(fish)) {
        DeleteEnemy(fish);
        return;
    }
    FetchObjectCoordAndDelta(fish);
    LeapCooldown(fish) -= gSecondsPerFrame;
    const int anim = fish->Skeleton->animNum;
    // An animation number past the end of the table leaves the fish unmoved for that frame.
    if (anim < int(std::size(gFishMoveTable))) gFishMoveTable[anim](fish);
}

void LookForSinkingPlatform(ObjNode* fish) {
    // Takes the first match, not the nearest. Stopping at the first higher slot relies on the node
    // list being sorted by Slot.
    for (ObjNode* n = gFirstNodePtr; n && n->Slot <= SINKING_PLATFORM_SLOT; n = n->NextNode) {
        if (!IsSinkingPlatform(n) || SinkingPlatformSpeedCap(n) <= 0) continue;
        if (CalcQuickDistance(gMoveCoord.x, gMoveCoord.z, n->Coord.x, n->Coord.z) >= kNoticeRange) continue;
        fish->PartnerNode = n;
        fish->Mode = FISH_MODE_PLATFORM;
        return;
    }
}

void FindFishMouth(ObjNode* fish, Point3D* out) { FindCoordOnJoint(fish, kMouthJoint, &kMouthOffset, out); }

void HoldPlayerInFishMouth(ObjNode* player) {
    if (ObjNode* fish = gFishHoldingPlayer) {
        // Writes the mouth position straight into gMoveCoord, which is then stored as the player's
        // own. His status coord is copied afterwards, so code reading it sees the held position.
        FindFishMouth(fish, &gMoveCoord);
        gMoveDelta = {0, 0, 0};
        player->Rot.y = fish->Rot.y;
        StoreObjectCoordAndDelta(player);
        gPlayerStatus.coord = player->Coord;
    } else if (!gPlayerStatus.isDead) {
        // The fish went before its swallow timer ran out: he is not left swallowed for ever.
        KillPlayer(DEATH_TYPE_EATEN);
    }
    CountDownPlayerDeath();
}

void RegisterFishItems() { gTerrainItemAddRoutines[TERRAIN_ITEM_FISH] = AddFish; }
