// Each level's own goal reached on the generated Data folder through the real
// run of a level (intro, set-up, frame loop, tear-down). A route by real keys
// would be brittle (every knock-back or hit throws it off course), so a pilot
// object, moved before the player each frame, closes the loop the way a
// player does: on the garden and in the tunnels it sets the steering need
// itself, on balsa it presses the keys through the game's input routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/math3d.h"
#include "engine/render/tunnel_file.h"
#include "engine/render/tunnel_spline.h"
#include "engine/view/camera.h"
#include "framework/core/level_state.h"
#include "framework/core/prefs.h"
#include "framework/game/level_loop.h"
#include "framework/objects.h"
#include "framework/objects/input_internal.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_plane.h"
#include "gameplay/tunnel/tunnel_internal.h"
#include "support/level_fixture.h"
#include "world/terrain_items.h"

namespace {

class LevelGoals : public GeneratedLevelTest {
protected:
    void SetUp() override {
        GeneratedLevelTest::SetUp();
        RegisterGameplayRoutines();
        SetFixedFrameTime(1000000 / 30);
        // The pilots press the keys of the default bindings.
        const Prefs kept = gPrefs;
        SetDefaultPrefs();
        const Prefs defaults = gPrefs;
        gPrefs = kept;
        std::memcpy(gPrefs.bindings, defaults.bindings, sizeof(gPrefs.bindings));
        gRestoredFromSavedGame = false;
        InitPlayerInfo();  // a new game's lives and health
    }
    // Rides a tunnel level from its start; each tunnel is a test of its own
    // so that either ride fits a test's time.
    void RideTunnel(int level);
};

// What a run saw, kept past the level's tear-down.
struct RunLog {
    int frames = 0;
    int livesAtStart = 0;
    bool completed = false;
    float distanceAtCompletion = 0;  // garden: short of the exit when the level completed
    float furthest = 0;              // tunnels: the furthest spline point reached
};
RunLog gLog;
constexpr int kFrameLimit = 30 * 120;  // two minutes of play: a stuck run fails

std::vector<TerrainItem> ItemsOfType(uint16_t type) {
    std::vector<TerrainItem> items;
    for (int32_t i = 0; i < gNumTerrainItems; i++)
        if (gMasterItemList[i].type == type) items.push_back(gMasterItemList[i]);
    return items;
}

// Counts the frame and ends a run that goes on too long; true on the first frame.
bool CountFrame(int level) {
    const bool first = gLog.frames == 0;
    if (first) gLog.livesAtStart = gPlayerStatus.lives;
    if (++gLog.frames > kFrameLimit) gGameOver = true;
    RunOwnLevelHook(level);
    return first;
}

// ---- The garden: walk to the exit at the far end ----

Point2D gExit;
// The pilot's way round what stands in the path: when half a second brings
// him no nearer, he steps aside for a while, to alternate sides.
float gLastGap = 0;
int gStuckCheck = 0, gSidestep = 0, gSide = 1;

// Runs before the player each frame (a lower slot) and points the stick at
// the exit, turned into the camera's frame as the steering is read.
void SteerToExit(ObjNode*) {
    const ObjNode* player = gPlayerStatus.objNode;
    if (!player) return;
    Vector2D dir = {gExit.x - player->Coord.x, gExit.y - player->Coord.z};
    const float len = std::hypot(dir.x, dir.y);
    if (len < 1) return;
    dir = {dir.x / len, dir.y / len};
    if (++gStuckCheck >= 15) {
        gStuckCheck = 0;
        if (gSidestep <= 0 && gLastGap - len < 40) {
            gSidestep = 20;
            gSide = -gSide;
        }
        gLastGap = len;
    }
    if (gSidestep > 0) {
        gSidestep--;
        dir = {dir.y * float(gSide) - dir.x * 0.3f, -dir.x * float(gSide) - dir.y * 0.3f};
    }
    Matrix3x3 m;
    SetMatrix3x3Rotate(&m, -gCameraAngle);
    Vector2D stick;
    TransformVector2D(&dir, &m, &stick);
    gPlayerStatus.steeringX = stick.x;
    gPlayerStatus.steeringZ = stick.y;
}

void GardenFrame() {
    // The flies and the gnome on the way must not end the walk: what is tested
    // is the route to the exit, so the level loop's own cheat gift keeps him well.
    GivePlayerCheats(true);
    if (CountFrame(LEVEL_NUM_GARDEN)) MakeCustomDrawObject(10, [](ObjNode*) {}, SteerToExit);
    if (gLevelCompleted && !gLog.completed) {
        gLog.completed = true;
        gLog.distanceAtCompletion = gExit.y - gPlayerStatus.objNode->Coord.z;
    }
}

TEST_F(LevelGoals, TheGardenEndsWhenTheHeroReachesTheExitAtItsFarEnd) {
    gLog = {};
    gLastGap = 0;
    gStuckCheck = gSidestep = 0;
    HookLevel(LEVEL_NUM_GARDEN, [] {
        if (gLog.frames == 0) {
            const std::vector<TerrainItem> exits = ItemsOfType(TERRAIN_ITEM_LEVEL_EXIT);
            if (exits.size() != 1) {
                ADD_FAILURE() << exits.size() << " exits";
                gGameOver = true;
                return;
            }
            gExit = {float(exits[0].x), float(exits[0].z)};
        }
        GardenFrame();
    });
    gCurrentLevel = LEVEL_NUM_GARDEN;
    RunLevel();
    EXPECT_TRUE(gLog.completed) << "after " << gLog.frames << " frames";
    EXPECT_FALSE(gGameOver) << "lives at the start: " << gLog.livesAtStart;
    // The finish line across the way in, a few tiles before the exit, ends it
    // as he comes up to it.
    EXPECT_GT(gLog.distanceAtCompletion, 0);
    EXPECT_LT(gLog.distanceAtCompletion, 8 * 150.0f) << "finished at the far end, not on the way";
}

// ---- The tunnels: ride to the end ----

// The steering need set from the test: the pilot weighs the obstacles over
// the next stretch, picks the angle round the tube that keeps him furthest
// from them (near the bottom when nothing is in the way) and steers there.
bool IsObstacle(const TunnelItem& item) {
    return !(gCurrentLevel == LEVEL_NUM_PLUMBING && item.type == 2);  // the health pick-up
}

Point3D RiderAt(float index, float angle) {
    Vector3D dir;
    GetTunnelSplineDirection(index, &dir);
    Matrix4x4 m;
    SetMatrixRotateAboutAxis(&m, &dir, angle);
    const Point3D down = {0, -TUNNEL_RIDE_DEPTH, 0};
    Point3D offset, centre;
    TransformPoint3D(&down, &m, &offset);
    GetTunnelSplineCoord(index, &centre);
    return {centre.x + offset.x, centre.y + offset.y, centre.z + offset.z};
}

void SteerRoundObstacles(ObjNode*) {
    PlayerStatus& p = gPlayerStatus;
    if (!p.objNode || p.objNode->MoveCall != MoveTunnelPlayer) return;
    // Every obstacle over the next stretch counts, the nearest most.
    float bestScore = -1e30f, target = 0;
    // Round the pipe he may go anywhere; the gutter throws him out past its rim.
    const float reach = gCurrentLevel == LEVEL_NUM_GUTTER ? GUTTER_THROW_ANGLE - 0.25f : 2.5f;
    for (float a = -reach; a <= reach + 0.01f; a += 0.1f) {
        float score = -4 * std::fabs(a);
        for (int32_t i = 0; i < gNumTunnelItems; i++) {
            const TunnelItem& item = gTunnelItemList[i];
            const float ahead = float(item.splineIndex) - p.tunnelIndex;
            if (!IsObstacle(item) || ahead < -2 || ahead > 100) continue;
            Point3D at;
            GetTunnelSplineCoord(float(item.splineIndex), &at);
            at = {at.x + item.offsetX, at.y + item.offsetY, at.z + item.offsetZ};
            const Point3D r = RiderAt(float(item.splineIndex), a);
            const float d = std::hypot(std::hypot(r.x - at.x, r.y - at.y), r.z - at.z);
            score += (std::fmin(d, 40.0f) - 40) * (ahead < 50 ? 2.0f : 1.0f);
        }
        if (score > bestScore) {
            bestScore = score;
            target = a;
        }
    }
    const float push = 60 * (target - p.tunnelAngle) - 10 * p.tunnelAngleSpeed;
    p.steeringX = std::clamp(-push / 12, -1.0f, 1.0f);
}

void TunnelFrame() {
    if (CountFrame(gCurrentLevel)) MakeCustomDrawObject(10, [](ObjNode*) {}, SteerRoundObstacles);
    gLog.furthest = std::fmax(gLog.furthest, gPlayerStatus.tunnelIndex);
    if (gLevelCompleted) gLog.completed = true;
}

void LevelGoals::RideTunnel(int level) {
    gLog = {};
    HookLevel(level, TunnelFrame);
    gCurrentLevel = level;
    RunLevel();
    EXPECT_TRUE(gLog.completed) << "reached point " << gLog.furthest << " in " << gLog.frames << " frames";
    EXPECT_FALSE(gGameOver) << "lives at the start: " << gLog.livesAtStart;
}

TEST_F(LevelGoals, ThePipeRiddenToItsFarEndEndsTheLevel) { RideTunnel(LEVEL_NUM_PLUMBING); }

TEST_F(LevelGoals, TheGutterRiddenToItsFarEndEndsTheLevel) { RideTunnel(LEVEL_NUM_GUTTER); }

// ---- Balsa: bomb every ant hill from the plane ----

struct Hill {
    float x, z;
    bool done;
};
std::vector<Hill> gHills;
int gDropCooldown = 0;

float WrapAngle(float a) {
    while (a > 3.1415927f) a -= 6.2831853f;
    while (a < -3.1415927f) a += 6.2831853f;
    return a;
}

// A pilot on the keys: Left or Right to turn toward the nearest hill still
// standing, the grab key to drop a bomb while it lies just ahead. It runs
// before the plane each frame, after the real keyboard has been read.
void FlyToHills(ObjNode*) {
    const ObjNode* plane = gPlayerPlane;
    if (!plane) return;
    Hill* target = nullptr;
    float best = 1e30f;
    for (Hill& h : gHills) {
        const float d = std::hypot(h.x - plane->Coord.x, h.z - plane->Coord.z);
        if (!h.done && d < best) {
            best = d;
            target = &h;
        }
    }
    uint8_t keys[SDL_NUM_SCANCODES] = {};
    if (target) {
        const float dx = target->x - plane->Coord.x, dz = target->z - plane->Coord.z;
        const float want = std::atan2(-dx, -dz);
        const float error = WrapAngle(want - plane->Rot.y);
        // Inside the turning circle the plane would circle the hill for ever:
        // fly on straight until it can turn onto it.
        const bool tooClose = best < 900 && std::fabs(error) > 0.35f;
        if (!tooClose && error > 0.03f) keys[SDL_SCANCODE_LEFT] = 1;
        if (!tooClose && error < -0.03f) keys[SDL_SCANCODE_RIGHT] = 1;
        // The bomb carries on a few hundred units as it falls: drop a
        // stick of them over the stretch before the hill.
        const float ahead = -(dx * std::sin(plane->Rot.y) + dz * std::cos(plane->Rot.y));
        const float aside = std::fabs(dx * std::cos(plane->Rot.y) - dz * std::sin(plane->Rot.y));
        if (--gDropCooldown <= 0 && ahead > 250 && ahead < 1000 && aside < 120) {
            keys[SDL_SCANCODE_LALT] = 1;
            gDropCooldown = 5;
        }
    }
    InputFrameSample sample = {keys, SDL_NUM_SCANCODES, 0, 0, 0};
    ApplyInputFrame(sample);
}

int gHillsDestroyedSeen = 0;

void BalsaFrame() {
    if (CountFrame(LEVEL_NUM_BALSA)) MakeCustomDrawObject(10, [](ObjNode*) {}, FlyToHills);
    const QuestCounters& q = gQuestCounters;
    // A hill blown up: the one the pilot was after, nearest the plane.
    while (gHillsDestroyedSeen < q.antHillsDestroyed) {
        gHillsDestroyedSeen++;
        Hill* nearest = nullptr;
        float best = 1e30f;
        for (Hill& h : gHills) {
            const float d = std::hypot(h.x - gPlayerPlane->Coord.x, h.z - gPlayerPlane->Coord.z);
            if (!h.done && d < best) {
                best = d;
                nearest = &h;
            }
        }
        if (nearest) nearest->done = true;
    }
    if (gLevelCompleted) gLog.completed = true;
}

TEST_F(LevelGoals, BalsaEndsWhenThePlaneHasBombedEveryAntHill) {
    gLog = {};
    gHills.clear();
    gHillsDestroyedSeen = 0;
    gDropCooldown = 0;
    HookLevel(LEVEL_NUM_BALSA, [] {
        if (gLog.frames == 0)
            for (const TerrainItem& item : ItemsOfType(TERRAIN_ITEM_ANT_HILL))
                gHills.push_back({float(item.x), float(item.z), false});
        BalsaFrame();
    });
    gCurrentLevel = LEVEL_NUM_BALSA;
    RunLevel();
    ASSERT_GT(gHills.size(), 1u);
    EXPECT_EQ(gQuestCounters.numAntHills, int(gHills.size()));
    EXPECT_EQ(gQuestCounters.antHillsDestroyed, gQuestCounters.numAntHills) << "after " << gLog.frames << " frames";
    EXPECT_TRUE(gLog.completed);
    EXPECT_FALSE(gGameOver);
}

}  // namespace
