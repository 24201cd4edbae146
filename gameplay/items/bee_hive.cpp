// The bee hive: it claims the kindling laid by it while it is shut; once lit
// its door creaks open after two seconds and the bees fly out one by one;
// with the swarm out, its entrance finishes the level.
#include "gameplay/items/bee_hive.h"

#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/buddy_bugs.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

namespace {

// MoveBeeHive picks the phase each frame from gQuestCounters.hiveLit: unlit, it claims kindling;
// lit, it runs the door, the swarm and the test for the level's end. LightHiveKindling makes the
// switch between them. Progress is split: the lit flag and the bee count live in gQuestCounters,
// while the delay and the door's angle live in the objects. The door is an object without a move
// call, hung on the hive's ChainChild, so the hive turns it.
constexpr float kHiveScale = 2.0f;
constexpr uint32_t kHiveCType = CTYPE_PLATFORM | CTYPE_BLOCKSHADOW | CTYPE_MISC;
constexpr Point3D kDoorPoint = {-135, 350, -50};
constexpr Point3D kEntrancePoint = {-145, 330, 0};
constexpr Point3D kBeeStartPoint = {-110, 330, 0};
constexpr float kClaimRange = 300;
constexpr int32_t kMostClaimed = 5;   // the walk stops once more than this many are claimed
constexpr float kDoorDelay = 2;
constexpr float kDoorSpeed = 2;
constexpr float kBeeInterval = 0.17f;
constexpr float kEntranceReach = 50;
// One less than BEES_IN_HIVE, so the entrance already works when the 50th bee is out, before the
// 51st has left.
constexpr int32_t kBeesOutToFinish = 50;
constexpr float kBeeSpeed = 600;
constexpr float kBeeGoneDistance = 2000;

// Shared by the level's hive: the time to the next bee.
float gBeeReleaseTimer = 0;

// Kept apart from the angle because Rot.y is worked out afresh from both in each frame the door
// moves.
float& DoorClosedHeading(ObjNode* door) { return door->SpecialF[1]; }

// Takes a point in the hive's own space through its current matrix, so the matrix must already be
// built.
void HivePoint(ObjNode* hive, const Point3D& local, Point3D* out) {
    TransformPoint3D(&local, &hive->BaseTransformMatrix, out);
}

void MakeHiveBee(ObjNode* hive) {
    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_BUMBLEBEE;
    def.animNum = 0;
    HivePoint(hive, kBeeStartPoint, &def.coord);
    def.flags = STATUS_BIT_CLAMP_UV;
    def.slot = 499;
    def.moveCall = MoveHiveBee;
    // With the hive at heading 0 this is about pi/2, which MoveHiveBee turns into flight along -x,
    // the side where the door and entrance points lie.
    def.rot = hive->Rot.y + PI_HALF + 0.3f * RandomFloatSigned();
    def.scale = 0.8f;
    ObjNode* bee = MakeNewSkeletonBaseData(&def);
    if (!bee) return;
    bee->DeltaRot.y = 0.7f * RandomFloatSigned();
    bee->Delta.y = -400 * RandomFloat01();
}

// Kindling on the ground by the shut hive is claimed: it stays where it lies,
// and becomes a buddy-bug target once enough lay there in the last frame.
void ClaimKindling(ObjNode* hive) {
    QuestCounters& q = gQuestCounters;
    // Saved before the reset, since the total for this frame is not known until the walk ends.
    // With five pieces, the first frame sees 0 and marks them CTYPE_PLAYERONLY; the next sees 5
    // and makes them buddy targets.
    const int32_t lastFrame = q.numKindlingAtHive;
    q.numKindlingAtHive = 0;
    for (ObjNode* n = gFirstNodePtr; n && n->Slot < SLOT_OF_DUMB; n = n->NextNode) {
        // A piece still in the player's hands is not claimed, even if it is close enough.
        if (n == gPlayerStatus.heldObj || n->CType == INVALID_NODE_FLAG) continue;
        if (!(n->StatusBits & STATUS_BIT_ON_GROUND) || n->Category != CATEGORY_KINDLING) continue;
        if (CalcQuickDistance(n->Coord.x, n->Coord.z, hive->Coord.x, hive->Coord.z) >= kClaimRange) continue;
        n->CType = lastFrame < KINDLING_TO_LIGHT ? CTYPE_PLAYERONLY : CTYPE_BUDDY_TARGET | CTYPE_PLAYERONLY;
        n->KickCallback = nullptr;
        n->MoveCall = MoveBurningKindling;
        // The sixth piece makes the count 6, which exceeds 5 and ends the walk, so up to six are
        // claimed.
        if (++q.numKindlingAtHive > kMostClaimed) break;
    }
}

void OpenHive(ObjNode* hive) {
    const float dt = gSecondsPerFrame;
    const float before = hive->Timer;
    hive->Timer += dt;
    if (hive->Timer <= kDoorDelay) return;
    ObjNode* door = hive->ChainChild;
    if (!door) return;
    // True in one frame only, when the timer crosses two seconds, so the creak plays once.
    if (before <= kDoorDelay) PlayEffect3D(EFFECT_DOORCREAK, &door->Coord);
    float& angle = HiveDoorAngle(door);
    // At 2 radians a second the quarter turn takes about 0.79 s, so the first bee comes out some
    // 2.8 s after the hive starts its delay.
    angle = std::min(PI_HALF, angle + kDoorSpeed * dt);
    QuestCounters& q = gQuestCounters;
    if (angle >= PI_HALF && q.numBeesOut < BEES_IN_HIVE) {
        gBeeReleaseTimer -= dt;
        if (gBeeReleaseTimer <= 0) {
            // Set afresh rather than added to, so at most one bee leaves per frame and the 51 need
            // at least 50 * 0.17 = 8.5 s.
            gBeeReleaseTimer = kBeeInterval;
            MakeHiveBee(hive);
            // Counted even if MakeHiveBee got no object, so a failed spawn cannot hold up the end
            // of the level.
            q.numBeesOut++;
        }
    }
    door->Rot.y = DoorClosedHeading(door) - angle;
    RebuildObjectMatrix(door);
}

}  // namespace

float& HiveDoorAngle(ObjNode* door) { return door->SpecialF[0]; }

bool AddBeeHive(TerrainItem* item, float x, float z) {
    const uint32_t status = gDistanceFadeStatusBits | STATUS_BIT_CLAMP_UV;
    ObjNode* hive = MakeItemModel(MODELGROUP_LEVEL, BEE_HIVE_MODEL, x, GetTerrainHeightAt(x, z), z, kHiveScale, 0,
                                  511, status, MoveBeeHive);
    if (!hive) return true;
    hive->TerrainItemLink = item;
    hive->CType = kHiveCType;
    hive->CBits = CBITS_ALLSOLID;
    SetCollisionBoxOffsets(hive, 3880, 0, -400, 400, 1800, 920);
    AddCollisionBox(hive, 1140, 400, -290, 310, 310, -310);
    AddCollisionBox(hive, 608, 556, -376, 0, 130, -130);
    // A newly made hive starts its delay over with a shut door, even when hiveLit is already set;
    // the bee count carries on from where it was.
    hive->Timer = 0;

    Point3D at;
    HivePoint(hive, kDoorPoint, &at);
    ObjNode* door = MakeItemModel(MODELGROUP_LEVEL, BEE_HIVE_DOOR_MODEL, at.x, at.y, at.z, kHiveScale, hive->Rot.y,
                                  512, status, nullptr);
    if (door) {
        HiveDoorAngle(door) = 0;
        DoorClosedHeading(door) = hive->Rot.y;
        hive->ChainChild = door;
        door->ChainParent = hive;
    }
    return true;
}

void MoveBeeHive(ObjNode* hive) {
    if (IsObjectOutOfActiveArea(hive)) {
        DeleteObject(hive);
        return;
    }
    QuestCounters& q = gQuestCounters;
    if (!q.hiveLit) {
        ClaimKindling(hive);
        return;
    }
    OpenHive(hive);
    // Only a lit hive counts its bees: the count is not reset at the level's start.
    if (q.numBeesOut >= kBeesOutToFinish && !gLevelCompleted) {
        Point3D entrance;
        FindHiveEntrance(hive, &entrance);
        const Point3D& p = gPlayerStatus.coord;
        const float dx = p.x - entrance.x, dy = p.y - entrance.y, dz = p.z - entrance.z;
        // Height counts too: the player has to be at the entrance, not just beneath it.
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < kEntranceReach) StartLevelCompletion(0);
    }
}

void FindHiveEntrance(ObjNode* hive, Point3D* out) { HivePoint(hive, kEntrancePoint, out); }

void MoveHiveBee(ObjNode* bee) {
    // Both conditions are needed, so a bee in view is kept however far it has flown.
    if ((bee->StatusBits & STATUS_BIT_CULLED) && CalcPlayerDistance(&bee->Coord) > kBeeGoneDistance) {
        DeleteObject(bee);
        return;
    }
    const float dt = gSecondsPerFrame;
    FetchObjectCoordAndDelta(bee);
    bee->Rot.y += bee->DeltaRot.y * dt;
    gMoveDelta.x = -std::sin(bee->Rot.y) * kBeeSpeed;
    gMoveDelta.z = -std::cos(bee->Rot.y) * kBeeSpeed;
    // A bee that starts at -400 sinks for two seconds, then climbs, reaching the cap of 100 after
    // 2.5 s.
    gMoveDelta.y = std::min(100.0f, gMoveDelta.y + 200 * dt);
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
    StoreObjectCoordAndDelta(bee);
    if (bee->EffectChannel == -1) {
        // Gives each bee its own pitch, with a rate from 65536 to 73727.
        const int32_t rate = 0x10000 | int32_t(RandomLong() & 0x1FFF);
        bee->EffectChannel = PlayEffect_Parms3D(EFFECT_BUMBLERUMBLE, &bee->Coord, rate, 1);
    } else {
        Refresh3DEffectChannel(EFFECT_BUMBLERUMBLE, &bee->EffectChannel, &bee->Coord);
    }
}

// The count is cleared along with the flag because MoveBeeHive reads it as soon as the hive is
// lit; a leftover 50 would open the entrance at once.
void LightHiveKindling() {
    gQuestCounters.hiveLit = 1;
    gQuestCounters.numBeesOut = 0;
    gBeeReleaseTimer = 0;
}

void RegisterBeeHiveItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_KINDLING] = AddKindling;
    gTerrainItemAddRoutines[TERRAIN_ITEM_BEE_HIVE] = AddBeeHive;
}
