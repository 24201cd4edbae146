// The enemy base on a flat test terrain with the generated enemy skeletons and
// a fixed frame time: the limits and counters, splines, the collision step,
// the stock hurt, kick and dead state, and the links cleared on deletion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/player/player.h"
#include "support/alert_log.h"
#include "support/fatal_capture.h"
#include "support/gl_fixture.h"
#include "support/level_managers.h"
#include "support/world_fixture.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

// Builds a small world afresh for each test, with ground at height 200, an active area round
// (3000, 3000) and 64 free terrain items there, then calls the shared enemy routines directly and
// checks the fields and counts they leave. The test enemies share one maker that reads its kind
// from a global, so the kind must be set before the maker runs, directly or through the fixture's
// add helper. Adding from an item or leaving a spline raises the total and the per-kind count, and
// DeleteEnemy lowers both. The collision and dead-body steps work on gMoveCoord and gMoveDelta, so
// the object is fetched into them first.
constexpr float kDt = 1.0f / 60;
constexpr float kGround = 200;

// The maker signature has no room for a kind, so MakeTestEnemy takes it from here. A stale value
// would build the wrong skeleton and lower the wrong count on deletion.
int32_t gTestKind = ENEMY_KIND_GNOME;
// Counts the calls of the move routine, which shows whether the dispatcher reached its table or
// stopped before it.
int gTestMoves = 0;

void MoveTestEnemy(ObjNode*) { gTestMoves++; }

// A maker in the stock shape for whichever kind the test picks.
ObjNode* MakeTestEnemy(float x, float z, int anim) {
    const EnemyKindDef& def = gEnemyKinds[gTestKind];
    // The scale comes from the kind's own table entry, so the object has the size the game gives
    // that kind, while the values passed to SetUpEnemy are the same for every kind. Health is 1
    // for a soldier made this way, and the damage sums in the tests build on that.
    ObjNode* enemy = MakeEnemySkeleton(def.skeletonType, anim, x, z, def.scale, 0, MoveTestEnemy);
    SetUpEnemy(enemy, gTestKind, 0.8f, 1, 20, 4, 4);
    return enemy;
}

ObjNode* MakeNothing(float, float, int) { return nullptr; }

// Looks through every sound channel for one that holds the effect number. It compares the number
// alone, so it tells which effect a channel was given, not where or how loud it sounds.
bool ChannelPlays(int effect) {
    for (int c = 0; c < gNumSndChannels; c++)
        if (gChannelInfo[c].effectNum == effect) return true;
    return false;
}

class EnemyBase : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        StartLevelManagers();
        // Only these three kinds can be made as objects in these tests. A test that makes another
        // kind needs its skeleton loaded here first; the limit tests cover the other kinds because
        // they ask about counts and make nothing.
        for (int type : {SKELETON_TYPE_GNOME, SKELETON_TYPE_SOLDIER, SKELETON_TYPE_TICK}) LoadASkeleton(type);
        SetDefaultPrefs();
        gGamePaused = false;
        gCurrentLevel = LEVEL_NUM_GARDEN;
        gSecondsPerFrame = kDt;
        gPlayerStatus = {};
        gPlayerStatus.coord = {100, 0, 100};
        gTestKind = ENEMY_KIND_GNOME;
        gTestMoves = 0;
        TestTerrainSpec spec;
        spec.tilesWide = spec.tilesDeep = 64;
        spec.height = [](int32_t, int32_t) { return kGround; };
        MakeTestTerrain(spec);
        gSuperTileActiveRange = 3;
        // The terrain has to exist before its supertiles can be made active. The items and most
        // positions used below lie near (3000, 3000), inside this area, and x 9000 lies outside
        // it.
        UpdateActiveSuperTiles(3000, 3000);
        InitEnemyManager();
        // Filled once and not resized afterwards, because enemies keep pointers into this vector
        // in TerrainItemLink and a reallocation would leave those dangling.
        items_.assign(64, TerrainItem{3000, 3000, TERRAIN_ITEM_GNOME, {0, 0, 0, 0}, 0});
    }
    void TearDown() override {
        // The objects go first, while the terrain, the splines and the items that they may point
        // to still exist.
        DeleteAllObjects();
        gPlayerStatus = {};
        gCurrentLevel = -1;
        // Only a test that called MakeSpline has a list to free. The points and items are reached
        // through the list, so they are released before it.
        if (gSplineList) {
            SafeDisposePtr(gSplineList[0].points);
            SafeDisposePtr(gSplineList[0].items);
            SafeDisposePtr(gSplineList);
            gSplineList = nullptr;
            gNumSplines = 0;
        }
        StopLevelManagers();
        DisposeTestTerrain();
        GLTest::TearDown();
    }

    // Counted enemies from the fixture's items, as the add routines make them.
    bool Add(int32_t kind, int index, uint8_t parm3 = 0) {
        gTestKind = kind;
        // Written on each call, so an item used before with its cap lifted goes back to the plain
        // limit when the argument is left out.
        items_[size_t(index)].parm[3] = parm3;
        return AddEnemyFromItem(&items_[size_t(index)], 3000, 3000, kind, MakeTestEnemy, 0);
    }

    // One straight spline along x at z 3000, a point every 6 units, with one item halfway.
    SplineItem* MakeSpline() {
        gNumSplines = 1;
        gSplineList = static_cast<Spline*>(AllocPtrClear(sizeof(Spline)));
        Spline& s = gSplineList[0];
        s.numPoints = 400;
        s.points = static_cast<SplinePoint*>(AllocPtrClear(400 * sizeof(SplinePoint)));
        for (int p = 0; p < 400; p++) s.points[p] = {1800.0f + float(p) * 6, 3000};
        s.numItems = 1;
        s.items = static_cast<SplineItem*>(AllocPtrClear(sizeof(SplineItem)));
        // Placement is a fraction of the point count: 0.5 of 400 is point 200, at x 1800 + 200 * 6
        // = 3000, the middle of the active area.
        s.items[0] = {0.5f, TERRAIN_ITEM_SOLDIER, {}, 0};
        // Starts the object list empty, so that the first enemy primed on the spline gets index 0.
        gNumSplineObjects = 0;
        return &s.items[0];
    }

    std::vector<TerrainItem> items_;
    FatalAlertCapture fatalAsFailure_;
};

TEST_F(EnemyBase, InitEnemyManagerResetsTheCountersAndTheLimit) {
    // Each value is first moved away from its reset state, so the checks below pass only if
    // InitEnemyManager really wrote it.
    for (int32_t& n : gNumEnemyOfKind) n = 3;
    gNumEnemies = 9;
    gNumComputerBugMines = 2;
    gMaxEnemies = 1;
    ObjNode* a = MakeTestEnemy(3000, 3000, 0);
    gPlayerCarrier = gCarrierDragonFly = a;
    InitEnemyManager();
    for (int32_t n : gNumEnemyOfKind) EXPECT_EQ(n, 0);
    EXPECT_EQ(gNumEnemies, 0);
    EXPECT_EQ(gNumComputerBugMines, 0);
    EXPECT_EQ(gMaxEnemies, 20);  // the extra detail is on for the whole run
    EXPECT_EQ(gPlayerCarrier, nullptr);
    EXPECT_EQ(gCarrierDragonFly, nullptr);
}

// Every kind's add limits: at its cap, one over it, with the cap lifted by
// parm[3] bit 0, and with the total full.
TEST_F(EnemyBase, AddLimitsOfEveryKind) {
    struct Case {
        int32_t kind;
        int level;
        int32_t cap;   // -1: never refused by its own count
        bool total;    // the total limit applies
    };
    // The level is part of each row because it can change the rule: the flea has a cap of 7 on the
    // garbage level but no limit at all on the dog hair.
    const Case cases[] = {
        {ENEMY_KIND_GNOME, LEVEL_NUM_GARDEN, 6, true},
        {ENEMY_KIND_HOUSE_FLY, LEVEL_NUM_GARDEN, 7, true},
        {ENEMY_KIND_EVIL_PLANT, LEVEL_NUM_GARDEN, 1, true},
        {ENEMY_KIND_FLEA, LEVEL_NUM_GARBAGE, 7, true},
        {ENEMY_KIND_FLEA, LEVEL_NUM_DOGHAIR, -1, false},
        {ENEMY_KIND_TICK, LEVEL_NUM_DOGHAIR, -1, false},
        {ENEMY_KIND_SOLDIER, LEVEL_NUM_PLAYROOM, 7, true},
        {ENEMY_KIND_TOBBLE_TOY, LEVEL_NUM_PLAYROOM, 3, true},
        {ENEMY_KIND_DRAGON_FLY, LEVEL_NUM_BALSA, 6, true},
        {ENEMY_KIND_FROG, LEVEL_NUM_PARK, 7, true},
        {ENEMY_KIND_MOTH, LEVEL_NUM_CLOSET, -1, false},
        {ENEMY_KIND_COMPUTER_BUG, LEVEL_NUM_CLOSET, 3, true},
        {ENEMY_KIND_ROACH, LEVEL_NUM_CLOSET, 6, true},
        {ENEMY_KIND_ANT, LEVEL_NUM_PARK, 6, true},
        {ENEMY_KIND_FISH, LEVEL_NUM_PARK, 8, false},
    };
    TerrainItem plain = items_[0], lifted = items_[0];
    lifted.parm[3] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << gEnemyKinds[c.kind].name << " on level " << c.level);
        gCurrentLevel = c.level;
        gNumEnemies = 0;
        // An uncapped kind has no boundary to test, so a count of 1000, far above any real cap,
        // takes its place.
        const int32_t atCap = c.cap < 0 ? 1000 : c.cap;
        gNumEnemyOfKind[c.kind] = atCap;
        // The cap is compared before the new enemy is counted. With a gnome cap of 6, a count of 6
        // still passes and 7 is refused, so seven can be alive.
        EXPECT_TRUE(EnemyMayBeAdded(c.kind, &plain));
        gNumEnemyOfKind[c.kind] = atCap + 1;
        EXPECT_EQ(EnemyMayBeAdded(c.kind, &plain), c.cap < 0);
        EXPECT_TRUE(EnemyMayBeAdded(c.kind, &lifted));

        // With its own count at 0, only the total can refuse the kind now.
        gNumEnemyOfKind[c.kind] = 0;
        gNumEnemies = gMaxEnemies;
        EXPECT_EQ(EnemyMayBeAdded(c.kind, &plain), !c.total);
        // The lifted cap concerns the kind's own count alone; a full total refuses such an item as
        // well.
        EXPECT_EQ(EnemyMayBeAdded(c.kind, &lifted), !c.total);
        gNumEnemyOfKind[c.kind] = 0;
    }
}

TEST_F(EnemyBase, CapPlusOneAliveAndTwentyInAll) {
    // Seven gnomes from plain items: the cap of 6 is compared before counting.
    for (int i = 0; i < 7; i++) EXPECT_TRUE(Add(ENEMY_KIND_GNOME, i)) << i;
    // Seven are alive and 7 is over the cap of 6, so the eighth is refused although the total
    // still has room for 13.
    EXPECT_FALSE(Add(ENEMY_KIND_GNOME, 7));
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_GNOME], 7);
    EXPECT_EQ(gNumEnemies, 7);
    EXPECT_EQ(items_[7].flags & ITEM_FLAG_IN_USE, 0);  // the refused item stays free

    // Items with the cap lifted fill up to the total of 20 and no further.
    for (int i = 8; i < 21; i++) EXPECT_TRUE(Add(ENEMY_KIND_GNOME, i, 1)) << i;
    // Seven from plain items and 13 from items 8 to 20 with the cap lifted make 20.
    EXPECT_EQ(gNumEnemies, 20);
    EXPECT_FALSE(Add(ENEMY_KIND_GNOME, 21, 1));
    // The tick never tests the total and still counts.
    EXPECT_TRUE(Add(ENEMY_KIND_TICK, 22));
    EXPECT_EQ(gNumEnemies, 21);
    // The tick took the total to 21, past the limit of 20, so code that reads gNumEnemies must not
    // assume that it stays at or below gMaxEnemies.
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_TICK], 1);

    // Each made enemy keeps its item.
    int linked = 0;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->CType == ENEMY_CTYPE && n->TerrainItemLink) linked++;
    // The 7 plain gnomes, the 13 lifted ones and the tick; the refused items have no enemy.
    EXPECT_EQ(linked, 21);

    // A maker that makes nothing is not counted.
    gNumEnemies = 0;
    EXPECT_FALSE(AddEnemyFromItem(&items_[30], 0, 0, ENEMY_KIND_GNOME, MakeNothing, 0));
    EXPECT_EQ(gNumEnemies, 0);
}

TEST_F(EnemyBase, MakeEnemySkeletonStandsOnTheTerrainWithTheStockFields) {
    // Called without SetUpEnemy, to show which fields the skeleton maker fills by itself; the kick
    // callback is already among them.
    ObjNode* enemy = MakeEnemySkeleton(SKELETON_TYPE_GNOME, 1, 3100, 2900, 5.5f, 0.5f, MoveTestEnemy);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Slot, 210 + SKELETON_TYPE_GNOME);
    EXPECT_EQ(enemy->CType, 0x8D8000u);
    EXPECT_EQ(enemy->CBits, 63u);
    EXPECT_EQ(enemy->Skeleton->animNum, 1);
    EXPECT_FLOAT_EQ(enemy->Rot.y, 0.5f);
    EXPECT_FLOAT_EQ(enemy->Scale.x, 5.5f);
    // The box's lower edge is relative to the object's origin, so the sum is the height of the
    // feet. The origin itself generally does not lie at ground height.
    EXPECT_NEAR(enemy->Coord.y + enemy->BBox.min.y, kGround, 0.01f);
    EXPECT_NE(enemy->KickCallback, nullptr);

    // The soldier goes through SetUpEnemy too, which adds the kind, the health and damage, the
    // hurt routine, the collision box and the shadow.
    gTestKind = ENEMY_KIND_SOLDIER;
    ObjNode* soldier = MakeTestEnemy(3000, 3000, 0);
    EXPECT_EQ(soldier->Kind, ENEMY_KIND_SOLDIER);
    EXPECT_FLOAT_EQ(soldier->Health, 1.0f);
    EXPECT_FLOAT_EQ(soldier->Damage, 0.2f);
    EXPECT_EQ(soldier->HurtCallback, HurtEnemy);
    EXPECT_EQ(soldier->KickCallback, KickEnemy);
    EXPECT_TRUE(soldier->StatusBits & STATUS_BIT_CLAMP_UV);
    EXPECT_EQ(soldier->NumCollisionBoxes, 1);
    EXPECT_NE(soldier->ShadowNode, nullptr);
}

TEST_F(EnemyBase, DeleteEnemyCountsDownAndClampsAtZero) {
    ASSERT_TRUE(Add(ENEMY_KIND_GNOME, 0));
    ObjNode* enemy = gFirstNodePtr;
    while (enemy && enemy->CType != ENEMY_CTYPE) enemy = enemy->NextNode;
    ASSERT_NE(enemy, nullptr);
    // The add routine is called directly here, so the test marks the item as in use itself;
    // otherwise the check after the deletion would prove nothing.
    items_[0].flags |= ITEM_FLAG_IN_USE;
    DeleteEnemy(enemy);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_GNOME], 0);
    EXPECT_EQ(gNumEnemies, 0);
    EXPECT_EQ(items_[0].flags & ITEM_FLAG_IN_USE, 0);  // added again when its supertile comes back

    // One deletion too many: an alert, and neither count goes below 0.
    AlertLog alerts;
    // Made without the add routine and therefore not counted. Deleting it would take both counts
    // from 0 to -1.
    ObjNode* stray = MakeTestEnemy(3000, 3000, 0);
    DeleteEnemy(stray);
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0], "DeleteEnemy: < 0");
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_GNOME], 0);
    EXPECT_EQ(gNumEnemies, 0);
}

TEST_F(EnemyBase, OnSplineEnemiesAreNotCountedUntilTheyLeaveIt) {
    SplineItem* item = MakeSpline();
    // Priming does not go through the fixture's Add, so the kind for the maker is set by hand.
    gTestKind = ENEMY_KIND_SOLDIER;
    ObjNode* soldier = PrimeEnemyOnSpline(0, item, ENEMY_KIND_SOLDIER, MakeTestEnemy, 2, true);
    ASSERT_NE(soldier, nullptr);
    EXPECT_TRUE(soldier->StatusBits & STATUS_BIT_ON_SPLINE);
    EXPECT_EQ(soldier->SplineItemLink, item);
    EXPECT_FLOAT_EQ(soldier->SplinePlacement, 0.5f);
    EXPECT_EQ(soldier->SplineObjectIndex, 0);
    EXPECT_EQ(gNumEnemies, 0);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_SOLDIER], 0);
    EXPECT_FLOAT_EQ(soldier->Coord.x, 1800 + 200 * 6);

    // Travelling far from the player it stays uncounted.
    gPlayerStatus.coord = {200, 0, 200};
    MoveEnemyOnSpline(soldier);
    EXPECT_TRUE(soldier->StatusBits & STATUS_BIT_ON_SPLINE);
    EXPECT_GT(soldier->SplinePlacement, 0.5f);
    EXPECT_NEAR(soldier->Coord.y + soldier->BoxOffsets[BOX_BOTTOM], kGround, 0.01f);

    // Killed on its spline: first taken off and counted, so its deletion balances.
    EXPECT_TRUE(HurtEnemy(soldier, 5));
    EXPECT_FALSE(soldier->StatusBits & STATUS_BIT_ON_SPLINE);
    EXPECT_EQ(gNumEnemies, 1);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_SOLDIER], 1);
    DeleteEnemy(soldier);
    EXPECT_EQ(gNumEnemies, 0);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_SOLDIER], 0);

    // A second one leaves its spline when the player comes within the detach distance.
    item->placement = 0.25f;
    ObjNode* other = PrimeEnemyOnSpline(0, item, ENEMY_KIND_SOLDIER, MakeTestEnemy, 2, true);
    gPlayerStatus.coord = other->Coord;
    gPlayerStatus.coord.x += 350;
    MoveEnemyOnSpline(other);
    EXPECT_FALSE(other->StatusBits & STATUS_BIT_ON_SPLINE);
    // An index of -1 means that the enemy no longer has a place in the spline object list.
    EXPECT_EQ(other->SplineObjectIndex, -1);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_SOLDIER], 1);
    EXPECT_EQ(other->Skeleton->animNum, 2);  // keeps its animation
}

TEST_F(EnemyBase, KickThenHurtUntilDead) {
    gTestKind = ENEMY_KIND_SOLDIER;
    ASSERT_TRUE(Add(ENEMY_KIND_SOLDIER, 0));
    items_[0].flags |= ITEM_FLAG_IN_USE;
    ObjNode* soldier = nullptr;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->CType == ENEMY_CTYPE) soldier = n;
    ASSERT_NE(soldier, nullptr);

    // A zeroed object is enough here, since the kick takes its direction from the kicker's
    // heading.
    ObjNode kicker = {};
    kicker.Rot.y = 0.3f;
    soldier->KickCallback(&kicker, soldier);
    // Heading 0 points along -z. At 0.3 the throw is about -236 in x and -764 in z, which together
    // make the horizontal speed of 800.
    EXPECT_NEAR(soldier->Delta.x, -std::sin(0.3f) * 800, 0.01f);
    EXPECT_FLOAT_EQ(soldier->Delta.y, 600);
    EXPECT_NEAR(soldier->Delta.z, -std::cos(0.3f) * 800, 0.01f);
    EXPECT_TRUE(ChannelPlays(EFFECT_FLYGOTKICKED));
    // The kick's 0.5 leaves 0.5: the hit animation and timer.
    EXPECT_FLOAT_EQ(soldier->Health, 0.5f);
    EXPECT_EQ(soldier->Skeleton->animNum, 4);
    EXPECT_TRUE(soldier->Skeleton->isMorphing);
    EXPECT_FLOAT_EQ(EnemyHitTimer(soldier), 2.5f);
    EXPECT_EQ(soldier->CType, ENEMY_CTYPE);

    soldier->KickCallback(&kicker, soldier);
    // The second kick takes the remaining 0.5 and leaves exactly 0, which already counts as dead.
    EXPECT_LE(soldier->Health, 0);
    EXPECT_EQ(soldier->CType, 0x40u);
    // With both callbacks cleared a dead enemy can be neither hurt nor kicked again, so callers
    // have to test them for null.
    EXPECT_EQ(soldier->HurtCallback, nullptr);
    EXPECT_EQ(soldier->KickCallback, nullptr);
    EXPECT_EQ(soldier->Skeleton->animNum, 2);
    // Death cuts the link to the item, so the later deletion has nothing to set free. A living
    // enemy keeps its link, and its item is released when it is deleted.
    EXPECT_EQ(soldier->TerrainItemLink, nullptr);

    // Its deletion leaves the item in use: a killed enemy does not come back.
    DeleteEnemy(soldier);
    EXPECT_TRUE(items_[0].flags & ITEM_FLAG_IN_USE);
    EXPECT_EQ(gNumEnemies, 0);

    // A kind with no hit reaction (the tick) keeps its animation on a surviving hit.
    gTestKind = ENEMY_KIND_TICK;
    ObjNode* tick = MakeTestEnemy(3000, 3000, 6);
    EXPECT_FALSE(HurtEnemy(tick, 0.5f));
    EXPECT_EQ(tick->Skeleton->animNum, 6);
    EXPECT_FLOAT_EQ(EnemyHitTimer(tick), 0);
}

TEST_F(EnemyBase, TheDeadBodyLiesUntilCulledAndFar) {
    struct Case {
        bool culled;
        float playerDistance;
        bool deleted;
    };
    // Both conditions are needed: a body far away but still on screen stays, and so does one that
    // is culled but near. The rows at 1000 and 1001 pin the comparison as strictly greater.
    const Case cases[] = {
        {false, 5000, false},
        {true, 1000, false},  // more than 1000 is needed
        {true, 900, false},
        {true, 1001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "culled " << c.culled << " at " << c.playerDistance);
        // Rows that keep their body end with a count of 1, so the counters start again from 0 for
        // each row.
        InitEnemyManager();
        gTestKind = ENEMY_KIND_SOLDIER;
        ASSERT_TRUE(Add(ENEMY_KIND_SOLDIER, 0));
        ObjNode* body = nullptr;
        // The body has to be found before it is hurt, because death changes the CType that this
        // search relies on.
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->CType == ENEMY_CTYPE) body = n;
        ASSERT_TRUE(HurtEnemy(body, 2));
        // Raised above the ground so that the body has to fall and land, which the checks on its
        // height and ground bit rely on.
        body->Coord.y += 300;
        if (c.culled) body->StatusBits |= STATUS_BIT_CULLED;
        // The offset lies along x alone, so the quick distance equals the true one and the
        // boundary at 1000 is exact.
        gPlayerStatus.coord = {body->Coord.x + c.playerDistance, 0, body->Coord.z};
        for (int i = 0; i < 60 && body->CType != INVALID_NODE_FLAG; i++) {
            // MoveEnemy_Dead works on the global move coordinates, so they are loaded from the
            // body before each step. The loop stops as soon as the body is deleted, after at most
            // 60 frames or one second.
            FetchObjectCoordAndDelta(body);
            MoveEnemy_Dead(body, 1200);
        }
        EXPECT_EQ(body->CType == INVALID_NODE_FLAG, c.deleted);
        EXPECT_EQ(gNumEnemies, c.deleted ? 0 : 1);
        if (!c.deleted) {
            EXPECT_EQ(body->CType, 0x40u);  // a solid body that neither hurts nor can be hurt
            EXPECT_NEAR(body->Coord.y + body->BBox.min.y, kGround, 0.5f);
            EXPECT_TRUE(body->StatusBits & STATUS_BIT_ON_GROUND);
        }
        DeleteAllObjects();
    }
}

int gHurts = 0;
// Follows the contract of a hurt routine, returning true when the enemy is dead, but changes
// nothing except health. The enemy keeps its type and place and can be used for the second half of
// the test.
bool CountingHurt(ObjNode* enemy, float damage) {
    gHurts++;
    enemy->Health -= damage;
    return enemy->Health <= 0;
}

TEST_F(EnemyBase, TheKillingHitEndsTheCollisionStep) {
    gTestKind = ENEMY_KIND_SOLDIER;
    ObjNode* enemy = MakeTestEnemy(3000, 3000, 0);
    enemy->HurtCallback = CountingHurt;
    enemy->Health = 1;
    for (int i = 0; i < 2; i++) {
        NewObjectDefinition def = {};
        def.genre = CUSTOM_GENRE;
        def.coord = enemy->Coord;
        def.slot = 100;
        def.scale = 1;
        ObjNode* weapon = MakeNewObject(&def);
        weapon->CType = CTYPE_WEAPON;
        weapon->CBits = CBITS_TOUCHABLE;  // recorded while overlapping
        weapon->Damage = 0.6f;
        // Both weapons sit at the enemy's own position with boxes reaching 500 to each side, so a
        // single collision step finds them both.
        SetCollisionBoxOffsets(weapon, 500, -500, -500, 500, 500, -500);
    }
    // Two hits of 0.6: the second kills.
    gHurts = 0;
    FetchObjectCoordAndDelta(enemy);
    // Health goes from 1 to 0.4 and then to -0.2. The step returns true because the enemy died,
    // and the caller must not go on moving it.
    EXPECT_TRUE(DoEnemyCollisionDetect(enemy, ENEMY_MASK_ON_FOOT, false));
    EXPECT_EQ(gHurts, 2);

    // The first kills: the second weapon is not looked at.
    gHurts = 0;
    // Now the first hit takes 0.5 to -0.1. Carrying on to the second weapon would hurt an enemy
    // that is already dead and raise the count to 2.
    enemy->Health = 0.5f;
    FetchObjectCoordAndDelta(enemy);
    EXPECT_TRUE(DoEnemyCollisionDetect(enemy, ENEMY_MASK_ON_FOOT, false));
    EXPECT_EQ(gHurts, 1);
}

TEST_F(EnemyBase, TheGroundStepStandsTheEnemyOnTheTerrain) {
    // The flag picks which lower edge stands on the ground: the offset of the collision box when
    // false, the lowest point of the bounding box when true.
    for (bool lowest : {false, true}) {
        SCOPED_TRACE(lowest);
        gTestKind = ENEMY_KIND_SOLDIER;
        ObjNode* enemy = MakeTestEnemy(3000, 3000, 0);
        enemy->HurtCallback = nullptr;
        // A value set by hand, so that the two edges differ and a mix-up of them would show in the
        // height.
        enemy->BoxOffsets[BOX_BOTTOM] = -7;
        FetchObjectCoordAndDelta(enemy);
        // Starts 50 below the ground while falling. With the offset of -7 the step has to lift the
        // origin to 200 + 7 = 207.
        gMoveCoord.y = kGround - 50;
        gMoveDelta = {10, -300, 0};
        EXPECT_FALSE(DoEnemyCollisionDetect(enemy, CTYPE_MISC, lowest));
        const float low = lowest ? enemy->BBox.min.y : -7;
        EXPECT_FLOAT_EQ(gMoveCoord.y, kGround - low);
        EXPECT_FLOAT_EQ(gMoveDelta.y, 0);
        // Landing stops the fall alone; the horizontal speed passes through untouched.
        EXPECT_FLOAT_EQ(gMoveDelta.x, 10);
        EXPECT_TRUE(enemy->StatusBits & STATUS_BIT_ON_GROUND);

        // Above the ground nothing is changed.
        enemy->StatusBits &= ~STATUS_BIT_ON_GROUND;
        // The ground bit was cleared by hand just before, so finding it still clear shows that the
        // step did not set it in the air.
        gMoveCoord.y = kGround + 100;
        gMoveDelta.y = -300;
        DoEnemyCollisionDetect(enemy, CTYPE_MISC, lowest);
        EXPECT_FLOAT_EQ(gMoveDelta.y, -300);
        EXPECT_FALSE(enemy->StatusBits & STATUS_BIT_ON_GROUND);
        DeleteObject(enemy);
    }
}

// Both entries count in the same variable, so the result does not depend on which one the
// dispatcher picks.
const ObjNodeCall kTestTable[] = {MoveTestEnemy, MoveTestEnemy};

TEST_F(EnemyBase, TheMoveDispatcherDeletesOffTheActiveArea) {
    ASSERT_TRUE(Add(ENEMY_KIND_GNOME, 0));
    ObjNode* enemy = nullptr;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->CType == ENEMY_CTYPE) enemy = n;
    EXPECT_TRUE(MoveEnemyByTable(enemy, kTestTable, 2));
    EXPECT_EQ(gTestMoves, 1);
    enemy->Coord.x = 9000;  // beyond the active area round 3000
    // The return value tells the caller whether the enemy still exists. The unchanged move count
    // shows that the table was not called for the deleted one.
    EXPECT_FALSE(MoveEnemyByTable(enemy, kTestTable, 2));
    EXPECT_EQ(gTestMoves, 1);
    EXPECT_EQ(enemy->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(gNumEnemies, 0);
}

TEST_F(EnemyBase, LinksToADeletedObjectAreCleared) {
    ObjNode* flea = MakeTestEnemy(3000, 3000, 0);
    ObjNode* cap = MakeTestEnemy(3000, 3000, 0);
    ObjNode* carrier = MakeTestEnemy(3000, 3000, 0);
    // The two point at each other, so deleting either must clear the link in the survivor, which
    // would otherwise dangle.
    flea->PartnerNode = cap;
    cap->PartnerNode = flea;
    gPlayerCarrier = carrier;
    gCarrierDragonFly = carrier;
    DeleteObject(cap);
    EXPECT_EQ(flea->PartnerNode, nullptr);
    DeleteObject(carrier);
    EXPECT_EQ(gPlayerCarrier, nullptr);
    EXPECT_EQ(gCarrierDragonFly, nullptr);

    // A one-sided link to the deleted object is not someone else's to clear.
    ObjNode* a = MakeTestEnemy(3000, 3000, 0);
    ObjNode* b = MakeTestEnemy(3000, 3000, 0);
    ObjNode* c = MakeTestEnemy(3000, 3000, 0);
    a->PartnerNode = b;
    b->PartnerNode = c;
    DeleteObject(a);
    // The link is cleared only where the partner points back. Here b points to c, which still
    // exists, so deleting a must leave it alone.
    EXPECT_EQ(b->PartnerNode, c);
}

TEST_F(EnemyBase, QuickDistanceAndTheClosestEnemy) {
    // The larger difference plus 0.375 of the smaller: 40 + 11.25 = 51.25, where the true distance
    // is 50. It spares the square root and is exact along an axis.
    EXPECT_FLOAT_EQ(CalcQuickDistance(0, 0, 30, -40), 40 + 0.375f * 30);
    EXPECT_FLOAT_EQ(CalcQuickDistance(5, 5, 5, 5), 0);
    float d = 0;
    EXPECT_EQ(FindClosestEnemy(&gPlayerStatus.coord, &d), nullptr);
    // With no enemy to find, the distance is still written, as a very large number, so a caller
    // that only compares distances sees nothing near.
    EXPECT_FLOAT_EQ(d, 10000000.0f);

    ObjNode* far = MakeTestEnemy(3500, 3000, 0);
    ObjNode* nearOne = MakeTestEnemy(3100, 3000, 0);
    ObjNode* dead = MakeTestEnemy(3010, 3000, 0);
    // At 10 away this is the nearest object, so the search has to pass over it because of its type
    // and return the one at 100.
    dead->CType = DEAD_ENEMY_CTYPE;
    // The height of 0 is well below the enemies on the ground at 200, yet the distance found is
    // 100, so only x and z count.
    const Point3D at = {3000, 0, 3000};
    EXPECT_EQ(FindClosestEnemy(&at, &d), nearOne);
    EXPECT_NEAR(d, 100, 0.01f);
    (void)far;
}

}  // namespace
