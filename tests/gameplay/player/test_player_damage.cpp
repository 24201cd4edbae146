// Hurting and killing the player, his deaths, the lost life and the restart
// point, on the player test world.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/view/camera.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "frontend/overlay/fades.h"
#include "gameplay/items/carryables.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/water.h"

namespace {

// Length of one frame in seconds at 60 frames a second. The timing tests divide by it to turn
// seconds into frames: 1.5 / kDt is 90 and 3 / kDt is 180.
constexpr float kDt = 1.0f / 60;

// Fixture for a living player at (3000, 3000) with full health and three lives. The tests hit or
// kill him through the game's own functions and read the results from gPlayerStatus and from his
// object node. These globals are shared with the other tests in the program, so both SetUp and
// TearDown put the game-over flag and the fade level back.
class PlayerDamage : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        player_ = Make(3000, 3000, 0.5f);
        // The status is filled in after Make, so these values stand whatever making the player
        // wrote there.
        PlayerStatus& p = gPlayerStatus;
        p.health = 1;
        p.lives = 3;
        // The restart point and its angle differ from where he is made (3000, 3000, angle 0.5), so
        // a restart shows up as a change in position and rotation.
        p.restartX = 2400;
        p.restartZ = 2600;
        p.restartRotY = 1.25f;
        gGameOver = false;
        gFadeLevel = 1;
    }
    void TearDown() override {
        // Some tests here end the game or run the fade down. Both are undone before the base class
        // takes the world apart, so the next test does not begin in a finished or dark game.
        gGameOver = false;
        gFadeLevel = 1;
        PlayerWorld::TearDown();
    }

    // A display object of the global group with a small box.
    static ObjNode* MakeThing(const Point3D& at, uint32_t cType) {
        NewObjectDefinition def = {};
        def.group = MODELGROUP_GLOBAL;
        def.type = 0;
        def.coord = at;
        def.slot = 300;
        def.scale = 1;
        ObjNode* node = MakeNewDisplayGroupObject(&def);
        node->CType = cType;
        node->CBits = CBITS_ALLSOLID;
        // The box reaches 5 units from the origin in each direction, so it is 10 units wide, high
        // and deep.
        SetCollisionBoxOffsets(node, 5, -5, -5, 5, 5, -5);
        return node;
    }

    ObjNode* player_ = nullptr;
};

// Health that comes out at exactly 0 already means death, and the stored value is clamped at 0:
// 0.1 less 0.5 leaves 0, not -0.4. The animation tells the two outcomes apart, as a fatal hit
// replaces the requested hit animation with the knocked-dead one.
TEST_F(PlayerDamage, HealthLossKillsAtZeroAndNotAbove) {
    struct Case {
        float health, damage;
        bool dead;
        float healthAfter;
    };
    const Case cases[] = {
        {0.2f, 0.2f, true, 0},       // 0 is not above 0
        {0.25f, 0.2f, false, 0.05f},
        {1, 0.5f, false, 0.5f},
        {0.1f, 0.5f, true, 0},       // never below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        // An earlier case may have killed him or left him invincible, and either would make
        // PlayerGotHurt refuse the next hit.
        gPlayerStatus.isDead = false;
        gPlayerStatus.invincibilityTimer = 0;
        SetAnim(player_, PLAYER_ANIM_STAND);
        gPlayerStatus.health = c.health;
        // With no hitting object the damage argument is what counts; compare the next test, where
        // the object's own Damage wins.
        PlayerGotHurt(nullptr, c.damage, PLAYER_ANIM_HIT);
        EXPECT_EQ(gPlayerStatus.isDead, c.dead);
        EXPECT_NEAR(gPlayerStatus.health, c.healthAfter, 1e-6f);
        EXPECT_EQ(player_->Skeleton->animNum, c.dead ? PLAYER_ANIM_KNOCKED_DEAD : PLAYER_ANIM_HIT);
    }
    // Already below 0: counted dead, nothing taken.
    gPlayerStatus.health = -0.5f;
    // A true result means he is dead. Health below 0 is left as it stands rather than clamped or
    // lowered further.
    EXPECT_TRUE(PlayerLoseHealth(0.1f, DEATH_TYPE_HEALTH));
    EXPECT_FLOAT_EQ(gPlayerStatus.health, -0.5f);
}

// Health goes from 1 to 0.7, which is the first object's 0.3 and not the 0.9 passed as argument.
// The second hit finds the invincibility timer at 4 and changes nothing; had it counted, health
// would be 0.3 and the animation the plain hit.
TEST_F(PlayerDamage, AHitUsesTheAttackersDamageAndASecondHitInTheSameFrameIsIgnored) {
    ObjNode* first = MakeThing({3000, 200, 3000}, CTYPE_HURTME);
    ObjNode* second = MakeThing({3000, 200, 3000}, CTYPE_HURTME);
    first->Damage = 0.3f;
    second->Damage = 0.4f;
    PlayerGotHurt(first, 0.9f, PLAYER_ANIM_KNOCKED_DOWN);
    PlayerGotHurt(second, 0.9f, PLAYER_ANIM_HIT);
    EXPECT_FLOAT_EQ(gPlayerStatus.health, 0.7f);
    EXPECT_FLOAT_EQ(gPlayerStatus.invincibilityTimer, 4);
    EXPECT_FLOAT_EQ(player_->Timer, 1.5f);
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_KNOCKED_DOWN);
}

// Four states make PlayerGotHurt leave both health and animation alone. PlayerLoseHealth sits
// below those checks, so a direct call still drains an invincible, shielded or slot-car player.
TEST_F(PlayerDamage, ShieldInvincibilitySlotCarAndDeathRefuseHurtButHarmfulWaterStillDrains) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; the player
        // comes in as an argument for the one case that sets an animation.
        void (*set)(ObjNode* player);
    };
    const Case cases[] = {
        {"invincible", [](ObjNode*) { gPlayerStatus.invincibilityTimer = 0.01f; }},
        {"shielded", [](ObjNode*) { gPlayerStatus.shieldTimer = 5; }},
        {"dead", [](ObjNode*) { gPlayerStatus.isDead = true; }},
        {"slot car", [](ObjNode* player) { SetAnim(player, PLAYER_ANIM_SLOT_CAR); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStatus& p = gPlayerStatus;
        // Wiping the previous case's state leaves one reason at a time for the hit to be refused.
        p.invincibilityTimer = p.shieldTimer = 0;
        p.isDead = false;
        p.health = 0.5f;
        SetAnim(player_, PLAYER_ANIM_STAND);
        c.set(player_);
        // Read after the case is set up, because the slot-car case itself changes the animation.
        const int anim = player_->Skeleton->animNum;
        PlayerGotHurt(nullptr, 0.3f, PLAYER_ANIM_HIT);
        EXPECT_FLOAT_EQ(p.health, 0.5f);
        EXPECT_EQ(player_->Skeleton->animNum, anim);
        // Harmful water takes health without going through the hurt.
        if (!p.isDead) {
            // 0.5 less 0.1 leaves 0.4, still above 0, so the call reports that he lives.
            EXPECT_FALSE(PlayerLoseHealth(0.1f, DEATH_TYPE_WATER));
            EXPECT_FLOAT_EQ(p.health, 0.4f);
        }
    }
}

TEST_F(PlayerDamage, AHitDropsTheHeldObjectStillAndLeavesTheRide) {
    ObjNode* held = MakeThing({3000, 300, 3000}, CTYPE_PICKUP);
    ObjNode* ride = MakeThing({3000, 100, 3000}, CTYPE_MISC);
    // These two bits are set by hand, as the object was never really picked up. The hit has to
    // clear both, or the dropped object would neither move nor collide again.
    held->StatusBits |= STATUS_BIT_NO_MOVE | STATUS_BIT_NO_COLLISION;
    // A speed other than zero on each axis, so that the zeros checked below can come from nothing
    // but the drop.
    held->Delta = {100, 200, 300};
    gPlayerStatus.heldObj = held;
    gPlayerStatus.ridingObj = ride;
    PlayerGotHurt(nullptr, 0.1f, PLAYER_ANIM_HIT);
    EXPECT_EQ(gPlayerStatus.heldObj, nullptr);
    EXPECT_EQ(gPlayerStatus.ridingObj, nullptr);
    EXPECT_FALSE(held->StatusBits & (STATUS_BIT_NO_MOVE | STATUS_BIT_NO_COLLISION));
    EXPECT_FLOAT_EQ(held->Delta.x, 0);
    EXPECT_FLOAT_EQ(held->Delta.y, 0);
    EXPECT_FLOAT_EQ(held->Delta.z, 0);
}

// Each kill empties the health and sets the death timer and the invincibility timer to the same
// length, 3 seconds or 4 for the tunnel. The tunnel and shatter deaths leave the animation as it
// was.
TEST_F(PlayerDamage, EachDeathTypeHasItsAnimAndTimer) {
    struct Case {
        int type;
        int anim;  // -1: unchanged
        float timer;
    };
    const Case cases[] = {
        {DEATH_TYPE_EATEN, PLAYER_ANIM_EATEN, 3},   {DEATH_TYPE_HEALTH, PLAYER_ANIM_KNOCKED_DEAD, 3},
        {DEATH_TYPE_WATER, PLAYER_ANIM_DROWN, 3},   {DEATH_TYPE_CARRIED, PLAYER_ANIM_CARRIED, 3},
        {DEATH_TYPE_TUNNEL, -1, 4},                 {DEATH_TYPE_SHATTER, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // KillPlayer treats an already dead player differently, as the next test shows, so he has
        // to be alive again for each type.
        gPlayerStatus.isDead = false;
        gPlayerStatus.health = 0.6f;
        // Walking is not the result of any death type, so an unchanged animation can be told from
        // a newly set one.
        SetAnim(player_, PLAYER_ANIM_WALK);
        KillPlayer(c.type);
        EXPECT_TRUE(gPlayerStatus.isDead);
        EXPECT_FLOAT_EQ(gPlayerStatus.health, 0);
        EXPECT_EQ(player_->Skeleton->animNum, c.anim == -1 ? PLAYER_ANIM_WALK : c.anim);
        EXPECT_FLOAT_EQ(gPlayerStatus.deathTimer, c.timer);
        EXPECT_FLOAT_EQ(gPlayerStatus.invincibilityTimer, c.timer);
    }
}

TEST_F(PlayerDamage, AKillWhileDeadOnlyTurnsAnEatenDeathIntoTheEatenAnim) {
    KillPlayer(DEATH_TYPE_WATER);
    // A value other than the 3 seconds a fresh death would set, so a restarted timer would be
    // noticed after the two further kills.
    gPlayerStatus.deathTimer = 1.2f;
    KillPlayer(DEATH_TYPE_HEALTH);
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_DROWN);
    KillPlayer(DEATH_TYPE_EATEN);
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_EATEN);
    EXPECT_FLOAT_EQ(gPlayerStatus.deathTimer, 1.2f);
}

TEST_F(PlayerDamage, KnockedDownGetsUpAndAHitJustStandsAgain) {
    struct Case {
        int hurtAnim;
        int after;
    };
    for (const Case& c : {Case{PLAYER_ANIM_KNOCKED_DOWN, PLAYER_ANIM_GET_UP}, Case{PLAYER_ANIM_HIT, PLAYER_ANIM_STAND}}) {
        SCOPED_TRACE(c.hurtAnim);
        // The first pass sets 4 seconds of invincibility and uses up about 1.5, so without this
        // reset the second hit would be refused.
        gPlayerStatus.invincibilityTimer = 0;
        SetAnim(player_, PLAYER_ANIM_STAND);
        PlayerGotHurt(nullptr, 0.01f, c.hurtAnim);
        int frames = 0;
        // The hurt animation lasts as long as the object's Timer, 1.5 seconds or 90 frames. The
        // cap of 200 keeps a timer that never runs out from hanging the test.
        while (player_->Skeleton->animNum == c.hurtAnim && frames < 200) {
            MovePlayer(player_);
            frames++;
        }
        EXPECT_NEAR(float(frames), 1.5f / kDt, 1.5f);
        EXPECT_EQ(player_->Skeleton->animNum, c.after);
        EXPECT_EQ(gPlayerStatus.controlsFrozen, 1);
    }
    // The get-up plays out, then he stands.
    for (int i = 0; i < 600 && player_->Skeleton->animNum == PLAYER_ANIM_GET_UP; i++) {
        UpdateSkeletonAnimation(player_);
        MovePlayer(player_);
    }
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_STAND);
}

// Drowning has two stages. The death timer runs down first, with the life still untouched, and
// then the fade to black has to end before PlayerLoseLife takes one life and restarts him.
TEST_F(PlayerDamage, TheDrownedRoutineFadesOutWhenItsTimerRunsOutAndThenTakesOneLife) {
    KillPlayer(DEATH_TYPE_WATER);
    ASSERT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_DROWN);
    const Point3D sunk = player_->Coord;
    int frames = 0;
    // MovePlayer is called directly, so other objects get no turn during this stage. Three seconds
    // make 180 frames, and the tolerance of 1.5 allows for rounding in the summed frame times.
    while (gPlayerStatus.deathTimer > 0 && frames < 400) {
        MovePlayer(player_);
        frames++;
    }
    EXPECT_NEAR(float(frames), 3 / kDt, 1.5f);
    EXPECT_FLOAT_EQ(player_->Coord.y, sunk.y);  // nothing moves the body
    EXPECT_EQ(gPlayerStatus.lives, 3);
    EXPECT_TRUE(gPlayerStatus.isDead);

    // The fade runs down; the frame after black takes the life, once.
    for (int i = 0; i < 400 && gPlayerStatus.isDead; i++) {
        // From here the whole object list is moved, not just the player. The loop ends once he is
        // alive again or has left the drowning animation, both signs of the restart.
        MoveObjects();
        if (player_->Skeleton->animNum != PLAYER_ANIM_DROWN) break;
    }
    EXPECT_FALSE(gPlayerStatus.isDead);
    EXPECT_EQ(gPlayerStatus.lives, 2);
    // Half a second more of frames shows that the finished fade does not take a second life.
    for (int i = 0; i < 30; i++) MoveObjects();
    EXPECT_EQ(gPlayerStatus.lives, 2);
}

// The player is first put into a bad state: hidden, not moving, without a collision type and with
// leftover speed. The restart has to undo all of that while keeping the held object, key, glide
// power and shield.
TEST_F(PlayerDamage, ALostLifeRestartsAtTheRestartPointAndKeepsWhatHeHad) {
    ObjNode* held = MakeThing({3000, 300, 3000}, CTYPE_PICKUP);
    gPlayerStatus.heldObj = held;
    gPlayerStatus.keys[1] = 1;
    gPlayerStatus.glidePower = 0.3f;
    gPlayerStatus.shieldTimer = 6;
    InitCamera();
    KillPlayer(DEATH_TYPE_HEALTH);
    player_->StatusBits |= STATUS_BIT_HIDDEN | STATUS_BIT_NO_MOVE;
    player_->CType = 0;
    player_->Delta = {50, 60, 70};

    for (int life = 0; life < 2; life++) {
        // The restart clears isDead, so it is set again before each loss. Two losses take the
        // lives from 3 to 1, which is not yet the end of the game.
        gPlayerStatus.isDead = true;
        PlayerLoseLife();
    }
    const PlayerStatus& p = gPlayerStatus;
    EXPECT_EQ(p.lives, 1);
    EXPECT_FALSE(gGameOver);
    EXPECT_FALSE(p.isDead);
    EXPECT_FLOAT_EQ(p.health, 1);
    EXPECT_FLOAT_EQ(player_->Coord.x, 2400);
    EXPECT_FLOAT_EQ(player_->Coord.z, 2600);
    const float surface = GetHighestSurfaceAtXZ(2400, 2600, CTYPE_PLATFORM | CTYPE_TERRAIN | CTYPE_MISC);
    // The bottom offset is measured from his origin, so subtracting it puts his feet 10 units
    // above the highest surface. With a surface at 100 and an offset of -50, his origin would be
    // at 160.
    EXPECT_NEAR(player_->Coord.y, surface - player_->BoxOffsets[BOX_BOTTOM] + 10, 1e-3f);
    EXPECT_FLOAT_EQ(p.coord.y, player_->Coord.y);
    // The old position has to match the new one, or the next frame would see a jump from the place
    // of death to the restart point.
    EXPECT_FLOAT_EQ(player_->OldCoord.y, player_->Coord.y);
    EXPECT_FLOAT_EQ(player_->Rot.y, 1.25f);
    EXPECT_FLOAT_EQ(player_->Delta.x, 0);
    EXPECT_EQ(player_->CType, uint32_t(CTYPE_PLAYER));
    EXPECT_FALSE(player_->StatusBits & (STATUS_BIT_HIDDEN | STATUS_BIT_NO_MOVE));
    // He still holds the object, so he comes back in the carrying stand and not the plain one.
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_STAND_CARRY);
    EXPECT_EQ(p.heldObj, held);
    EXPECT_EQ(p.keys[1], 1);
    EXPECT_FLOAT_EQ(p.glidePower, 0.3f);
    EXPECT_FLOAT_EQ(p.shieldTimer, 6);
    EXPECT_EQ(p.heldBySnake, -1);

    // Every lost life sets the camera up again, but the level keeps one flare.
    int flares = 0;
    // Nodes marked with INVALID_NODE_FLAG are left out, as they count as deleted even while they
    // can still be reached in the list.
    for (const ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->CustomDraw == DrawLensFlare && n->CType != INVALID_NODE_FLAG) flares++;
    EXPECT_EQ(flares, 1);
}

// With the last life gone there is no restart: he stays dead at the same spot, and gGameOver is
// raised instead.
TEST_F(PlayerDamage, TheLastLifeEndsTheGameAndLeavesThePlayerWhereHeFell) {
    gPlayerStatus.lives = 1;
    KillPlayer(DEATH_TYPE_HEALTH);
    const Point3D at = player_->Coord;
    PlayerLoseLife();
    EXPECT_EQ(gPlayerStatus.lives, 0);
    EXPECT_TRUE(gGameOver);
    EXPECT_TRUE(gPlayerStatus.isDead);
    EXPECT_FLOAT_EQ(player_->Coord.x, at.x);
    EXPECT_FLOAT_EQ(player_->Coord.z, at.z);
    // No lives to take: it does not wrap round.
    PlayerLoseLife();
    EXPECT_EQ(gPlayerStatus.lives, 0);
}

// The park level is the control: its water is raised in the same way but has to stay up after the
// lost life. On the garbage level the bounding box and the mesh points must both return to 120.
TEST_F(PlayerDamage, ALifeLostOnTheGarbageLevelPutsItsRisingWaterBackToItsStart) {
    constexpr float kBase = 120;
    const int32_t oldLevel = gCurrentLevel;
    for (const int level : {LEVEL_NUM_GARBAGE, LEVEL_NUM_PARK}) {
        gCurrentLevel = level;
        gPlayerStatus.lives = 3;
        gNumWaterPatches = 1;
        gWaterBaseHeights[0] = kBase;
        WaterMesh& mesh = gWaterMeshStorage[0];
        mesh.numPoints = 4;
        for (int k = 0; k < mesh.numPoints; k++) mesh.points[k] = {float(k) * 100, kBase, 0};
        // The box top lies at the base height, level with the mesh points, so one expected value
        // serves for both.
        gWaterBBoxes[0] = {{0, kBase - 10, 0}, {300, kBase, 100}, false};
        for (int frame = 0; frame < 30; frame++) RaiseWaterLevel();
        const float risen = gWaterBBoxes[0].max.y;
        // Without a real rise, the base and the raised height would be equal and the checks below
        // would pass whatever PlayerLoseLife did.
        ASSERT_GT(risen, kBase);

        gPlayerStatus.isDead = true;
        PlayerLoseLife();
        const float expected = level == LEVEL_NUM_GARBAGE ? kBase : risen;
        EXPECT_FLOAT_EQ(gWaterBBoxes[0].max.y, expected) << level;
        for (int k = 0; k < mesh.numPoints; k++) EXPECT_FLOAT_EQ(mesh.points[k].y, expected) << level << " point " << k;
    }
    gNumWaterPatches = 0;
    gCurrentLevel = oldLevel;
}

TEST_F(PlayerDamage, LinksToDeletedObjectsAreClearedAtOnce) {
    ObjNode* held = MakeThing({3000, 300, 3000}, CTYPE_PICKUP);
    ObjNode* pushed = MakeThing({3100, 300, 3000}, CTYPE_MISC);
    ObjNode* ridden = MakeThing({3200, 300, 3000}, CTYPE_MISC);
    ObjNode* other = MakeThing({3300, 300, 3000}, CTYPE_MISC);
    PlayerStatus& p = gPlayerStatus;
    p.heldObj = held;
    p.pushedObj = pushed;
    p.ridingObj = ridden;
    // Deleting an unrelated object must not disturb the links; the three linked ones are deleted
    // afterwards.
    DeleteObject(other);
    EXPECT_EQ(p.heldObj, held);
    DeleteObject(held);
    DeleteObject(pushed);
    DeleteObject(ridden);
    // The links are checked before the delete queue is flushed, so DeleteObject itself has to
    // clear them.
    EXPECT_EQ(p.heldObj, nullptr);
    EXPECT_EQ(p.pushedObj, nullptr);
    EXPECT_EQ(p.ridingObj, nullptr);
    // A stand after the flush takes no stale object in hand.
    FlushObjectDeleteQueue();
    MorphPlayerToStandAnim(player_, 5);
    // The plain stand, rather than the carrying one, shows that the player is no longer thought to
    // hold anything.
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_STAND);
}

TEST_F(PlayerDamage, TheShieldKeepsTwoBubblesAndTheyGoWhenItRunsOut) {
    // Three frames' worth of shield at 60 frames a second, so the bubbles can be checked while it
    // lasts and again once it is over.
    gPlayerStatus.shieldTimer = 0.05f;
    gPlayerStatus.shieldChannel = -1;
    UpdatePlayerShield();
    ASSERT_NE(gPlayerStatus.shieldObjs[0], nullptr);
    ASSERT_NE(gPlayerStatus.shieldObjs[1], nullptr);
    EXPECT_EQ(gPlayerStatus.shieldObjs[0]->Slot, 3015);
    EXPECT_FLOAT_EQ(gPlayerStatus.shieldObjs[0]->Scale.x, 0.7f * 1.06f);
    MoveShieldBubble(gPlayerStatus.shieldObjs[0]);
    // The expected opacity is 0.05 * 0.5 * 0.6 = 0.015. The tolerance of 0.01 covers the frame
    // already taken off the timer, which brings the figure nearer to 0.01.
    EXPECT_NEAR(gPlayerStatus.shieldObjs[0]->ColorFilter.a, 0.05f * 0.5f * 0.6f, 0.01f);
    // Deleted by something else: made again while the shield holds.
    DeleteObject(gPlayerStatus.shieldObjs[1]);
    EXPECT_EQ(gPlayerStatus.shieldObjs[1], nullptr);
    UpdatePlayerShield();
    EXPECT_NE(gPlayerStatus.shieldObjs[1], nullptr);
    // Two updates have run already, and six more go well past the three frames the shield had. The
    // timer has to stop at exactly 0 rather than go below it.
    for (int i = 0; i < 6; i++) UpdatePlayerShield();
    EXPECT_FLOAT_EQ(gPlayerStatus.shieldTimer, 0);
    EXPECT_EQ(gPlayerStatus.shieldChannel, -1);
    EXPECT_EQ(gPlayerStatus.shieldObjs[0], nullptr);
    EXPECT_EQ(gPlayerStatus.shieldObjs[1], nullptr);
}

TEST_F(PlayerDamage, EyesBlinkShutBrieflyAndTheKnockedDeadPoseHasItsOwn) {
    SkeletonObjectData* skeleton = player_->Skeleton;
    // Slightly more than one frame of 1/60 second: the first update leaves the eyes open with
    // about 0.003 seconds to go, and the second shuts them. An empty texture override means open
    // eyes.
    gPlayerStatus.blinkTimer = 0.02f;
    UpdatePlayerEyes(player_);
    EXPECT_EQ(skeleton->textureOverride[1], nullptr);
    UpdatePlayerEyes(player_);
    EXPECT_NE(skeleton->textureOverride[1], nullptr);  // shut
    for (int i = 0; i < 12 && skeleton->textureOverride[1]; i++) UpdatePlayerEyes(player_);
    EXPECT_EQ(skeleton->textureOverride[1], nullptr);
    // Once the eyes open again, the wait for the next blink is newly chosen between 0.5 and 3.5
    // seconds.
    EXPECT_GE(gPlayerStatus.blinkTimer, 0.5f);
    EXPECT_LE(gPlayerStatus.blinkTimer, 3.5f);

    SetAnim(player_, PLAYER_ANIM_KNOCKED_DEAD);
    UpdatePlayerEyes(player_);
    // This pose sets its own eye texture whatever the blink state, and holds the blink timer at 0.
    EXPECT_NE(skeleton->textureOverride[1], nullptr);
    EXPECT_FLOAT_EQ(gPlayerStatus.blinkTimer, 0);
}

}  // namespace
