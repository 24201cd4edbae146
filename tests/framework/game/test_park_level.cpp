// The generated park played to its end through the game's own routines and a
// game pad (the test's own way in, not keys): the test sets the kindling down
// by the hive, a buddy bug sent with the pad's buddy button lights it, and
// once the bees are out the hero walks on the stick up onto the step of
// ground beside the hive and on along its top into the entrance, with no
// jump, which finishes the level.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/math3d.h"
#include "engine/view/camera.h"
#include "engine/view/level_frame.h"
#include "framework/core/level_state.h"
#include "framework/game/level_loop.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/bee_hive.h"
#include "gameplay/items/buddy_bugs.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/player.h"
#include "support/level_fixture.h"
#include "support/virtual_controller.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

namespace {

// The entrance's height above the hive's foot, and the x span of the ledge
// under it on the -x side, out from the hive's middle.
constexpr float kEntranceHeight = 660, kLedgeOut = 376, kLedgeIn = 290;
// Where the hero stands on the step before he walks in, out from the hive.
constexpr float kWalkFrom = 560;

enum class Step { LayKindling, Light, WaitForBees, WalkToStep, Stop, WalkIn };

struct ParkRun {
    VirtualController* pad = nullptr;
    ObjNode* hive = nullptr;
    Step step = Step::LayKindling;
    int frame = 0;
    int stepFrame = 0;
    int waypoint = 0;
    int beesWhenLit = -1;
    bool completedEarly = false;
    bool completed = false;
    Point3D completedAt = {};
    float walkFeet = 0, highestFeet = -1e9f;
};
ParkRun gRun;

void Goto(Step s) {
    gRun.step = s;
    gRun.stepFrame = gRun.frame;
}

ObjNode* Player() { return gPlayerStatus.objNode; }
float Feet(const ObjNode* player) { return player->Coord.y + player->BBox.min.y; }

std::vector<ObjNode*> Kindling() {
    std::vector<ObjNode*> found;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->CType != INVALID_NODE_FLAG && n->Category == CATEGORY_KINDLING) found.push_back(n);
    return found;
}

// The ground `units` out of the hive on its -x side, the ledge's side.
Point3D West(float units) {
    const Point3D& h = gRun.hive->Coord;
    return {h.x - units, GetTerrainHeightAt(h.x - units, h.z), h.z};
}

void PlayThePark() {
    ParkRun& r = gRun;
    RunOwnLevelHook(LEVEL_NUM_PARK);
    r.frame++;
    if (r.frame > 4000) gGameOver = true;  // a park that never ends fails below
    ObjNode* player = Player();
    const QuestCounters& q = gQuestCounters;
    const Point3D& hive = r.hive->Coord;
    switch (r.step) {
        case Step::LayKindling:
            // Dropped in a ring on the hive's +x side, within its reach.
            if (r.frame == 2) {
                int i = 0;
                for (ObjNode* k : Kindling()) {
                    const float a = 0.9f * float(i++);
                    k->Coord = {hive.x + 150 + 60 * std::cos(a), hive.y + 150, hive.z + 60 * std::sin(a)};
                    k->Delta = {0, 0, 0};
                    UpdateCollisionBoxFromCoord(k);
                }
            }
            if (q.numKindlingAtHive >= KINDLING_TO_LIGHT && r.frame > r.stepFrame + 20) Goto(Step::Light);
            break;
        case Step::Light:
            // A bug made behind the hero turns toward him, and so toward the
            // kindling, before it is sent; one that misses bursts, and the
            // next is sent.
            if ((r.frame - r.stepFrame) % 90 == 0) {
                const Point3D& at = gPlayerStatus.coord;
                const Point3D behind = {at.x - 80, at.y + 60, at.z};
                MakeBuddyBug(&behind);
            }
            r.pad->SetButton(SDL_CONTROLLER_BUTTON_Y, (r.frame - r.stepFrame) % 90 == 30);
            if (q.hiveLit) {
                r.beesWhenLit = q.numBeesOut;
                Goto(Step::WaitForBees);
            }
            break;
        case Step::WaitForBees:
            if (q.numBeesOut >= 50) Goto(Step::WalkToStep);
            break;
        case Step::WalkToStep: {
            // Round the step's side to the foot of its ramp, then up it.
            const Point3D ways[] = {{hive.x - 300, 0, hive.z - 600}, {hive.x - 1500, 0, hive.z - 600},
                                    West(1500), West(kWalkFrom)};
            const Point3D& to = ways[r.waypoint];
            SteerToward(gRun.pad, to.x - player->Coord.x, to.z - player->Coord.z);
            if (std::hypot(to.x - player->Coord.x, to.z - player->Coord.z) < 40 && ++r.waypoint == 4) Goto(Step::Stop);
            break;
        }
        case Step::Stop:
            SteerToward(gRun.pad, 0, 0);
            if (r.frame > r.stepFrame + 15) {
                r.walkFeet = Feet(player);
                Goto(Step::WalkIn);
            }
            break;
        case Step::WalkIn:
            SteerToward(gRun.pad, 1, 0);
            r.highestFeet = std::max(r.highestFeet, Feet(player));
            break;
    }
    if (gLevelCompleted && !r.completed) {
        r.completed = true;
        r.completedAt = player->Coord;
        r.completedEarly = r.step != Step::WalkIn;
    }
}

using ParkLevel = PadLevelTest;

ObjNode* FindHive() {
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->CType != INVALID_NODE_FLAG && n->MoveCall == MoveBeeHive) return n;
    return nullptr;
}

TEST_F(ParkLevel, LightingTheHiveLetsTheBeesOutAndTheHeroWalksFromTheStepIntoItsEntrance) {
    LoadSoundBank(SOUND_BANK_PARK);
    StartLevel(LEVEL_NUM_PARK);
    VirtualController pad(false);
    gRun = {};
    gRun.pad = &pad;
    ASSERT_NE(gLevelFrameHooks[LEVEL_NUM_PARK], nullptr);
    ASSERT_GE(Kindling().size(), size_t(KINDLING_TO_LIGHT));
    ObjNode* hive = FindHive();
    ASSERT_NE(hive, nullptr);
    gRun.hive = hive;
    const Point3D foot = hive->Coord;
    EXPECT_GT(West(kWalkFrom).y, foot.y + kEntranceHeight - 60) << "the step beside the hive";

    // The hero is set down by the hive's foot, facing +x, toward the kindling.
    ObjNode* player = Player();
    const Point3D start = {foot.x - 150, GetTerrainHeightAt(foot.x - 150, foot.z) - player->BBox.min.y, foot.z};
    player->Coord = player->OldCoord = start;
    player->Rot.y = -PI_HALF;
    gPlayerStatus.coord = start;
    UpdateCollisionBoxFromCoord(player);
    InitCamera();
    UpdateActiveSuperTiles(start.x, start.z);

    HookLevel(LEVEL_NUM_PARK, PlayThePark);
    PlayLevel();

    const ParkRun& r = gRun;
    EXPECT_EQ(r.beesWhenLit, 0);
    EXPECT_GE(gQuestCounters.numBeesOut, 50);
    ASSERT_TRUE(r.completed);
    EXPECT_FALSE(r.completedEarly);
    // He walked in on the step's top, at the entrance, without leaving the
    // ground on the way.
    EXPECT_GT(r.walkFeet, foot.y + kEntranceHeight - 60);
    EXPECT_LT(r.highestFeet - r.walkFeet, 30);
    EXPECT_GE(r.completedAt.x, foot.x - kLedgeOut);
    EXPECT_LE(r.completedAt.x, foot.x - kLedgeIn);
    TearDownLevel();
}

}  // namespace
