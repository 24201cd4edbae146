// The frogs: the park frog that jumps out of water at once, its tongue with
// its three segments and the hit that blocks it, the kind's shared cap, and
// the balsa frog's leap at the player's plane.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "gameplay/enemies/frog.h"
#include "gameplay/items/carryables.h"
#include "support/creature_world.h"
#include "world/terrain_items.h"
#include "world/water.h"

namespace {

class Frogs : public CreatureWorld {
protected:
    void SetUp() override {
        SetUpCreature(SKELETON_TYPE_FROG, SOUND_BANK_PARK);
        gCurrentLevel = LEVEL_NUM_PARK;
        PutPlayer({3000, Ground(3000, 3000), 3000});
    }
    static ObjNode* MakeInAnim(int anim, float x, float z) {
        ObjNode* frog = MakeParkFrog(x, z, anim);
        frog->Skeleton->isMorphing = false;
        frog->TargetOffset = {0, 0, 0};
        return frog;
    }
    // One pond over the whole test map, its surface `height` up.
    static void Flood(float height) {
        gNumWaterPatches = 1;
        gWaterList = static_cast<WaterPatch*>(AllocPtrClear(sizeof(WaterPatch)));
        gWaterBBoxes[0] = {{0, -1000, 0}, {20000, height, 20000}, 0};
    }
};

// Standing in water a park frog jumps at once, whatever the distance to
// the player; out of it, far off, it sits.
TEST_F(Frogs, AParkFrogInWaterJumpsAtOnce) {
    for (const bool wet : {false, true}) {
        SCOPED_TRACE(wet ? "in water" : "dry");
        if (wet) Flood(Ground(6000, 6000) + 200);
        ObjNode* frog = MakeInAnim(FROG_ANIM_SIT, 6000, 6000);
        MoveParkFrog(frog);
        EXPECT_EQ(frog->Skeleton->animNum, wet ? PARK_FROG_ANIM_JUMP : FROG_ANIM_SIT);
        DeleteObject(frog);
    }
}

// The tongue reaches a player straight ahead or 18 degrees to either side of
// the line from its tip to the frog, and nowhere else.
TEST_F(Frogs, TheTongueHasThreeSegments) {
    ObjNode* frog = MakeInAnim(PARK_FROG_ANIM_TONGUE, 3000, 3000);
    // The pose the move finds after this frame's animation step.
    UpdateSkeletonAnimation(frog);
    gMoveCoord = frog->Coord;
    Point3D tip;
    FindCoordOfJoint(frog, 2, &tip);
    tip.y -= 20;
    const float reach = std::sqrt((tip.x - gMoveCoord.x) * (tip.x - gMoveCoord.x) +
                                  (tip.z - gMoveCoord.z) * (tip.z - gMoveCoord.z));
    ASSERT_GT(reach, 20) << "the tongue's tip lies too near the frog to aim it";
    const float along = std::atan2(tip.x - gMoveCoord.x, tip.z - gMoveCoord.z);
    struct Case {
        float angle;  // about the frog from the tip's direction
        bool hits;
    };
    const float tenth = PI / 10;
    for (const Case c : {Case{0, true}, Case{tenth, true}, Case{-tenth, true}, Case{PI / 2, false}, Case{PI, false}}) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        const float a = along + c.angle;
        // The player stands beside the segment's far end, where only that
        // segment passes through his box.
        const float r = reach * 0.9f;
        PutPlayer({gMoveCoord.x + std::sin(a) * r, tip.y - 15, gMoveCoord.z + std::cos(a) * r});
        EXPECT_EQ(ParkFrogTongueHitsPlayer(frog), c.hits);
    }
}

// A hit frog cannot use its tongue for 2.5 s, even once the hit animation
// has ended; then a player close in front is lashed.
TEST_F(Frogs, AHitBlocksTheTongue) {
    ObjNode* frog = MakeInAnim(FROG_ANIM_SIT, 3000, 3300);
    PutPlayer({3000, Ground(3000, 3000), 3000});
    EXPECT_FALSE(frog->HurtCallback(frog, 0.3f));
    EXPECT_EQ(frog->Skeleton->animNum, PARK_FROG_ANIM_HIT);
    SetSkeletonAnim(frog->Skeleton, FROG_ANIM_SIT);
    frog->Skeleton->isMorphing = false;
    int frames = 0;
    while (frog->Skeleton->animNum == FROG_ANIM_SIT && frames++ < 400) MoveParkFrog(frog);
    EXPECT_EQ(frog->Skeleton->animNum, PARK_FROG_ANIM_TONGUE);
    EXPECT_NEAR(frames / 60.0f, 2.5f, 0.05f);
}

// Frogs and park frogs count as one kind with the cap 7: the eighth is refused.
TEST_F(Frogs, FrogsAndParkFrogsShareTheCap) {
    TerrainItem items[9];
    int made = 0;
    for (int i = 0; i < 9; i++) {
        gCurrentLevel = i % 2 ? LEVEL_NUM_PARK : LEVEL_NUM_BALSA;
        items[i] = {3000 + i * 200, 5000, TERRAIN_ITEM_FROG, {0, 0, 0, 0}, 0};
        if (AddFrog(&items[i], float(items[i].x), float(items[i].z))) made++;
    }
    EXPECT_EQ(made, 8);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_FROG], 8);
}

// The balsa frog cannot be hurt and is kicked like a carryable; the park
// frog loses health to a kick.
TEST_F(Frogs, OnlyTheParkFrogIsHurtByAKick) {
    gCurrentLevel = LEVEL_NUM_BALSA;
    ObjNode* frog = MakeFrog(3000, 4000, FROG_ANIM_SIT);
    EXPECT_EQ(frog->HurtCallback, nullptr);
    EXPECT_EQ(frog->KickCallback, KickCarryable);
    gCurrentLevel = LEVEL_NUM_PARK;
    ObjNode* park = MakeParkFrog(3000, 4500, FROG_ANIM_SIT);
    park->KickCallback(player_, park);
    EXPECT_NEAR(park->Health, 1.4f - 0.5f, 1e-5f);
    EXPECT_EQ(park->Skeleton->animNum, PARK_FROG_ANIM_HIT);
}

// On the balsa level the frog leaps when the plane comes within 1100 and,
// coming down, hurts the player within 400 of its mouth.
TEST_F(Frogs, TheBalsaFrogLeapsAtThePlane) {
    gCurrentLevel = LEVEL_NUM_BALSA;
    LoadSoundBank(SOUND_BANK_BALSA);
    ObjNode* frog = MakeFrog(3000, 4000, FROG_ANIM_SIT);
    frog->Skeleton->isMorphing = false;
    MoveFrog(frog);
    EXPECT_EQ(frog->Skeleton->animNum, FROG_ANIM_JUMP);
    frog->Skeleton->isMorphing = false;
    frog->AnimEventFlags[0] = 1;
    MoveFrog(frog);
    EXPECT_GT(frog->Delta.y, 3900);
    int frames = 0;
    while (frog->Skeleton->animNum == FROG_ANIM_JUMP && frames++ < 120) MoveFrog(frog);
    EXPECT_EQ(frog->Skeleton->animNum, FROG_ANIM_DESCEND);
    EXPECT_LE(frog->Delta.y, 600);
}

}  // namespace
