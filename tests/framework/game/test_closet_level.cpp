// The generated closet played through the game's own routines and a game pad:
// from the start the hero walks up the ramp onto the stair of shelves the
// clover hangers hang round, jumps to each clover in turn and takes them to
// the snail; and the moth in sight of the start leaves him a moment to look
// round before it comes for him.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/math3d.h"
#include "framework/core/level_state.h"
#include "framework/game/level_loop.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/moth.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/quest_objects.h"
#include "gameplay/player/player.h"
#include "support/level_fixture.h"
#include "support/virtual_controller.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

constexpr float kTile = 150;

ObjNode* Player() { return gPlayerStatus.objNode; }
float Feet(const ObjNode* player) { return player->Coord.y + player->BBox.min.y; }

struct Hanger {
    ObjNode* node;
    Vector2D out;  // from the loop's centre
    bool first;    // at the loop's first point, just past the shelf's rim
};

enum class Step { Walk, Settle, Jump, ToSnail, Done };

struct ClosetRun {
    VirtualController* pad = nullptr;
    Point2D centre = {};
    float radius = 0;
    std::vector<Hanger> hangers;  // in the order he visits them
    std::vector<Point2D> route;   // from the start up the ramp onto the shelf
    TerrainItem* snail = nullptr; // the red clovers' quest-giver
    size_t leg = 0, next = 0;
    Step step = Step::Walk;
    int frame = 0, stepFrame = 0;
    int collectedAtJump = 0;
    float jumpFeet = 0;
    float highestRise = 0;    // the most any jump lifted his feet
    float lowestFeet = 1e9f;  // from reaching the shelf to his last jump
    bool onShelf = false;
    int collectedByJumps = 0;
};
ClosetRun gRun;

void Goto(Step s) {
    gRun.step = s;
    gRun.stepFrame = gRun.frame;
}

// Where he jumps from: under the clover, or for the first on the rim inward of it.
Point2D JumpSpot(const Hanger& h) {
    if (!h.first) return {h.node->Coord.x, h.node->Coord.z};
    const float d = gRun.radius - 1.15f * kTile;
    return {gRun.centre.x + h.out.x * d, gRun.centre.y + h.out.y * d};
}

void PlayTheCloset() {
    ClosetRun& r = gRun;
    RunOwnLevelHook(LEVEL_NUM_CLOSET);
    // The route and the quest are tested: no bite may end the run, nor a
    // creature's blow knock him off a shelf.
    GivePlayerCheats(false);
    gPlayerStatus.invincibilityTimer = 100;
    if (++r.frame > 3600) gGameOver = true;  // stuck: fails below
    ObjNode* player = Player();
    const QuestCounters& q = gQuestCounters;
    const bool lastJump = r.next + 1 == r.hangers.size() && r.step == Step::Jump;
    if (r.onShelf && !lastJump && r.step != Step::ToSnail && r.step != Step::Done)
        r.lowestFeet = std::min(r.lowestFeet, Feet(player));
    switch (r.step) {
        case Step::Walk: {
            const bool onRoute = r.leg < r.route.size();
            const Point2D to = onRoute ? r.route[r.leg] : JumpSpot(r.hangers[r.next]);
            // Near where he means to jump he lets go of the stick until he
            // stands, then edges in, so as not to circle round the spot.
            const float dx = to.x - player->Coord.x, dz = to.y - player->Coord.z, gap = std::hypot(dx, dz);
            if (!onRoute && gap < 150 && player->SpeedXZ > 120)
                SteerToward(r.pad, 0, 0);
            else
                SteerToward(r.pad, dx, dz, onRoute ? 1 : std::clamp(gap / 200, 0.45f, 1.0f));
            if (gap < (onRoute ? 40 : 12)) {
                if (onRoute) {
                    r.leg++;
                    r.onShelf = r.leg == r.route.size();
                } else {
                    Goto(Step::Settle);
                }
            }
            break;
        }
        case Step::Settle:
            SteerToward(r.pad, 0, 0);
            if (r.frame > r.stepFrame + 15) {
                r.jumpFeet = Feet(player);
                r.collectedAtJump = q.redCloversCollected;
                Goto(Step::Jump);
            }
            break;
        case Step::Jump: {
            // Straight up; or out to the first clover until it is taken, then back.
            const Hanger& h = r.hangers[r.next];
            const bool taken = q.redCloversCollected > r.collectedAtJump;
            const float way = !h.first ? 0 : taken ? -1 : 1;
            SteerToward(r.pad, h.out.x * way, h.out.y * way);
            r.pad->SetButton(SDL_CONTROLLER_BUTTON_A, r.frame >= r.stepFrame + 3 && r.frame < r.stepFrame + 5);
            const float rise = Feet(player) - r.jumpFeet;
            r.highestRise = std::max(r.highestRise, rise);
            if (r.frame > r.stepFrame + 10 && (player->StatusBits & STATUS_BIT_ON_GROUND)) {
                if (taken) r.collectedByJumps++;
                if (!taken) {
                    SteerToward(r.pad, 0, 0);
                    Goto(Step::Done);
                } else {
                    Goto(++r.next == r.hangers.size() ? Step::ToSnail : Step::Walk);
                }
            }
            break;
        }
        case Step::ToSnail:
            // With every clover taken he goes to the snail for the reward.
            SteerToward(r.pad, float(r.snail->x) - player->Coord.x, float(r.snail->z) - player->Coord.z);
            if (r.snail->flags & ITEM_FLAG_DONE) Goto(Step::Done);
            break;
        case Step::Done:
            if (r.frame > r.stepFrame + 10) gGameOver = true;
            break;
    }
}

class ClosetLevel : public PadLevelTest {
protected:
    void SetUp() override {
        PadLevelTest::SetUp();
        LoadSoundBank(SOUND_BANK_CLOSET);
        StartLevel(LEVEL_NUM_CLOSET);
    }
    void TearDown() override {
        TearDownLevel();
        PadLevelTest::TearDown();
    }
};

std::vector<ObjNode*> CloverHangers() {
    std::vector<ObjNode*> found;
    for (int i = 0; i < gNumSplineObjects; i++)
        if (gSplineObjectList[i] && gSplineObjectList[i]->SplineMoveCall == MoveRedCloverHangerOnSpline)
            found.push_back(gSplineObjectList[i]);
    return found;
}

TEST_F(ClosetLevel, TheHeroClimbsTheShelvesJumpsToEveryRedCloverAndFinishesTheSnailsQuest) {
    VirtualController pad(false);
    gRun = {};
    gRun.pad = &pad;
    const std::vector<ObjNode*> hangers = CloverHangers();
    ASSERT_EQ(hangers.size(), 6u);
    ASSERT_EQ(gQuestCounters.numRedClovers, 6);

    // The loop's centre is the mean of its evenly spaced points.
    const Spline& loop = gSplineList[hangers[0]->SplineNum];
    Point2D centre = {0, 0};
    for (int32_t i = 0; i < loop.numPoints; i++) {
        centre.x += loop.points[i].x / float(loop.numPoints);
        centre.y += loop.points[i].z / float(loop.numPoints);
    }
    gRun.centre = centre;
    gRun.radius = std::hypot(loop.points[0].x - centre.x, loop.points[0].z - centre.y);
    const float floor = GetTerrainHeightAt(loop.points[0].x, loop.points[0].z);

    for (ObjNode* h : hangers) {
        const float dx = h->Coord.x - centre.x, dz = h->Coord.z - centre.y, len = std::hypot(dx, dz);
        const bool first = std::hypot(h->Coord.x - loop.points[0].x, h->Coord.z - loop.points[0].z) < 1;
        gRun.hangers.push_back({h, {dx / len, dz / len}, first});
        ASSERT_NE(h->ChainChild, nullptr);
        // Out of reach from the floor: the clover hangs well over a jump.
        EXPECT_GT(h->ChainChild->Coord.y - floor, 1400);
    }
    // From the ramp's top on the -x side round the steps down to the last
    // hanger, then back across to the others, the first of all last: after
    // it he may come down off the shelf.
    const auto order = [](const Hanger& h) {
        const float a = std::atan2(h.out.y, h.out.x) + (h.out.y < 0 ? 2 * PI : 0);
        return h.first ? 4 * PI : a >= PI ? a - PI : 2 * PI - a;
    };
    std::sort(gRun.hangers.begin(), gRun.hangers.end(),
              [&](const Hanger& a, const Hanger& b) { return order(a) < order(b); });
    ASSERT_TRUE(gRun.hangers.back().first && !gRun.hangers.front().first);
    // Out past the ramp's foot on the floor, then up it onto the shelf.
    const float rampFoot = gRun.radius + 12 * kTile, rampTop = gRun.radius;
    gRun.route = {{centre.x - rampFoot, centre.y}, {centre.x - rampTop, centre.y}};
    for (int32_t i = 0; i < gNumTerrainItems; i++)
        if (gMasterItemList[i].type == TERRAIN_ITEM_SNAIL && gMasterItemList[i].parm[0] == 12)
            gRun.snail = &gMasterItemList[i];
    ASSERT_NE(gRun.snail, nullptr);

    HookLevel(LEVEL_NUM_CLOSET, PlayTheCloset);
    PlayLevel();

    const ClosetRun& r = gRun;
    EXPECT_EQ(gQuestCounters.redCloversCollected, 6) << "frames: " << r.frame;
    EXPECT_EQ(r.collectedByJumps, 6);
    EXPECT_TRUE(r.snail->flags & ITEM_FLAG_DONE) << "the snail's quest";
    EXPECT_EQ(gQuestCounters.hudShowRedClovers, 0);
    // The shelves lift him: his own jump rises far less than the clovers
    // hang over the floor, and he stays up on them from clover to clover.
    EXPECT_LT(r.highestRise, 608);
    EXPECT_GT(r.lowestFeet - floor, 1000);
}

// ---- The moth in sight of the start ----

struct MothWatch {
    VirtualController* pad = nullptr;
    Point3D start = {};
    int frame = 0;
    int carriedAt = -1;
    float carriedFrom = 0;  // his distance from the start when it took him
    int mothsInSight = 0;   // within a dozen tiles ahead of him as the level starts
};
MothWatch gWatch;

std::vector<ObjNode*> Moths() {
    std::vector<ObjNode*> found;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->CType != INVALID_NODE_FLAG && n->MoveCall == MoveMoth) found.push_back(n);
    return found;
}

// He takes a few steps ahead and looks round for a few seconds, then walks
// toward the nearest moth.
void WatchTheMoth() {
    MothWatch& w = gWatch;
    RunOwnLevelHook(LEVEL_NUM_CLOSET);
    GivePlayerCheats(false);
    ObjNode* player = Player();
    if (w.frame == 0)
        for (ObjNode* m : Moths())
            if (m->Coord.z > w.start.z && std::hypot(m->Coord.x - w.start.x, m->Coord.z - w.start.z) < 12 * kTile)
                w.mothsInSight++;
    if (++w.frame > 60 * 20) gGameOver = true;
    if (gPlayerCarrier && w.carriedAt < 0) {
        w.carriedAt = w.frame;
        w.carriedFrom = std::hypot(player->Coord.x - w.start.x, player->Coord.z - w.start.z);
        gGameOver = true;
    }
    ObjNode* nearest = nullptr;
    for (ObjNode* m : Moths())
        if (!nearest || CalcQuickDistance(m->Coord.x, m->Coord.z, player->Coord.x, player->Coord.z) <
                            CalcQuickDistance(nearest->Coord.x, nearest->Coord.z, player->Coord.x, player->Coord.z))
            nearest = m;
    const float out = std::hypot(player->Coord.x - w.start.x, player->Coord.z - w.start.z);
    if (w.frame < 60 * 4 && out < 3 * kTile)
        SteerToward(w.pad, 0, 1);
    else if (w.frame < 60 * 4 || !nearest)
        SteerToward(w.pad, 0, 0);
    else
        SteerToward(w.pad, nearest->Coord.x - player->Coord.x, nearest->Coord.z - player->Coord.z);
}

TEST_F(ClosetLevel, TheMothInSightOfTheStartLeavesTheHeroAMomentAndTakesHimWhenHeWalksUp) {
    VirtualController pad(false);
    gWatch = {};
    gWatch.pad = &pad;
    gWatch.start = Player()->Coord;
    HookLevel(LEVEL_NUM_CLOSET, WatchTheMoth);
    PlayLevel();

    const MothWatch& w = gWatch;
    EXPECT_GE(w.mothsInSight, 1);
    // For his first steps and four seconds he is left alone; walking up to
    // the moth he is carried off, further out.
    ASSERT_GE(w.carriedAt, 0) << "never carried in " << w.frame << " frames";
    EXPECT_GT(w.carriedAt, 60 * 4);
    EXPECT_GT(w.carriedFrom, 3 * kTile);
}

}  // namespace
