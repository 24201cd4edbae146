// The garbage level's junk, the soda can and the glider, on the player test
// world with the garbage level's models.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/garbage_items.h"
#include "gameplay/items/terrain_items.h"
#include "item_world.h"
#include "world/terrain_objects.h"

namespace {

// Fixture for the garbage level. Level completion and the fitted glider parts are globals, so they
// are cleared before each test, and completion again afterwards.
class GarbageItems : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        UseLevel(LEVEL_NUM_GARBAGE, ":Models:Level8_Garbage.qv3d");
        LoadSoundBank(SOUND_BANK_GARBAGE);
        gLevelCompleted = false;
        gLevelCompletionTimer = 0;
        ResetGliderParts();
    }
    void TearDown() override {
        gLevelCompleted = false;
        ItemWorld::TearDown();
    }
    // Takes a point from the object's own space to the world through its stored matrix. After a
    // direct change to Scale, Rot or Coord the matrix must be rebuilt first, or the result is out
    // of date.
    static Point3D InWorld(const ObjNode* n, Point3D p) {
        Point3D out;
        TransformPoint3D(&p, &n->BaseTransformMatrix, &out);
        return out;
    }
    // Marks the supertile under the point inactive, so the next move of an object there deletes
    // it. Row (z) comes first in the grid.
    static void Deactivate(float x, float z) {
        gSuperTileStatusGrid[int(z / gTerrainSuperTileUnitSize)][int(x / gTerrainSuperTileUnitSize)].active = false;
    }
};

// The depth to which a piece sinks is not fixed, so the test measures it from the terrain height
// and checks the tilt against it. A scenery80 piece sunk by 30 would have to tilt 0.39 about x and
// 0.27 about z.
TEST_F(GarbageItems, JunkIsSunkAndTiltedByItsDepthAndOutOfRangeKindsMakeNothing) {
    struct Case {
        uint16_t type;
        uint8_t parm0;
        float tiltX, tiltZ;  // per unit of depth
        float maxSink;
        uint32_t cType;
    };
    const Case cases[] = {
        {TERRAIN_ITEM_GARBAGE_SCENERY80, 3, 0.013f, 0.009f, 60, 0x800C0},
        {TERRAIN_ITEM_GARBAGE_SCENERY81, 1, 0.002f, 0.001f, 100, 0x800C0},
        {TERRAIN_ITEM_GARBAGE_SCENERY83, 2, 0, 0, 200, 0x40},
        {TERRAIN_ITEM_GARBAGE_SCENERY84, 1, 0.001f, 0.0005f, 250, 0xC0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ObjNode* n = Add(c.type, {c.parm0, 0, 0, 0}, 3300, 3300);
        ASSERT_NE(n, nullptr);
        const float s = GetTerrainHeightAt(3300, 3300) - n->Coord.y;
        EXPECT_GE(s, 0);
        EXPECT_LE(s, c.maxSink);
        EXPECT_NEAR(n->Rot.x, c.tiltX * s, 1e-4f);
        EXPECT_NEAR(n->Rot.z, c.tiltZ * s, 1e-4f);
        EXPECT_EQ(n->CType, c.cType);
        EXPECT_EQ(n->MoveCall, MoveStationaryObject);
    }
    // Lying on its side: a quarter turn about x plus the tilt.
    ObjNode* lying = Add(TERRAIN_ITEM_GARBAGE_SCENERY82, {1, 3, 0, 0}, 3600, 3600);
    ASSERT_NE(lying, nullptr);
    // The sink only adds tilt: from a quarter turn up to 0.004 * 50 = 0.2 more.
    EXPECT_GE(lying->Rot.x, 1.5707963f);
    EXPECT_LE(lying->Rot.x, 1.5707963f + 0.004f * 50);
    // The second parameter counts quarter turns about y, here three.
    EXPECT_NEAR(lying->Rot.y, 3 * 1.5707963f, 1e-5f);

    // One past the last kind in each case: 3, 1 and 1 are still accepted above. An unchanged node
    // count shows that nothing was left behind.
    const int32_t before = gNumObjectNodes;
    EXPECT_EQ(Add(TERRAIN_ITEM_GARBAGE_SCENERY80, {4, 0, 0, 0}, 3300, 3300), nullptr);
    EXPECT_EQ(Add(TERRAIN_ITEM_GARBAGE_SCENERY81, {2, 0, 0, 0}, 3300, 3300), nullptr);
    EXPECT_EQ(Add(TERRAIN_ITEM_GARBAGE_SCENERY82, {2, 0, 0, 0}, 3300, 3300), nullptr);
    EXPECT_EQ(gNumObjectNodes, before);
}

// The can carries its tab as chain child, and the tab has a further child of its own. Grabbing
// goes through the carryable code, but the tab answers by opening the can instead of ending up in
// the player's hand.
TEST_F(GarbageItems, GrabbingTheTabOpensTheCanWithoutHoldingItAndOnlyThenItSprays) {
    ObjNode* can = Add(TERRAIN_ITEM_SODA_CAN, {}, 3300, 3300);
    ASSERT_NE(can, nullptr);
    ObjNode* tab = can->ChainChild;
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->ChainChild, nullptr);
    EXPECT_EQ(tab->Kind, CARRY_KIND_SODA_CAN_TAB);
    EXPECT_EQ(tab->CType, 0x2040C0u);
    EXPECT_FLOAT_EQ(tab->Coord.y, can->Coord.y + 392);

    // A can still shut must make neither particles nor sound when moved.
    MoveSodaCan(can);
    EXPECT_EQ(can->ParticleGroup, -1);
    EXPECT_EQ(can->EffectChannel, -1);

    // The player's own grab, standing on the can's top beside the tab.
    player_->Coord = player_->OldCoord = {tab->Coord.x + 40, can->CollisionBoxes[0].top - player_->BBox.min.y,
                                          tab->Coord.z};
    // The old and new boxes are made equal, so the frame starts with the player standing still on
    // the can and not sweeping in from elsewhere.
    UpdateCollisionBoxFromCoord(player_);
    SaveOldCollisionBoxes(player_);
    SetAnim(player_, PLAYER_ANIM_GRAB);
    // Raises the animation's event flag by hand, so the grab takes effect in this frame without
    // playing the animation up to it.
    player_->AnimEventFlags[0] = 1;
    gMoveDelta = player_->Delta = {0, 0, 0};
    MovePlayer(player_);
    EXPECT_EQ(gPlayerStatus.heldObj, nullptr);
    // With its type bits gone the tab can no longer be found for a second grab.
    EXPECT_EQ(tab->CType, 0u);
    // The can's first event flag holds whether it is open.
    EXPECT_EQ(can->AnimEventFlags[0], 1);
    EXPECT_EQ(gQuestCounters.sodaCanOpen, 1);

    // Moved far away so the fountain does not launch him while the can opens.
    player_->Coord = {6000, 500, 6000};
    for (int f = 0; f < 30; f++) MoveSodaCan(can);
    ASSERT_NE(can->ParticleGroup, -1);
    // A group index can be reused, so the magic number confirms that the group still belongs to
    // this can.
    EXPECT_TRUE(VerifyParticleGroup(can->ParticleGroup, can->ParticleMagic));
    EXPECT_FLOAT_EQ(tab->Rot.x, -0.9f);
    EXPECT_FLOAT_EQ(tab->ChainChild->Rot.x, -1.1f);
}

// The launch speed is 2.2 * (1400 - height above the opening): 12 above gives 3053.6, 500 above
// gives 1980. The cases pin the column to 40 sideways and 600 up from the opening.
TEST_F(GarbageItems, TheFountainLaunchesHarderTheCloserToTheOpeningAndHeGlidesDown) {
    ObjNode* can = Add(TERRAIN_ITEM_SODA_CAN, {}, 3300, 3300);
    ASSERT_NE(can, nullptr);
    // Opens it directly through the tab, skipping the grab.
    OpenSodaCan(can->ChainChild);
    const Point3D opening = InWorld(can, {0, 190, -24});
    struct Case {
        const char* name;
        float dx, above;
        bool jumping;
        bool launched;
    };
    const Case cases[] = {
        {"just above", 0, 12, false, true},
        {"high up", 30, 500, false, true},
        {"jumping already", 0, 100, true, true},
        {"too high", 0, 601, false, false},
        {"beside it", 41, 100, false, false},
        {"below it", 0, -5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player_->Coord = {opening.x + c.dx, opening.y + c.above, opening.z};
        // A slow rise of 100 is below any launch speed, so it survives only where nothing launches
        // him.
        player_->Delta = {0, 100, 0};
        SetAnim(player_, c.jumping ? PLAYER_ANIM_JUMP : PLAYER_ANIM_STAND);
        gPlayerStatus.glideRequested = 0;
        MoveSodaCan(can);
        if (c.launched) {
            EXPECT_NEAR(player_->Delta.y, 2.2f * (1400 - c.above), 0.5f);
            // A player already in the jump animation is launched too, but no glide is requested
            // for him.
            EXPECT_EQ(gPlayerStatus.glideRequested, c.jumping ? 0 : 1);
            EXPECT_FALSE(player_->StatusBits & STATUS_BIT_ON_GROUND);
        } else {
            EXPECT_FLOAT_EQ(player_->Delta.y, 100);
            EXPECT_EQ(gPlayerStatus.glideRequested, 0);
        }
    }
    // A faster rise is kept.
    player_->Coord = {opening.x, opening.y + 12, opening.z};
    // 5000 is more than the 3053.6 the fountain would give at this height, so it must not be
    // slowed.
    player_->Delta.y = 5000;
    MoveSodaCan(can);
    EXPECT_FLOAT_EQ(player_->Delta.y, 5000);
}

// Being open is kept twice: in the can object, which is lost when it is deleted, and in the quest
// counters, which outlive it.
TEST_F(GarbageItems, TheCanComesBackShutWhileTheQuestRemembersItWasOpened) {
    TerrainItem* item = Item(TERRAIN_ITEM_SODA_CAN, {}, 3300, 3300);
    ObjNode* can = AddItem(item);
    ASSERT_NE(can, nullptr);
    OpenSodaCan(can->ChainChild);
    Deactivate(3300, 3300);
    // On an inactive supertile the move deletes the can instead of spraying.
    MoveSodaCan(can);
    FlushObjectDeleteQueue();
    EXPECT_FALSE(Alive(can));

    // Switched back on, or the new can would be deleted by its first move.
    gSuperTileStatusGrid[int(3300 / gTerrainSuperTileUnitSize)][int(3300 / gTerrainSuperTileUnitSize)].active = true;
    ObjNode* again = AddItem(item);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->AnimEventFlags[0], 0);
    EXPECT_EQ(again->ChainChild->CType, 0x2040C0u);
    EXPECT_EQ(gQuestCounters.sodaCanOpen, 1);
    MoveSodaCan(again);
    EXPECT_EQ(again->ParticleGroup, -1);
}

// Adds a glider body, two wings and a tail; the first parameter picks body (0), wing (1) or tail
// (2). The parts lie far enough from the body to fit only when a test moves them.
class Glider : public GarbageItems {
protected:
    void SetUp() override {
        GarbageItems::SetUp();
        body_ = Add(TERRAIN_ITEM_GLIDER, {0, 0, 0, 0}, 3300, 3300);
        wingA_ = Add(TERRAIN_ITEM_GLIDER, {1, 0, 0, 0}, 2800, 2800);
        wingB_ = Add(TERRAIN_ITEM_GLIDER, {1, 0, 0, 0}, 2900, 2800);
        tail_ = Add(TERRAIN_ITEM_GLIDER, {2, 0, 0, 0}, 3000, 2800);
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use these
        // pointers unchecked.
        ASSERT_NE(body_, nullptr);
        ASSERT_NE(wingA_, nullptr);
        ASSERT_NE(wingB_, nullptr);
        ASSERT_NE(tail_, nullptr);
        ASSERT_NE(body_->ChainChild, nullptr);
    }
    // World position of a slot: 0 and 1 take the wings, 2 the tail. It follows the body's current
    // matrix, so it has to be asked for again after the body tilts.
    Point3D Slot(int slot) const {
        static const Point3D points[NUM_GLIDER_SLOTS] = {{-64, 2, -104}, {64, 2, -104}, {0, 46, -142}};
        return InWorld(body_, points[slot]);
    }
    // The part in the player's hand at the point, for one frame of the body.
    void HoldAt(ObjNode* part, const Point3D& at) {
        gPlayerStatus.heldObj = part;
        part->Coord = at;
        MoveGlider(body_);
    }
    ObjNode *body_ = nullptr, *wingA_ = nullptr, *wingB_ = nullptr, *tail_ = nullptr;
};

TEST_F(Glider, PartsAreMadeAsTheirKindsAndTheBodyRestsNoseDown) {
    EXPECT_EQ(body_->CType, 0u);
    EXPECT_FLOAT_EQ(body_->Rot.x, 0.18f);
    EXPECT_FLOAT_EQ(body_->Coord.y, body_->HomeCoord.y - 60);
    EXPECT_EQ(wingA_->Kind, CARRY_KIND_GLIDER_PART1);
    EXPECT_EQ(wingA_->CType, 0x14040u);
    EXPECT_EQ(wingA_->KickCallback, KickCarryable);
    EXPECT_EQ(tail_->Kind, CARRY_KIND_GLIDER_PART2);
    EXPECT_EQ(tail_->CType, 0x4040u);
    EXPECT_EQ(tail_->MoveCall, MoveCarryable);
    EXPECT_EQ(Add(TERRAIN_ITEM_GLIDER, {3, 0, 0, 0}, 3600, 3600), nullptr);
}

// Fitting is permanent, so every case gets its own part and body and an empty slot array. The
// reach differs: 100 for a wing, 90 for the tail.
TEST_F(Glider, EachPartFitsOnlyWithinReachOfAFreeSlotOfItsOwn) {
    struct Case {
        const char* name;
        int part;  // 0 wing, 1 tail
        int slot;  // held near this slot
        float off;
        int fittedSlot;  // -1: none
    };
    const Case cases[] = {
        {"wing inside 100 of slot 0", 0, 0, 95, 0},
        {"wing outside 100", 0, 0, 105, -1},
        {"wing at slot 1", 0, 1, 0, 1},
        {"wing at the tail slot", 0, 2, 0, -1},
        {"tail inside 90", 1, 2, 85, 2},
        {"tail outside 90", 1, 2, 95, -1},
        {"tail at a wing slot", 1, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjNode* part = Add(TERRAIN_ITEM_GLIDER, {uint8_t(c.part + 1), 0, 0, 0}, 2700, 2700);
        ObjNode* body = Add(TERRAIN_ITEM_GLIDER, {0, 0, 0, 0}, 4000, 4000);
        ASSERT_NE(part, nullptr);
        ASSERT_NE(body, nullptr);
        ResetGliderParts();
        // Slot and HoldAt work on body_, so the new body takes its place for the case and is
        // swapped back at the end.
        std::swap(body, body_);
        const Point3D at = Slot(c.slot);
        // Offset along y only, so the distance to the slot equals the case's number.
        HoldAt(part, {at.x, at.y + c.off, at.z});
        for (int s = 0; s < NUM_GLIDER_SLOTS; s++) EXPECT_EQ(body_->AnimEventFlags[s], s == c.fittedSlot ? 1 : 0);
        if (c.fittedSlot >= 0) {
            EXPECT_EQ(gGliderParts[c.fittedSlot], part);
            EXPECT_EQ(gPlayerStatus.heldObj, nullptr);
            EXPECT_EQ(part->CType, 0u);
            // A fitted part no longer moves by itself; the body places it from then on.
            EXPECT_EQ(part->MoveCall, nullptr);
        } else {
            EXPECT_EQ(gPlayerStatus.heldObj, part);
        }
        std::swap(body, body_);
        gPlayerStatus.heldObj = nullptr;
    }
}

TEST_F(Glider, AWingFittedToOneSlotIsNotTriedAgainstTheOther) {
    // A tiny body puts both wing slots within reach of one point.
    body_->Scale = {0.1f, 0.1f, 0.1f};
    // Slot reads the stored matrix, which does not know the new scale until it is rebuilt.
    RebuildObjectMatrix(body_);
    const Point3D a = Slot(0), b = Slot(1);
    // The slots are 128 apart at full size and 12.8 at a tenth, so the midpoint is 6.4 from each.
    // Slot 0 takes the wing, and slot 1 must not claim the same one.
    HoldAt(wingA_, {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
    EXPECT_EQ(gGliderParts[0], wingA_);
    EXPECT_EQ(gGliderParts[1], nullptr);
    EXPECT_EQ(body_->AnimEventFlags[1], 0);
}

// Height and pitch follow the number of wings: 60 below home and 0.18 with none, 50 and 0.2 with
// one, 35 and 0.22 with both. A single wing also rolls the body by 0.1.
TEST_F(Glider, TheBodyTiltsToItsWingsAndCompletesTheLevelOnceWithAllThree) {
    const float home = body_->HomeCoord.y;
    HoldAt(wingB_, Slot(1));
    EXPECT_FLOAT_EQ(body_->Rot.z, 0.1f);
    EXPECT_FLOAT_EQ(body_->Rot.x, 0.2f);
    EXPECT_FLOAT_EQ(body_->Coord.y, home - 50);
    // The wing model needs a quarter turn on top of the body's roll.
    EXPECT_NEAR(wingB_->Rot.z, 0.1f + 1.5707963f, 1e-5f);
    // Asked for again because the body tilted when the wing went in; the wing must sit at the
    // tilted slot, not at the point where it was held.
    const Point3D s1 = Slot(1);
    EXPECT_NEAR(Distance3D(&wingB_->Coord, &s1), 0, 0.01f);

    HoldAt(tail_, Slot(2));
    // Two parts of three are not enough, and the tail may come before the last wing.
    EXPECT_FALSE(gLevelCompleted);
    HoldAt(wingA_, Slot(0));
    EXPECT_FLOAT_EQ(body_->Rot.z, 0);
    EXPECT_FLOAT_EQ(body_->Rot.x, 0.22f);
    EXPECT_FLOAT_EQ(body_->Coord.y, home - 35);
    EXPECT_TRUE(gLevelCompleted);
    EXPECT_FLOAT_EQ(gLevelCompletionTimer, 5);

    // The tail spins up to 50 a second with the propeller, and the countdown is not restarted.
    gLevelCompletionTimer = 3;
    for (int f = 0; f < 60 * 6; f++) MoveGlider(body_);
    EXPECT_FLOAT_EQ(gLevelCompletionTimer, 3);
    // The fitted tail uses SpeedXZ as its rate of spin.
    EXPECT_FLOAT_EQ(tail_->SpeedXZ, 50);
    MoveGlider(body_);
    // The propeller is the body's chain child and copies the tail's angle.
    EXPECT_FLOAT_EQ(body_->ChainChild->Rot.z, tail_->Rot.z);
    EXPECT_NE(body_->EffectChannel, -1);
}

// The slots are global pointers to objects. Unless they are cleared, the next level would start
// with pointers to deleted parts.
TEST_F(Glider, TheFittedPartsAreForgottenAtTheNextLevelStart) {
    HoldAt(wingA_, Slot(0));
    ASSERT_EQ(gGliderParts[0], wingA_);
    DeleteAllObjects();
    InitItemsManager();
    for (ObjNode* part : gGliderParts) EXPECT_EQ(part, nullptr);
}

}  // namespace
