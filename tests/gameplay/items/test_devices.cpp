// The sprinkler cycle, mouse traps, the firecracker, the bounce pad, the
// rotating bar and the vacuum, on the player test world.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/core/data_file.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/fades.h"
#include "framework/objects/object_transforms.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "item_world.h"
#include "support/world_fixture.h"
#include "toolbox/files.h"
#include "world/rain.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

// Fixture with the garden's models, the mousetrap and mouse skeletons, rain and two sound banks.
// The sprinkler cycle and the caught-by-vacuum pointer are globals shared by all objects, so SetUp
// resets both and no test inherits another's state.
class Devices : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        UseLevel(LEVEL_NUM_GARDEN, ":Models:Level1_Garden.qv3d");
        LoadASkeleton(SKELETON_TYPE_MOUSETRAP);
        LoadASkeleton(SKELETON_TYPE_MOUSE);
        InitRain();
        LoadSoundBank(SOUND_BANK_GARDEN);
        LoadSoundBank(SOUND_BANK_CLOSET);
        InitSprinklerState();
        gVacuumObject = nullptr;
    }
    void TearDown() override {
        // Rain goes first, the reverse of the order in SetUp, while the base world is still
        // standing.
        DisposeRain();
        ItemWorld::TearDown();
    }
};

// Drives the shared cycle through UpdateSprinkler alone, with no sprinkler object in the world.
// The test therefore sets the state and the 6 second timer by hand, values that MoveSprinkler sets
// when a player comes near.
TEST_F(Devices, TheSprinklerCycleRisesSpraysForSixSecondsAndSinks) {
    gSprinkler.state = SPRINKLER_RISING;
    gSprinkler.sprayTimer = 6;
    // Frames spent in the state, at 60 a second.
    const auto framesIn = [](SprinklerState state) {
        int n = 0;
        // The cap of 10000 frames turns a state that never ends into a failed count instead of an
        // endless loop.
        while (gSprinkler.state == state && n < 10000) {
            UpdateSprinkler();
            n++;
        }
        return n;
    };
    // 240 up at 700 a second, 6 s of spray, 240 down at 400 a second.
    EXPECT_NEAR(framesIn(SPRINKLER_RISING), 240.0f / 700 * 60, 1);
    EXPECT_EQ(gSprinkler.state, SPRINKLER_SPRAYING);
    // The height must be exactly 240 although the frame step does not divide it: at 700 / 60 =
    // 11.67 a frame, 20 frames give 233.3 and 21 give 245, so the overshoot has to be cut off.
    EXPECT_FLOAT_EQ(gSprinkler.waterHeight, 240);
    EXPECT_EQ(gRainState, RAIN_STATE_FADE_IN);
    EXPECT_NEAR(framesIn(SPRINKLER_SPRAYING), 360, 1);
    EXPECT_EQ(gRainState, RAIN_STATE_FADE_OUT);
    // 240 / 400 = 0.6 s, which is 36 frames.
    EXPECT_NEAR(framesIn(SPRINKLER_SINKING), 36, 1);
    EXPECT_EQ(gSprinkler.state, SPRINKLER_IDLE);
    EXPECT_FLOAT_EQ(gSprinkler.waterHeight, 0);
}

// Each sprinkler is a chain of base, head and, only while spraying, jet (types 1, 2 and 3).
// MoveSprinkler does two jobs checked here: it starts the shared cycle when the player is near,
// and it makes its own chain follow that cycle.
TEST_F(Devices, ANearSprinklerStartsTheCycleOnceAndItsJetGoesWithIt) {
    ObjNode* near = Add(TERRAIN_ITEM_SPRINKLER, {}, 3000, 3000);
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->Type, 1);
    ObjNode* far = Add(TERRAIN_ITEM_SPRINKLER, {1, 0, 0, 0}, 6000, 6000);
    ASSERT_NE(far, nullptr);
    ObjNode* head = near->ChainChild;
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Type, 2);

    // The far one (over 1500 away) does not start it; the near one does.
    PlacePlayer(player_, 3000, 4600, 0);
    // The player is 1600 from the first sprinkler and about 3300 from the second, so neither may
    // start the cycle.
    MoveSprinkler(near);
    MoveSprinkler(far);
    EXPECT_EQ(gSprinkler.state, SPRINKLER_IDLE);
    PlacePlayer(player_, 3000, 4000, 0);
    // Now only 1000 away, inside the 1500 range.
    MoveSprinkler(near);
    EXPECT_EQ(gSprinkler.state, SPRINKLER_RISING);
    EXPECT_FLOAT_EQ(gSprinkler.sprayTimer, 6);

    // Mid-spray no sprinkler restarts the timer; the heads are raised and the jet rides the head.
    gSprinkler = {SPRINKLER_SPRAYING, 2.5f, 240};
    // The player stands right on the second sprinkler, so proximity alone would set the timer back
    // to 6. The first is over 4000 away and still has to raise its head, because height and jet
    // depend on the shared state and not on distance.
    PlacePlayer(player_, 6000, 6000, 0);
    MoveSprinkler(far);
    MoveSprinkler(near);
    EXPECT_FLOAT_EQ(gSprinkler.sprayTimer, 2.5f);
    EXPECT_FLOAT_EQ(head->Coord.y, head->HomeCoord.y + 240);
    ObjNode* jet = head->ChainChild;
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->Type, 3);
    // -1 stands for no sound playing, so anything else means the spray sound has a channel.
    EXPECT_NE(near->EffectChannel, -1);

    // Leaving the active area mid-spray takes the jet along.
    const int32_t before = gNumObjectNodes;
    // The grid is indexed by row (z) first and column (x) second; both are 3000 here.
    gSuperTileStatusGrid[int(3000 / gTerrainSuperTileUnitSize)][int(3000 / gTerrainSuperTileUnitSize)].active = false;
    MoveSprinkler(near);
    // Carries out the queued deletions before the nodes are counted.
    FlushObjectDeleteQueue();
    EXPECT_FALSE(Alive(near));
    EXPECT_FALSE(Alive(jet));
    // Base, head and jet make three nodes; the comparison leaves room for more to go with them.
    EXPECT_LE(gNumObjectNodes, before - 3);

    // Out of the spray the jet goes and the sound stops.
    gSprinkler = {SPRINKLER_SINKING, 0, 100};
    // This sprinkler was moved once during the spray above, so it has a jet and a sound to lose.
    MoveSprinkler(far);
    EXPECT_EQ(far->ChainChild->ChainChild, nullptr);
    EXPECT_EQ(far->EffectChannel, -1);
}

// The sidewalk has no frame hook (the level loop's tests check the hooks), so
// nothing advances a cycle its sprinkler starts.
TEST_F(Devices, OnTheSidewalkAStartedSprinklerStaysRising) {
    // Only the level number changes; the garden's models stay loaded.
    gCurrentLevel = LEVEL_NUM_SIDEWALK;
    ObjNode* s = Add(TERRAIN_ITEM_SPRINKLER, {}, 3000, 3300);
    ASSERT_NE(s, nullptr);
    // 600 moves are ten seconds at 60 a second, longer than the whole cycle of about 7 s, so a
    // MoveSprinkler that advanced the cycle itself would be noticed.
    for (int i = 0; i < 600; i++) MoveSprinkler(s);
    EXPECT_EQ(gSprinkler.state, SPRINKLER_RISING);
    EXPECT_FLOAT_EQ(gSprinkler.waterHeight, 0);
    EXPECT_EQ(s->ChainChild->ChainChild, nullptr);

    gCurrentLevel = LEVEL_NUM_DOGHAIR;
    const int32_t before = gNumObjectNodes;
    EXPECT_EQ(Add(TERRAIN_ITEM_SPRINKLER, {}, 3000, 3300), nullptr);
    // A refused item must not leave a half-built chain behind.
    EXPECT_EQ(gNumObjectNodes, before);
}

// Calls the trap's callbacks directly, so the collision sides are whatever the case passes in. A
// last parameter of 1 puts a health pickup on the trap as its chain child.
TEST_F(Devices, ASetTrapSnapsHarmlesslyWhenKickedAndHurtsWhenSteppedOn) {
    struct Case {
        const char* name;
        bool kick;
        uint16_t sides;
        bool snaps;
        bool hurts;
    };
    const Case cases[] = {
        {"kicked", true, 0, true, false},
        {"stepped on", false, SIDE_BITS_BOTTOM, true, true},
        {"walked into", false, SIDE_BITS_LEFT, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one player, and the one stepping on the trap leaves him hurt and knocked
        // down, so health, invincibility and animation start afresh each time.
        gPlayerStatus.health = 1;
        gPlayerStatus.invincibilityTimer = 0;
        SetAnim(player_, PLAYER_ANIM_STAND);
        ObjNode* trap = Add(TERRAIN_ITEM_MOUSE_TRAP, {0, 0, 0, 1}, 3000, 3500);
        ASSERT_NE(trap, nullptr);
        EXPECT_EQ(trap->Skeleton->animNum, 1);
        EXPECT_EQ(trap->CType, 0x100D0u);
        ObjNode* bait = trap->ChainChild;
        ASSERT_NE(bait, nullptr);
        EXPECT_EQ(bait->ChainParent, trap);
        EXPECT_EQ(bait->Special[0], POW_KIND_HEALTH);
        EXPECT_TRUE(bait->StatusBits & STATUS_BIT_NO_MOVE);
        // Checks two bits at once: the bait is a trigger, and bit 0x4000 is clear.
        EXPECT_EQ(bait->CType & (CTYPE_TRIGGER | 0x4000), uint32_t(CTYPE_TRIGGER));

        // The two callbacks take their arguments in opposite order: the kick gets the player
        // first, the touch gets the trap first.
        if (c.kick)
            trap->KickCallback(player_, trap);
        else
            trap->TouchCallback(trap, player_, c.sides);
        // Animation 1 is the set trap, 2 the snapped one.
        EXPECT_EQ(trap->Skeleton->animNum, c.snaps ? 2 : 1);
        // A snapped trap loses these bits and its touch callback, so it cannot snap a second time
        // by touch.
        EXPECT_EQ((trap->CType & (CTYPE_TRIGGER | 0x10000)) == 0, c.snaps);
        EXPECT_EQ(trap->TouchCallback == nullptr, c.snaps);
        // Stepping on it costs a quarter of full health: 1 - 0.25 = 0.75.
        EXPECT_FLOAT_EQ(gPlayerStatus.health, c.hurts ? 0.75f : 1);
        EXPECT_EQ(player_->Skeleton->animNum == PLAYER_ANIM_KNOCKED_DOWN, c.hurts);
        // Deleting the trap must take the chained bait along; it also clears the spot for the next
        // case.
        DeleteObject(trap);
        EXPECT_FALSE(Alive(bait));
    }
}

// Keeps hold of the terrain item, because its flags outlive the trap object and decide what a
// remade trap looks like.
TEST_F(Devices, ATrapsBaitIsCollectedByTouchAndRemadeWithTheTrap) {
    TerrainItem* item = Item(TERRAIN_ITEM_MOUSE_TRAP, {1, 0, 0, 1}, 3000, 3500);
    ObjNode* trap = AddItem(item);
    ASSERT_NE(trap, nullptr);
    ObjNode* bait = trap->ChainChild;
    gPlayerStatus.health = 0.5f;
    EXPECT_TRUE(bait->TouchCallback(bait, player_, 0));
    // The bait is worth 0.15 of health: 0.5 + 0.15.
    EXPECT_FLOAT_EQ(gPlayerStatus.health, 0.65f);
    // The eaten bait must be unhooked, or the trap would keep a pointer to a deleted node.
    EXPECT_EQ(trap->ChainChild, nullptr);

    // Gone with its supertile and back: baited again.
    DeleteObject(trap);
    EXPECT_FALSE(item->flags & ITEM_FLAG_IN_USE);
    // The test marks the item in use itself before making the object again.
    item->flags |= ITEM_FLAG_IN_USE;
    ObjNode* again = AddItem(item);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->ChainChild, nullptr);
    // Eating the bait leaves no mark on the item, unlike freeing a mouse, which sets
    // ITEM_FLAG_DONE.
    EXPECT_EQ(again->ChainChild->Special[0], POW_KIND_HEALTH);
}

// A last parameter of 2 makes a sprung trap holding a mouse. FreeTrappedMouse works from the
// player's position and finds the trap itself, so the cases vary only where he stands and whether
// he is on the ground.
TEST_F(Devices, GrabbingAcrossASprungTrapFreesItsMouseOnce) {
    TerrainItem* item = Item(TERRAIN_ITEM_MOUSE_TRAP, {0, 0, 0, 2}, 3000, 3000);
    ObjNode* trap = AddItem(item);
    ASSERT_NE(trap, nullptr);
    ObjNode* mouse = trap->ChainChild;
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->Type, SKELETON_TYPE_MOUSE);
    // Behind the trap, facing back at it.
    EXPECT_NEAR(mouse->Coord.z, 3310, 0.01f);
    EXPECT_EQ(trap->Category, CATEGORY_MOUSE_TRAP);

    // The outline reaches 60 x 3.5 = 210 behind the trap's centre; the reach is
    // 60 ahead and 40 to each side of that point.
    struct Case {
        const char* name;
        float x, z;
        bool onGround;
        bool frees;
    };
    // At rotation 0 the player faces towards smaller z, and the outline's back edge is at 3000 +
    // 210 = 3210. From 3300 he reaches 3240 and misses; from 3250 he reaches 3190 and crosses it.
    // The freeing case comes last because it uses up the mouse.
    const Case cases[] = {
        {"too far behind", 3000, 3300, true, false},
        {"in the air", 3000, 3250, false, false},
        {"reaching across the back edge", 3000, 3250, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacePlayer(player_, c.x, c.z, 0);
        if (c.onGround)
            player_->StatusBits |= STATUS_BIT_ON_GROUND;
        else
            player_->StatusBits &= ~STATUS_BIT_ON_GROUND;
        RebuildObjectMatrix(trap);
        FreeTrappedMouse(player_);
        EXPECT_EQ(gPlayerStatus.miceFreed, c.frees ? 1 : 0);
    }
    EXPECT_EQ(gQuestCounters.floodMiceFreed, 1);
    // The mark on the item is what keeps a remade trap empty, as checked at the end.
    EXPECT_TRUE(item->flags & ITEM_FLAG_DONE);
    EXPECT_EQ(trap->Skeleton->animNum, 3);
    // The mouse now moves on its own, so it has to leave the trap's chain or it would be deleted
    // with the trap.
    EXPECT_EQ(trap->ChainChild, nullptr);
    EXPECT_EQ(mouse->MoveCall, MoveFreedMouse);
    // A second grab at the same spot finds no mouse and must not count again.
    FreeTrappedMouse(player_);
    EXPECT_EQ(gPlayerStatus.miceFreed, 1);

    // The freed mouse runs off in a curve, faster and faster up to 600.
    const float rot = mouse->Rot.y;
    // The mouse can delete itself on the way, so it is checked before each move and again before
    // its fields are read.
    for (int i = 0; i < 60 && Alive(mouse); i++) MoveFreedMouse(mouse);
    if (Alive(mouse)) {
        EXPECT_FLOAT_EQ(mouse->SpeedXZ, 600);
        // One second of running turns it by 0.7 radians.
        EXPECT_NEAR(mouse->Rot.y - rot, 0.7f, 0.02f);
    }

    // A remade trap of a freed mouse comes back empty.
    DeleteObject(trap);
    // Only the in-use flag is added; ITEM_FLAG_DONE from the rescue stays set.
    item->flags |= ITEM_FLAG_IN_USE;
    ObjNode* again = AddItem(item);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ChainChild, nullptr);
}

// The trigger range depends on the level number. Distances 10 either side of it pin the range to
// about 200 in the garden and 300 on the sidewalk.
TEST_F(Devices, TheFirecrackerBlowsUpInRangeAndThrowsThePlayerAway) {
    struct Case {
        int level;
        float distance;
        bool explodes;
    };
    const Case cases[] = {
        {LEVEL_NUM_GARDEN, 190, true},
        {LEVEL_NUM_GARDEN, 210, false},
        {LEVEL_NUM_SIDEWALK, 290, true},
        {LEVEL_NUM_SIDEWALK, 310, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " at " << c.distance);
        gCurrentLevel = c.level;
        gPlayerStatus.health = 1;
        gPlayerStatus.invincibilityTimer = 0;
        SetAnim(player_, PLAYER_ANIM_STAND);
        // The throw is read from the player's delta, so it must not carry over from the case
        // before.
        player_->Delta = {0, 0, 0};
        ObjNode* fc = Add(TERRAIN_ITEM_FIRECRACKER, {}, 3000, 3000);
        ASSERT_NE(fc, nullptr);
        // Same height and offset along x only, so the horizontal throw must lie wholly along
        // positive x.
        player_->Coord = {fc->Coord.x + c.distance, fc->Coord.y, fc->Coord.z};
        MoveFirecracker(fc);
        EXPECT_EQ(!Alive(fc), c.explodes);
        if (c.explodes) {
            EXPECT_NEAR(player_->Delta.x, 1200, 0.1f);
            EXPECT_FLOAT_EQ(gPlayerStatus.maxSpeed, 1000);
            EXPECT_FLOAT_EQ(gPlayerStatus.health, 0.7f);
        } else {
            EXPECT_FLOAT_EQ(player_->Delta.x, 0);
            // A firecracker that did not go off is removed before the next one is added at the
            // same place.
            DeleteObject(fc);
        }
    }

    // Right on the blast: no direction, so no throw and no NaN.
    gCurrentLevel = LEVEL_NUM_GARDEN;
    ObjNode* fc = Add(TERRAIN_ITEM_FIRECRACKER, {}, 3000, 3000);
    ASSERT_NE(fc, nullptr);
    // The vector from blast to player has length zero, and normalizing it without a check would
    // divide by zero.
    player_->Coord = fc->Coord;
    MoveFirecracker(fc);
    EXPECT_FALSE(Alive(fc));
    // The loop left the delta at zero, so any throw shows here. A NaN fails these comparisons too,
    // since it equals nothing.
    EXPECT_FLOAT_EQ(player_->Delta.x, 0);
    EXPECT_FLOAT_EQ(player_->Delta.y, 0);
    EXPECT_FLOAT_EQ(player_->Delta.z, 0);
}

// The pad is a base with the bouncing top chained to it. Add returns the top, which owns the touch
// callback, while MoveBouncePad takes the base and animates the top.
TEST_F(Devices, TheBouncePadThrowsOnlyAFallingLanderOnTop) {
    UseLevel(LEVEL_NUM_PLAYROOM, ":Models:Level5_Playroom.qv3d");
    ObjNode* top = Add(TERRAIN_ITEM_BOUNCE_PAD, {}, 3300, 3300);
    ASSERT_NE(top, nullptr);
    ObjNode* base = top->ChainParent;
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(top->CType, 0x800D0u);
    struct Case {
        const char* name;
        float deltaY;
        uint16_t sides;
        bool bounces;
    };
    // Both conditions are needed: moving down and touching with the bottom side. Each failing case
    // breaks one of them.
    const Case cases[] = {
        {"landing", -300, SIDE_BITS_BOTTOM, true},
        {"rising through", 300, SIDE_BITS_BOTTOM, false},
        {"walking into its side", -10, SIDE_BITS_LEFT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPlayerStatus.canGlide = 0;
        // Both glide flags start opposite to what a bounce sets, so a change is visible either
        // way.
        gPlayerStatus.glideRequested = 1;
        // The callback reads and writes the global working delta of the move, not the player's own
        // Delta.
        gMoveDelta = {0, c.deltaY, 0};
        // The callback returns false when it throws the player and true when it does not.
        EXPECT_EQ(top->TouchCallback(top, player_, c.sides), !c.bounces);
        EXPECT_FLOAT_EQ(gMoveDelta.y, c.bounces ? 2500 : c.deltaY);
        EXPECT_EQ(gPlayerStatus.canGlide, c.bounces ? 1 : 0);
        EXPECT_EQ(gPlayerStatus.glideRequested, c.bounces ? 0 : 1);
    }
    // Set by the landing case; the two later cases must leave it alone.
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_JUMP);

    // It wobbles up and down and comes to rest flat.
    bool sawUp = false, sawDown = false;
    // Six seconds of the wobble started by the landing. The upward and downward bulges are
    // separate models, types 8 and 9, with Scale.y as their size. The flat pad also has type 8,
    // hence the minimum scale before a frame counts as up.
    for (int i = 0; i < 60 * 6; i++) {
        MoveBouncePad(base);
        sawUp |= top->Type == 8 && top->Scale.y > 0.01f;
        sawDown |= top->Type == 9;
    }
    EXPECT_TRUE(sawUp);
    EXPECT_TRUE(sawDown);
    EXPECT_EQ(top->Type, 8);
    EXPECT_LE(top->Scale.y, 0.0001f);
}

TEST_F(Devices, TheRotatingBarKeepsItsAngleAndShadowInRangeAndKnocksThePlayerAway) {
    UseLevel(LEVEL_NUM_PLAYROOM, ":Models:Level5_Playroom.qv3d");
    ObjNode* base = Add(TERRAIN_ITEM_ROTATING_BAR, {1, 0, 0, 0}, 3000, 3000);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->NumCollisionBoxes, 2);
    ObjNode* bar = base->ChainChild;
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->ShadowNode, nullptr);
    PlacePlayer(player_, 9000, 9000, 0);
    gPlayerStatus.objNode = nullptr;  // nobody near to hit
    // Ten seconds of turning, long enough to show an angle that grows without wrapping at a full
    // turn. ASSERT ends the test at the first bad frame instead of reporting hundreds.
    for (int i = 0; i < 60 * 10; i++) {
        MoveRotatingBar(base);
        ASSERT_GE(bar->Rot.z, 0);
        ASSERT_LT(bar->Rot.z, 6.2831853f);
        ASSERT_GE(bar->ShadowNode->ColorFilter.a, 0);
        ASSERT_LE(bar->ShadowNode->ColorFilter.a, 1);
    }
    gPlayerStatus.objNode = player_;

    gPlayerStatus.health = 1;
    RotatingBarHitObject(bar, player_, nullptr);
    const float h = bar->Rot.y;
    // The throw is a vector of x 1000 and z -200 in the bar's own frame, turned by its heading h.
    // With h = 0 the x part is 1000, after a quarter turn it is -200.
    EXPECT_NEAR(player_->Delta.x, 1000 * std::cos(h) - 200 * std::sin(h), 0.01f);
    EXPECT_FLOAT_EQ(player_->Delta.y, 800);
    // The hit costs 0.4 of full health.
    EXPECT_FLOAT_EQ(gPlayerStatus.health, 0.6f);
    EXPECT_FLOAT_EQ(gPlayerStatus.maxSpeed, 1000);
}

// Builds one spline by hand and primes the vacuum through the item table, then moves it with the
// player at chosen spots in front of it.
TEST_F(Devices, TheVacuumCatchesOnlyAGroundedVulnerablePlayerNearItsMouth) {
    UseLevel(LEVEL_NUM_CLOSET, ":Models:Level6_Closet.qv3d");
    gNumSplines = 1;
    gSplineList = static_cast<Spline*>(AllocPtrClear(sizeof(Spline)));
    Spline& s = gSplineList[0];
    s.numPoints = 400;
    s.points = static_cast<SplinePoint*>(AllocPtrClear(400 * sizeof(SplinePoint)));
    // A straight line along x, from 1800 to 1800 + 399 * 6 = 4194, at z 3000.
    for (int p = 0; p < 400; p++) s.points[p] = {1800.0f + float(p) * 6, 3000};
    s.numItems = 1;
    s.items = static_cast<SplineItem*>(AllocPtrClear(sizeof(SplineItem)));
    s.items[0] = {0.5f, 58, {}, 0};
    // Starting from zero puts the vacuum at index 0 of the spline object list.
    gNumSplineObjects = 0;
    // The table is indexed by the item's type, the same 58 that is stored in the item.
    ASSERT_TRUE(gSplineItemPrimeRoutines[58](0, &s.items[0]));
    ASSERT_EQ(gNumSplineObjects, 1);
    ObjNode* vacuum = gSplineObjectList[0];
    EXPECT_EQ(vacuum->CType, 0x80000u);
    EXPECT_FLOAT_EQ(vacuum->Damage, 0.33f);

    struct Case {
        const char* name;
        float ahead;  // from the vacuum along its way
        bool invincible, onGround;
        bool caught;
    };
    // The last three share a distance of 300, so invincibility and being airborne are each tested
    // alone. The catch comes last because it changes the player's state.
    const Case cases[] = {
        {"far off", 1500, false, true, false},
        {"invincible", 300, true, true, false},
        {"airborne", 300, false, false, false},
        {"at its mouth", 300, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gVacuumObject = nullptr;
        PlacePlayer(player_, 6000, 6000, 0);
        // First moved with the player far off, so that its position and heading are current before
        // he is placed relative to them.
        MoveVacuumOnSpline(vacuum);
        ASSERT_EQ(gVacuumObject, nullptr);
        const float h = vacuum->Rot.y;
        // Heading h points along (-sin h, -cos h), so h = 0 faces towards smaller z.
        PlacePlayer(player_, vacuum->Coord.x - std::sin(h) * c.ahead, vacuum->Coord.z - std::cos(h) * c.ahead, 0);
        gPlayerStatus.invincibilityTimer = c.invincible ? 1 : 0;
        if (c.onGround)
            player_->StatusBits |= STATUS_BIT_ON_GROUND;
        else
            player_->StatusBits &= ~STATUS_BIT_ON_GROUND;
        SetAnim(player_, PLAYER_ANIM_STAND);
        MoveVacuumOnSpline(vacuum);
        EXPECT_EQ(gVacuumObject == vacuum, c.caught);
        if (c.caught) {
            // A catch also makes the player invincible for 3 seconds, the same timer that kept him
            // from being caught in the invincible case.
            EXPECT_FLOAT_EQ(gPlayerStatus.invincibilityTimer, 3);
            EXPECT_FLOAT_EQ(gPlayerStatus.vacuumPull, 50);
        }
    }
}

}  // namespace
