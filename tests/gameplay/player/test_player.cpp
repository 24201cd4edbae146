// The player on a flat test terrain with the generated player skeleton and a
// fixed frame time: creation, the record resets, the move table, the common
// update, walking, jumping, landing and gliding.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_opengl.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/view/camera.h"
#include "engine/render/metaobjects.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "engine/render/global_sprites.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects/input_internal.h"
#include "framework/core/level_state.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "framework/objects/sound_effects.h"
#include "framework/core/data_file.h"
#include "framework/core/level_state.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"
#include "support/world_fixture.h"
#include "toolbox/core.h"
#include "toolbox/files.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/water.h"

namespace {

// Some tests run the whole MovePlayer, while others call one of its steps on its own. The steps
// work on gMoveCoord and gMoveDelta, so such a test first fetches them from the player and then
// overwrites the speed it wants to study. Input is set with Steer and PressJump before the call,
// and InputFrame ends the press. Most of what outlasts a frame is in the global gPlayerStatus, so
// the tables of cases set the fields they depend on again for each row.
constexpr float kDt = 1.0f / 60;

using Player = PlayerWorld;

TEST_F(Player, MakePlayerStandsOnTheSurfaceWithItsInitialState) {
    ObjNode* player = Make(3000, 2000, 0.75f);
    ASSERT_NE(player, nullptr);
    const PlayerStatus& p = gPlayerStatus;
    EXPECT_EQ(p.objNode, player);
    EXPECT_EQ(player->Skeleton->animNum, PLAYER_ANIM_STAND);
    EXPECT_EQ(player->Slot, 200);
    EXPECT_EQ(player->MoveCall, MovePlayer);
    EXPECT_FLOAT_EQ(player->Scale.x, 1.2f);
    EXPECT_FLOAT_EQ(player->Rot.y, 0.75f);
    EXPECT_EQ(player->CType, 1u);
    EXPECT_EQ(player->CBits, 63u);
    EXPECT_TRUE(player->StatusBits & STATUS_BIT_NO_FOG);
    EXPECT_TRUE(player->StatusBits & STATUS_BIT_NO_CULL);
    EXPECT_TRUE(player->StatusBits & STATUS_BIT_CLAMP_UV);
    EXPECT_NEAR(FeetY(player), GetTerrainHeightAt(3000, 2000), 0.01f);
    // The foot offset and the bottom of the collision box are both the model's lowest point, so
    // the height at which he stands and the height at which he collides agree.
    EXPECT_FLOAT_EQ(p.footOffset, player->BBox.min.y);
    EXPECT_FLOAT_EQ(player->BoxOffsets[BOX_BOTTOM], player->BBox.min.y);
    EXPECT_FLOAT_EQ(player->BoxOffsets[BOX_TOP], player->BBox.max.y);
    EXPECT_FLOAT_EQ(player->BoxOffsets[BOX_LEFT], -18);
    EXPECT_FLOAT_EQ(player->BoxOffsets[BOX_RIGHT], 18);
    EXPECT_FLOAT_EQ(player->BoxOffsets[BOX_FRONT], 18);
    EXPECT_FLOAT_EQ(player->BoxOffsets[BOX_BACK], -18);
    EXPECT_FLOAT_EQ(p.maxSpeed, 700);
    EXPECT_FLOAT_EQ(p.targetMaxSpeed, 700);
    EXPECT_EQ(p.canGlide, 1);
    // The wait before the first fidget is not one fixed number, so only its range of 2 to 7
    // seconds is checked.
    EXPECT_GE(player->Timer, 2);
    EXPECT_LE(player->Timer, 7);
    EXPECT_NE(player->ShadowNode, nullptr);
    // gPlayerStatus holds its own copy of the position, and it has to be right from creation on,
    // before the first move.
    EXPECT_FLOAT_EQ(p.coord.x, player->Coord.x);
    EXPECT_FLOAT_EQ(p.coord.y, player->Coord.y);
}

// The record falls into two parts. Score, lives, health and clover pieces belong to the run and
// survive when a saved game was restored. Glide power, keys, timers and position belong to the
// level and are reset either way.
TEST_F(Player, InitPlayerInfoResetsTheRunUnlessASavedGameWasRestored) {
    for (bool restored : {false, true}) {
        SCOPED_TRACE(restored);
        // Each field gets a value that differs from its reset value, so a field that was skipped
        // shows up.
        gScore = 77;
        gPlayerStatus.lives = 2;
        gPlayerStatus.health = 0.3f;
        gPlayerStatus.cloverPiecesB = 5;
        gPlayerStatus.glidePower = 0.1f;
        gPlayerStatus.keys[1] = 1;
        gPlayerStatus.deathTimer = 1;
        gPlayerStatus.coord = {1, 2, 3};
        gRestoredFromSavedGame = restored;
        InitPlayerInfo();
        EXPECT_EQ(gScore, restored ? 77u : 0u);
        EXPECT_EQ(gPlayerStatus.lives, restored ? 2 : 4);
        EXPECT_FLOAT_EQ(gPlayerStatus.health, restored ? 0.3f : 1);
        EXPECT_EQ(gPlayerStatus.cloverPiecesB, restored ? 5 : 0);
        EXPECT_FLOAT_EQ(gPlayerStatus.glidePower, 1);
        EXPECT_EQ(gPlayerStatus.keys[1], 0);
        EXPECT_FLOAT_EQ(gPlayerStatus.blinkTimer, 2);
        EXPECT_FLOAT_EQ(gPlayerStatus.deathTimer, 0);
        EXPECT_FLOAT_EQ(gPlayerStatus.coord.x, 0);
    }
    // Cleared again, or a later InitPlayerInfo would keep the old run's values.
    gRestoredFromSavedGame = false;
}

TEST_F(Player, TheCheatGiftFillsHealthAndGlidePowerGivesAtLeastThreeLivesAndTheMapWhenAsked) {
    // Lives are raised to 3 but never lowered: 0 and 2 become 3, while 5 and 7 stay as they are.
    const struct {
        uint8_t livesBefore, livesAfter;
        bool withMap;
    } cases[] = {{0, 3, true}, {2, 3, true}, {3, 3, true}, {7, 7, true}, {1, 3, false}, {5, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.livesBefore) << (c.withMap ? " with map" : " no map"));
        gPlayerStatus.health = 0.2f;
        gPlayerStatus.glidePower = 0;
        gPlayerStatus.hasMap = 0;
        gPlayerStatus.lives = c.livesBefore;
        gScore = 55;
        GivePlayerCheats(c.withMap);
        EXPECT_FLOAT_EQ(gPlayerStatus.health, 1);
        EXPECT_FLOAT_EQ(gPlayerStatus.glidePower, 1);
        EXPECT_EQ(gPlayerStatus.hasMap, c.withMap ? 1 : 0);
        EXPECT_EQ(gPlayerStatus.lives, c.livesAfter);
        EXPECT_EQ(gScore, 55u);
    }
}

TEST_F(Player, TheMoveTableRunsTheRoutineOfTheAnimAndEmptyEntriesLeaveHimAlone) {
    struct Case {
        int anim;
        PlayerMoveCall routine;
    };
    const Case cases[] = {
        {PLAYER_ANIM_IDLE1, MovePlayer_Stand},     {PLAYER_ANIM_WALK_CARRY, MovePlayer_Walk},
        {PLAYER_ANIM_JUMP_CARRY, MovePlayer_Jump}, {PLAYER_ANIM_LAND_CARRY, MovePlayer_Land},
        {PLAYER_ANIM_GLIDE_CARRY, MovePlayer_Glide}, {PLAYER_ANIM_FALL_CARRY, MovePlayer_Fall},
        {PLAYER_ANIM_SWIM, MovePlayer_Swim},       {PLAYER_ANIM_IDLE3, MovePlayer_Stand},
        {PLAYER_ANIM_CARRIED, MovePlayer_Carried}, {PLAYER_ANIM_VACUUMED, MovePlayer_Vacuumed},
    };
    for (const Case& c : cases) EXPECT_EQ(gPlayerMoveTable[c.anim], c.routine) << c.anim;

    ObjNode* player = Make();
    // These anims have no routine in the table, so MovePlayer must not call through the empty
    // entry and must leave position and anim alone.
    for (int anim : {PLAYER_ANIM_SLOT_CAR, PLAYER_ANIM_BONUS_TOSS, PLAYER_ANIM_PILOT, PLAYER_ANIM_FALL_FROM_PLANE}) {
        SCOPED_TRACE(anim);
        EXPECT_EQ(gPlayerMoveTable[anim], nullptr);
        SetAnim(player, anim);
        player->Coord.y += 500;  // in mid air: any routine would let him fall
        const Point3D before = player->Coord;
        // With a sideways speed and no floor under him, a routine run by mistake would show as a
        // change in x or y.
        player->Delta = {100, 0, 0};
        gPlayerStatus.controlsFrozen = 1;
        MovePlayer(player);
        EXPECT_EQ(player->Skeleton->animNum, anim);
        EXPECT_FLOAT_EQ(player->Coord.x, before.x);
        EXPECT_FLOAT_EQ(player->Coord.y, before.y);
        EXPECT_EQ(gPlayerStatus.controlsFrozen, 0);  // cleared before the dispatch
        player->Coord = before;
        // The saved position was taken after he was lifted, so taking 500 off again returns him to
        // where this pass began.
        player->Coord.y -= 500;
    }

    // A standing player in mid air falls through his stand routine and lands on the floor.
    SetAnim(player, PLAYER_ANIM_STAND);
    // The stand routine has to handle a fall as well: from 300 up he gets one second to come down
    // and be marked as on the ground.
    player->Coord.y += 300;
    for (int i = 0; i < 60; i++) MovePlayer(player);
    EXPECT_NEAR(FeetY(player), GetTerrainHeightAt(player->Coord.x, player->Coord.z), 0.5f);
    EXPECT_TRUE(player->StatusBits & STATUS_BIT_ON_GROUND);
    EXPECT_FLOAT_EQ(gPlayerStatus.coord.y, player->Coord.y);
}

TEST_F(Player, TargetSpeedFollowsTheStickDeflectionAndTheAnim) {
    ObjNode* player = Make();
    struct Case {
        float stickX, stickZ;
        bool mouse;
        int anim;
        float target;
    };
    // The full speed of 700 is scaled by how far the stick is pushed, but never below half: 0.6
    // gives 420 and 0.3 gives 350, not 210. A push of 0.6 and 0.8 has length 1. The mouse and a
    // centred stick both give the full 700. Swimming takes a third, so 0.3 there gives 350 / 3,
    // and being vacuumed takes four times the speed.
    const Case cases[] = {
        {0.3f, 0, false, PLAYER_ANIM_STAND, 350},   {0.6f, 0, false, PLAYER_ANIM_STAND, 420},
        {0.6f, 0.8f, false, PLAYER_ANIM_STAND, 700}, {0.99995f, 0, false, PLAYER_ANIM_STAND, 700},
        {0.3f, 0, true, PLAYER_ANIM_STAND, 700},    {0, 0, false, PLAYER_ANIM_STAND, 700},
        {1, 0, false, PLAYER_ANIM_SWIM, 233.33333f}, {0.3f, 0, false, PLAYER_ANIM_SWIM, 116.666665f},
        {1, 0, false, PLAYER_ANIM_VACUUMED, 2800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stickX << "," << c.stickZ << " mouse " << c.mouse << " anim " << c.anim);
        SetAnim(player, c.anim);
        FetchObjectCoordAndDelta(player);
        // He is at rest so that the current cap has no extra speed to work off and must equal the
        // target at once.
        gMoveDelta = {0, 0, 0};
        Steer(c.stickX, c.stickZ);
        gPlayerStatus.steeringByMouse = c.mouse;
        UpdatePlayer(player);
        EXPECT_NEAR(gPlayerStatus.targetMaxSpeed, c.target, 0.01f);
        EXPECT_NEAR(gPlayerStatus.maxSpeed, c.target, 0.01f);  // at rest the cap is the target
    }
}

TEST_F(Player, MaxSpeedFallsBackToTheTargetAfterASpeedRun) {
    ObjNode* player = Make();
    struct Case {
        float speed;
        bool onGround;
        float expected;
    };
    // The cap comes down gradually only while he is really faster than it: in one frame from 1400
    // to about 1333 on the ground, or to about 1387 in the air. Otherwise it follows his speed
    // down, but not below the target of 700.
    const Case cases[] = {
        {1500, true, 1400 - 4000 * kDt},  // faster than the old cap: falls at 4000 on the ground
        {1500, false, 1400 - 800 * kDt},  // and at 800 in the air
        {1000, true, 1000},               // slower than the old cap: drops to the speed at once
        {500, true, 700},                 // below the target: back to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // Every row starts from the same raised cap, since the update overwrites it.
        gPlayerStatus.maxSpeed = 1400;
        Steer(0, 0);
        FetchObjectCoordAndDelta(player);
        gMoveDelta = {c.speed, 0, 0};
        if (c.onGround)
            player->StatusBits |= STATUS_BIT_ON_GROUND;
        else
            player->StatusBits &= ~STATUS_BIT_ON_GROUND;
        UpdatePlayer(player);
        EXPECT_NEAR(gPlayerStatus.maxSpeed, c.expected, 0.01f);
        EXPECT_FLOAT_EQ(player->SpeedXZ, c.speed);
    }
}

TEST_F(Player, TimersCountDownAndTouchingTheGroundAllowsTheNextGlide) {
    ObjNode* player = Make();
    // With twentieths of a second the timer goes from 1 to 0.95 in the first update, and the 19
    // updates below use up the rest. The comparison allows for the rounding that adds up over the
    // steps.
    gSecondsPerFrame = 0.05f;
    gPlayerStatus.invincibilityTimer = 1;
    gPlayerStatus.canGlide = 0;
    // In the air the update must leave canGlide at 0; otherwise he could start one glide after
    // another without landing.
    player->StatusBits &= ~STATUS_BIT_ON_GROUND;
    FetchObjectCoordAndDelta(player);
    UpdatePlayer(player);
    EXPECT_FLOAT_EQ(gPlayerStatus.invincibilityTimer, 0.95f);
    EXPECT_EQ(gPlayerStatus.canGlide, 0);
    player->StatusBits |= STATUS_BIT_ON_GROUND;
    for (int i = 0; i < 19; i++) UpdatePlayer(player);
    EXPECT_NEAR(gPlayerStatus.invincibilityTimer, 0, 1e-5f);
    EXPECT_EQ(gPlayerStatus.canGlide, 1);
}

TEST_F(Player, ASlowPlayerTurnsTowardTheStickAndAFastOneTowardHisVelocity) {
    ObjNode* player = Make();
    // Heading 0 faces -z. The stick points along -x (a heading of +pi/2), the
    // velocity along +x (a heading of -pi/2).
    struct Case {
        float velocityX;
        float expectedSign;
    };
    // The turn is speed times 0.02 times the frame time: 0.05 at a speed of 150 and 0.1 at 300.
    // Stick and velocity point opposite ways, so the sign alone tells which of them he turned
    // toward, and the changeover lies somewhere between the two speeds.
    for (const Case& c : {Case{150, 1}, Case{300, -1}}) {
        SCOPED_TRACE(c.velocityX);
        player->Rot.y = 0;
        FetchObjectCoordAndDelta(player);
        gMoveDelta = {c.velocityX, 0, 0};
        player->AccelVector = {-1, 0};
        Steer(-1, 0);
        UpdatePlayer(player);
        EXPECT_NEAR(player->Rot.y, c.expectedSign * c.velocityX * 0.02f * kDt, 1e-5f);
    }
}

TEST_F(Player, IdleFidgetsRunOnTheirTimerAndUseTheCarryTwinsWhileCarrying) {
    ObjNode* player = Make();
    // The fidget is picked at random, so several rounds are run and each accepts whichever one
    // came up.
    for (int round = 0; round < 6; round++) {
        SetAnim(player, PLAYER_ANIM_STAND);
        player->Timer = 0.5f;
        UpdatePlayerIdleAnims(player);
        EXPECT_EQ(player->Skeleton->animNum, PLAYER_ANIM_STAND);
        EXPECT_FLOAT_EQ(player->Timer, 0.5f - kDt);
        // Half a frame is left, so a single update runs the timer out and starts a fidget.
        player->Timer = kDt * 0.5f;
        UpdatePlayerIdleAnims(player);
        const int a = player->Skeleton->animNum;
        EXPECT_TRUE(a == PLAYER_ANIM_IDLE1 || a == PLAYER_ANIM_IDLE2 || a == PLAYER_ANIM_IDLE3) << a;
        // The timer now holds how long the fidget lasts, and that range depends on which fidget it
        // is.
        if (a == PLAYER_ANIM_IDLE1) {
            EXPECT_TRUE(player->Timer >= 6 && player->Timer <= 12) << player->Timer;
        }
        if (a == PLAYER_ANIM_IDLE3) {
            EXPECT_TRUE(player->Timer >= 10 && player->Timer <= 18) << player->Timer;
        }
    }

    // An empty object is enough here, as the carrying anims are chosen because something is held.
    // The pointer is cleared at the end, before this local goes away.
    ObjNode held = {};
    gPlayerStatus.heldObj = &held;
    for (int round = 0; round < 6; round++) {
        SetAnim(player, PLAYER_ANIM_STAND_CARRY);
        player->Timer = 0;
        UpdatePlayerIdleAnims(player);
        const int a = player->Skeleton->animNum;
        EXPECT_TRUE(a == PLAYER_ANIM_IDLE_CARRY1 || a == PLAYER_ANIM_IDLE_CARRY2) << a;
    }
    // A fidget that has run its time goes back to the carrying stand.
    SetAnim(player, PLAYER_ANIM_IDLE_CARRY1);
    // The same timer ends a fidget: at 0 the next update returns him to the stand that fits his
    // full hands.
    player->Timer = 0;
    UpdatePlayerIdleAnims(player);
    EXPECT_EQ(player->Skeleton->animNum, PLAYER_ANIM_STAND_CARRY);
    gPlayerStatus.heldObj = nullptr;
}

TEST_F(Player, StickThrustIsCameraTurnedAndTheSpeedIsCapped) {
    ObjNode* player = Make();
    struct Case {
        bool onGround;
        float startX;
        float expectedX;
    };
    // One frame of full stick adds 3000 / 60 = 50 on the ground and 5000 / 60, about 83, in the
    // air. The row that starts at 2000 is cut to the cap of 700 within the same call.
    const Case cases[] = {
        {true, 0, 3000 * kDt},
        {false, 0, 5000 * kDt},
        {true, 2000, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startX);
        FetchObjectCoordAndDelta(player);
        gMoveDelta = {c.startX, 0, 0};
        if (c.onGround)
            player->StatusBits |= STATUS_BIT_ON_GROUND;
        else
            player->StatusBits &= ~STATUS_BIT_ON_GROUND;
        // Set by hand because UpdatePlayer, which normally works out the cap, is not called here.
        gPlayerStatus.maxSpeed = 700;
        Steer(1, 0);
        MovePlayerAndCollide(player);
        EXPECT_NEAR(gMoveDelta.x, c.expectedX, 0.01f);
        EXPECT_NEAR(gMoveDelta.z, 0, 0.01f);
    }
    // A quarter turn of the camera turns the push onto the z axis.
    gCameraAngle = float(M_PI / 2);
    FetchObjectCoordAndDelta(player);
    gMoveDelta = {0, 0, 0};
    Steer(1, 0);
    MovePlayerAndCollide(player);
    // Only the axis of the push is checked and not its sign, hence the absolute value.
    EXPECT_NEAR(std::fabs(gMoveDelta.z), 3000 * kDt, 0.01f);
    EXPECT_NEAR(gMoveDelta.x, 0, 0.01f);
}

TEST_F(Player, ReleasingTheStickWhileWalkingStopsHimWithinAFifthOfASecond) {
    ObjNode* player = Make();
    SetAnim(player, PLAYER_ANIM_WALK);
    player->Delta = {700, 0, 0};
    player->StatusBits |= STATUS_BIT_ON_GROUND;
    int frames = 0;
    // The loop stops on the first frame whose speed is exactly 0. The limit of 60 makes a player
    // who keeps sliding fail the checks below instead of running on.
    for (; frames < 60 && (player->Delta.x != 0 || frames == 0); frames++) {
        Steer(0, 0);
        MovePlayer(player);
    }
    EXPECT_FLOAT_EQ(player->Delta.x, 0);
    // Less than a fifth of a second means at most 11 frames to lose a speed of 700.
    EXPECT_LT(frames * kDt, 0.2f);
    EXPECT_TRUE(IsPlayerStanding(player));
}

TEST_F(Player, JumpSpeedDependsOnWaterAndSwimming) {
    // A fixed-height water patch over x 1500..3000 (map units 160..320).
    WaterPatch& w = MakeSquareWaterPatch(160, 320);
    w.flags = WATER_FLAG_FIXED_HEIGHT;
    w.height = 1;
    // The patch has to be complete before this call, as the water lookups use what it prepares.
    PrimeWaterPatches();

    struct Case {
        float x;
        bool swimming;
        float expected;
    };
    // At x 5000 he is off the patch and gets the plain 2000. On the ground inside the patch he
    // gets 2200, and from the swim anim only 1000.
    const Case cases[] = {{5000, false, 2000}, {2000, false, 2200}, {2000, true, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        DeleteAllObjects();
        ObjNode* player = Make(c.x, 2000);
        if (c.swimming) {
            SetAnim(player, PLAYER_ANIM_SWIM);
            player->StatusBits |= STATUS_BIT_IN_WATER;
            player->StatusBits &= ~STATUS_BIT_ON_GROUND;
        } else {
            player->StatusBits |= STATUS_BIT_ON_GROUND;
        }
        FetchObjectCoordAndDelta(player);
        gMoveDelta = {0, 0, 0};
        // Set to show that a new jump throws away a glide request left over from an earlier one.
        gPlayerStatus.glideRequested = 1;
        PressJump();
        EXPECT_TRUE(DoPlayerJumpControls(player));
        EXPECT_FLOAT_EQ(gMoveDelta.y, c.expected);
        EXPECT_TRUE(IsPlayerJumping(player));
        EXPECT_FALSE(player->StatusBits & (STATUS_BIT_ON_GROUND | STATUS_BIT_IN_WATER));
        EXPECT_EQ(gPlayerStatus.glideRequested, 0);
        // The press counts only in the frame in which the key goes down, so a held key cannot
        // start a second jump.
        InputFrame();  // held now: a second call does nothing
        EXPECT_FALSE(DoPlayerJumpControls(player));
    }
}

TEST_F(Player, AJumpStartsOnlyOnTheGroundInWaterOrJustAboveTheFloor) {
    struct Case {
        const char* what;
        uint32_t bits;
        float distToFloor;
        bool jumps;
    };
    // The first two rows put the floor 200 away, so the status bit alone must allow the jump. The
    // others have neither bit and depend on the distance, which must be below 15; exactly 15 is
    // too far.
    const Case cases[] = {
        {"on the ground", STATUS_BIT_ON_GROUND, 200, true},
        {"in water", STATUS_BIT_IN_WATER, 200, true},
        {"just above the floor", 0, 14.9f, true},
        {"15 above the floor", 0, 15, false},
        {"well above the floor", 0, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteAllObjects();
        ObjNode* player = Make();
        SetAnim(player, PLAYER_ANIM_STAND);
        // Both bits are cleared before the row's own is set, because a freshly made player may
        // already have one of them.
        player->StatusBits = (player->StatusBits & ~(STATUS_BIT_ON_GROUND | STATUS_BIT_IN_WATER)) | c.bits;
        gPlayerStatus.distToFloor = c.distToFloor;
        FetchObjectCoordAndDelta(player);
        gMoveDelta = {0, 0, 0};
        InputFrame();  // the last case's key comes up
        PressJump();
        DoPlayerJumpControls(player);
        EXPECT_EQ(IsPlayerJumping(player), c.jumps);
        EXPECT_EQ(gMoveDelta.y > 0, c.jumps);
    }
}

TEST_F(Player, AJumpRisesFallsAndLandsThenStands) {
    ObjNode* player = Make();
    player->StatusBits |= STATUS_BIT_ON_GROUND;
    PressJump();
    Steer(0, 0);
    MovePlayer(player);
    ASSERT_TRUE(IsPlayerJumping(player));
    // The jump sets 2000 and the same frame already takes some gravity off it, so the check leaves
    // room below that.
    EXPECT_GT(player->Delta.y, 1900);
    float peak = player->Coord.y;
    int frames = 0;
    InputFrame();
    for (; frames < 120 && IsPlayerJumping(player); frames++) {
        // The sideways speed is set again every frame so that its value at touchdown is known:
        // landing keeps about 0.6 of it, which is 180.
        player->Delta.x = 300;  // moving along as he lands
        MovePlayer(player);
        peak = std::fmax(peak, player->Coord.y);
    }
    ASSERT_TRUE(IsPlayerLanding(player));
    EXPECT_GT(peak, GetTerrainHeightAt(player->Coord.x, player->Coord.z) + 300);
    EXPECT_NEAR(player->Delta.x, 300 * 0.6f, 30);
    EXPECT_NEAR(FeetY(player), GetTerrainHeightAt(player->Coord.x, player->Coord.z), 0.5f);
    for (int i = 0; i < 120 && IsPlayerLanding(player); i++) {
        // The landing ends with its anim, and MovePlayer is not what advances the anim, so the
        // skeleton has to be updated here for him ever to stand up.
        UpdateSkeletonAnimation(player);
        MovePlayer(player);
    }
    EXPECT_TRUE(IsPlayerStanding(player)) << int(player->Skeleton->animNum);
}

TEST_F(Player, GlidingStartsOnlyWhenAllowedAndByTheJumpRules) {
    ObjNode* player = Make();
    struct Case {
        const char* what;
        int anim;
        float vy;
        float distToFloor;
        uint8_t canGlide;
        float power;
        bool glides;
        uint8_t requested;
    };
    // A glide needs canGlide and some power. Rising at 300 may turn into one at once, while rising
    // at 1500 only records a request for later. In a fast fall the height decides: 150 above the
    // floor is enough and 50 is not.
    const Case cases[] = {
        {"jumping slowly", PLAYER_ANIM_JUMP, 300, 200, 1, 1, true, 0},
        {"jumping fast asks for a glide later", PLAYER_ANIM_JUMP, 1500, 200, 1, 1, false, 1},
        {"falling fast high up", PLAYER_ANIM_FALL, -900, 150, 1, 1, true, 0},
        {"falling fast near the floor", PLAYER_ANIM_FALL, -900, 50, 1, 1, false, 0},
        {"not since the ground", PLAYER_ANIM_JUMP, 300, 200, 0, 1, false, 0},
        {"no power left", PLAYER_ANIM_FALL, -100, 200, 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetAnim(player, c.anim);
        player->StatusBits &= ~STATUS_BIT_ON_GROUND;
        FetchObjectCoordAndDelta(player);
        gMoveDelta = {0, c.vy, 0};
        gPlayerStatus.distToFloor = c.distToFloor;
        gPlayerStatus.canGlide = c.canGlide;
        gPlayerStatus.glidePower = c.power;
        // The second row leaves a request behind, which must not count for the rows after it.
        gPlayerStatus.glideRequested = 0;
        PressJump();
        // The call returns true in every row, even when no glide starts, so the press is taken as
        // dealt with either way.
        EXPECT_TRUE(DoPlayerJumpControls(player));
        EXPECT_EQ(IsPlayerGliding(player), c.glides);
        EXPECT_EQ(gPlayerStatus.glideRequested, c.requested);
        EXPECT_EQ(gPlayerStatus.glideWingsObj != nullptr, c.glides);
        if (c.glides) {
            EXPECT_FLOAT_EQ(gMoveDelta.y, 0);
            EXPECT_EQ(gPlayerStatus.canGlide, 0);
            // Ends the glide before the next row. It also shows that stopping switches him to the
            // fall anim and removes the wings.
            StopGliding(player);
            EXPECT_TRUE(IsPlayerFalling(player));
            EXPECT_EQ(gPlayerStatus.glideWingsObj, nullptr);
        }
        InputFrame();
    }

    // A requested glide starts once the jump turns downward.
    SetAnim(player, PLAYER_ANIM_JUMP);
    player->Coord.y += 1000;
    // A rise of only 10 is gone within one frame of gravity, so this single MovePlayer meets the
    // turn downward and must act on the request.
    player->Delta = {0, 10, 0};
    player->StatusBits &= ~STATUS_BIT_ON_GROUND;
    gPlayerStatus.canGlide = 1;
    gPlayerStatus.glidePower = 1;
    gPlayerStatus.glideRequested = 1;
    MovePlayer(player);
    EXPECT_TRUE(IsPlayerGliding(player));
    StopGliding(player);
}

TEST_F(Player, GlidingFallsSlowlyAndHalfThePowerLastsTwelveAndAHalfSeconds) {
    ObjNode* player = Make();
    // At 60 a second he sinks about 750 in the whole glide, so only the power can end it.
    player->Coord.y += 100000;  // never reaches the floor
    player->StatusBits &= ~STATUS_BIT_ON_GROUND;
    gPlayerStatus.canGlide = 1;
    gPlayerStatus.glidePower = 0.5f;
    // StartGliding works on the shared working copies, so they are fetched before it and stored
    // after it; without the store, MovePlayer would start from the old speed.
    FetchObjectCoordAndDelta(player);
    StartGliding(player);
    StoreObjectCoordAndDelta(player);
    ASSERT_TRUE(IsPlayerGliding(player));

    int frames = 0;
    for (; frames < 2000 && IsPlayerGliding(player); frames++) {
        Steer(0, 0);
        MovePlayer(player);
        // The frame that uses up the last power has already left the glide, so the steady sinking
        // speed is no longer expected there.
        if (IsPlayerGliding(player)) {
            ASSERT_FLOAT_EQ(player->Delta.y, -60);
        }
    }
    // Half the power lasts 750 frames, which makes 25 seconds for a full charge.
    EXPECT_NEAR(frames * kDt, 12.5f, 2 * kDt);
    EXPECT_FLOAT_EQ(gPlayerStatus.glidePower, 0);
    EXPECT_TRUE(IsPlayerFalling(player));
    EXPECT_EQ(gPlayerStatus.glideWingsObj, nullptr);
    EXPECT_EQ(gPlayerStatus.glideTrailObj, nullptr);

    // With no power a new glide does not start.
    gPlayerStatus.canGlide = 1;
    gPlayerStatus.glideRequested = 1;
    StartGliding(player);
    EXPECT_FALSE(IsPlayerGliding(player));
    EXPECT_EQ(gPlayerStatus.glideRequested, 0);
}

}  // namespace

namespace {

// A patch over world x and z 1500..3000 (map units 160..320) of the given
// type, its surface 75 above the floor at its centre.
void MakeWaterSquare(uint16_t type) {
    WaterPatch& w = MakeSquareWaterPatch(160, 320);
    w.type = type;
    // 240 is midway between 160 and 320, which puts the hot spot at 2250 in the world, where the
    // test also places the player.
    w.hotSpotX = w.hotSpotZ = 240;
    PrimeWaterPatches();
}

TEST_F(Player, FallingIntoWaterSplashesSwimsAtTheSurfaceAndOnlyHarmfulWaterHurts) {
    for (uint16_t type : {uint16_t(0), uint16_t(1)}) {
        SCOPED_TRACE(type);
        DeleteAllObjects();
        // The second pass makes a new patch, so the list from the first one is freed before it.
        if (gWaterList) SafeDisposePtr(gWaterList);
        MakeWaterSquare(type);
        ObjNode* player = Make(2250, 2250);
        // Taken from the box that priming the patch worked out, so the surface need not be
        // calculated a second time here.
        const float surface = gWaterBBoxes[0].max.y;
        ASSERT_GT(surface, GetTerrainHeightAt(2250, 2250));  // the patch stands above the floor
        SetAnim(player, PLAYER_ANIM_FALL);
        player->Coord.y = surface + 400;
        player->Delta = {500, -800, 0};
        player->StatusBits &= ~STATUS_BIT_ON_GROUND;
        gPlayerStatus.health = 1;
        // Half a second is ample for a drop of 400 that starts at 800 a second, and the assertion
        // after it catches a player who never reached the water.
        for (int i = 0; i < 30 && !IsPlayerSwimming(player); i++) MovePlayer(player);
        ASSERT_TRUE(IsPlayerSwimming(player));
        EXPECT_FLOAT_EQ(player->Coord.y, surface);
        EXPECT_FLOAT_EQ(player->Delta.y, 0);
        // Entering the water leaves at most 0.4 of the sideways speed: 200 of the 500, with 1
        // allowed for rounding.
        EXPECT_LT(std::fabs(player->Delta.x), 500 * 0.4f + 1);  // slowed on entry
        EXPECT_TRUE(player->StatusBits & STATUS_BIT_IN_WATER);
        EXPECT_EQ(gPlayerStatus.waterPatch, 0);

        const float before = gPlayerStatus.health;
        // Each frame that starts in the swim anim costs harmful water its share.
        int swimFrames = 0;
        for (int i = 0; i < 60; i++) {
            // Counted before the move, because the anim at the start of the frame decides whether
            // that frame costs health.
            if (IsPlayerSwimming(player)) swimFrames++;
            MovePlayer(player);
        }
        ASSERT_GT(swimFrames, 10);
        // Water of type 1 takes 0.1 health a second, so a full second of swimming brings 1 down to
        // 0.9; type 0 takes nothing.
        EXPECT_NEAR(gPlayerStatus.health, type == 1 ? before - 0.1f * kDt * float(swimFrames) : before, 1e-4f);
    }
}

TEST_F(Player, CrossingALineMarkerEndsTheLevelOnceOrSetsTheSnakeArea) {
    ObjNode* player = Make(3000, 3000);
    gNumLineMarkers = 1;
    gLineMarkerList[0] = {3050, 3050, 2000, 4000};  // a line across z at x 3050
    struct Case {
        int level;
        bool completes;
    };
    for (const Case& c : {Case{LEVEL_NUM_PLAYROOM, true}, Case{LEVEL_NUM_GARDEN, true}, Case{LEVEL_NUM_DOGHAIR, false}}) {
        SCOPED_TRACE(c.level);
        gCurrentLevel = c.level;
        gLevelCompleted = false;
        gLevelCompletionTimer = 0;
        // The check works on the step from the old position to the working one, so both ends are
        // set by hand: from x 3000 to 3100 the step passes the marker at 3050.
        player->OldCoord = {3000, player->Coord.y, 3000};
        gMoveCoord = {3100, player->Coord.y, 3000};
        CheckPlayerLineMarkers(player);
        EXPECT_EQ(gLevelCompleted, c.completes);
        if (c.completes) {
            EXPECT_FLOAT_EQ(gLevelCompletionTimer, 1);
            // A value between 0 and the starting 1 shows whether the second crossing restarts the
            // countdown or leaves it running.
            gLevelCompletionTimer = 0.4f;  // counting down: a second crossing keeps it
            CheckPlayerLineMarkers(player);
            EXPECT_FLOAT_EQ(gLevelCompletionTimer, 0.4f);
        }
    }
    // Not crossed: nothing.
    gCurrentLevel = LEVEL_NUM_CLOSET;
    gLevelCompleted = false;
    player->OldCoord = {3000, player->Coord.y, 3000};
    // This step ends 10 units before the marker.
    gMoveCoord = {3040, player->Coord.y, 3000};
    CheckPlayerLineMarkers(player);
    EXPECT_FALSE(gLevelCompleted);
    // The marker list is global, so its count is put back to 0 for later tests.
    gNumLineMarkers = 0;
    gLevelCompleted = false;
}

TEST_F(Player, AJumpFromAMovingPlatformTakesItsVelocity) {
    ObjNode* player = Make();
    ObjNode platform = {};
    // Upward the platform's 40 is added to the usual 2000, which gives the 2040 below; the
    // sideways parts carry over whole, since he starts at rest.
    platform.Delta = {120, 40, -60};
    player->PlatformNode = &platform;
    player->StatusBits |= STATUS_BIT_ON_GROUND;
    FetchObjectCoordAndDelta(player);
    gMoveDelta = {0, 0, 0};
    PressJump();
    EXPECT_TRUE(DoPlayerJumpControls(player));
    EXPECT_FLOAT_EQ(gMoveDelta.x, 120);
    EXPECT_FLOAT_EQ(gMoveDelta.y, 2040);
    EXPECT_FLOAT_EQ(gMoveDelta.z, -60);

    // Each sub-step of the move carries him along with it.
    const float x0 = gMoveCoord.x;
    // His own speed and the stick are both zero, so whatever he moves now, 120 / 60 = 2 units in
    // one frame, comes from the platform.
    gMoveDelta = {0, 0, 0};
    Steer(0, 0);
    InputFrame();
    MovePlayerAndCollide(player);
    EXPECT_NEAR(gMoveCoord.x - x0, 120 * kDt, 0.01f);
    // The platform is a local object, so he is taken off it before it goes out of scope.
    player->PlatformNode = nullptr;
}

}  // namespace

namespace {

TEST_F(Player, TheGlidingWingsAndTrailDrawAndFadeWithTheViewingAngle) {
    ObjNode* player = Make();
    player->Coord.y += 2000;
    player->StatusBits &= ~STATUS_BIT_ON_GROUND;
    gPlayerStatus.canGlide = 1;
    gPlayerStatus.glidePower = 1;
    player->Rot.y = 0;  // facing -z
    // Seen from behind: solid wings, no ghosts.
    gCameraLastFrom = {player->Coord.x, player->Coord.y, player->Coord.z + 300};
    // The camera stands behind him on the +z side and looks at him, along the direction he faces.
    gCameraLastTo = player->Coord;
    FetchObjectCoordAndDelta(player);
    StartGliding(player);
    StoreObjectCoordAndDelta(player);
    Steer(0, 0);
    MovePlayer(player);
    ASSERT_NE(gPlayerStatus.glideWingsObj, nullptr);
    EXPECT_NEAR(gPlayerStatus.glideWingsObj->ColorFilter.a, 1, 1e-4f);
    EXPECT_NEAR(gPlayerStatus.glideTrailAlpha[0][0], 0, 1e-4f);
    const float frame = gPlayerStatus.glideWingFrame;
    // The wings advance 60 frames a second, so one step takes them from frame 0 to 1, and the
    // model shown is 3 plus the whole part of that frame.
    EXPECT_NEAR(frame, 60 * kDt, 1e-4f);
    EXPECT_EQ(gPlayerStatus.glideWingsObj->Type, 3 + int(frame));

    // Seen from the side: the ghosts show, in fading pairs.
    gCameraLastFrom = {player->Coord.x + 300, player->Coord.y, player->Coord.z};
    // The same glide goes on with only the camera moved a quarter turn round him. The wings and
    // their ghosts change places: the solid wings fade to 0 and the nearest ghost rises to 1.
    MovePlayer(player);
    EXPECT_NEAR(gPlayerStatus.glideWingsObj->ColorFilter.a, 0, 1e-4f);
    EXPECT_NEAR(gPlayerStatus.glideTrailAlpha[0][1], 1, 1e-4f);
    EXPECT_NEAR(gPlayerStatus.glideTrailAlpha[1][0], 0.6f, 1e-4f);
    // Each later pair is fainter than the one before it; this one has 0.8 of the 0.6 above, which
    // is 0.48.
    EXPECT_NEAR(gPlayerStatus.glideTrailAlpha[2][0], 0.48f, 1e-4f);

    DrawFrame(DrawAllObjects);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The faded parts must put the global transparency back after themselves, or whatever is drawn
    // next would be faded as well.
    EXPECT_FLOAT_EQ(gDrawTransparency, 1);
    StopGliding(player);
}

}  // namespace
