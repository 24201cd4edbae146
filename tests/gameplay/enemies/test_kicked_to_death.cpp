// The hero's kick by the kick key against the dog hair's flea and tick, with
// their generated bodies and his generated kick: standing a little off the
// enemy's body, each kick lands, and the flea dies at the fourth (kick damage
// 0.3 of 1.1) and the tick at the third (0.5 of 1.1).
#include <SDL.h>
#include <gtest/gtest.h>

#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/flea.h"
#include "gameplay/enemies/tick.h"
#include "gameplay/player/player.h"
#include "support/enemy_fixture.h"

namespace {

class KickedToDeath : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        SetUpEnemies({SKELETON_TYPE_FLEA, SKELETON_TYPE_TICK}, SOUND_BANK_FIDO);
    }

    // The hero stands `margin` short of touching the enemy, facing it, and
    // kicks; the kick runs to its end.
    void KickFrom(const ObjNode* enemy, float margin) {
        const CollisionBox& body = enemy->CollisionBoxes[0];
        const CollisionBox& own = player_->CollisionBoxes[0];
        const float touching = (body.front - enemy->Coord.z) + (own.front - own.back) / 2;
        PutPlayer(enemy->Coord.x, enemy->Coord.z + touching + margin);
        player_->Rot.y = 0;
        SetAnim(player_, PLAYER_ANIM_STAND);
        player_->StatusBits |= STATUS_BIT_ON_GROUND;
        keys_[SDL_SCANCODE_LCTRL] = 1;
        InputFrame();
        keys_[SDL_SCANCODE_LCTRL] = 0;
        for (int i = 0; i < 90; i++) {
            gSecondsPerFrame = 1.0f / 60;
            MovePlayer(player_);
            UpdateSkeletonAnimation(player_);
            InputFrame();
        }
    }
};

TEST_F(KickedToDeath, AFleaAtTheFourthKickAndATickAtTheThird) {
    struct Case {
        const char* name;
        ObjNode* (*make)(float x, float z, int anim);
        int anim;
        int kicksToKill;
    };
    const Case cases[] = {
        {"flea", MakeFlea, FLEA_ANIM_STAND, 4},
        {"tick", MakeTick, TICK_ANIM_WAIT, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjNode* enemy = c.make(kMiddle, kMiddle, c.anim);
        ASSERT_NE(enemy, nullptr);
        enemy->Skeleton->isMorphing = false;
        for (int kick = 1; kick <= c.kicksToKill; kick++) {
            const float before = enemy->Health;
            KickFrom(enemy, 10);
            EXPECT_LT(enemy->Health, before) << "kick " << kick << " missed";
            if (kick < c.kicksToKill) {
                EXPECT_TRUE(enemy->CType & CTYPE_ENEMY) << "dead at kick " << kick;
            }
        }
        EXPECT_EQ(enemy->CType, DEAD_ENEMY_CTYPE);
        EXPECT_EQ(enemy->KickCallback, nullptr);
        DeleteObject(enemy);
    }
}

}  // namespace
