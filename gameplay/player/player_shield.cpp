// The shield of the power-up: two spinning bubbles round the player and the
// hum that lasts while it holds.
#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/player/player.h"

namespace {

constexpr int16_t kBubbleSlot = 3015;
constexpr float kBubbleAlpha = 0.6f;
constexpr float kFadeTime = 2;

struct BubbleLook {
    float green, blue, heading, rotZ, spin, scale;
};
// The two shells turn in opposite directions at 3.5 radians a second, and the first is 6% larger,
// so their surfaces do not coincide.
constexpr BubbleLook kBubbles[2] = {
    {0.3f, 1.0f, 3.14159265f, -1, -3.5f, 0.7f * 1.06f},
    {0.8f, 0.6f, 0, 1, 3.5f, 0.7f},
};

// Centres the bubble on the player's box, not on his origin: with y from -60 to 100 it sits 20
// above Coord. Without a player it stays where it is.
void PlaceOnPlayer(ObjNode* bubble) {
    if (const ObjNode* player = gPlayerStatus.objNode) {
        const BoundingBox& box = player->BBox;
        bubble->Coord = {player->Coord.x + (box.min.x + box.max.x) * 0.5f,
                         player->Coord.y + (box.min.y + box.max.y) * 0.5f,
                         player->Coord.z + (box.min.z + box.max.z) * 0.5f};
    }
}

// Returns null when no object can be made; the slot in shieldObjs then stays empty and
// UpdatePlayerShield tries again next frame.
ObjNode* MakeBubble(int which) {
    const BubbleLook& look = kBubbles[which];
    NewObjectDefinition def = {};
    def.group = MODELGROUP_GLOBAL;
    def.type = 0;
    def.coord = gPlayerStatus.coord;
    def.slot = kBubbleSlot;
    def.moveCall = MoveShieldBubble;
    def.flags = STATUS_BIT_ADDITIVE | STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_DEPTH_WRITE | STATUS_BIT_NO_CULL;
    def.rot = look.heading;
    def.scale = look.scale;
    ObjNode* bubble = MakeNewDisplayGroupObject(&def);
    if (!bubble) return nullptr;
    bubble->ColorFilter = {1, look.green, look.blue, kBubbleAlpha};
    bubble->Rot.z = look.rotZ;
    bubble->DeltaRot.y = look.spin;
    PlaceOnPlayer(bubble);
    RebuildObjectMatrix(bubble);
    return bubble;
}

void DeleteBubbles() {
    for (ObjNode*& bubble : gPlayerStatus.shieldObjs) {
        if (bubble) DeleteObject(bubble);
        bubble = nullptr;
    }
}

}  // namespace

// Runs once a frame from UpdatePlayer. When the timer passes below zero it is set to 0 and the hum
// stops; the bubbles go on the next call, through the first test.
void UpdatePlayerShield() {
    PlayerStatus& p = gPlayerStatus;
    if (p.shieldTimer <= 0) {
        DeleteBubbles();
        return;
    }
    p.shieldTimer -= gSecondsPerFrame;
    if (p.shieldTimer < 0) {
        p.shieldTimer = 0;
        StopEffectChannel(&p.shieldChannel);
        return;
    }
    if (p.shieldChannel == -1) p.shieldChannel = PlayEffect(EFFECT_SHIELD);
    for (int i = 0; i < 2; i++)
        if (!p.shieldObjs[i]) p.shieldObjs[i] = MakeBubble(i);
}

void MoveShieldBubble(ObjNode* bubble) {
    const float dt = gSecondsPerFrame;
    const float timer = gPlayerStatus.shieldTimer;
    // Fades over the last two seconds: 1 second left gives 1 * 0.5 * 0.6 = 0.3. The 0.5 is 1 /
    // kFadeTime, so the two must change together to avoid a jump in brightness.
    bubble->ColorFilter.a = timer < kFadeTime ? timer * 0.5f * kBubbleAlpha : kBubbleAlpha;
    bubble->Rot.y += bubble->DeltaRot.y * dt;
    bubble->Rot.x += 0.1f * dt;
    PlaceOnPlayer(bubble);
    RebuildObjectMatrix(bubble);
}
