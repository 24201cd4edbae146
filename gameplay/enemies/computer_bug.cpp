// The computer bug's states, its blinking lights, its shock, and its mines.
#include "gameplay/enemies/computer_bug.h"

#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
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
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

namespace {

// Drives a walking robot with three states, one per animation, and the mines it leaves. Each state
// works on gMoveCoord and gMoveDelta and ends in EndState, which does the collision step, the
// stock update and the lights. Standing turns to walking when the player is near, walking to mine
// laying when a timer runs out, and laying back to standing. Contact with the player goes through
// Shock, whichever of the two was moving. Mines are objects of their own, held to a cap by
// gNumComputerBugMines, which MakeComputerBugMine raises and a deletion watcher lowers.
constexpr float kGravity = 3500;
constexpr float kChaseRange = 1900;
constexpr float kMineRange = 2500;
constexpr float kWalkSpeed = 200;
constexpr float kScale = 1.8f;
constexpr int kMineModel = 20;
constexpr int kLightJoint = 8;
constexpr Point3D kLights[2] = {{-12, 9, -9}, {12, 9, -9}};
constexpr ColorRGBA kLightColor = {0.8f, 0.8f, 0.8f, 1};
// The lights-on flag of a bug or a mine: an event byte its animations never set.
constexpr int kLightsFlag = 1;

// StepBlink reads this for bugs and mines alike, so both must keep their rate in slot 0. Slot 5
// belongs to the shared hit timer.
float& BlinkRate(ObjNode* o) { return o->SpecialF[0]; }
float& MineTimer(ObjNode* bug) { return bug->SpecialF[1]; }
float& MineLife(ObjNode* mine) { return mine->Health; }

bool EnemiesHeldBack() { return gPrefs.holdBackEnemies != 0; }

void TurnTowardPlayer(ObjNode* bug) {
    TurnObjectTowardTarget(bug, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, 1.0f, false);
}

void ApplyGroundFriction(ObjNode* bug, float friction) {
    if (bug->StatusBits & STATUS_BIT_ON_GROUND) ApplyFrictionToVector3D(friction, &gMoveDelta);
}

// A true result from the collision step ends the bug's frame, so the states call this last and
// touch nothing afterwards.
void EndState(ObjNode* bug) {
    if (DoEnemyCollisionDetect(bug, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateEnemy(bug);
    UpdateComputerBugSparkles(bug);
}

// Flips the lights when their timer runs out: off for `offTime`, on for twice that.
bool StepBlink(ObjNode* o, float dt, float offTime) {
    // The rate shortens both phases: with an offTime of 0.15, rate 1 gives 0.15 s dark and 0.3 s
    // lit, rate 3 gives 0.05 s and 0.1 s.
    o->Timer -= dt * BlinkRate(o);
    if (o->Timer <= 0) {
        o->AnimEventFlags[kLightsFlag] ^= 1;
        o->Timer = o->AnimEventFlags[kLightsFlag] ? 2 * offTime : offTime;
    }
    const bool on = o->AnimEventFlags[kLightsFlag] != 0;
    for (int n = 0; n < MAX_NODE_SPARKLES; n++)
        if (o->Sparkles[n] >= 0) gSparkles[o->Sparkles[n]].color.a = on ? 1.0f : 0.0f;
    return on;
}

void MoveComputerBug_Stand(ObjNode* bug) {
    ApplyGroundFriction(bug, 2000);
    TurnTowardPlayer(bug);
    MoveEnemyWithGravity(kGravity);
    // Waiting for the morph to end lets a bug that has just stopped or laid a mine settle before
    // it walks again.
    if (!EnemiesHeldBack() && !bug->Skeleton->isMorphing && !IsWaterInFrontOfEnemy(bug->Rot.y) &&
        CalcPlayerDistance(&gMoveCoord) < kChaseRange)
        MorphToSkeletonAnim(bug->Skeleton, COMPUTER_BUG_ANIM_WALK, 5);
    EndState(bug);
}

void MoveComputerBug_Walk(ObjNode* bug) {
    TurnTowardPlayer(bug);
    const float r = bug->Rot.y;
    // Heading 0 faces -z, hence the minus signs. x and z are set afresh each frame, but y is left
    // to build up under gravity.
    gMoveDelta.x = -std::sin(r) * kWalkSpeed;
    gMoveDelta.z = -std::cos(r) * kWalkSpeed;
    MoveEnemyWithGravity(kGravity);

    const float dist = CalcPlayerDistance(&gMoveCoord);
    if (dist > kChaseRange || EnemiesHeldBack()) MorphToSkeletonAnim(bug->Skeleton, COMPUTER_BUG_ANIM_STAND, 6);
    // Mines are laid even while enemies are held back.
    if (gNumComputerBugMines < MAX_COMPUTER_BUG_MINES && dist <= kMineRange) {
        MineTimer(bug) -= gSecondsPerFrame;
        if (MineTimer(bug) <= 0) {
            MorphToSkeletonAnim(bug->Skeleton, COMPUTER_BUG_ANIM_DROP_MINE, 3);
            // An event flag left over from earlier would lay the mine before the animation reaches
            // its moment.
            bug->AnimEventFlags[0] = 0;
            MineTimer(bug) = 1.5f + RandomFloat01();
            PlayEffect3D(EFFECT_SERVO2, &gMoveCoord);
        }
    }
    EndState(bug);
}

void LayMine() {
    if (gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL] <= kMineModel) return;
    const float low = gQV3DModelBBoxList[MODELGROUP_LEVEL][kMineModel].min.y;
    // Lifts the origin by the scaled depth of the model below it: a lowest point of -10 puts the
    // origin 18 above the terrain, so the mine rests on it.
    const Point3D at = {gMoveCoord.x, GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z) - low * kScale, gMoveCoord.z};
    const Vector3D still = {0, 0, 0};
    MakeComputerBugMine(&at, &still, kScale);
}

void MoveComputerBug_DropMine(ObjNode* bug) {
    ApplyGroundFriction(bug, 2000);
    MoveEnemyWithGravity(kGravity);
    if (bug->AnimEventFlags[0]) {
        bug->AnimEventFlags[0] = 0;
        LayMine();
    }
    if (bug->Skeleton->stopped) MorphToSkeletonAnim(bug->Skeleton, COMPUTER_BUG_ANIM_STAND, 6);
    EndState(bug);
}

// Indexed by animation number, so the order must match the COMPUTER_BUG_ANIM values.
constexpr ObjNodeCall gComputerBugMoveTable[] = {MoveComputerBug_Stand, MoveComputerBug_Walk,
                                                 MoveComputerBug_DropMine};

// The count follows the mines however they go: blown up, out of the area,
// spent, or swept away with every object at the end of the level.
void ForgetDeletedMine(ObjNode* theNode) {
    // A mine is known by its move routine, so one given another MoveCall would no longer be taken
    // off the count.
    if (theNode->MoveCall == MoveComputerBugMine && gNumComputerBugMines > 0) gNumComputerBugMines--;
}

void Shock(ObjNode* bug) {
    PlayerStatus& p = gPlayerStatus;
    ObjNode* player = p.objNode;
    // Leaving here skips the push as well, so a contact during the three seconds after a shock has
    // no effect on him.
    if (!player || p.invincibilityTimer > 0) return;

    Vector3D* velocity;
    Point3D from, to;
    // The object being moved lives in gMoveCoord and gMoveDelta until its move ends, so a change
    // to its own Delta would be overwritten. If the bug is moving, the player's stored fields are
    // the ones to use; otherwise the player is the mover and the globals are his.
    if (bug == gCurrentNode) {
        velocity = &player->Delta;
        from = gMoveCoord;
        to = player->Coord;
    } else {
        velocity = &gMoveDelta;
        from = bug->Coord;
        to = gMoveCoord;
    }
    float dx = to.x - from.x, dz = to.z - from.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    // A player 30 and 40 units away along x and z gives a length of 50 and a push of (600, 800,
    // 800). At the same spot there is no direction, so he goes straight up.
    if (len > 0.0001f) {
        dx /= len;
        dz /= len;
    } else {
        dx = dz = 0;
    }
    *velocity = {dx * 1000, 800, dz * 1000};
    gTouchKeepsMoverDelta = 1;

    PlayerGotHurt(bug, 0.2f, PLAYER_ANIM_KNOCKED_DOWN);
    p.invincibilityTimer = 3;
    MakeSparkBurst(to.x, to.y, to.z, 200, 1.0f, 11, 100, 1.0f);
    MakeSparkBurst(to.x, to.y, to.z, 150, 1.0f, 3, 100, 0.8f);
    PlayEffect_Parms3D(EFFECT_MINEBOOM, &gMoveCoord, 0x18000, 1);
}

}  // namespace

ObjNode* MakeComputerBug(float x, float z, int anim) {
    ObjNode* bug = MakeEnemySkeleton(gEnemyKinds[ENEMY_KIND_COMPUTER_BUG].skeletonType, anim, x, z, kScale, 0,
                                     MoveComputerBug);
    if (!bug) return nullptr;
    SetUpEnemy(bug, ENEMY_KIND_COMPUTER_BUG, 1, 1, 40, 8, 10);
    bug->CType |= 0x400000 | CTYPE_TRIGGER;
    bug->TouchCallback = DoComputerBugTrigger;
    // SetUpEnemy installs the shared hurt and kick, so these replacements must follow it.
    bug->HurtCallback = nullptr;
    bug->KickCallback = KickCarryable;
    for (int n = 0; n < 2; n++) AddEnemySparkle(bug, SPARKLE_FLAG_ANYANGLE, kLightColor, 40, 10, 5);
    bug->AnimEventFlags[kLightsFlag] = 1;
    BlinkRate(bug) = 1;
    bug->Timer = 0.3f * RandomFloat01();
    return bug;
}

bool AddComputerBug(TerrainItem* item, float x, float z) {
    return AddEnemyFromItem(item, x, z, ENEMY_KIND_COMPUTER_BUG, MakeComputerBug, COMPUTER_BUG_ANIM_STAND);
}

bool PrimeComputerBug(int32_t splineNum, SplineItem* item) {
    return PrimeEnemyOnSpline(splineNum, item, ENEMY_KIND_COMPUTER_BUG, MakeComputerBug, COMPUTER_BUG_ANIM_WALK,
                              true) != nullptr;
}

void MoveComputerBug(ObjNode* bug) {
    MoveEnemyByTable(bug, gComputerBugMoveTable, int(std::size(gComputerBugMoveTable)));
}

void UpdateComputerBugSparkles(ObjNode* bug) {
    BlinkRate(bug) = CalcPlayerDistance(&bug->Coord) < 500 ? 3.0f : 1.0f;
    // Dark lights are left where they were; they are placed again in the same frame that lights
    // them.
    if (!StepBlink(bug, gSecondsPerFrame, 0.15f)) return;
    for (int n = 0; n < 2; n++) PlaceEnemySparkleOnJoint(bug, n, kLightJoint, &kLights[n]);
}

void ComputerBugZapPlayer(ObjNode* bug, ObjNode*) { Shock(bug); }

bool DoComputerBugTrigger(ObjNode* bug, ObjNode*, uint16_t) {
    Shock(bug);
    return true;
}

ObjNode* MakeComputerBugMine(const Point3D* where, const Vector3D* velocity, float scale) {
    if (gNumComputerBugMines >= MAX_COMPUTER_BUG_MINES) return nullptr;
    ObjNode* mine = MakeItemModel(MODELGROUP_LEVEL, kMineModel, where->x, where->y, where->z, scale, 0, 4,
                                  gDistanceFadeStatusBits | STATUS_BIT_CLAMP_UV, MoveComputerBugMine);
    if (!mine) return nullptr;
    AddObjectDeletionWatcher(ForgetDeletedMine);
    gNumComputerBugMines++;

    mine->Delta = *velocity;
    mine->Damage = 0.2f;
    mine->TouchCallback = DoComputerBugMineTrigger;
    mine->CType = CTYPE_MISC | CTYPE_TRIGGER;
    mine->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBoxRotated(mine, 1, 1);
    MakeObjectShadow(mine, 0, 1.5f, 1.5f, false);
    MineLife(mine) = 30;
    const int16_t glow =
        AddEnemySparkle(mine, SPARKLE_FLAG_ANYANGLE | SPARKLE_FLAG_OWNERSPACE, kLightColor, 90, 15, 6);
    if (glow >= 0) gSparkles[glow].where = {0, 0, 0};
    mine->AnimEventFlags[kLightsFlag] = 1;
    BlinkRate(mine) = 1;
    mine->Timer = 0.3f * RandomFloat01();
    return mine;
}

bool DoComputerBugMineTrigger(ObjNode* mine, ObjNode*, uint16_t) {
    // In the air it is only a solid thing.
    if (!(mine->StatusBits & STATUS_BIT_ON_GROUND)) return true;
    PlayerGotHurt(mine, 0.2f, PLAYER_ANIM_HIT);
    PlayEffect3D(EFFECT_MINEBOOM, &mine->Coord);
    MakeSparkBurst(mine->Coord.x, mine->Coord.y, mine->Coord.z, 300, 0.7f, 7, 40, 1.0f);
    ExplodeGeometry(mine, 300, 12, 1, 1.0f);
    const Point3D at = mine->Coord;
    // Deleting first frees one place under the cap: with 30 mines out, one of the three new ones
    // is made and two are refused.
    DeleteObject(mine);
    for (int i = 0; i < 3; i++) {
        // Thrown up at 500 to 900, the new mines are in the air at first and so cannot hurt the
        // player until they land.
        const Vector3D v = {300 * RandomFloatSigned(), 500 + 400 * RandomFloat01(), 300 * RandomFloatSigned()};
        MakeComputerBugMine(&at, &v, kScale);
    }
    return true;
}

void MoveComputerBugMine(ObjNode* mine) {
    if (IsObjectOutOfActiveArea(mine)) {
        DeleteObject(mine);
        return;
    }
    const float dt = gSecondsPerFrame;
    MineLife(mine) -= dt;
    // A mine past its 30 s stays until it is culled, so it does not vanish in view.
    if (MineLife(mine) <= 0 && (mine->StatusBits & STATUS_BIT_CULLED)) {
        DeleteObject(mine);
        return;
    }
    FetchObjectCoordAndDelta(mine);
    if (mine->StatusBits & STATUS_BIT_ON_GROUND) ApplyFrictionToVector3D(1000, &gMoveDelta);
    MoveEnemyWithGravity(2000);
    HandleCollisions(mine, CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_MISC, 0.5f);
    StepBlink(mine, dt, 0.075f);
    StoreObjectCoordAndDelta(mine);
}

void RegisterComputerBugItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_COMPUTER_BUG] = AddComputerBug;
    gSplineItemPrimeRoutines[TERRAIN_ITEM_COMPUTER_BUG] = PrimeComputerBug;
}
