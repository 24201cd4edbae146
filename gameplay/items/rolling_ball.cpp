// The rolling ball of the closet: it rolls downhill once it has been moved,
// raises dust while it rolls or is carried, and goes home from water.
#include <cmath>

#include "engine/view/particles.h"
#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/objects/collision.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "framework/core/random.h"
#include "gameplay/items/carryables.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"
#include "world/water.h"

namespace {

constexpr int kBallModel = 10;
constexpr float kBallScale = 0.95f;
constexpr float kDustInterval = 0.07f;

}  // namespace

bool AddRollingBall(TerrainItem* item, float x, float z) {
    ObjNode* ball =
        MakeCarryableObject(item, MODELGROUP_LEVEL, kBallModel, x, z, kBallScale, 110, STATUS_BIT_CLAMP_UV,
                            MoveRollingBall);
    if (!ball) return true;
    ball->Kind = CARRY_KIND_ROLLING_BALL;
    ball->Category = CATEGORY_ROLLING_BALL;
    ball->HoldOffset = {-14, -10, -5};
    ball->DropCallback = DropRollingBall;
    ball->KickCallback = KickRollingBall;
    // No particle group yet; MakeRollingBallDust gets one when it first needs it.
    ball->ParticleGroup = -1;
    FinishCarryableObject(ball, false);
    return true;
}

// The flag marks the ball as moved. Until a drop or a kick sets it, MoveRollingBall applies
// neither slope nor water, so a ball placed on a hillside waits there.
void DropRollingBall(ObjNode* carrier, ObjNode* theNode) {
    theNode->AnimEventFlags[CARRY_FLAG_BYTE] = 1;
    DropCarryable(carrier, theNode);
}

// Sets the same flag as a drop, since a kick also frees the ball to roll.
void KickRollingBall(ObjNode* kicker, ObjNode* theNode) {
    theNode->AnimEventFlags[CARRY_FLAG_BYTE] = 1;
    KickCarryable(kicker, theNode);
}

void MoveRollingBall(ObjNode* theNode) {
    const float dt = gSecondsPerFrame;
    if (IsObjectOutOfActiveArea(theNode)) {
        DeleteObject(theNode);
        return;
    }
    CarryableGravityStep(theNode, 2500);
    HandleCollisions(theNode, CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_MISC, 0.1f);

    // Measured after the collisions, so a ball stopped by a wall stops turning as well.
    theNode->SpeedXZ = std::sqrt(gMoveDelta.x * gMoveDelta.x + gMoveDelta.z * gMoveDelta.z);
    // At 60 or less the ball keeps its heading, as so small a movement gives no steady direction
    // to face.
    if (theNode->SpeedXZ > 60)
        TurnObjectTowardTarget(theNode, &gMoveCoord, gMoveCoord.x + gMoveDelta.x, gMoveCoord.z + gMoveDelta.z, 20,
                               false);
    // The spin follows the speed: 300 units a second gives 6 radians a second.
    theNode->Rot.x -= dt * theNode->SpeedXZ * 0.02f;

    if (theNode->AnimEventFlags[CARRY_FLAG_BYTE] && (theNode->StatusBits & STATUS_BIT_ON_GROUND)) {
        // The collision mask has no water, so the ball asks for itself.
        CheckObjectInWater(theNode, gMoveCoord.x, gMoveCoord.y + theNode->BoxOffsets[BOX_BOTTOM], gMoveCoord.z,
                           nullptr);
        if (theNode->StatusBits & STATUS_BIT_IN_WATER) {
            // Changing the working position is enough, because the store below copies it to the
            // node. The moved flag stays set, so the ball can roll away again from home if the
            // ground there slopes.
            gMoveCoord = theNode->HomeCoord;
            gMoveDelta = {0, 0, 0};
        } else {
            ApplyFrictionXZ(theNode, 400);
            // Called for its side effect: it leaves the slope in gRecentTerrainNormal, and the
            // height it returns isn't needed. The next two lines depend on this call coming right
            // before them.
            GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z);
            // The normal leans downhill, so its sideways parts push the ball down the slope. With
            // a normal x of 0.2 and a frame of 0.02 seconds, the ball gains 12 units a second
            // along x.
            gMoveDelta.x += dt * 3000 * gRecentTerrainNormal.x;
            gMoveDelta.z += dt * 3000 * gRecentTerrainNormal.z;
        }
    }
    StoreObjectCoordAndDelta(theNode);
    // Comes after the store because the dust is placed around the node's Coord.
    MakeRollingBallDust(theNode);
}

// Makes at most one puff a call, and none while the ball is culled or the frame rate is under 15.
// The timer and the group live in the ball, so each ball has its own rhythm.
void MakeRollingBallDust(ObjNode* ball) {
    if (gFramesPerSecond < 15 || (ball->StatusBits & STATUS_BIT_CULLED)) return;
    ball->ParticleTimer -= gSecondsPerFrame;
    if (ball->ParticleTimer > 0) return;
    // Adding the interval, not setting it, keeps the average rate even: a timer at -0.01 restarts
    // at 0.06.
    ball->ParticleTimer += kDustInterval;

    ParticleGroupDefinition group = {};
    group.type = PARTICLE_TYPE_BALLISTIC;
    group.flags = PARTICLE_FLAG_FACECAMERA | PARTICLE_FLAG_NOGROUNDTEST;
    group.gravity = 80;
    group.magnetism = 0;
    group.baseScale = 10;
    group.decayRate = -0.7f;
    group.fadeRate = 0.1f;
    group.particleTextureNum = 12;
    group.srcBlend = GL_SRC_ALPHA;
    group.dstBlend = GL_ONE_MINUS_SRC_ALPHA;
    // Reuses the ball's group while it can and otherwise makes one from this definition; -1 means
    // there is none, and this puff is dropped.
    if (KeptOrNewParticleGroup(&ball->ParticleGroup, &ball->ParticleMagic, group) == -1) return;

    const Point3D where = {ball->Coord.x + RandomFloatSigned() * 10, ball->Coord.y + RandomFloatSigned() * 10,
                           ball->Coord.z + RandomFloatSigned() * 10};
    const Vector3D delta = {60 * RandomFloatSigned(), 50 + 50 * RandomFloat01(), 60 * RandomFloatSigned()};
    ParticleDefinition particle = {};
    particle.groupNum = int16_t(ball->ParticleGroup);
    particle.where = &where;
    particle.delta = &delta;
    particle.scale = 1 + RandomFloat01();
    particle.rotZ = RandomFloat01() * 2 * 3.14159265f;
    particle.rotDZ = RandomFloatSigned();
    particle.alpha = 0.15f;
    // When the particle can't be added, the group is forgotten so that the next puff starts a new
    // one.
    if (AddParticleToGroup(&particle)) ball->ParticleGroup = -1;
}
