// The player's blinking, and the eyes of the knocked-dead pose.
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/core/random.h"
#include "gameplay/player/player.h"

namespace {

constexpr int kEyesMesh = 1;
constexpr int kEyesShutSprite = 9;
constexpr int kEyesDeadSprite = 10;
constexpr float kShutTime = 0.15f;

// The global sprite's material, or none when the group lacks it.
MOMaterialObject* EyeMaterial(int sprite) {
    const SpriteRecord* group = gSpriteGroupList[SPRITE_GROUP_GLOBAL];
    if (!group || sprite >= gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL]) return nullptr;
    return group[sprite].materialObject;
}

}  // namespace

// A null override lets the model's own eye texture show. A blinkTimer above 0 means open, from 0
// down to -0.15 shut, and below that a new wait of 0.5 to 3.5 s is drawn.
void UpdatePlayerEyes(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    SkeletonObjectData* skeleton = player->Skeleton;
    if (skeleton->animNum == PLAYER_ANIM_KNOCKED_DEAD) {
        skeleton->textureOverride[kEyesMesh] = EyeMaterial(kEyesDeadSprite);
        // With the timer at 0, the first update after this pose goes straight to a blink, which
        // also replaces the dead eyes.
        p.blinkTimer = 0;
        return;
    }
    // The anim can force a blink; the flag is cleared so that it does so once.
    if (player->AnimEventFlags[1]) {
        player->AnimEventFlags[1] = 0;
        p.blinkTimer = 0;
    }
    p.blinkTimer -= gSecondsPerFrame;
    if (p.blinkTimer <= 0) skeleton->textureOverride[kEyesMesh] = EyeMaterial(kEyesShutSprite);
    if (p.blinkTimer < -kShutTime) {
        skeleton->textureOverride[kEyesMesh] = nullptr;
        p.blinkTimer = 0.5f + RandomFloat01() * 3;
    }
}
