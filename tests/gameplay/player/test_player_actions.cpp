// The player's action needs and what they start: grabbing, throwing and
// kicking with its foot box, pushing and the speed run.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/carryables.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"

namespace {

// Turns the durations below into frame counts, 0.4 s into 24 and 10 s into 600, so those checks
// hold only while the game advances by this same step per frame.
constexpr float kDt = 1.0f / 60;

// File-level because the callbacks are plain functions with no access to the fixture. They outlive
// a single test, so SetUp clears them, and loops that count per case clear them again.
int gDrops = 0;
int gKicks = 0;
ObjNode* gDropCarrier = nullptr;
void CountDrop(ObjNode* carrier, ObjNode*) {
    gDrops++;
    gDropCarrier = carrier;
}
void CountKick(ObjNode*, ObjNode*) { gKicks++; }

class PlayerActions : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        gDrops = gKicks = 0;
        gDropCarrier = nullptr;
        player_ = Make(3000, 3000, 0.5f);
        SetAnim(player_, PLAYER_ANIM_STAND);
        player_->StatusBits |= STATUS_BIT_ON_GROUND;
        // The ear just behind him, so the sounds at him are heard.
        SetListener({3000, 400, 3400}, {3000, 300, 3000});
    }

    // A small thing of the given collision type centred on the point.
    static ObjNode* MakeThing(const Point3D& at, uint32_t cType) {
        // Zeroed first, so the fields not set here start at zero rather than with stack garbage.
        NewObjectDefinition def = {};
        def.group = MODELGROUP_GLOBAL;
        def.type = 0;
        def.coord = at;
        def.slot = 300;
        def.scale = 1;
        ObjNode* node = MakeNewDisplayGroupObject(&def);
        node->CType = cType;
        node->CBits = CBITS_ALLSOLID;
        node->DropCallback = CountDrop;
        node->KickCallback = CountKick;
        // The box extends one unit from the point on each side. It is nearly a point, but that one
        // unit still counts when a test works close to the edge of a reach.
        SetCollisionBoxOffsets(node, 1, -1, -1, 1, 1, -1);
        return node;
    }

    // Reads the joint from the skeleton on each call, so take it after the animation or position
    // has changed; an older value may no longer be where the foot is.
    Point3D Foot() {
        Point3D foot;
        FindCoordOfJoint(player_, PLAYER_JOINT_KICK_FOOT, &foot);
        return foot;
    }

    // Holds the keys down for one input frame and runs the player's frame.
    void Frame(std::initializer_list<SDL_Scancode> keys) {
        // The keys are down only while InputFrame samples them. Clearing the array afterwards does
        // not release them for the game until the next InputFrame, so MovePlayer still sees the
        // press.
        for (SDL_Scancode k : keys) keys_[k] = 1;
        InputFrame();
        for (SDL_Scancode k : keys) keys_[k] = 0;
        MovePlayer(player_);
    }

    ObjNode* player_ = nullptr;
};

// Fixes the priority when several keys go down together: jump beats grab, and grab or throw beats
// kick. With something in his hands, kick alone starts nothing and he stays in the carrying stand.
TEST_F(PlayerActions, JumpThenGrabThenKickEachPressTakesOnlyTheFirstThatApplies) {
    struct Case {
        const char* name;
        std::initializer_list<SDL_Scancode> keys;
        bool holding;
        int anim;
    };
    const Case cases[] = {
        {"all three", {SDL_SCANCODE_SPACE, SDL_SCANCODE_LALT, SDL_SCANCODE_LCTRL}, false, PLAYER_ANIM_JUMP},
        {"grab and kick", {SDL_SCANCODE_LALT, SDL_SCANCODE_LCTRL}, false, PLAYER_ANIM_GRAB},
        {"kick", {SDL_SCANCODE_LCTRL}, false, PLAYER_ANIM_KICK},
        {"kick while holding", {SDL_SCANCODE_LCTRL}, true, PLAYER_ANIM_STAND_CARRY},
        {"grab while holding throws", {SDL_SCANCODE_LALT, SDL_SCANCODE_LCTRL}, true, PLAYER_ANIM_THROW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPlayerStatus.heldObj = c.holding ? MakeThing({0, 0, 0}, CTYPE_PICKUP) : nullptr;
        SetAnim(player_, c.holding ? PLAYER_ANIM_STAND_CARRY : PLAYER_ANIM_STAND);
        player_->StatusBits |= STATUS_BIT_ON_GROUND;
        // Set beforehand so that a zero after the frame proves that starting the grab or kick
        // cleared it. A flag left over from an earlier animation would otherwise trigger the hand
        // or foot test at once.
        player_->AnimEventFlags[0] = 1;
        Frame(c.keys);
        EXPECT_EQ(player_->Skeleton->animNum, c.anim);
        if (c.anim == PLAYER_ANIM_GRAB || c.anim == PLAYER_ANIM_KICK) {
            EXPECT_EQ(player_->AnimEventFlags[0], 0);
        }
        if (c.anim == PLAYER_ANIM_KICK) {
            EXPECT_TRUE(EffectPlaying(EFFECT_SKIPKICK));
        }
        // Lets the game see the keys released, so the next case counts as a new press and not as a
        // key still held.
        for (int i = 0; i < 3; i++) InputFrame();  // keys up
    }
}

TEST_F(PlayerActions, AKickNeedsHimStandingOrWalking) {
    SetAnim(player_, PLAYER_ANIM_FALL);
    // Lifted well clear as well as losing the ground bit, so that he is still in the air when the
    // frame handles the key.
    player_->Coord.y += 500;
    player_->StatusBits &= ~STATUS_BIT_ON_GROUND;
    Frame({SDL_SCANCODE_LCTRL});
    EXPECT_NE(player_->Skeleton->animNum, PLAYER_ANIM_KICK);
}

TEST_F(PlayerActions, TheHandClosingTakesTheNearestPickableInReachOrNothing) {
    struct Case {
        const char* name;
        float distance;
        int kind;
        bool hidden;
        bool held;
    };
    const Case cases[] = {
        {"in reach", 100, CARRY_KIND_ACORN, false, true},
        {"too far", 125, CARRY_KIND_ACORN, false, false},
        {"hidden", 50, CARRY_KIND_ACORN, true, false},
        {"a POW is collected, not held", 50, CARRY_KIND_POW, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPlayerStatus.heldObj = nullptr;
        // The distance is from the player's own position, not from his hand. The cases place the
        // limit between 100 and 125 along x.
        const Point3D at = {player_->Coord.x + c.distance, player_->Coord.y, player_->Coord.z};
        ObjNode* thing = MakeThing(at, CTYPE_PICKUP);
        thing->Kind = c.kind;
        if (c.hidden) thing->StatusBits |= STATUS_BIT_HIDDEN;
        SetAnim(player_, PLAYER_ANIM_GRAB);
        // Stands in for the animation reaching the moment the hand closes, so one MovePlayer is
        // enough to run the pick-up.
        player_->AnimEventFlags[0] = 1;
        // Any leftover motion would shift him before the reach is tested and spoil the distances
        // in the table.
        gMoveDelta = {0, 0, 0};
        player_->Delta = {0, 0, 0};
        MovePlayer(player_);
        // Cleared whether or not something was taken: a grab gets one try, unlike a kick, which
        // keeps its flag until it hits.
        EXPECT_EQ(player_->AnimEventFlags[0], 0);
        EXPECT_EQ(gPlayerStatus.heldObj == thing, c.held);
        EXPECT_EQ((thing->StatusBits & (STATUS_BIT_NO_MOVE | STATUS_BIT_NO_COLLISION)) != 0, c.held);
        DeleteObject(thing);
    }
}

TEST_F(PlayerActions, ThrowingLetsGoAndPlaysTheThrowUnlessGliding) {
    for (bool gliding : {false, true}) {
        SCOPED_TRACE(gliding);
        ObjNode* thing = MakeThing({0, 0, 0}, CTYPE_PICKUP);
        // The bits a grab sets are put on by hand, so the check below can see the throw take them
        // off.
        thing->StatusBits |= STATUS_BIT_NO_MOVE | STATUS_BIT_NO_COLLISION;
        gPlayerStatus.heldObj = thing;
        SetAnim(player_, gliding ? PLAYER_ANIM_GLIDE_CARRY : PLAYER_ANIM_STAND_CARRY);
        gDrops = 0;
        PlayerThrowHeldObject(player_, thing);
        EXPECT_EQ(gPlayerStatus.heldObj, nullptr);
        EXPECT_FALSE(thing->StatusBits & (STATUS_BIT_NO_MOVE | STATUS_BIT_NO_COLLISION));
        EXPECT_EQ(gDrops, 1);
        EXPECT_EQ(gDropCarrier, player_);
        // A glide keeps its own animation, though the object is let go just the same.
        EXPECT_EQ(player_->Skeleton->animNum, gliding ? PLAYER_ANIM_GLIDE_CARRY : PLAYER_ANIM_THROW);
    }
}

TEST_F(PlayerActions, TheFootBoxReachesFiftyDownTwentyFiveUpAndTwentyAside) {
    struct Case {
        Vector3D offset;
        bool hit;
    };
    // Each offset is to the centre of a thing one unit in half-size. At 45 down its top is at 44,
    // inside the 50; at 55 down it is at 54, outside. Sideways, 18 brings the near edge to 17,
    // within 20, while 24 leaves it at 23.
    const Case cases[] = {
        {{0, -45, 0}, true},  {{0, -55, 0}, false}, {{0, 20, 0}, true},  {{0, 30, 0}, false},
        {{18, 0, 0}, true},   {{-24, 0, 0}, false}, {{0, 0, -18}, true}, {{0, 0, 24}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << " " << c.offset.y << " " << c.offset.z);
        const Point3D foot = Foot();
        ObjNode* thing = MakeThing({foot.x + c.offset.x, foot.y + c.offset.y, foot.z + c.offset.z}, CTYPE_KICKABLE);
        gKicks = 0;
        EXPECT_EQ(DoPlayerKickCollision(player_), c.hit ? 1 : 0);
        EXPECT_EQ(gKicks, c.hit ? 1 : 0);
        DeleteObject(thing);
        // Empties the queue of deleted objects before the next case, so that an earlier thing
        // cannot be the one that is hit.
        FlushObjectDeleteQueue();
    }
}

TEST_F(PlayerActions, AKickKeepsTestingWhileItsFlagIsSetAndStopsAfterTheFirstHit) {
    SetAnim(player_, PLAYER_ANIM_KICK);
    player_->AnimEventFlags[0] = 1;
    MovePlayer(player_);
    EXPECT_EQ(gKicks, 0);
    EXPECT_EQ(player_->AnimEventFlags[0], 1);  // nothing found: still looking

    // Taken after the first MovePlayer, since that frame may have moved the foot.
    const Point3D foot = Foot();
    MakeThing(foot, CTYPE_KICKABLE);
    MovePlayer(player_);
    EXPECT_EQ(gKicks, 1);
    EXPECT_EQ(player_->AnimEventFlags[0], 0);
    // The thing is still in place, so only the cleared flag keeps these two frames from counting
    // more kicks.
    MovePlayer(player_);
    MovePlayer(player_);
    EXPECT_EQ(gKicks, 1);
}

TEST_F(PlayerActions, PushingLastsWhileTheBlockRenewsIt) {
    ObjNode* block = MakeThing({3100, 300, 3000}, CTYPE_MISC);
    SetAnim(player_, PLAYER_ANIM_WALK);
    StartPlayerPushing(player_, block);
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_PUSH);
    EXPECT_EQ(gPlayerStatus.pushedObj, block);
    EXPECT_FLOAT_EQ(gPlayerStatus.maxSpeed, 200);
    EXPECT_FLOAT_EQ(gPlayerStatus.targetMaxSpeed, 200);
    // Sixty frames are a full second, longer than the 0.4 s a push lasts unaided, so he is still
    // pushing only because each frame renews it.
    for (int i = 0; i < 60; i++) {
        StartPlayerPushing(player_, block);
        MovePlayer(player_);
    }
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_PUSH);
    int frames = 0;
    // The cap makes a push that never ends fail the check below instead of hanging the test.
    while (IsPlayerPushing(player_) && frames < 100) {
        MovePlayer(player_);
        frames++;
    }
    // 0.4 s is 24 frames; the tolerance lets 23 to 25 pass, which absorbs rounding in the timer.
    EXPECT_NEAR(float(frames), 0.4f / kDt, 1.5f);
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_STAND);
    EXPECT_EQ(gPlayerStatus.pushedObj, nullptr);
    EXPECT_FLOAT_EQ(gPlayerStatus.targetMaxSpeed, 700);
}

TEST_F(PlayerActions, ASpeedRunDropsWhatHeHeldAndRunsTenSeconds) {
    ObjNode* thing = MakeThing({0, 0, 0}, CTYPE_PICKUP);
    gPlayerStatus.heldObj = thing;
    StartPlayerSpeedRun(player_);
    EXPECT_EQ(gPlayerStatus.heldObj, nullptr);
    EXPECT_EQ(gDrops, 1);
    // What he held is dropped through its callback, but he goes straight into the run and not into
    // the throw animation.
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_SPEED_RUN);
    EXPECT_FLOAT_EQ(gPlayerStatus.speedRunTimer, 10);

    int frames = 0;
    while (IsPlayerSpeedRunning(player_) && frames < 1000) {
        MovePlayer(player_);
        frames++;
        // Two seconds in, with eight still to go.
        if (frames == 120) {
            EXPECT_NEAR(player_->SpeedXZ, 1400, 1);  // full speed well before the end
        }
    }
    // Ten seconds are 600 frames, give or take two. The run ends in a walk, where a lapsed push
    // ends in a stand.
    EXPECT_NEAR(float(frames), 10 / kDt, 2);
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_WALK);
}

}  // namespace
