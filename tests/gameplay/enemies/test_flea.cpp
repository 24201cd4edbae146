// The flea on the player test world: when it throws its cap (aim, range and
// a clear line), the cap's flight and the speed under which it turns
// harmless, waiting and fetching, and a cap lost for good.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/enemy_caps.h"
#include "gameplay/enemies/flea.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/player.h"
#include "support/enemy_fixture.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

class Flea : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        SetUpEnemies({SKELETON_TYPE_FLEA}, SOUND_BANK_FIDO);
    }

    // A flea facing -z in the animation with no morph left.
    static ObjNode* MakeInAnim(int anim) {
        ObjNode* flea = MakeFlea(kMiddle, kMiddle, anim);
        flea->Skeleton->isMorphing = false;
        flea->Rot.y = 0;
        return flea;
    }

    // The player at the distance, off the flea's heading by the angle.
    void PutPlayerFrom(const ObjNode* flea, float offset, float dist) {
        PutPlayer(flea->Coord.x - std::sin(offset) * dist, flea->Coord.z - std::cos(offset) * dist);
    }

    // A solid the flea cannot see through, half-way to the player.
    static ObjNode* MakeBlocker(const ObjNode* flea, float dist) {
        NewObjectDefinition def = {};
        def.genre = CUSTOM_GENRE;
        def.coord = {flea->Coord.x, flea->Coord.y, flea->Coord.z - dist / 2};
        def.slot = 100;
        def.scale = 1;
        ObjNode* wall = MakeNewObject(&def);
        wall->CType = 0x4;
        wall->CBits = CBITS_ALLSOLID;
        SetCollisionBoxOffsets(wall, 300, -300, -200, 200, 20, -20);
        return wall;
    }

    // A flea whose cap is in the air, thrown this frame.
    ObjNode* ThrowOne(ObjNode** capOut) {
        ObjNode* flea = MakeInAnim(FLEA_ANIM_THROW);
        PutPlayerFrom(flea, 0, 600);
        flea->AnimEventFlags[0] = 1;
        MoveFlea(flea);
        *capOut = flea->PartnerNode;
        return flea;
    }
};

TEST_F(Flea, MadeHoldingItsCapWithRedEyes) {
    ObjNode* flea = MakeFlea(kMiddle, kMiddle, FLEA_ANIM_STAND);
    ASSERT_NE(flea, nullptr);
    EXPECT_EQ(flea->Kind, ENEMY_KIND_FLEA);
    EXPECT_FLOAT_EQ(flea->Health, 1.1f);
    EXPECT_EQ(flea->HurtCallback, HurtFlea);
    EXPECT_EQ(flea->KickCallback, KickEnemy);
    EXPECT_TRUE(EnemyHoldsCap(flea));
    ASSERT_NE(flea->ChainChild, nullptr);
    EXPECT_EQ(flea->ChainChild->Type, 27);
    EXPECT_FLOAT_EQ(flea->ChainChild->Scale.x, 0.9f * 1.8f);
    EXPECT_GE(flea->Sparkles[0], 0);
    EXPECT_GE(flea->Sparkles[1], 0);
}

// From standing: a flea holding its cap throws when, after this frame's turn
// (20 rad/s), less than 0.04 is left, the player is within 700 and the line
// is clear; otherwise between 250 and 1400 it walks up when within 350 with a
// clear line, and jumps in every other case.
TEST_F(Flea, StandingItThrowsOnlyWhenAimedNearAndInSight) {
    struct Case {
        const char* what;
        float offset, dist;
        bool holding, blocked;
        int to;
    };
    const Case cases[] = {
        {"aimed and near", 0, 600, true, false, FLEA_ANIM_THROW},
        {"too near to walk, still thrown at", 0, 200, true, false, FLEA_ANIM_THROW},
        {"beyond 700", 0, 800, true, false, FLEA_ANIM_JUMP},
        {"0.17 still to turn", 0.5f, 600, true, false, FLEA_ANIM_JUMP},
        {"0.03 still to turn", 0.363f, 600, true, false, FLEA_ANIM_THROW},
        {"line blocked", 0, 600, true, true, FLEA_ANIM_JUMP},
        {"line blocked, near", 0, 300, true, true, FLEA_ANIM_JUMP},
        {"no cap, near", 0, 300, false, false, FLEA_ANIM_WALK},
        {"no cap, far", 0, 1500, false, false, FLEA_ANIM_STAND},
        {"no cap, close", 0, 200, false, false, FLEA_ANIM_STAND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjNode* flea = MakeInAnim(FLEA_ANIM_STAND);
        if (!c.holding) DeleteObject(flea->ChainChild);
        flea->AnimEventFlags[1] = c.holding;
        flea->AnimEventFlags[0] = 1;
        PutPlayerFrom(flea, c.offset, c.dist);
        ObjNode* wall = c.blocked ? MakeBlocker(flea, c.dist) : nullptr;
        MoveFlea(flea);
        EXPECT_EQ(flea->Skeleton->animNum, c.to);
        if (c.to == FLEA_ANIM_THROW) {
            EXPECT_EQ(flea->AnimEventFlags[0], 0);
        }
        DeleteObject(wall);
        DeleteObject(flea);
    }
}

// At the throw's flag the cap flies only when the flea faces the player
// within 0.04: then it leaves the hand at 800 along the heading, hurts on
// touch and is the flea's partner; a flea facing away keeps it.
TEST_F(Flea, TheThrowReleasesTheCapOnlyWhenAimed) {
    for (float offset : {0.0f, 0.6f}) {
        SCOPED_TRACE(offset);
        ObjNode* flea = MakeInAnim(FLEA_ANIM_THROW);
        ObjNode* held = flea->ChainChild;
        PutPlayerFrom(flea, offset, 600);
        flea->AnimEventFlags[0] = 1;
        MoveFlea(flea);
        EXPECT_EQ(flea->AnimEventFlags[0], 0);
        if (offset > 0) {
            EXPECT_EQ(flea->ChainChild, held);
            EXPECT_TRUE(EnemyHoldsCap(flea));
            EXPECT_EQ(flea->Mode, CAP_MODE_NORMAL);
            DeleteObject(flea);
            continue;
        }
        ObjNode* cap = flea->PartnerNode;
        ASSERT_EQ(cap, held);
        EXPECT_EQ(cap->PartnerNode, flea);
        EXPECT_EQ(flea->ChainChild, nullptr);
        EXPECT_EQ(cap->ChainParent, nullptr);
        EXPECT_FALSE(EnemyHoldsCap(flea));
        EXPECT_EQ(flea->Mode, CAP_MODE_THROWN);
        EXPECT_EQ(cap->MoveCall, MoveFleaThrownObject);
        EXPECT_EQ(cap->CType, CTYPE_HURTME);
        EXPECT_FLOAT_EQ(cap->Damage, 0.2f);
        EXPECT_NEAR(cap->Delta.x, -std::sin(flea->Rot.y) * 800, 0.01f);
        EXPECT_NEAR(cap->Delta.z, -std::cos(flea->Rot.y) * 800, 0.01f);
        EXPECT_NE(cap->ShadowNode, nullptr);
        EXPECT_TRUE(EffectPlaying(EFFECT_THROWBOTTLECAP));
        DeleteObject(flea);
    }
}

// A thrown cap slower than 10 is a harmless solid; at 10 it still hurts.
TEST_F(Flea, ACapUnderSpeedTenIsHarmless) {
    for (float speed : {10.5f, 9.5f}) {
        SCOPED_TRACE(speed);
        ObjNode* cap = nullptr;
        ObjNode* flea = ThrowOne(&cap);
        ASSERT_NE(cap, nullptr);
        cap->Coord.y += 300;  // in the air: no friction this frame
        cap->Delta = {speed, 0, 0};
        cap->StatusBits &= ~STATUS_BIT_ON_GROUND;
        MoveFleaThrownObject(cap);
        EXPECT_EQ(cap->CType, speed < 10 ? CTYPE_MISC : CTYPE_HURTME);
        DeleteObject(flea);
        DeleteObject(cap);
    }
}

// The waiting flea goes to fetch the cap once it lies on the ground, walks
// up to within 140, picks it up and holds a new one.
TEST_F(Flea, WaitsForTheCapThenFetchesAndPicksItUp) {
    gPrefs.holdBackEnemies = 1;
    ObjNode* cap = nullptr;
    ObjNode* flea = ThrowOne(&cap);
    ASSERT_NE(cap, nullptr);
    flea->Skeleton->animNum = FLEA_ANIM_STAND;
    flea->Skeleton->isMorphing = false;
    int frames = 0;
    while (flea->Mode == CAP_MODE_THROWN && frames++ < 600) {
        MoveFleaThrownObject(cap);
        MoveFlea(flea);
    }
    ASSERT_EQ(flea->Mode, CAP_MODE_FETCH);
    EXPECT_TRUE(cap->StatusBits & STATUS_BIT_ON_GROUND);
    EXPECT_EQ(flea->Skeleton->animNum, FLEA_ANIM_WALK);
    const float start = CalcQuickDistance(flea->Coord.x, flea->Coord.z, cap->Coord.x, cap->Coord.z);
    EXPECT_GT(start, 140);

    frames = 0;
    while (flea->Skeleton->animNum == FLEA_ANIM_WALK && frames++ < 600) {
        MoveFleaThrownObject(cap);
        MoveFlea(flea);
    }
    EXPECT_EQ(flea->Skeleton->animNum, FLEA_ANIM_PICK_UP);
    EXPECT_EQ(flea->Mode, CAP_MODE_NORMAL);
    EXPECT_LT(CalcQuickDistance(flea->Coord.x, flea->Coord.z, cap->Coord.x, cap->Coord.z), 140);
    EXPECT_LT(frames, 240);  // the cap slides on a while after it lands

    flea->AnimEventFlags[0] = 1;
    MoveFlea(flea);
    EXPECT_EQ(cap->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(flea->PartnerNode, nullptr);
    EXPECT_TRUE(EnemyHoldsCap(flea));
    ASSERT_NE(flea->ChainChild, nullptr);
    EXPECT_NE(flea->ChainChild->CType, INVALID_NODE_FLAG);
}

// A cap that leaves the active area is gone: the flea's link is cleared at
// once, it stops waiting, and it never throws again.
TEST_F(Flea, ACapLostOffTheActiveAreaLeavesTheFleaEmptyHanded) {
    ObjNode* cap = nullptr;
    ObjNode* flea = ThrowOne(&cap);
    ASSERT_NE(cap, nullptr);
    flea->Skeleton->animNum = FLEA_ANIM_STAND;
    cap->Coord.x = cap->Coord.z = 9000;  // far off the active supertiles
    MoveFleaThrownObject(cap);
    EXPECT_EQ(cap->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(flea->PartnerNode, nullptr);
    FlushObjectDeleteQueue();

    MoveFlea(flea);
    EXPECT_EQ(flea->Mode, CAP_MODE_NORMAL);
    PutPlayerFrom(flea, 0, 600);
    for (int f = 0; f < 30; f++) {
        flea->AnimEventFlags[0] = 1;
        MoveFlea(flea);
        EXPECT_NE(flea->Skeleton->animNum, FLEA_ANIM_THROW);
    }
    EXPECT_EQ(flea->PartnerNode, nullptr);
    EXPECT_EQ(flea->ChainChild, nullptr);
}

// The other way round: a flea that goes leaves its flying cap unlinked.
TEST_F(Flea, AFleaThatGoesUnlinksItsThrownCap) {
    ObjNode* cap = nullptr;
    ObjNode* flea = ThrowOne(&cap);
    ASSERT_NE(cap, nullptr);
    DeleteObject(flea);
    EXPECT_EQ(cap->PartnerNode, nullptr);
    EXPECT_NE(cap->CType, INVALID_NODE_FLAG);
    FlushObjectDeleteQueue();
    MoveFleaThrownObject(cap);
    EXPECT_NE(cap->CType, INVALID_NODE_FLAG);
}

// A hit that leaves it alive plays the hit animation for 2.5 s; the killing
// one lays it down for good and counts the kill.
TEST_F(Flea, HitThenKilled) {
    gPrefs.holdBackEnemies = 1;
    ObjNode* flea = MakeInAnim(FLEA_ANIM_STAND);
    EXPECT_FALSE(flea->HurtCallback(flea, 0.5f));
    EXPECT_EQ(flea->Skeleton->animNum, FLEA_ANIM_HIT);
    EXPECT_FLOAT_EQ(EnemyHitTimer(flea), 2.5f);
    flea->Skeleton->isMorphing = false;
    for (int f = 0; f < 148; f++) MoveFlea(flea);
    EXPECT_EQ(flea->Skeleton->animNum, FLEA_ANIM_HIT);
    for (int f = 0; f < 4; f++) MoveFlea(flea);
    EXPECT_EQ(flea->Skeleton->animNum, FLEA_ANIM_STAND);

    gQuestCounters.fleasKilled = 0;
    EXPECT_TRUE(flea->HurtCallback(flea, 0.7f));
    EXPECT_EQ(flea->Skeleton->animNum, FLEA_ANIM_DEAD);
    EXPECT_EQ(flea->CType, DEAD_ENEMY_CTYPE);
    EXPECT_EQ(flea->HurtCallback, nullptr);
    EXPECT_EQ(gQuestCounters.fleasKilled, 1);
}

}  // namespace
