// The firecracker: its fuse sparks until the player comes near, then it blows
// up and throws him away.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "engine/view/shards.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

namespace {

constexpr int kFirecrackerModel = 30;

// Makes two sparks about every tenth of a second. At 15 frames per second or fewer it does
// nothing, and the timer stands still as well.
void MakeFuseSparks(ObjNode* fc) {
    if (gFramesPerSecond <= 15) return;
    fc->ParticleTimer -= gSecondsPerFrame;
    if (fc->ParticleTimer > 0) return;
    // Adding instead of setting keeps the overshoot: a timer at -0.01 becomes 0.09, so the average
    // rate holds.
    fc->ParticleTimer += 0.1f;

    ParticleGroupDefinition group = {};
    group.type = PARTICLE_TYPE_BALLISTIC;
    group.flags = PARTICLE_FLAG_BOUNCE | PARTICLE_FLAG_FACECAMERA;
    group.gravity = 300;
    group.magnetism = 0;
    group.baseScale = 20;
    group.decayRate = 0;
    group.fadeRate = 0.6f;
    group.particleTextureNum = 3;
    group.srcBlend = GL_SRC_ALPHA;
    group.dstBlend = GL_ONE;
    // The timer has already moved on, so without a group the next try comes a tenth of a second
    // later.
    if (KeptOrNewParticleGroup(&fc->ParticleGroup, &fc->ParticleMagic, group) == -1) return;
    const Point3D tipInModel = {16, 52, -164};
    Point3D tip;
    // The tip is given in model space, so the matrix carries it along with the random heading and
    // the scale.
    TransformPoint3D(&tipInModel, &fc->BaseTransformMatrix, &tip);
    for (int i = 0; i < 2; i++) {
        const Vector3D delta = {60 * RandomFloatSigned(), 60 * RandomFloatSigned(), 60 * RandomFloatSigned()};
        ParticleDefinition p = {};
        p.groupNum = int16_t(fc->ParticleGroup);
        p.where = &tip;
        p.delta = &delta;
        p.scale = 1 + 0.6f * RandomFloat01();
        p.alpha = 0.6f;
        // A full group is forgotten; the next spark starts a new one.
        if (AddParticleToGroup(&p)) {
            fc->ParticleGroup = -1;
            break;
        }
    }
}

// Does the effects first, while the object still exists, then deletes it and throws the player.
// The position is copied at the start because fc must not be read after the delete.
void Explode(ObjNode* fc) {
    const Point3D blast = fc->Coord;
    MakeSparkBurst(blast.x, blast.y + 15, blast.z, 600, 1, 3, 150, 1);
    MakeSparkBurst(blast.x, blast.y + 15, blast.z, 400, 1, 9, 150, 0.5f);
    ExplodeGeometry(fc, 600, SHARD_FLAG_BOUNCE | SHARD_FLAG_FROMCENTER, 1, 2);
    PlayEffect3D(EFFECT_FIRECRACKER, &blast);
    DeleteObject(fc);

    PlayerStatus& p = gPlayerStatus;
    ObjNode* player = p.objNode;
    if (!player) return;
    Vector3D d = {player->Coord.x - blast.x, player->Coord.y - blast.y, player->Coord.z - blast.z};
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Right on the blast there is no direction to throw him in.
    if (len <= 0.0001f)
        d = {0, 0, 0};
    else
        d = {d.x / len, d.y / len, d.z / len};
    if (ObjNode* ride = p.ridingObj) {
        // Skipped when the push is almost straight up or down, since there is then no heading to
        // turn the ride to.
        if (std::fabs(d.x) > 0.0001f || std::fabs(d.z) > 0.0001f) ride->Rot.y = std::atan2(-d.x, -d.z);
        ride->SpeedXZ = 300;
    }
    // The direction has length 1, so the throw is 1200 at any distance. With a zero direction he
    // stays in place but is still hurt.
    player->Delta = {1200 * d.x, 1200 * d.y, 1200 * d.z};
    p.maxSpeed = 1000;
    PlayerGotHurt(nullptr, 0.3f, PLAYER_ANIM_KNOCKED_DOWN);
}

}  // namespace

bool AddFirecracker(TerrainItem* item, float x, float z) {
    // The model number must lie inside the loaded group: with 30 models or fewer no firecracker is
    // made.
    if (gNumObjectsInQV3DGroupList[MODELGROUP_GLOBAL] <= kFirecrackerModel) return true;
    ObjNode* fc = MakeItemModel(MODELGROUP_GLOBAL, kFirecrackerModel, x, GetTerrainHeightAt(x, z), z, 1.1f,
                                RandomFloat01() * 6.2831853f, 358, gDistanceFadeStatusBits, MoveFirecracker);
    if (!fc) return true;
    fc->TerrainItemLink = item;
    fc->CType = 0;
    // -1 stands for no particle group yet; the timer at 0 lets the first sparks come in the first
    // frame.
    fc->ParticleGroup = -1;
    fc->ParticleTimer = 0;
    return true;
}

void MoveFirecracker(ObjNode* fc) {
    if (IsObjectOutOfActiveArea(fc)) {
        DeleteObject(fc);
        return;
    }
    MakeFuseSparks(fc);
    const ObjNode* player = gPlayerStatus.objNode;
    if (!player) return;
    // Measured in three dimensions, so height counts too: a player 250 away sets it off on the
    // sidewalk but not elsewhere.
    const float range = gCurrentLevel == LEVEL_NUM_SIDEWALK ? 300 : 200;
    // Must stay the last use of fc, as Explode deletes it.
    if (Distance3D(&fc->Coord, &player->Coord) < range) Explode(fc);
}
