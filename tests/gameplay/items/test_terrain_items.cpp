// The plain terrain items on a flat test terrain with the generated level and
// foliage models: key doors, the bottle, wall-piece sides, the floating pad,
// the level exit, parameters out of range, and the level-start reset.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/render/global_sprites.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/render/sprites.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/core/pool.h"
#include "framework/core/data_file.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "support/fatal_capture.h"
#include "support/generated_data.h"
#include "support/gl_fixture.h"
#include "support/world_fixture.h"
#include "toolbox/core.h"
#include "toolbox/files.h"
#include "world/ripples.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"
#include "world/water.h"

namespace {

// A test usually builds a TerrainItem by hand, sets gCurrentLevel, passes the item to its add
// routine, and then drives the object through its own move, touch or hurt routine in place of a
// game loop. Results are read back from the object's fields, from the item's flags, which outlive
// the object, and from globals such as gPlayerStatus, gMoveDelta and gLevelCompleted. The fixture
// puts the level state back between tests. With the frame time fixed at a sixtieth of a second, a
// count of frames converts straight into seconds.
constexpr float kDt = 1.0f / 60;
// The height function returns this for every tile, so an expected y is this value plus the item's
// own offset; a key door, for example, stands at 120 + 10 = 130.
constexpr float kGround = 120;
constexpr float kPi = 3.1415927f;

// Looks through the channel records for the effect number, so a test can tell that a callback
// started a sound without caring which channel it was given. It compares the recorded number only,
// not volume or position.
bool ChannelPlays(int effect) {
    for (int c = 0; c < gNumSndChannels; c++)
        if (gChannelInfo[c].effectNum == effect) return true;
    return false;
}

class TerrainItems : public GLTest {
protected:
    // The base class goes first, and the managers start before any sprite or model is loaded into
    // them. The globals are set by hand because the objects' routines read them and an earlier
    // test may have changed them.
    void SetUp() override {
        GLTest::SetUp();
        Kestrix::Init();
        // An FSSpec names a folder by its parent and its own name. Import uses only the volume and
        // parent parts, so pointing at Skeletons makes a path such as ":Models:Foliage.qv3d" start
        // from the generated data folder itself.
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "Skeletons");
        InitSpriteManager();
        InitQV3DManager();
        InitTerrainConstants();
        InitSoundManager();
        InitObjectManager();
        LoadGlobalSprites();
        InitEffects();
        // No test here imports another level's models. Setting gCurrentLevel to a different level
        // changes which model number an add routine picks, but the number is still looked up in
        // this garden file.
        Import(":Models:Level1_Garden.qv3d", MODELGROUP_LEVEL);
        Import(":Models:Foliage.qv3d", MODELGROUP_FOLIAGE);
        gGamePaused = false;
        gCurrentLevel = LEVEL_NUM_GARDEN;
        gSecondsPerFrame = kDt;
        gLevelCompleted = false;
        gPlayerStatus = {};
        TestTerrainSpec spec;
        spec.tilesWide = spec.tilesDeep = 64;
        spec.height = [](int32_t, int32_t) { return kGround; };
        MakeTestTerrain(spec);
        gSuperTileActiveRange = 3;
        // The active area is centred on x and z 3000, where the items stand. Tests move an object
        // to x 9000 to put it outside that area and see whether its move routine removes it.
        UpdateActiveSuperTiles(3000, 3000);
    }
    // Objects go first, while the models, sprites and sound channels they may use still exist; the
    // managers then follow roughly in the reverse of their setup. Clearing gPlayerStatus and the
    // level number keeps one test's state out of the next.
    void TearDown() override {
        DeleteAllObjects();
        DisposeEffects();
        gPlayerStatus = {};
        gCurrentLevel = -1;
        gLevelCompleted = false;
        DisposeObjectManager();
        DisposeTestTerrain();
        DisposeAllQV3DContainers();
        DisposeAllSpriteGroups();
        ShutdownSoundManager();
        Kestrix::Shutdown();
        GLTest::TearDown();
    }

    static void Import(const char* path, int group) {
        FSSpec spec;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path, &spec);
        ImportQV3D(&spec, group);
    }

    // The object an add routine made for the item (none when it made nothing).
    static ObjNode* Added(bool (*add)(TerrainItem*, float, float), TerrainItem* item, bool* result = nullptr) {
        // The item's own coordinates are passed on, so a test gives the position once, in the
        // item.
        const bool r = add(item, float(item->x), float(item->z));
        if (result) *result = r;
        // The new object is recognised by its link back to this very item, compared by address.
        // The routine's own result is reported separately because the two can differ: a door with
        // key 3 returns true and still makes no object.
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->TerrainItemLink == item) return n;
        return nullptr;
    }

    // Moves the box of a mover from `from` to `to` through the collision
    // pass, as a player running into things would.
    static uint8_t MoveMover(ObjNode* mover, const Point3D& from, const Point3D& to) {
        mover->Coord = from;
        UpdateCollisionBoxFromCoord(mover);
        // The old box has to be recorded at the starting point, before the move is set up, because
        // the collision pass compares old and new positions to tell which side was hit.
        SaveOldCollisionBoxes(mover);
        gMoveCoord = to;
        // gMoveDelta is a speed per second while the step lasts one frame, hence the factor 60: a
        // move of 20 units is a speed of 1200.
        gMoveDelta = {(to.x - from.x) * 60, (to.y - from.y) * 60, (to.z - from.z) * 60};
        gCollisionFrame++;
        return HandleCollisions(mover, CTYPE_TRIGGER | CTYPE_MISC, 0);
    }
    // Makes a stand-alone object with no model that counts as a player in collisions. Its box is
    // 36 wide, 36 deep and 60 high, with its base at the object's own y, so its edges lie 18 units
    // from its centre.
    static ObjNode* MakeMover() {
        NewObjectDefinition def = {};
        def.genre = CUSTOM_GENRE;
        def.slot = 200;
        def.scale = 1;
        ObjNode* mover = MakeNewObject(&def);
        mover->CType = CTYPE_PLAYER;
        SetCollisionBoxOffsets(mover, 60, 0, -18, 18, 18, -18);
        return mover;
    }

    // As a member it is built before SetUp runs and destroyed after TearDown, so it covers both of
    // them as well as the test body.
    FatalAlertCapture fatalAsFailure_;
};

TEST_F(TerrainItems, KeyDoorModelsByLevel) {
    // Whether an object was made and what the routine returned are kept apart, because each of the
    // two can be false or true when no door appears.
    struct Case {
        int level;
        uint8_t key;
        bool made;
        bool result;
        int model;
        int kind;
        float scale;
    };
    // The level picks the model and the key usually picks the kind, but the closet gives kind 0
    // for key 2 as well. Only the dog hair row expects false. Keys 3 and 255 expect true with no
    // door, so a bad key is settled at once and not tried again.
    const Case cases[] = {
        {LEVEL_NUM_GARDEN, 0, true, true, 5, 0, 1.8f},    {LEVEL_NUM_SIDEWALK, 2, true, true, 7, 2, 1.8f},
        {LEVEL_NUM_PLAYROOM, 1, true, true, 31, 1, 1.8f}, {LEVEL_NUM_GARBAGE, 2, true, true, 15, 2, 1.8f},
        {LEVEL_NUM_PARK, 0, true, true, 14, 0, 1.8f},     {LEVEL_NUM_CLOSET, 2, true, true, 19, 0, 6},
        {LEVEL_NUM_CLOSET, 0, true, true, 21, 0, 0.5f},   // the silicon door instead
        {LEVEL_NUM_DOGHAIR, 0, false, false, 0, 0, 0},    // no door model: offered again
        {LEVEL_NUM_GARDEN, 3, false, true, 0, 0, 0},      // a key that does not exist
        {LEVEL_NUM_GARDEN, 255, false, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " key " << int(c.key));
        gCurrentLevel = c.level;
        // The second parm is the key number and the first is the facing in quarter turns.
        TerrainItem item = {3000, 3200, TERRAIN_ITEM_KEY_DOOR, {1, c.key, 0, 0}, 0};
        bool result = false;
        ObjNode* door = Added(AddKeyDoor, &item, &result);
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(door != nullptr, c.made);
        if (!door) continue;
        EXPECT_EQ(door->Type, c.model);
        EXPECT_EQ(door->Kind, c.kind);
        EXPECT_FLOAT_EQ(door->Scale.x, c.scale);
        EXPECT_EQ(door->Slot, 2970);
        EXPECT_FLOAT_EQ(door->Coord.y, kGround + 10);
        EXPECT_EQ(door->TerrainItemLink, &item);
        // The item lives only for this pass of the loop, so its door is deleted before the link to
        // it would go stale.
        DeleteObject(door);
    }
}

TEST_F(TerrainItems, KeyDoorOpensOnlyWithItsKeyAndComesBackOpen) {
    // The add routine is called directly, so the in-use flag is set by hand here. The later check
    // that deleting the door clears it needs it to be set at the start.
    TerrainItem item = {3000, 3200, TERRAIN_ITEM_KEY_DOOR, {1, 2, 0, 0}, ITEM_FLAG_IN_USE};
    ObjNode* door = Added(AddKeyDoor, &item);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Mode, KEY_DOOR_SHUT);
    EXPECT_EQ(door->CType, 0x80050u);
    EXPECT_EQ(door->CBits, 191u);
    EXPECT_FLOAT_EQ(door->Rot.y, kPi / 2);
    ObjNode* mover = MakeMover();

    // The wrong key: shut and solid.
    gPlayerStatus.keys[0] = 1;
    // Keys 0 and 1 are both held while the door asks for key 2, which shows that it looks at its
    // own key and not at whether he has any.
    gPlayerStatus.keys[1] = 1;
    EXPECT_TRUE(door->TouchCallback(door, mover, SIDE_BITS_FRONT));
    EXPECT_EQ(door->Mode, KEY_DOOR_SHUT);
    EXPECT_EQ(door->CType, 0x80050u);
    EXPECT_EQ(item.flags & ITEM_FLAG_DONE, 0);

    // Its key: used up at once, the door swings and lets the player through.
    gPlayerStatus.keys[2] = 1;
    // The touch that opens the door returns true just as the refused one did. What lets the player
    // through afterwards is the collision type dropping to 0, which no collision mask can match.
    EXPECT_TRUE(door->TouchCallback(door, mover, SIDE_BITS_FRONT));
    EXPECT_EQ(gPlayerStatus.keys[2], 0);
    EXPECT_EQ(gPlayerStatus.keys[0], 1);
    EXPECT_EQ(door->Mode, KEY_DOOR_OPENING);
    EXPECT_EQ(door->CType, 0u);
    // The item is marked done when the swing starts, not when it ends, so the opening is on record
    // even if the door is removed halfway through.
    EXPECT_TRUE(item.flags & ITEM_FLAG_DONE);
    EXPECT_TRUE(ChannelPlays(EFFECT_DOORCREAK));

    int frames = 0;
    // The limit of 100 turns a door that never finishes into a failed frame count and not an
    // endless loop.
    while (door->Mode == KEY_DOOR_OPENING && frames < 100) {
        MoveKeyDoor(door);
        frames++;
    }
    EXPECT_EQ(frames, 30);  // a quarter turn at pi a second
    EXPECT_EQ(door->Mode, KEY_DOOR_OPEN);
    EXPECT_EQ(door->CType, 0x40u);
    // One frame of the swing is pi / 60, about 0.052, so the tolerance of 0.06 allows an overshoot
    // of a single frame. The door added again below is placed at exactly pi.
    EXPECT_NEAR(door->Rot.y, kPi, 0.06f);

    // Left behind and added again: open and solid where it swung to.
    DeleteObject(door);
    // These two flags together bring the door back as it was left: not in use, so that it may be
    // added again, and done, so that it is added open and without a touch callback.
    EXPECT_EQ(item.flags & ITEM_FLAG_IN_USE, 0);
    EXPECT_TRUE(item.flags & ITEM_FLAG_DONE);
    ObjNode* again = Added(AddKeyDoor, &item);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Mode, KEY_DOOR_OPEN);
    EXPECT_EQ(again->CType, 0x80040u);
    EXPECT_EQ(again->TouchCallback, nullptr);
    EXPECT_FLOAT_EQ(again->Rot.y, kPi);
}

TEST_F(TerrainItems, BottleCracksFourTimesThenShatters) {
    for (int level : {LEVEL_NUM_GARDEN, LEVEL_NUM_SIDEWALK}) {
        SCOPED_TRACE(level);
        gCurrentLevel = level;
        TerrainItem item = {3000, 3000, TERRAIN_ITEM_BOTTLE, {}, ITEM_FLAG_IN_USE};
        ObjNode* bottle = Added(AddBottle, &item);
        ASSERT_NE(bottle, nullptr);
        // The crack stages use the model numbers that follow the whole bottle, so the garden
        // bottle goes from 18 up to 22 and the sidewalk one from 33 up to 37.
        const int model = level == LEVEL_NUM_SIDEWALK ? 33 : 18;
        EXPECT_EQ(bottle->Type, model);
        EXPECT_EQ(bottle->CType, 0x880040u);
        EXPECT_EQ(bottle->Slot, 2999);
        EXPECT_FLOAT_EQ(bottle->Scale.x, 2.1f);
        EXPECT_EQ(bottle->HurtCallback, HurtBottle);

        for (int i = 1; i <= 4; i++) {
            EXPECT_FALSE(bottle->HurtCallback(bottle, 0.01f * float(i)));  // any damage is one stage
            EXPECT_EQ(bottle->Mode, i);
            EXPECT_EQ(bottle->Type, model + i);
        }
        EXPECT_TRUE(ChannelPlays(EFFECT_BOTTLECRACK));

        // Cracked, it stays however far the player goes.
        bottle->Coord.x = 9000;
        MoveBottle(bottle);
        EXPECT_NE(bottle->CType, INVALID_NODE_FLAG);
        bottle->Coord.x = 3000;

        // The fifth hit breaks the bottle even with a damage of 0, since hits are counted and
        // their strength is not. Only this call returns true, and the node is then marked invalid
        // until the delete queue is flushed.
        EXPECT_TRUE(bottle->HurtCallback(bottle, 0));
        EXPECT_EQ(bottle->CType, INVALID_NODE_FLAG);
        EXPECT_TRUE(item.flags & ITEM_FLAG_IN_USE);  // never comes back
        EXPECT_TRUE(ChannelPlays(EFFECT_BOTTLESHATTER));
        // Empties the queue while the item of this pass still exists.
        FlushObjectDeleteQueue();
    }

    // An uncracked bottle goes with its supertile and comes back later.
    TerrainItem item = {3000, 3000, TERRAIN_ITEM_BOTTLE, {}, ITEM_FLAG_IN_USE};
    // The loop above ended on the sidewalk, so this bottle is made for that level.
    ObjNode* bottle = Added(AddBottle, &item);
    bottle->Coord.x = 9000;
    MoveBottle(bottle);
    EXPECT_EQ(bottle->CType, INVALID_NODE_FLAG);
    // Here the flag is cleared, unlike after shattering, and that is what allows the bottle to be
    // made again.
    EXPECT_EQ(item.flags & ITEM_FLAG_IN_USE, 0);
}

TEST_F(TerrainItems, WallPieceSolidSidesFromItsParms) {
    struct Case {
        uint8_t parm0, parm3;
        uint32_t cBits;
    };
    // For straight pieces a half turn changes nothing, so parm 0 gives the same bits for 0 and 2,
    // and for 1 and 3. A corner piece has its own bits for each of the four quarter turns. Values
    // of 4 and 7 are past the last turn and leave only the top solid.
    const Case cases[] = {
        {0, 0, 49}, {2, 0, 49}, {1, 0, 13}, {3, 0, 13}, {4, 0, CBITS_TOP},
        {0, 1, 21}, {1, 1, 25}, {2, 1, 41}, {3, 1, 37}, {7, 1, CBITS_TOP},
        {0, 3, 21},  // only bit 0 of parm[3] picks the corner pieces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.parm0) << " " << int(c.parm3));
        EXPECT_EQ(WallPieceCBits(c.parm0, c.parm3), c.cBits);
        TerrainItem item = {3000, 3000, TERRAIN_ITEM_WALL_PIECE, {c.parm0, 0, 0, c.parm3}, 0};
        ObjNode* wall = Added(AddWallPiece, &item);
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->CBits, c.cBits);
        EXPECT_EQ(wall->Type, (c.parm3 & 1) ? 21 : 20);
        EXPECT_FLOAT_EQ(wall->Coord.y, 460);
        EXPECT_FLOAT_EQ(wall->Scale.x, 3 * gTerrainPolygonSize);
        // The angle is not limited the way the sides are: a parm of 7 still turns the piece by
        // seven quarter turns.
        EXPECT_FLOAT_EQ(wall->Rot.y, float(c.parm0) * kPi / 2);
        EXPECT_EQ(wall->CType, 0x800C0u);
        DeleteObject(wall);
    }
}

TEST_F(TerrainItems, FloatingPadBobsSettlesAndBobsHardWhenLandedOn) {
    TerrainItem item = {3000, 3000, TERRAIN_ITEM_FLOATING_PAD, {}, ITEM_FLAG_IN_USE};
    ObjNode* pad = Added(AddFloatingPad, &item);
    ASSERT_NE(pad, nullptr);
    // Nothing in the item's parms settles the model, so only the range of four is checked.
    EXPECT_GE(pad->Type, 16);
    EXPECT_LE(pad->Type, 19);
    EXPECT_EQ(pad->CType, 0x2000D0u);
    EXPECT_FLOAT_EQ(pad->Coord.y, kGround + 4);  // no water here: on the ground
    EXPECT_FLOAT_EQ(pad->BoxOffsets[BOX_BOTTOM], -200);
    EXPECT_FALSE(pad->StatusBits & STATUS_BIT_ALWAYS_ACTIVE);

    ObjNode* mover = MakeMover();
    struct Case {
        uint16_t sides;
        float vy;
        bool hard;
    };
    // A hard landing needs both the bottom side and a fall faster than 150. At exactly 150 nothing
    // happens, and running into the pad sideways at 400 does not count.
    const Case cases[] = {
        {SIDE_BITS_BOTTOM, -151, true},
        {SIDE_BITS_BOTTOM, -150, false},
        {SIDE_BITS_FRONT, -400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sides << " " << c.vy);
        // The callback changes these values in place, so each row starts again from the calm ones;
        // otherwise the second row would still see the 10 and 9 left by the first.
        pad->SpecialF[1] = 4;
        pad->SpecialF[2] = 1;
        pad->SpecialF[0] = 0.5f;
        // The speed of the landing is read from gMoveDelta, the working copy of the moving object,
        // so the mover's own Delta can stay unset.
        gMoveDelta = {0, c.vy, 0};
        EXPECT_TRUE(pad->TouchCallback(pad, mover, c.sides));
        EXPECT_FLOAT_EQ(pad->SpecialF[1], c.hard ? 10 : 4);
        EXPECT_FLOAT_EQ(pad->SpecialF[2], c.hard ? 9 : 1);
        EXPECT_FLOAT_EQ(pad->SpecialF[0], c.hard ? kPi : 0.5f);
    }

    // The hard bob dies down to the usual one at 2 a second.
    pad->SpecialF[1] = 10;
    pad->SpecialF[2] = 9;
    float highest = 0;
    // The loop covers five seconds. At 2 a second the first value needs 3 seconds to go from 10 to
    // 4 and the second needs 4 seconds to go from 9 to 1, so both have settled by the end.
    for (int i = 0; i < 300; i++) {
        MoveFloatingPad(pad);
        highest = std::max(highest, std::fabs(pad->Coord.y - pad->HomeCoord.y));
    }
    EXPECT_FLOAT_EQ(pad->SpecialF[1], 4);
    EXPECT_FLOAT_EQ(pad->SpecialF[2], 1);
    // The calm bob reaches 4 at most, so more than 4.5 can only come from the early, harder
    // swings.
    EXPECT_GT(highest, 4.5f);
    EXPECT_LE(std::fabs(pad->Coord.y - pad->HomeCoord.y), 4.0001f);

    // Without a key it goes with its supertile; with one it never goes.
    pad->Coord.x = 9000;
    MoveFloatingPad(pad);
    EXPECT_EQ(pad->CType, INVALID_NODE_FLAG);
    // The 1 in the last parm is what gives this pad a key, and with it the status bit that keeps
    // it active at any distance.
    TerrainItem keyed = {3000, 3000, TERRAIN_ITEM_FLOATING_PAD, {0, 0, 0, 1}, ITEM_FLAG_IN_USE};
    ObjNode* keyPad = Added(AddFloatingPad, &keyed);
    ASSERT_NE(keyPad, nullptr);
    EXPECT_TRUE(keyPad->StatusBits & STATUS_BIT_ALWAYS_ACTIVE);
    keyPad->Coord.x = 90000;
    MoveFloatingPad(keyPad);
    EXPECT_NE(keyPad->CType, INVALID_NODE_FLAG);
}

TEST_F(TerrainItems, TheLevelExitEndsTheLevelOnlyWhenRunIntoFromItsNearSide) {
    TerrainItem item = {3000, 3000, TERRAIN_ITEM_LEVEL_EXIT, {0, 0, 0, 0}, ITEM_FLAG_IN_USE};
    ObjNode* exitObj = Added(AddLevelExit, &item);
    ASSERT_NE(exitObj, nullptr);
    EXPECT_EQ(exitObj->CType, 0x50u);
    EXPECT_FLOAT_EQ(exitObj->Rot.y, kPi);
    // The approach points are worked out from the box the exit really has, so the rows hold for
    // whatever size the generated model gives it.
    const CollisionBox b = exitObj->CollisionBoxes[0];
    ObjNode* mover = MakeMover();
    const float midX = (b.left + b.right) / 2, midZ = (b.front + b.back) / 2;

    struct Case {
        const char* name;
        Point3D from, to;
        bool completes;
    };
    // The mover reaches 18 units from its centre. Starting 30 before the back face its edge is 12
    // short of it, and ending 10 before it the edge is 8 inside, so every sideways row ends in an
    // overlap. The last row comes down 5 units into the top.
    const Case cases[] = {
        {"from the side facing -z, moving +z", {midX, kGround, b.back - 30}, {midX, kGround, b.back - 10}, true},
        {"from the far side, moving -z", {midX, kGround, b.front + 30}, {midX, kGround, b.front + 10}, false},
        {"from the left, moving +x", {b.left - 30, kGround, midZ}, {b.left - 10, kGround, midZ}, false},
        {"landing on top", {midX, b.top + 20, midZ}, {midX, b.top - 5, midZ}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row, or the one crossing that completes the level would leave the flag
        // set for the rows after it.
        gLevelCompleted = false;
        const uint8_t sides = MoveMover(mover, c.from, c.to);
        EXPECT_NE(sides, 0);  // solid either way
        EXPECT_EQ(gLevelCompleted, c.completes);
        if (c.completes) {
            EXPECT_FLOAT_EQ(gLevelCompletionTimer, 0);
        }
    }
}

TEST_F(TerrainItems, ItemsWithoutAModelCountAsInUseAndMakeNothing) {
    struct Case {
        const char* name;
        bool (*add)(TerrainItem*, float, float);
        int level;
        uint8_t parm0;
    };
    // All of these return true, so the item counts as used and is not offered again, although no
    // object stands for it. That differs from the key door on dog hair, which returns false.
    const Case cases[] = {
        {"foliage 5, model out of range", AddFoliage5, LEVEL_NUM_GARDEN, 200},
        {"foliage 6, model out of range", AddFoliage6, LEVEL_NUM_GARDEN, 40},
        {"foliage 8, model out of range", AddFoliage8, LEVEL_NUM_GARDEN, 255},
        {"scenery 17 on dog hair", AddScenery17, LEVEL_NUM_DOGHAIR, 0},
        {"scenery 18 on the closet", AddScenery18, LEVEL_NUM_CLOSET, 0},
        {"scenery 18, model out of range", AddScenery18, LEVEL_NUM_GARDEN, 100},
        {"scenery 21 on the park", AddScenery21, LEVEL_NUM_PARK, 0},
        {"scenery 21, model out of range", AddScenery21, LEVEL_NUM_SIDEWALK, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCurrentLevel = c.level;
        TerrainItem item = {3000, 3000, 0, {c.parm0, 0, 0, 0}, 0};
        // Counting nodes also catches an object made without a link to the item, which a search by
        // link would miss.
        const int32_t before = gNumObjectNodes;
        EXPECT_TRUE(c.add(&item, 3000, 3000));
        EXPECT_EQ(gNumObjectNodes, before);
    }

    // In range they are made, solid, linked and on the ground.
    gCurrentLevel = LEVEL_NUM_GARDEN;
    TerrainItem plant = {3000, 3000, TERRAIN_ITEM_FOLIAGE5, {2, 0, 0, 0}, 0};
    ObjNode* p = Added(AddFoliage5, &plant);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Group, MODELGROUP_FOLIAGE);
    EXPECT_EQ(p->Type, 2);
    EXPECT_EQ(p->CBits, 60u);
    EXPECT_EQ(p->TerrainItemLink, &plant);
    EXPECT_FLOAT_EQ(p->Coord.y, kGround);
    // The sway starts at a phase taken from the plant's x, here 9, so plants at different places
    // do not move in step.
    EXPECT_FLOAT_EQ(p->SpecialF[0], 3000 * 0.003f);
    MoveFoliage(p);
    // One frame adds 1.5 / 60 = 0.025 to the phase, and 0.04 times the sine of 9.025 is a tilt of
    // about 0.0156.
    EXPECT_FLOAT_EQ(p->Rot.x, 0.04f * std::sin(3000 * 0.003f + 1.5f * kDt));
}

TEST_F(TerrainItems, InitItemsManagerResetsTheCountersAndMakesTheSky) {
    // Bit 0 of a trap's last parm means empty and bit 1 means flood. The traps with 0 and 2 hold a
    // mouse and only the one with 2 counts for the flood, which gives 2 trapped mice and 1 flood
    // mouse.
    std::vector<TerrainItem> list = {
        {100, 100, TERRAIN_ITEM_ANT_HILL, {}, 0},   {200, 100, TERRAIN_ITEM_ANT_HILL, {}, 0},
        {300, 100, TERRAIN_ITEM_MOUSE_TRAP, {0, 0, 0, 0}, 0},
        {400, 100, TERRAIN_ITEM_MOUSE_TRAP, {0, 0, 0, 2}, 0},
        {500, 100, TERRAIN_ITEM_MOUSE_TRAP, {0, 0, 0, 3}, 0},  // empty trap: its flood bit does not count
        {600, 100, TERRAIN_ITEM_FLOATING_PAD, {}, 0},
    };
    // The list is a local vector, so the global pointer and count are put back at the end of the
    // test.
    TerrainItem* saved = gMasterItemList;
    const int32_t savedCount = gNumTerrainItems;
    gMasterItemList = list.data();
    gNumTerrainItems = int32_t(list.size());
    gQuestCounters.scarecrowDone = 1;
    gQuestCounters.pinsKnocked = 4;
    gQuestCounters.puzzlePiecesFitted = 2;
    gQuestCounters.sodaCanOpen = 1;
    gQuestCounters.chipPlugged = 1;
    gQuestCounters.antHillsDestroyed = 3;
    gQuestCounters.floodMiceFreed = 2;

    gGameView.farClip = 4000;
    // The second pass counts the same list again; totals of 2, 2 and 1 on both passes show that
    // counting starts from zero each time.
    for (int level : {LEVEL_NUM_GARDEN, LEVEL_NUM_DOGHAIR}) {
        SCOPED_TRACE(level);
        gCurrentLevel = level;
        const int32_t before = gNumObjectNodes;
        InitItemsManager();
        const QuestCounters& q = gQuestCounters;
        EXPECT_EQ(q.scarecrowDone, 0);
        EXPECT_EQ(q.pinsKnocked, 0);
        EXPECT_EQ(q.puzzlePiecesFitted, 0);
        EXPECT_EQ(q.sodaCanOpen, 0);
        EXPECT_EQ(q.chipPlugged, 0);
        EXPECT_EQ(q.antHillsDestroyed, 0);
        EXPECT_EQ(q.numAntHills, 2);
        EXPECT_EQ(q.numTrappedMice, 2);
        EXPECT_EQ(q.numFloodMice, 1);
        EXPECT_EQ(q.floodMiceFreed, 0);
        // The garden has a sky dome, the dog hair none.
        EXPECT_EQ(gNumObjectNodes, before + (level == LEVEL_NUM_GARDEN ? 1 : 0));
    }
    // The second level made no sky, so the dome found here is the one from the garden pass.
    ObjNode* sky = nullptr;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->Slot == 2) sky = n;
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->CustomDraw, DrawSkyDome);
    EXPECT_TRUE(sky->StatusBits & STATUS_BIT_NO_LIGHTING);
    EXPECT_FLOAT_EQ(sky->Scale.x, 4000 * 0.995f / 100);
    gMasterItemList = saved;
    gNumTerrainItems = savedCount;
}

int RippleCount() {
    int n = 0;
    // A negative index marks the end of the pool's chain, so an empty pool gives 0.
    for (int32_t i = Pool_First(gRipplePool); i >= 0; i = Pool_Next(gRipplePool, i)) n++;
    return n;
}

TEST_F(TerrainItems, FloatersBobOnTheWaterAndRingItWhileSeen) {
    // A fixed-height pond over x and z 2400..3600.
    gNumWaterPatches = 1;
    gWaterList = static_cast<WaterPatch*>(AllocPtrClear(int32_t(sizeof(WaterPatch))));
    WaterPatch& w = gWaterList[0];
    w.flags = WATER_FLAG_FIXED_HEIGHT;
    w.height = 1;
    w.numNubs = 4;
    // Corners are given in map units, each 9.375 world units: 256 becomes 2400 and 384 becomes
    // 3600.
    w.nubs[0] = {256, 256};
    w.nubs[1] = {384, 256};
    w.nubs[2] = {384, 384};
    w.nubs[3] = {256, 384};
    // Called once the patch is filled in, since the height lookup below relies on what it
    // prepares.
    PrimeWaterPatches();
    InitRipples();
    float surface = 0;
    ASSERT_TRUE(GetWaterHeightAt(3000, 3000, &surface));

    struct Case {
        const char* name;
        int level;
        bool (*add)(TerrainItem*, float, float);
        int model;
        bool onWater;
        bool shadow;
    };
    // The pond lies under the item in every row, so it is the level and the routine, not the
    // place, that decide whether a floater takes the water or the land.
    const Case cases[] = {
        {"floater 31 on the sidewalk's water", LEVEL_NUM_SIDEWALK, AddFloater31, 22, true, false},
        {"floater 31 on the garden's land", LEVEL_NUM_GARDEN, AddFloater31, 17, false, false},
        {"floater 31 on the playroom, shadowed", LEVEL_NUM_PLAYROOM, AddFloater31, 17, false, true},
        {"floater 32", LEVEL_NUM_GARDEN, AddFloater32, 23, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCurrentLevel = c.level;
        TerrainItem item = {3000, 3000, 0, {}, ITEM_FLAG_IN_USE};
        ObjNode* f = Added(c.add, &item);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Type, c.model);
        EXPECT_EQ(f->CType, 0x80040u);
        EXPECT_EQ(f->ShadowNode != nullptr, c.shadow);
        // On land the floater is raised until the lowest point of its model touches the ground. A
        // lowest point of -10 at scale 2, for example, would give 120 + 20 = 140.
        const float home = c.onWater ? surface : kGround - f->Scale.x * f->BBox.min.y;
        EXPECT_NEAR(f->Coord.y, home, 0.01f);
        if (!c.onWater) {
            EXPECT_EQ(f->MoveCall, MoveStationaryObject);
            DeleteObject(f);
            continue;
        }
        // Seen, it bobs round its home height, turns slowly and rings the water.
        const int before = RippleCount();
        const float rot = f->Rot.y;
        // Sixty frames make one second, which is why the turn is exactly 0.1.
        for (int i = 0; i < 60; i++) f->MoveCall(f);
        EXPECT_NEAR(f->Rot.y, rot - 0.1f, 0.001f);
        EXPECT_NEAR(f->Coord.y, home + 5 * std::sin(f->SpecialF[0]), 0.01f);
        // Ripples of earlier rows may still be in the pool, so only the increase counts.
        EXPECT_GE(RippleCount() - before, 2);
        // Culled, it makes none.
        f->StatusBits |= STATUS_BIT_CULLED;
        const int seen = RippleCount();
        for (int i = 0; i < 60; i++) f->MoveCall(f);
        EXPECT_LE(RippleCount(), seen);
        DeleteObject(f);
    }

    // The raft's three boxes stay where they were made while it bobs.
    TerrainItem item = {3000, 3000, TERRAIN_ITEM_RAFT, {}, ITEM_FLAG_IN_USE};
    ObjNode* raft = Added(AddRaft, &item);
    ASSERT_NE(raft, nullptr);
    ASSERT_EQ(raft->NumCollisionBoxes, 3);
    EXPECT_FLOAT_EQ(raft->CollisionBoxes[2].top, surface + 2000);
    EXPECT_FLOAT_EQ(raft->CollisionBoxes[1].front, 3000 + 750);
    // Copied before any movement, so the check after the loop compares the live box with the place
    // where it was made.
    const CollisionBox box0 = raft->CollisionBoxes[0];
    for (int i = 0; i < 20; i++) MoveRaft(raft);
    EXPECT_NE(raft->Coord.y, surface);
    EXPECT_FLOAT_EQ(raft->CollisionBoxes[0].top, box0.top);

    DisposeRipples();
    SafeDisposePtr(gWaterList);
    // The pointer and the count are cleared together so that nothing later looks up a patch that
    // has been freed.
    gWaterList = nullptr;
    gNumWaterPatches = 0;
}

TEST_F(TerrainItems, SceneryWithATopAndTheSkyAroundTheCamera) {
    gCurrentLevel = LEVEL_NUM_PLAYROOM;
    TerrainItem item = {3000, 3000, TERRAIN_ITEM_SCENERY34, {}, ITEM_FLAG_IN_USE};
    ObjNode* base = Added(AddScenery34, &item);
    ASSERT_NE(base, nullptr);
    ObjNode* top = base->ChainChild;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Type, 32);
    // The top's offset is in model units and is scaled by 2.5, which puts it at 3197.5 in x and
    // 395 in y.
    EXPECT_FLOAT_EQ(top->Coord.x, 3000 + 79 * 2.5f);
    EXPECT_FLOAT_EQ(top->Coord.y, kGround + 110 * 2.5f);
    EXPECT_EQ(top->CType, 0x800C0u);
    base->Coord.x = 9000;  // off the active area: both go
    // Only the base is moved; it takes its chained top with it.
    base->MoveCall(base);
    EXPECT_EQ(base->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(top->CType, INVALID_NODE_FLAG);

    gCurrentLevel = LEVEL_NUM_GARDEN;
    gGameView.farClip = 4000;
    ObjNode* sky = MakeSkyDome();
    ASSERT_NE(sky, nullptr);
    gGameView.cameraFrom = {1234, 300, -50};
    sky->TargetOffset.y = 40;
    DrawSkyDome(sky);
    EXPECT_FLOAT_EQ(sky->Coord.x, 1234);
    // The height is the camera's 300 plus the dome's own offset of 40, while x and z follow the
    // camera unchanged. Element 12 of the matrix is the x translation, so the check there shows
    // that the matrix was rebuilt too.
    EXPECT_FLOAT_EQ(sky->Coord.y, 340);
    EXPECT_FLOAT_EQ(sky->Coord.z, -50);
    EXPECT_FLOAT_EQ(sky->BaseTransformMatrix.value[12], 1234);
    for (int level : {LEVEL_NUM_DOGHAIR, LEVEL_NUM_CLOSET, LEVEL_NUM_BALSA}) {
        gCurrentLevel = level;
        EXPECT_EQ(MakeSkyDome(), nullptr) << level;
    }
}

}  // namespace
