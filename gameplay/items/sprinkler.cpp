// The garden's sprinklers: one shared cycle raises their heads, sprays and
// sinks them again, started when the player comes near any of them.
#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/rain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

// Runs one shared cycle of rising, spraying and sinking for the garden's sprinklers. MoveSprinkler
// starts it from idle when the player is near a sprinkler, UpdateSprinkler advances its height and
// timer, and each sprinkler then copies that height to its head. The jet and the sound belong to
// the single sprinkler, while the rain effect belongs to the cycle. A player who stays near sets
// off the next round as soon as the heads are down.
SprinklerCycle gSprinkler;

namespace {

constexpr int kBaseModel = 1;
constexpr int kHeadModel = 2;
constexpr int kJetModel = 3;
constexpr float kMaxHeight = 240;
constexpr float kStartRange = 1500;
constexpr float kSpraySeconds = 6;
constexpr float kHalfPi = 1.5707963f;

void MakeJet(ObjNode* head) {
    NewObjectDefinition def = {};
    def.group = MODELGROUP_LEVEL;
    def.type = kJetModel;
    def.coord = head->Coord;
    def.flags = gDistanceFadeStatusBits | STATUS_BIT_NO_DEPTH_WRITE | STATUS_BIT_NO_LIGHTING | STATUS_BIT_TWO_SIDED;
    def.slot = 3000;
    def.scale = head->Scale.x;
    ObjNode* jet = MakeNewDisplayGroupObject(&def);
    // Without a jet the head's chain stays empty, so MoveSprinkler tries again next frame.
    if (!jet) return;
    head->ChainChild = jet;
    jet->ChainParent = head;
}

void RemoveJet(ObjNode* head) {
    if (ObjNode* jet = head->ChainChild) {
        // Unlinked first, so the head is not left pointing at a deleted jet.
        head->ChainChild = nullptr;
        DeleteObject(jet);
    }
}

}  // namespace

void InitSprinklerState() { gSprinkler = {SPRINKLER_IDLE, 0, 0}; }

// Meant to run once per frame, not once per sprinkler, or the cycle would speed up with their
// number. Rising 240 at 700 per second takes about a third of a second, the spray 6 seconds and
// sinking 0.6.
void UpdateSprinkler() {
    const float dt = gSecondsPerFrame;
    SprinklerCycle& s = gSprinkler;
    switch (s.state) {
        case SPRINKLER_RISING:
            s.waterHeight += 700 * dt;
            if (s.waterHeight >= kMaxHeight) {
                s.waterHeight = kMaxHeight;
                s.state = SPRINKLER_SPRAYING;
                // The rain is started and stopped on the changes of state, so each start is
                // matched by one stop when the spray ends.
                StartRainEffect();
            }
            break;
        case SPRINKLER_SPRAYING:
            // The timer was filled when the cycle started and does not run during the rise, so the
            // spray gets its full time.
            s.sprayTimer -= dt;
            if (s.sprayTimer <= 0) {
                s.state = SPRINKLER_SINKING;
                StopRainEffect();
            }
            break;
        case SPRINKLER_SINKING:
            s.waterHeight -= 400 * dt;
            if (s.waterHeight <= 0) {
                s.waterHeight = 0;
                s.state = SPRINKLER_IDLE;
            }
            break;
        case SPRINKLER_IDLE:
            break;
    }
}

bool AddSprinkler(TerrainItem* item, float x, float z) {
    if (gCurrentLevel != LEVEL_NUM_GARDEN && gCurrentLevel != LEVEL_NUM_SIDEWALK) return true;
    // The jet is the highest model used, number 3, so the group must hold at least four.
    if (gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL] <= kJetModel) return true;
    const float y = GetMinTerrainHeightUnderModel(x, z, MODELGROUP_LEVEL, kBaseModel, 2.5f);
    // The parameter counts quarter turns: 3 gives about 4.71 radians.
    ObjNode* base = MakeItemModel(MODELGROUP_LEVEL, kBaseModel, x, y, z, 2.5f, float(item->parm[0]) * kHalfPi, 70,
                                  gDistanceFadeStatusBits, MoveSprinkler);
    if (!base) return true;
    base->TerrainItemLink = item;
    base->CType = CTYPE_MISC;
    base->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBoxRotated(base, 0.8f, 1);

    ObjNode* head = MakeItemModel(MODELGROUP_LEVEL, kHeadModel, x, y, z, 2.5f, base->Rot.y, 70,
                                  gDistanceFadeStatusBits, nullptr);
    if (head) {
        // The resting place is kept because the shared height is added to it afresh each frame,
        // not to the current position.
        head->HomeCoord = head->Coord;
        base->ChainChild = head;
        head->ChainParent = base;
    }
    return true;
}

void MoveSprinkler(ObjNode* sprinkler) {
    if (IsObjectOutOfActiveArea(sprinkler)) {
        DeleteObject(sprinkler);
        return;
    }
    ObjNode* head = sprinkler->ChainChild;
    // A base without a head is mere scenery: it shows no spray and cannot start the cycle.
    if (!head) return;
    head->Coord.y = head->HomeCoord.y + gSprinkler.waterHeight;
    RebuildObjectMatrix(head);

    SprinklerCycle& s = gSprinkler;
    // One sprinkler in range is enough to raise them all. The idle test keeps the others from
    // refilling the timer during a running cycle.
    if (s.state == SPRINKLER_IDLE &&
        CalcQuickDistance(head->Coord.x, head->Coord.z, gPlayerStatus.coord.x, gPlayerStatus.coord.z) < kStartRange) {
        s.sprayTimer = kSpraySeconds;
        s.state = SPRINKLER_RISING;
    }

    // Runs on each frame outside the spray, including the first one after it, which is when the
    // jet and the sound end.
    if (s.state != SPRINKLER_SPRAYING) {
        RemoveJet(head);
        StopEffectChannel(&sprinkler->EffectChannel);
        return;
    }
    if (!head->ChainChild) MakeJet(head);
    if (ObjNode* jet = head->ChainChild) {
        jet->Coord = head->Coord;
        // A new random heading each frame makes the still model look like moving water.
        jet->Rot.y = RandomFloat01() * 6.2831853f;
        RebuildObjectMatrix(jet);
    }
    if (sprinkler->EffectChannel == -1) {
        // Adds up to 16383 to the normal rate, so sprinklers that start together differ in pitch.
        const int32_t rate = NORMAL_CHANNEL_RATE + int32_t(RandomLong() & 0x3FFF);
        sprinkler->EffectChannel = PlayEffect_Parms3D(EFFECT_SPRINKLER, &head->Coord, rate, 1);
    } else {
        Refresh3DEffectChannel(EFFECT_SPRINKLER, &sprinkler->EffectChannel, &head->Coord);
    }
}
