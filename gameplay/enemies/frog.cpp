// The frog of the balsa level and the park frog: their states, the ripples
// round a frog sitting in water, the splash of a jump, and the tongue.
#include "gameplay/enemies/frog.h"

#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects/collision.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/carryables.h"
#include "gameplay/player/player.h"
#include "world/ripples.h"
#include "world/terrain_items.h"
#include "world/water.h"

namespace {

// Runs two frog enemies as state machines: each move table is ordered by the animation numbers of
// the header, and a handler changes state by morphing to another animation. The handlers work on
// the shared gMoveCoord and gMoveDelta as the frog's position and velocity. A living state moves
// the frog, runs the collision test, leaves at once if that returns true, then picks the next
// state and ends with UpdateEnemy. A jump is started in the sitting state, but the launch waits
// for animation event flag 0 in the jumping state.
constexpr uint32_t PARK_FROG_MASK = 0x1948;
constexpr int kTongueJoint = 2;
constexpr float kTongueAngle = PI / 10;

// Seconds to the next ripple. It runs down only while MakeRipples finds the frog unculled and over
// water.
float& RippleTimer(ObjNode* frog) { return frog->SpecialF[0]; }
float& JumpTimer(ObjNode* frog) { return frog->SpecialF[1]; }
// The stock hit timer: a hit blocks the tongue as long.
float& TongueTimer(ObjNode* frog) { return EnemyHitTimer(frog); }
// Set by the code at the park frog's launch and cleared when it falls or lands. Without it, the
// ground contact before the launch would count as a landing.
uint8_t& InAir(ObjNode* frog) { return frog->AnimEventFlags[1]; }

bool OnGround(const ObjNode* frog) { return (frog->StatusBits & STATUS_BIT_ON_GROUND) != 0; }

void Turn(ObjNode* frog, float rate) {
    TurnObjectTowardTarget(frog, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, rate, false);
}

// An airborne frog keeps its sideways speed, since friction is applied only with the ground bit
// set.
void Friction(ObjNode* frog, float amount) {
    if (OnGround(frog)) ApplyFrictionToVector3D(amount, &gMoveDelta);
}

void MakeRipples(ObjNode* frog) {
    if ((frog->StatusBits & STATUS_BIT_CULLED) || !IsPointOverWater(gMoveCoord.x, gMoveCoord.z)) return;
    RippleTimer(frog) -= gSecondsPerFrame;
    if (RippleTimer(frog) > 0) return;
    // The next ripple follows after 0.2 to 0.5 seconds, so the rings do not come in a steady beat.
    RippleTimer(frog) = 0.2f + 0.3f * RandomFloat01();
    SpawnRipple(gMoveCoord.x + 100 * RandomFloatSigned(), gMoveCoord.z + 100 * RandomFloatSigned(),
                50 * RandomFloat01(), 100, 0.3f);
}

void Splash() {
    float y;
    // The height is used only when the lookup reports water, so a landing on dry ground makes no
    // splash.
    if (GetWaterHeightAt(gMoveCoord.x, gMoveCoord.z, &y)) MakeSplash(gMoveCoord.x, y, gMoveCoord.z, 2);
}

// ---- the frog ----

void MoveFrog_Sit(ObjNode* frog) {
    Friction(frog, 2000);
    Turn(frog, 6);
    MoveEnemyWithGravity(3500);
    if (DoEnemyCollisionDetect(frog, ENEMY_MASK_ON_FOOT, false)) return;
    MakeRipples(frog);
    if (CalcPlayerDistance(&gMoveCoord) < 1100) {
        MorphToSkeletonAnim(frog->Skeleton, FROG_ANIM_JUMP, 5);
        // A flag left over from earlier would launch the frog before the jump animation reaches
        // its own launch event.
        frog->AnimEventFlags[0] = 0;
    }
    UpdateEnemy(frog);
}

void MoveFrog_Jump(ObjNode* frog) {
    // Clearing the flag makes the launch happen once per jump. Only the vertical speed is set, so
    // the frog leaps upward with no push toward the player.
    if (frog->AnimEventFlags[0]) {
        frog->AnimEventFlags[0] = 0;
        gMoveDelta.y = 4000;
        PlayEffect3D(gCurrentLevel == LEVEL_NUM_BALSA ? EFFECT_FROGJUMP_BALSA : EFFECT_FROGJUMP_PARK, &gMoveCoord);
        Splash();
    }
    Turn(frog, 6);
    // Taken after the launch and before gravity, so the test below sees the speed cross 600 within
    // this one step. At 60 frames a second gravity takes off about 83, so 650 becomes about 567
    // and the descent begins. Before the launch the speed is not above 600, and nothing triggers.
    const float before = gMoveDelta.y;
    MoveEnemyWithGravity(5000);
    if (before > 600 && gMoveDelta.y <= 600) MorphToSkeletonAnim(frog->Skeleton, FROG_ANIM_DESCEND, 6);
    if (DoEnemyCollisionDetect(frog, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateEnemy(frog);
}

void MoveFrog_Descend(ObjNode* frog) {
    MoveEnemyWithGravity(4000);
    if (gCurrentLevel == LEVEL_NUM_BALSA) {
        Point3D mouth;
        // The distance is measured from the joint and not from the frog's origin, and compared
        // squared to spare a root. Offsets of 200, 300 and 100 give 140000, below 160000, so the
        // player is hit.
        FindCoordOfJoint(frog, kTongueJoint, &mouth);
        const Point3D& p = gPlayerStatus.coord;
        const float dx = p.x - mouth.x, dy = p.y - mouth.y, dz = p.z - mouth.z;
        if (dx * dx + dy * dy + dz * dz < 400 * 400) PlayerGotHurt(frog, 0, 0);
    }
    if (DoEnemyCollisionDetect(frog, ENEMY_MASK_ON_FOOT, false)) return;
    // Landing is tested first, so it wins when the animation ends in the same frame. If the
    // animation has run out in mid-air, the falling state takes over.
    if (OnGround(frog))
        MorphToSkeletonAnim(frog->Skeleton, FROG_ANIM_SIT, 7);
    else if (frog->Skeleton->stopped)
        MorphToSkeletonAnim(frog->Skeleton, FROG_ANIM_FALL, 5);
    UpdateEnemy(frog);
}

void MoveFrog_Fall(ObjNode* frog) {
    MoveEnemyWithGravity(5000);
    if (DoEnemyCollisionDetect(frog, ENEMY_MASK_ON_FOOT, false)) return;
    if (OnGround(frog)) {
        MorphToSkeletonAnim(frog->Skeleton, FROG_ANIM_SIT, 7);
        Splash();
    }
    UpdateEnemy(frog);
}

// The order must match FROG_ANIM_SIT to FROG_ANIM_FALL, 0 to 3.
constexpr ObjNodeCall gFrogMoveTable[] = {MoveFrog_Sit, MoveFrog_Jump, MoveFrog_Descend, MoveFrog_Fall};

// ---- the park frog ----

void StartParkFrogJump(ObjNode* frog) {
    MorphToSkeletonAnim(frog->Skeleton, PARK_FROG_ANIM_JUMP, 5);
    frog->AnimEventFlags[0] = 0;
    InAir(frog) = 0;
    // This runs down only while the frog sits out of water, so at least 1.5 seconds of sitting lie
    // between two hops made by choice.
    JumpTimer(frog) = 1.5f;
}

void MoveParkFrog_Sit(ObjNode* frog) {
    Friction(frog, 4000);
    // The angle still left after this frame's turn decides below whether the tongue may be used.
    const float angleLeft = TurnObjectTowardTarget(frog, &gMoveCoord, gPlayerStatus.coord.x,
                                                   gPlayerStatus.coord.z, 1.5f, false);
    MoveEnemyWithGravity(3500);
    if (DoEnemyCollisionDetect(frog, PARK_FROG_MASK, false)) return;
    MakeRipples(frog);

    // In water the frog hops at once, whatever the timers and the player's distance say.
    if (frog->StatusBits & STATUS_BIT_IN_WATER) {
        StartParkFrogJump(frog);
    } else {
        const float dt = gSecondsPerFrame;
        TongueTimer(frog) -= dt;
        JumpTimer(frog) -= dt;
        const float d = CalcPlayerDistance(&gMoveCoord);
        // Below 400 units the frog uses its tongue, and between 550 and 1900 it hops. At 500 it
        // does neither and only keeps turning.
        if (d < 400) {
            // The player must be within about 26 degrees of straight ahead.
            if (TongueTimer(frog) < 0 && angleLeft < PI / 7) {
                MorphToSkeletonAnim(frog->Skeleton, PARK_FROG_ANIM_TONGUE, 8);
                TongueTimer(frog) = 1;
                PlayEffect3D(EFFECT_TONGUESWOOSH, &gMoveCoord);
            }
        } else if (d > 550 && d < 1900 && JumpTimer(frog) <= 0) {
            StartParkFrogJump(frog);
        }
    }
    UpdateEnemy(frog);
}

void MoveParkFrog_Fall(ObjNode* frog) {
    MoveEnemyWithGravity(5000);
    if (DoEnemyCollisionDetect(frog, PARK_FROG_MASK, false)) return;
    if (OnGround(frog)) {
        MorphToSkeletonAnim(frog->Skeleton, FROG_ANIM_SIT, 7);
        Splash();
    }
    UpdateEnemy(frog);
}

void MoveParkFrog_Jump(ObjNode* frog) {
    if (frog->AnimEventFlags[0]) {
        frog->AnimEventFlags[0] = 0;
        // This replaces the whole velocity with a hop along the heading; a heading of 0 points
        // toward negative z. With gravity 5000 the upward 2500 is used up after half a second,
        // about 625 units up and 225 units forward.
        gMoveDelta = {-std::sin(frog->Rot.y) * 450, 2500, -std::cos(frog->Rot.y) * 450};
        PlayEffect3D(EFFECT_FROGJUMP_PARK, &gMoveCoord);
        InAir(frog) = 1;
    }
    Turn(frog, 1.5f);
    const float before = gMoveDelta.y;
    MoveEnemyWithGravity(5000);
    if (DoEnemyCollisionDetect(frog, PARK_FROG_MASK, false)) return;
    // Passing the top of the hop starts the fall. The other branch catches a frog that touches
    // ground while still rising. Before the launch the speed is not above 0 and InAir is 0, so
    // neither applies.
    if (before > 0 && gMoveDelta.y <= 0) {
        MorphToSkeletonAnim(frog->Skeleton, PARK_FROG_ANIM_FALL, 3);
        InAir(frog) = 0;
    } else if (InAir(frog) && OnGround(frog)) {
        MorphToSkeletonAnim(frog->Skeleton, FROG_ANIM_SIT, 4);
        InAir(frog) = 0;
    }
    UpdateEnemy(frog);
}

void MoveParkFrog_Hit(ObjNode* frog) {
    Friction(frog, 1000);
    MoveEnemyWithGravity(3500);
    if (DoEnemyCollisionDetect(frog, PARK_FROG_MASK, true)) return;
    if (frog->Skeleton->stopped) MorphToSkeletonAnim(frog->Skeleton, FROG_ANIM_SIT, 3);
    UpdateEnemy(frog);
}

void MoveParkFrog_Tongue(ObjNode* frog) {
    Friction(frog, 5000);
    MoveEnemyWithGravity(4000);
    if (DoEnemyCollisionDetect(frog, PARK_FROG_MASK, false)) return;
    // The reach is tested on each frame of the animation, not at one event. A player with
    // invincibility time left is passed over.
    if (ParkFrogTongueHitsPlayer(frog) && gPlayerStatus.invincibilityTimer <= 0) {
        PlayerGotHurt(frog, 0.22f, PLAYER_ANIM_HIT);
        PlayEffect3D(EFFECT_TONGUEHIT, &gPlayerStatus.coord);
    }
    if (frog->Skeleton->stopped) MorphToSkeletonAnim(frog->Skeleton, FROG_ANIM_SIT, 5);
    UpdateEnemy(frog);
}

void MoveParkFrog_Dead(ObjNode* frog) { MoveEnemy_Dead(frog, 1200); }

// Indexed by the shared animation numbers. Slots 1 and 2 belong to the other frog and are null, so
// a park frog must never be put into those animations. Slots 3 and 5 share one falling handler.
constexpr ObjNodeCall gParkFrogMoveTable[] = {MoveParkFrog_Sit,  nullptr,          nullptr,
                                              MoveParkFrog_Fall, MoveParkFrog_Jump, MoveParkFrog_Fall,
                                              MoveParkFrog_Hit,  MoveParkFrog_Tongue, MoveParkFrog_Dead};

}  // namespace

ObjNode* MakeFrog(float x, float z, int anim) {
    ObjNode* frog = MakeEnemySkeleton(gEnemyKinds[ENEMY_KIND_FROG].skeletonType, anim, x, z, 2.0f, 0, MoveFrog);
    if (!frog) return nullptr;
    SetUpEnemy(frog, ENEMY_KIND_FROG, 1, 1, 0, 11, 11, 2);
    frog->HurtCallback = nullptr;
    // Set after SetUpEnemy, so these callbacks stand whatever it puts there. A kick is handled as
    // for a carryable object.
    frog->KickCallback = KickCarryable;
    return frog;
}

ObjNode* MakeParkFrog(float x, float z, int anim) {
    ObjNode* frog =
        MakeEnemySkeleton(gEnemyKinds[ENEMY_KIND_FROG].skeletonType, anim, x, z, 1.4f, 0, MoveParkFrog);
    if (!frog) return nullptr;
    SetUpEnemy(frog, ENEMY_KIND_FROG, 0.7f, 0.9f, 0, 9, 9, 2, true);
    frog->CType |= 0x400000;
    frog->Health = 1.4f;
    frog->Damage = 0.22f;
    return frog;
}

bool AddFrog(TerrainItem* item, float x, float z) {
    // Only AddFrog is registered for the item, so this is where the level picks the kind of frog.
    if (gCurrentLevel == LEVEL_NUM_PARK) return AddParkFrog(item, x, z);
    return AddEnemyFromItem(item, x, z, ENEMY_KIND_FROG, MakeFrog, FROG_ANIM_SIT);
}

bool AddParkFrog(TerrainItem* item, float x, float z) {
    return AddEnemyFromItem(item, x, z, ENEMY_KIND_FROG, MakeParkFrog, FROG_ANIM_SIT);
}

void MoveFrog(ObjNode* frog) { MoveEnemyByTable(frog, gFrogMoveTable, int(std::size(gFrogMoveTable))); }

void MoveParkFrog(ObjNode* frog) {
    MoveEnemyByTable(frog, gParkFrogMoveTable, int(std::size(gParkFrogMoveTable)));
}

// Tests the line from the lowered joint to gMoveCoord, then the same line swung to each side. It
// relies on gMoveCoord holding this frog's position, so call it from within the frog's own move
// step.
bool ParkFrogTongueHitsPlayer(ObjNode* frog) {
    const ObjNode* player = gPlayerStatus.objNode;
    if (!player) return false;
    Point3D tip;
    FindCoordOfJoint(frog, kTongueJoint, &tip);
    tip.y -= 20;
    if (LineSegmentHitsObject(&tip, &gMoveCoord, player)) return true;
    for (float angle : {kTongueAngle, -kTongueAngle}) {
        Matrix4x4 m;
        // The tip turns about the frog's vertical axis while the other end stays put. A tip 300
        // units out moves about 93 units sideways.
        SetMatrixRotateXYZAboutPoint(&m, &gMoveCoord, 0, angle, 0);
        Point3D turned;
        TransformPoint3D(&tip, &m, &turned);
        if (LineSegmentHitsObject(&turned, &gMoveCoord, player)) return true;
    }
    return false;
}

void RegisterFrogItems() { gTerrainItemAddRoutines[TERRAIN_ITEM_FROG] = AddFrog; }
