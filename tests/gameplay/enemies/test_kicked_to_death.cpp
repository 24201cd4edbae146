// The hero's kick by the kick key against the enemies he kicks to death, with
// their generated bodies and his generated kick: standing a little off the
// enemy's body, each kick lands, and the enemy dies at the kick its health
// and kick damage give (the flea 1.1 at 0.3 a kick: the fourth; the tick
// 1.1 at 0.5: the third).
#include <SDL.h>
#include <gtest/gtest.h>

#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/flea.h"
#include "gameplay/enemies/roach.h"
#include "gameplay/enemies/soldier.h"
#include "gameplay/enemies/tick.h"
#include "gameplay/enemies/tobble_toy.h"
#include "gameplay/player/player.h"
#include "support/enemy_fixture.h"

namespace {

struct KickCase {
    const char* name;
    ObjNode* (*make)(float x, float z, int anim);
    int anim;
    int kicksToKill;
};

class KickedToDeath : public EnemyWorld {
protected:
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

    // Each kick lands, and the enemy lives until its last one.
    void KickEachToDeath(std::initializer_list<KickCase> cases) {
        for (const KickCase& c : cases) {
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
};

TEST_F(KickedToDeath, AFleaAtTheFourthKickAndATickAtTheThird) {
    SetUpEnemies({SKELETON_TYPE_FLEA, SKELETON_TYPE_TICK}, SOUND_BANK_FIDO);
    KickEachToDeath({{"flea", MakeFlea, FLEA_ANIM_STAND, 4}, {"tick", MakeTick, TICK_ANIM_WAIT, 3}});
}

// The playroom's soldier (1.0 at 0.5) and tobble toy (2.0 at 0.5).
TEST_F(KickedToDeath, ThePlayroomsSoldierAndTobbleToy) {
    SetUpEnemies({SKELETON_TYPE_SOLDIER, SKELETON_TYPE_TOBBLETOY}, SOUND_BANK_PLAYROOM);
    KickEachToDeath({{"soldier", MakeSoldier, SOLDIER_ANIM_STAND, 2},
                     {"tobble toy", MakeTobbleToy, TOBBLE_ANIM_STAND, 4}});
}

// The closet's roach (1.1 at 0.3).
TEST_F(KickedToDeath, TheClosetsRoach) {
    SetUpEnemies({SKELETON_TYPE_ROACH}, SOUND_BANK_CLOSET);
    KickEachToDeath({{"roach", MakeRoach, ROACH_ANIM_STAND, 4}});
}

}  // namespace
