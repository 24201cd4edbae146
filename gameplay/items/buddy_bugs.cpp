// Buddy bugs: following the hero, then flying at a target and bursting.
#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "framework/objects/skeleton.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/prefs.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/input.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/bee_hive.h"
#include "gameplay/items/buddy_bugs.h"
#include "gameplay/items/carryables.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_objects.h"

namespace {

// Each bug lives in one of two modes, and one move callback serves both. New bugs go on the end of
// gPlayerStatus.buddies in follow mode; launching takes the last one off that list and changes its
// Mode, so its next move takes the attack path. Both paths work on gMoveCoord and gMoveDelta,
// which MoveBuddyBug loads first and stores last. An attack that ends in deletion returns true,
// and the bug must not be touched after that.
constexpr float kKeepAway = 70;
constexpr float kAttackSpeed = 1200;

float SignedRandom() { return RandomFloat01() * 2 - 1; }

// Reads bug->Coord, not gMoveCoord, so a caller in the middle of a move has to store the new
// position first. The position is copied because the bug is gone by the end.
void Burst(ObjNode* bug) {
    const Point3D where = bug->Coord;
    PlayEffect3D(EFFECT_BUDDYBOOM, &where);
    MakeSparkBurst(where.x, where.y, where.z, 300, 1, 10, 200, 1);
    MakeSparkBurst(where.x, where.y, where.z, 150, 1, 11, 100, 0.6f);
    DeleteObject(bug);
}

// Runs between the fetch and the store, so gMoveCoord is the bug's current position. A channel of
// -1 means no buzz is playing; turning the preference off silences a running buzz at the bug's
// next move.
void UpdateBuzz(ObjNode* bug) {
    if (!gPrefs.buddyBuzz) {
        StopEffectChannel(&bug->EffectChannel);
        return;
    }
    if (bug->EffectChannel == -1) {
        // The random low bits give a rate from 98304 to 106495, so several bugs together don't
        // buzz at one pitch.
        const int32_t rate = 0x18000 + int32_t(RandomLong() & 0x1FFF);
        bug->EffectChannel = PlayEffect_Parms3D(EFFECT_BUDDYBUZZ, &gMoveCoord, rate, 0.08f);
    } else {
        Refresh3DEffectChannel(EFFECT_BUDDYBUZZ, &bug->EffectChannel, &gMoveCoord);
    }
}

}  // namespace

void MakeBuddyBug(const Point3D* where) {
    PlayerStatus& p = gPlayerStatus;
    // numBuddies is also the index of the next free slot, so this check keeps the write at the end
    // inside the array.
    if (p.numBuddies >= MAX_BUDDY_BUGS) return;
    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_BUDDYBUG;
    def.animNum = 0;
    def.coord = *where;
    def.flags = gDistanceFadeStatusBits;
    def.slot = 201;
    def.moveCall = MoveBuddyBug;
    def.scale = 0.6f;
    ObjNode* bug = MakeNewSkeletonBaseData(&def);
    if (!bug) return;
    bug->Skeleton->animSpeed = 3;
    bug->Mode = BUDDY_MODE_FOLLOW;
    bug->CType = 0;
    SetCollisionBoxOffsets(bug, 35, -35, -35, 35, 35, -35);
    MakeObjectShadow(bug, 0, 0.5f, 0.5f, true);
    // A random first delay keeps bugs made together from picking new offsets in the same frame.
    bug->Timer = RandomFloat01();
    bug->TargetOffset = {50 * SignedRandom(), 50 * SignedRandom(), 50 * SignedRandom()};
    p.buddies[p.numBuddies++] = bug;
}

void LaunchBuddyBug() {
    PlayerStatus& p = gPlayerStatus;
    if (GetNeedState(NEED_BUDDY) != KEYSTATE_PRESSED || p.numBuddies <= 0) return;
    // With three bugs this takes buddies[2] and leaves a count of 2. The slot is then cleared,
    // because a launched bug deletes itself and the list must not keep pointing at it.
    ObjNode* bug = p.buddies[--p.numBuddies];
    p.buddies[p.numBuddies] = nullptr;
    if (!bug) return;
    bug->Mode = BUDDY_MODE_ATTACK;
    PlayEffect3D(EFFECT_BUDDYLAUNCH, &bug->Coord);
}

void MoveBuddyBug(ObjNode* bug) {
    FetchObjectCoordAndDelta(bug);
    if (bug->Mode == BUDDY_MODE_ATTACK) {
        // The bug has been deleted here, so neither the buzz nor the store may run.
        if (MoveBuddyBug_Attack(bug)) return;
    } else {
        MoveBuddyBug_Follow(bug);
    }
    UpdateBuzz(bug);
    StoreObjectCoordAndDelta(bug);
}

void MoveBuddyBug_Follow(ObjNode* bug) {
    const float t = gSecondsPerFrame;
    const Point3D& player = gPlayerStatus.coord;
    bug->Timer -= t;
    if (bug->Timer <= 0) {
        bug->Timer = RandomFloat01();
        bug->TargetOffset = {40 * SignedRandom(), 40 * SignedRandom(), 40 * SignedRandom()};
    }

    const float tx = player.x + bug->TargetOffset.x;
    const float tz = player.z + bug->TargetOffset.z;
    float ux = gMoveCoord.x - tx;
    float uz = gMoveCoord.z - tz;
    // Right at the target point there is no direction to keep, and dividing by the length could
    // divide by zero. A zero direction makes the goal the target point itself.
    if (std::fabs(ux) <= 0.0001f && std::fabs(uz) <= 0.0001f) {
        ux = uz = 0;
    } else {
        const float len = std::sqrt(ux * ux + uz * uz);
        ux /= len;
        uz /= len;
    }
    // The goal lies 70 units from the target point, on the bug's own side. With the target at x 0
    // and the bug at x 200 on the same z, the goal is x 70, so the bug closes in without settling
    // on the hero.
    const float goalX = tx + kKeepAway * ux;
    const float goalZ = tz + kKeepAway * uz;
    // The gap is limited to 500 before the factor of 4, which caps the speed at 2000 units per
    // second on each axis.
    gMoveCoord.x += std::clamp(goalX - gMoveCoord.x, -500.0f, 500.0f) * 4 * t;
    gMoveCoord.z += std::clamp(goalZ - gMoveCoord.z, -500.0f, 500.0f) * 4 * t;

    // A bug that lags behind flies higher: at 130 units from the target point it aims (130 - 30) *
    // 0.3 = 30 units above its usual height.
    const float spread = std::max(0.0f, CalcQuickDistance(gMoveCoord.x, gMoveCoord.z, tx, tz) - 30);
    const float goalY = player.y + bug->TargetOffset.y + 60 + 0.3f * spread;
    gMoveCoord.y += (goalY - gMoveCoord.y) * 4 * t;
    // Uses the x and z just moved to, so the bug clears the ground where it now is.
    gMoveCoord.y = std::max(gMoveCoord.y, GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z) + 50);

    TurnObjectTowardTarget(bug, &gMoveCoord, tx, tz, 3, false);
    const ObjNode* hero = gPlayerStatus.objNode;
    bug->StatusBits = (bug->StatusBits & ~STATUS_BIT_IN_WATER) | (hero ? hero->StatusBits & STATUS_BIT_IN_WATER : 0);
}

bool MoveBuddyBug_Attack(ObjNode* bug) {
    const float t = gSecondsPerFrame;
    // The search is repeated on each move, so the target can change in flight. With none in sight
    // the bug keeps its heading and vertical speed.
    if (const ObjNode* target = FindNearestCTypeInSight(&gMoveCoord, CTYPE_BUDDY_TARGET, true)) {
        TurnObjectTowardTarget(bug, &gMoveCoord, target->Coord.x, target->Coord.z, 4, false);
        // The box offsets are relative to the target's position. Below the box the bug accelerates
        // upward, above it downward, and level with it the vertical speed is damped.
        if (gMoveCoord.y < target->Coord.y + target->BoxOffsets[BOX_BOTTOM])
            gMoveDelta.y += 400 * t;
        else if (gMoveCoord.y > target->Coord.y + target->BoxOffsets[BOX_TOP])
            gMoveDelta.y -= 400 * t;
        else
            gMoveDelta.y *= 0.5f;
    }
    const float h = bug->Rot.y;
    // Horizontal velocity is rebuilt from the heading each time, so turning is what steers the
    // bug. Heading 0 flies toward negative z.
    gMoveDelta.x = -std::sin(h) * kAttackSpeed;
    gMoveDelta.z = -std::cos(h) * kAttackSpeed;
    gMoveCoord.x += gMoveDelta.x * t;
    gMoveCoord.y += gMoveDelta.y * t;
    gMoveCoord.z += gMoveDelta.z * t;

    if (GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z) > gMoveCoord.y) {
        StoreObjectCoordAndDelta(bug);
        Burst(bug);
        return true;
    }

    if (!HandleCollisions(bug, CTYPE_BUDDY_TARGET | CTYPE_FENCE, 0)) {
        if (IsObjectOutOfActiveArea(bug)) {
            DeleteObject(bug);
            return true;
        }
        return false;
    }
    if (gNumCollisions > 0) {
        ObjNode* hit = gCollisionList[0].objectPtr;
        if (hit) {
            // Read before the hurt callback, so the test doesn't depend on what the callback does
            // to the object.
            const bool kindling = hit->Category == CATEGORY_KINDLING;
            if (hit->HurtCallback) hit->HurtCallback(hit, 1.0f);
            if (kindling) LightHiveKindling();
        }
    }
    StoreObjectCoordAndDelta(bug);
    Burst(bug);
    return true;
}
