// The plane's bullets and bombs: a bomb that lands blows up the first ant
// hill within reach, and the last hill finishes the level.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "engine/view/shards.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/help_messages.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/balsa_items.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/player_plane.h"
#include "world/ripples.h"
#include "world/water.h"

namespace {

// Makes the plane's shots, moves them and carries out what a bomb does where it lands.
// FirePlaneBullet and DropPlaneBomb start from gMoveCoord, so they must be called while it holds
// the plane's position. A bomb falls in MoveBomb until it collides, then ExplodeBomb looks for a
// hill, and BlowUpAntHill counts it towards the end of the level. gNumPlaneBullets and
// gNumPlaneBombs go up on creation and down when the routines here remove a shot.
constexpr int kBombModel = 5;
constexpr int kRingModel = 6;
constexpr int kBulletModel = 7;
constexpr float kHillReach = 150;
constexpr uint32_t kBombHitMask = CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_MISC;

// Builds what bullets and bombs have in common. The slot is taken relative to the plane's: with
// the plane in slot 500, a bullet (2 below) gets 498 and a bomb (1 below) gets 499. Null means
// nothing was made, and the callers then return before they raise their count.
ObjNode* MakeShot(const ObjNode* plane, int model, Point3D where, float scale, int16_t slotBelow, uint32_t bits,
                  ObjNodeCall move) {
    NewObjectDefinition def = {};
    def.group = MODELGROUP_LEVEL;
    def.type = uint8_t(model);
    def.coord = where;
    def.flags = bits;
    def.slot = int16_t(plane->Slot - slotBelow);
    def.moveCall = move;
    def.rot = plane->Rot.y;
    def.scale = scale;
    ObjNode* shot = MakeNewDisplayGroupObject(&def);
    if (!shot) return nullptr;
    shot->CType = CTYPE_WEAPON;
    shot->CBits = 0;
    return shot;
}

void BlowUpAntHill(ObjNode* hill) {
    PlayEffect3D(EFFECT_ANTHILLBOOM, &hill->Coord);
    PlayEffectRumble(EFFECT_ANTHILLBOOM);
    hill->StatusBits &= ~STATUS_BIT_HIDDEN;
    hill->ColorFilter.a = 0;
    hill->MoveCall = MoveDestroyedAntHill;
    // Without its category the hill no longer matches FindAntHillNear, so a second bomb cannot
    // count it again.
    hill->Category = -1;
    ExplodeGeometry(hill, 100, SHARD_FLAG_BOUNCE | SHARD_FLAG_FROMCENTER, 1, 1);
    // gMoveCoord still belongs to the bomb, so these particles start where it landed and not at
    // the hill's centre.
    MakeExplosionParticles(&gMoveCoord);
    for (int i = 0; i < 3; i++)
        MakeSmokeEmitter(hill->Coord.x + RandomFloatSigned() * 250, hill->Coord.z + RandomFloatSigned() * 250, 0);

    NewObjectDefinition def = {};
    def.group = MODELGROUP_LEVEL;
    def.type = kRingModel;
    def.coord = {hill->Coord.x, hill->Coord.y + 20, hill->Coord.z};
    def.flags = STATUS_BIT_NO_LIGHTING | STATUS_BIT_ADDITIVE | STATUS_BIT_TWO_SIDED | STATUS_BIT_CLAMP_UV;
    def.slot = 3520;
    def.moveCall = MoveBlastRing;
    def.scale = 0.5f;
    MakeNewDisplayGroupObject(&def);

    QuestCounters& q = gQuestCounters;
    // The count is raised before the comparison, so with three hills the third one gives 3 == 3
    // and completes the level. A test for equality can pass only once as the count climbs.
    if (++q.antHillsDestroyed == q.numAntHills) {
        StartLevelCompletion(5);
        DisplayHelpMessage(34, 1, 5, nullptr);
    }
}

// Returns the first match in list order, which need not be the nearest. Height is ignored and the
// limit is exclusive: offsets of 90 and 120 make exactly 150 and miss. Stopping at SLOT_OF_DUMB
// relies on the list being sorted by slot.
ObjNode* FindAntHillNear(float x, float z) {
    for (ObjNode* n = gFirstNodePtr; n && n->Slot < SLOT_OF_DUMB; n = n->NextNode) {
        if (n->Category != CATEGORY_ANT_HILL) continue;
        if (std::hypot(n->Coord.x - x, n->Coord.z - z) < kHillReach) return n;
    }
    return nullptr;
}

}  // namespace

void FirePlaneBullet(ObjNode* plane) {
    const float h = plane->Rot.y, s = std::sin(h), c = std::cos(h);
    // Forward is (-sin, -cos), so at heading 0 the bullet starts 130 units along -z and 20 below
    // the plane.
    const Point3D where = {gMoveCoord.x - 130 * s, gMoveCoord.y - 20, gMoveCoord.z - 130 * c};
    ObjNode* bullet = MakeShot(plane, kBulletModel, where, 2, 2, 0, MoveBullet);
    if (!bullet) return;
    // Only the heading is used, so the bullet flies level even when the plane is pitched.
    bullet->Delta = {-s * 2000, 0, -c * 2000};
    bullet->Damage = 1;
    MakeCollisionBoxFromBBox(bullet, 2, 2);
    MakeObjectShadow(bullet, 0, 2, 2, false);
    PlayEffect(EFFECT_BALSASHOOT);
    PlayEffectRumble(EFFECT_BALSASHOOT);
    gNumPlaneBullets++;
}

void DropPlaneBomb(ObjNode* plane) {
    const Point3D where = {gMoveCoord.x, gMoveCoord.y - 40, gMoveCoord.z};
    ObjNode* bomb = MakeShot(plane, kBombModel, where, 5, 1,
                             STATUS_BIT_ROT_ZXY | STATUS_BIT_NO_CULL | STATUS_BIT_CLAMP_UV, MoveBomb);
    if (!bomb) return;
    // The bomb keeps 90% of the plane's horizontal speed but none of its climb or dive.
    bomb->Delta = {gMoveDelta.x * 0.9f, 0, gMoveDelta.z * 0.9f};
    MakeCollisionBoxFromBBox(bomb, 1, 1);
    MakeObjectShadow(bomb, 0, 2, 2, false);
    PlayEffect_Parms(EFFECT_BOMBFALL, 64, 64, NORMAL_CHANNEL_RATE);
    gNumPlaneBombs++;
}

void MoveBullet(ObjNode* bullet) {
    // Leaving view is what ends a bullet here. The return matters, as the node is gone after the
    // delete.
    if (bullet->StatusBits & STATUS_BIT_CULLED) {
        DeleteObject(bullet);
        gNumPlaneBullets--;
        return;
    }
    const float t = gSecondsPerFrame;
    FetchObjectCoordAndDelta(bullet);
    gMoveCoord.x += gMoveDelta.x * t;
    gMoveCoord.z += gMoveDelta.z * t;
    StoreObjectCoordAndDelta(bullet);
}

void MoveBomb(ObjNode* bomb) {
    const float t = gSecondsPerFrame;
    FetchObjectCoordAndDelta(bomb);
    // Friction acts before gravity is added, so it does not reduce the fall speed gained in this
    // frame.
    ApplyFrictionToVector3D(250, &gMoveDelta);
    gMoveDelta.y -= 4000 * t;
    gMoveCoord.x += gMoveDelta.x * t;
    gMoveCoord.y += gMoveDelta.y * t;
    gMoveCoord.z += gMoveDelta.z * t;
    bomb->Rot.x += 3 * t;
    bomb->Rot.y += 6 * t;
    // ExplodeBomb deletes the bomb, so nothing may be stored to it afterwards.
    if (HandleCollisions(bomb, kBombHitMask, 1)) {
        ExplodeBomb(bomb);
        return;
    }
    StoreObjectCoordAndDelta(bomb);
}

void ExplodeBomb(ObjNode* bomb) {
    gNumPlaneBombs--;
    // A copy is kept because the calls below may change gMoveCoord.
    const Point3D at = gMoveCoord;
    if (ObjNode* hill = FindAntHillNear(at.x, at.z)) BlowUpAntHill(hill);

    float surface;
    // The surface height is used only when the call reports water at this point.
    if (GetWaterHeightAt(at.x, at.z, &surface)) {
        SpawnRipple(at.x, at.z, RandomFloat01() * 50, 100, 0.3f);
        MakeSplash(at.x, surface, at.z, 1);
    }

    PlayEffect3D(EFFECT_BOMBBOOM, &at);
    ExplodeGeometry(bomb, 300, SHARD_FLAG_BOUNCE | SHARD_FLAG_FROMCENTER, 1, 2);
    MakeSparkBurst(at.x, at.y, at.z, 200, 3, 8, 100, 1.2f);
    MakeExplosionParticles(&at);
    DeleteObject(bomb);
}

void MoveBlastRing(ObjNode* ring) {
    const float t = gSecondsPerFrame;
    const float s = ring->Scale.x + 800 * t;
    ring->Scale = {s, s, s};
    // From alpha 1 the ring lasts about 0.67 seconds, in which its scale grows by about 533.
    ring->ColorFilter.a -= 1.5f * t;
    if (ring->ColorFilter.a <= 0) {
        DeleteObject(ring);
        return;
    }
    RebuildObjectMatrix(ring);
}
