// The generated garbage level played in the real level loop: the flooded
// floor rises from the level start, both where the hero swims and where it
// is drawn; and each of the glider's parts, carried by a hero on the pad up
// to its mark on the body, fits there while he holds it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/render/math3d.h"
#include "engine/render/skeleton_types.h"
#include "engine/view/camera.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/game/level_loop.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/player_status.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/garbage_items.h"
#include "gameplay/player/player.h"
#include "support/level_fixture.h"
#include "support/virtual_controller.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/water.h"

namespace {

constexpr int kFrames = 40;

class GarbageLevel : public GeneratedLevelTest {};

TEST_F(GarbageLevel, TheFloodRisesAsTheLevelPlays) {
    StartLevel(LEVEL_NUM_GARBAGE);
    ASSERT_GT(gNumWaterPatches, 0);
    const WaterMesh& mesh = gWaterMeshStorage[0];
    const Point3D centre = mesh.points[mesh.numPoints - 1];
    float start = 0;
    ASSERT_TRUE(GetWaterHeightAt(centre.x, centre.z, &start));
    const int lives = gPlayerStatus.lives;

    // Ends the level after kFrames frames, leaving the level's own hook in place.
    MakeCustomDrawObject(
        3500,
        [](ObjNode*) {
            if (gLevelFrameCounter + 1 >= kFrames) gGameOver = true;
        },
        nullptr);
    PlayLevel();
    ASSERT_EQ(gLevelFrameCounter, kFrames);
    ASSERT_EQ(gPlayerStatus.lives, lives);  // a lost life would put the water back

    float risen = 0;
    ASSERT_TRUE(GetWaterHeightAt(centre.x, centre.z, &risen));
    const float expected = 3 * gSecondsPerFrame * kFrames;
    EXPECT_NEAR(risen - start, expected, 0.1f * expected);
    for (int k = 0; k < mesh.numPoints; k++) EXPECT_FLOAT_EQ(mesh.points[k].y, risen) << k;
    TearDownLevel();
}

// The body's marks in its model space: the white posts at the wing slots and
// the grey hub on the fin at the tail's.
constexpr Point3D kMarks[NUM_GLIDER_SLOTS] = {{-64, 2, -104}, {64, 2, -104}, {0, 46, -142}};

struct Carry {
    VirtualController* pad = nullptr;
    ObjNode* body = nullptr;
    ObjNode* part = nullptr;
    int slot = 0;
    bool jump = false;  // jumps once he stands under the mark
    int frame = 0, jumpedAt = -1;
};
Carry gCarry;

Point3D MarkInWorld(int slot) {
    Point3D p;
    TransformPoint3D(&kMarks[slot], &gCarry.body->BaseTransformMatrix, &p);
    return p;
}

// Walks at the mark until the part leaves his hand, jumping once under it
// when asked to.
void CarryToTheMark() {
    Carry& c = gCarry;
    RunOwnLevelHook(LEVEL_NUM_GARBAGE);
    if (++c.frame > 300 || !gPlayerStatus.heldObj) {
        gGameOver = true;
        return;
    }
    const ObjNode* player = gPlayerStatus.objNode;
    const Point3D mark = MarkInWorld(c.slot);
    const float dx = mark.x - player->Coord.x, dz = mark.z - player->Coord.z;
    if (c.jump && c.jumpedAt < 0 && std::hypot(dx, dz) < 60) c.jumpedAt = c.frame;
    c.pad->SetButton(SDL_CONTROLLER_BUTTON_A, c.jumpedAt >= 0 && c.frame < c.jumpedAt + 3);
    SteerToward(c.pad, dx, dz);
}

struct Reach {
    VirtualController* pad = nullptr;
    ObjNode* part = nullptr;
    int frame = 0, grabAt = -1;
    float lastGap = 1e9f;
};
Reach gReach;

// Walks into the part until he stands against it (or on it), then grabs.
void WalkUpAndGrab() {
    Reach& r = gReach;
    RunOwnLevelHook(LEVEL_NUM_GARBAGE);
    const ObjNode* player = gPlayerStatus.objNode;
    if (++r.frame > 240 || gPlayerStatus.heldObj || (r.grabAt >= 0 && r.frame > r.grabAt + 60)) {
        gGameOver = true;
        return;
    }
    const float gap = std::hypot(r.part->Coord.x - player->Coord.x, r.part->Coord.z - player->Coord.z);
    // Stopped once he has walked and then gains no more ground.
    const bool stopped = gap < 240 && r.lastGap - gap < 0.5f;
    r.lastGap = gap;
    if (r.grabAt < 0 && (stopped || gap < 30)) r.grabAt = r.frame;
    // Straight on, the way he faces it: the stick forward.
    r.pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    r.pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, r.grabAt < 0 ? -32767 : 0);
    r.pad->SetButton(SDL_CONTROLLER_BUTTON_B, r.grabAt >= 0 && r.frame >= r.grabAt + 4 && r.frame < r.grabAt + 7);
}

class GliderParts : public PadLevelTest {
protected:
    // From each side in turn, the hero walks straight up to each part and grabs
    // it; each is put back where it stood.
    void GrabEachFromFourSides(VirtualController* pad) {
        std::vector<ObjNode*> parts;
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->CType != INVALID_NODE_FLAG && n->MoveCall != MoveGlider &&
                (n->Kind == CARRY_KIND_GLIDER_PART1 || n->Kind == CARRY_KIND_GLIDER_PART2))
                parts.push_back(n);
        ASSERT_EQ(parts.size(), 3u);
        HookLevel(LEVEL_NUM_GARBAGE, WalkUpAndGrab);
        for (ObjNode* part : parts) {
            const Point3D home = part->Coord;
            for (int side = 0; side < 4; side++) {
                SCOPED_TRACE(testing::Message() << "the part of kind " << part->Kind << " at " << home.x << ", "
                                                << home.z << ", from side " << side);
                const float a = float(side) * PI_HALF;
                gReach = {pad, part};
                ObjNode* player = gPlayerStatus.objNode;
                Point3D start = {home.x + 250 * std::sin(a), 0, home.z + 250 * std::cos(a)};
                start.y = GetTerrainHeightAt(start.x, start.z) - player->BBox.min.y;
                player->Coord = player->OldCoord = gPlayerStatus.coord = start;
                player->Delta = {0, 0, 0};
                player->Rot.y = a;  // facing the part
                SetSkeletonAnim(player->Skeleton, PLAYER_ANIM_STAND);  // the last side's grab ended
                gPlayerStatus.controlsFrozen = 0;
                UpdateCollisionBoxFromCoord(player);
                InitCamera();
                UpdateActiveSuperTiles(start.x, start.z);
                gGameOver = false;
                PlayLevel();
                EXPECT_EQ(gPlayerStatus.heldObj, part) << "the grab missed, " << gReach.lastGap << " from it";
                // Put back where it stood for the next side.
                if (ObjNode* held = gPlayerStatus.heldObj) DropHeldObject(player, held);
                part->Coord = part->OldCoord = home;
                part->Delta = {0, 0, 0};
                UpdateCollisionBoxFromCoord(part);
            }
        }
    }
};

// A hero who walks up to a part from any side, until he stands against it,
// and presses grab takes it in hand: the tail's cross of blades and the tall
// wings are in reach of his grab from wherever their solid box stops him.
// Carried up to its mark on the body, each fits while he holds it: the
// wings' posts stand at the height he carries a thing, the tail's hub higher
// up the fin, reached with a jump under it (the README says so). The third
// finishes the level. (One pad for the whole test: a second pad made later
// in the same process went unread.)
TEST_F(GliderParts, EachPartIsTakenByAGrabFromAnySideAndFitsWhenCarriedUpToItsMark) {
    LoadSoundBank(SOUND_BANK_GARBAGE);  // the finished glider's propeller
    StartLevel(LEVEL_NUM_GARBAGE);
    VirtualController pad(false);
    GrabEachFromFourSides(&pad);
    ObjNode* wings[2] = {};
    ObjNode* tail = nullptr;
    ObjNode* body = nullptr;
    int numWings = 0;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) {
        if (n->CType == INVALID_NODE_FLAG) continue;
        if (n->MoveCall == MoveGlider) body = n;
        else if (n->Kind == CARRY_KIND_GLIDER_PART1 && numWings < 2) wings[numWings++] = n;
        else if (n->Kind == CARRY_KIND_GLIDER_PART2) tail = n;
    }
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(numWings, 2);
    ASSERT_NE(tail, nullptr);

    struct Case {
        ObjNode* part;
        int slot;
        float fromX, fromZ;  // where he starts, out from the mark
        bool jump;
    };
    const Case cases[] = {
        {wings[0], 0, -300, 0, false},
        {wings[1], 1, 300, 0, false},
        {tail, 2, 0, -300, true},
    };
    HookLevel(LEVEL_NUM_GARBAGE, CarryToTheMark);
    for (const Case& k : cases) {
        gCarry = {&pad, body, k.part, k.slot, k.jump};
        ObjNode* player = gPlayerStatus.objNode;
        const Point3D mark = MarkInWorld(k.slot);
        Point3D start = {mark.x + k.fromX, 0, mark.z + k.fromZ};
        start.y = GetTerrainHeightAt(start.x, start.z) - player->BBox.min.y;
        player->Coord = player->OldCoord = gPlayerStatus.coord = start;
        player->Delta = {0, 0, 0};
        player->Rot.y = std::atan2(k.fromX, k.fromZ);  // facing the mark
        UpdateCollisionBoxFromCoord(player);
        InitCamera();
        UpdateActiveSuperTiles(start.x, start.z);
        gPlayerStatus.heldObj = k.part;
        k.part->StatusBits |= STATUS_BIT_NO_MOVE | STATUS_BIT_NO_COLLISION;
        gGameOver = false;
        PlayLevel();
        EXPECT_EQ(gGliderParts[k.slot], k.part) << "the part for slot " << k.slot << " did not fit";
        EXPECT_EQ(gPlayerStatus.heldObj, nullptr);
    }
    EXPECT_TRUE(gLevelCompleted);
    TearDownLevel();
}

}  // namespace
