// The soda can: grabbing its pull tab opens it, and from then on it sprays a
// fountain that throws the hero high into the air from its opening.
#include <algorithm>

#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/garbage_items.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

namespace {

// Builds the can, its tab and its lid as a chain and runs all three from the can's move routine.
// Until OpenSodaCan sets the can's opened flag, that routine only checks whether the can should be
// deleted. Afterwards each frame swings the tab and lid up, feeds the spray and its sound, and
// pushes the player upwards if he is over the opening. The tab and lid have no move routine of
// their own.
constexpr int kCanModel = 1;
constexpr int kTabModel = 2;
constexpr int kLidModel = 3;
constexpr float kCanScale = 2;
// This point and the spray's are in unscaled model units and go through the can's matrix: 190 ends
// up 380 above the can's origin at scale 2.
constexpr Point3D kOpeningInModel = {0, 190, -24};
constexpr Point3D kSprayInModel = {0, 180, -24};
// Unlike the two points above, the hinge is in scaled units, because OpenLid scales the lid before
// turning it. A change of kCanScale means changing this too.
constexpr Point3D kLidHinge = {0, 388, -12};

uint8_t& Opened(ObjNode* can) { return can->AnimEventFlags[0]; }
float& SprayTimer(ObjNode* can) { return can->SpecialF[0]; }

ObjNode* MakePart(int model, const Point3D& at, int16_t slot, uint32_t status) {
    return MakeItemModel(MODELGROUP_LEVEL, model, at.x, at.y, at.z, kCanScale, 0, slot, status, nullptr);
}

void OpenLid(ObjNode* can, ObjNode* lid) {
    const float dt = gSecondsPerFrame;
    // The lid stops at -1.1 radians, reached from rest in about an eighth of a second.
    lid->Rot.x = std::max(-1.1f, lid->Rot.x - 9 * dt);
    Matrix4x4 scale, turn, move, a;
    SetMatrixScale(&scale, can->Scale.x, can->Scale.x, can->Scale.x);
    SetMatrixRotateXYZAboutPoint(&turn, &kLidHinge, lid->Rot.x, lid->Rot.y, 0);
    SetMatrixTranslate(&move, can->Coord.x, can->Coord.y, can->Coord.z);
    // The order matters: scale, turn about the hinge, then move to the can's place. The can's own
    // rotation is left out, which fits because its parts are made with heading 0.
    MatrixMultiply(&scale, &turn, &a);
    MatrixMultiply(&a, &move, &lid->BaseTransformMatrix);
    SetObjectTransformMatrix(lid);
}

// The fountain throws the hero up the harder the closer he is to the opening,
// and he glides down afterward.
void LaunchPlayer(ObjNode* can) {
    ObjNode* player = gPlayerStatus.objNode;
    if (!player) return;
    Point3D opening;
    TransformPoint3D(&kOpeningInModel, &can->BaseTransformMatrix, &opening);
    const float above = player->Coord.y - opening.y;
    // Only a player above the opening, by less than 600, is caught, and he must also be within 40
    // of it sideways.
    if (above <= 0 || above >= 600) return;
    if (CalcQuickDistance(player->Coord.x, player->Coord.z, opening.x, opening.z) > 40) return;
    const float e = 1400 - above;
    // At 100 above the opening the speed is 2.2 * 1300 = 2860, at 500 it is 1980. Taking the
    // larger value keeps a player who already rises faster from being slowed.
    player->Delta.y = std::max(player->Delta.y, 2.2f * e);
    // A player already in a jump or glide only gets the new speed; restarting the jump each frame
    // would interrupt him.
    if (!IsPlayerJumping(player) && !IsPlayerGliding(player)) {
        MakePlayerJump(player, false);
        gPlayerStatus.glideRequested = 1;
    }
}

bool MakeSprayGroup(ObjNode* can) {
    ParticleGroupDefinition group = {};
    group.type = PARTICLE_TYPE_BALLISTIC;
    group.flags = PARTICLE_FLAG_FACECAMERA | PARTICLE_FLAG_NOGROUNDTEST;
    group.gravity = 2800;
    group.magnetism = 0;
    group.baseScale = 25;
    group.decayRate = -5;
    group.fadeRate = 1;
    group.particleTextureNum = 16;
    group.srcBlend = GL_SRC_ALPHA;
    group.dstBlend = GL_ONE_MINUS_SRC_ALPHA;
    return KeptOrNewParticleGroup(&can->ParticleGroup, &can->ParticleMagic, group) != -1;
}

}  // namespace

bool AddSodaCan(TerrainItem* item, float x, float z) {
    const uint32_t status = gDistanceFadeStatusBits | STATUS_BIT_CLAMP_UV;
    const Point3D at = {x, GetTerrainHeightAt(x, z), z};
    ObjNode* can = MakePart(kCanModel, at, 330, status);
    if (!can) return true;
    can->TerrainItemLink = item;
    can->MoveCall = MoveSodaCan;
    can->CType = CTYPE_PLATFORM | CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC;
    can->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBoxRotated(can, 1, 1);
    Opened(can) = 0;
    SprayTimer(can) = 0;
    // -1 stands for no group and no channel yet; SpraySoda tests the channel for it before
    // starting the sound.
    can->ParticleGroup = -1;
    can->EffectChannel = -1;

    // The offsets are in model units, so they are scaled here: the tab sits 392 above the can's
    // origin and 18 towards smaller z.
    ObjNode* tab = MakePart(kTabModel, {x, at.y + 196 * kCanScale, z - 9 * kCanScale}, 331, status);
    if (!tab) return true;
    tab->Kind = CARRY_KIND_SODA_CAN_TAB;
    tab->CType = CTYPE_PLATFORM | CTYPE_PICKUP | CTYPE_BLOCKSHADOW | CTYPE_MISC;
    tab->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBoxRotated(tab, 1, 1);
    // The chain runs can, tab, lid. MoveSodaCan walks down it and OpenSodaCan climbs from the tab
    // back to the can.
    can->ChainChild = tab;
    tab->ChainParent = can;

    if (ObjNode* lid = MakePart(kLidModel, at, 3000, status)) {
        tab->ChainChild = lid;
        lid->ChainParent = tab;
    }
    return true;
}

void OpenSodaCan(ObjNode* tab) {
    // With no collision type left, the tab can no longer be stood on or picked up.
    tab->CType = 0;
    if (ObjNode* can = tab->ChainParent) Opened(can) = 1;
    PlayEffect3D(EFFECT_CANOPEN, &tab->Coord);
    // Besides the can's own flag, this quest counter silences the snail that hints at the can and
    // keeps AddSnail from making it again.
    gQuestCounters.sodaCanOpen = 1;
}

void MoveSodaCan(ObjNode* can) {
    if (IsObjectOutOfActiveArea(can)) {
        DeleteObject(can);
        return;
    }
    if (!Opened(can)) return;
    if (ObjNode* tab = can->ChainChild) {
        tab->Rot.x = std::max(-0.9f, tab->Rot.x - 8 * gSecondsPerFrame);
        RebuildObjectMatrix(tab);
        if (ObjNode* lid = tab->ChainChild) OpenLid(can, lid);
    }
    SpraySoda(can);
    LaunchPlayer(can);
}

void SpraySoda(ObjNode* can) {
    // The sound is handled before the distance test below, so it carries on even when no particles
    // are made.
    if (can->EffectChannel == -1)
        can->EffectChannel = PlayEffect_Parms3D(EFFECT_SODASPRAY, &can->Coord, NORMAL_CHANNEL_RATE, 1);
    else
        Refresh3DEffectChannel(EFFECT_SODASPRAY, &can->EffectChannel, &can->Coord);

    const Point3D& eye = gGameView.cameraFrom;
    // Both conditions must hold: a can out of view but near keeps spraying, so the fountain is
    // there when the camera turns. The timer stands still meanwhile, leaving no backlog of bursts.
    if ((can->StatusBits & STATUS_BIT_CULLED) && CalcQuickDistance(can->Coord.x, can->Coord.z, eye.x, eye.z) > 1000)
        return;

    SprayTimer(can) -= gSecondsPerFrame;
    // One burst per 0.05 seconds whatever the frame rate. From 0, a frame of 0.12 seconds gives
    // -0.12, -0.07, -0.02 and then 0.03, which is three bursts.
    while (SprayTimer(can) <= 0) {
        SprayTimer(can) += 0.05f;
        // The interval has already been added, so a failed group skips this burst without looping
        // forever.
        if (!MakeSprayGroup(can)) continue;
        Point3D base;
        TransformPoint3D(&kSprayInModel, &can->BaseTransformMatrix, &base);
        for (int i = 0; i < 4; i++) {
            const Point3D where = {base.x + 20 * RandomFloatSigned(), base.y + 40 * RandomFloatSigned(),
                                   base.z + 20 * RandomFloatSigned()};
            const Vector3D delta = {90 * RandomFloatSigned(), 2000 + 600 * RandomFloatSigned(),
                                    90 * RandomFloatSigned()};
            ParticleDefinition p = {};
            p.groupNum = int16_t(can->ParticleGroup);
            p.where = &where;
            p.delta = &delta;
            p.scale = 1;
            p.rotZ = RandomFloat01() * 6.2831853f;
            p.rotDZ = 8 * RandomFloatSigned();
            p.alpha = 0.8f;
            // A full group is forgotten; the next burst starts a new one.
            if (AddParticleToGroup(&p)) {
                can->ParticleGroup = -1;
                // The rest of the burst is dropped, as there is no group left to add to.
                break;
            }
        }
    }
}
