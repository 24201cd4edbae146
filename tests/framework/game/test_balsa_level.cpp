// The generated balsa level as a stranger flies it: from its start the plane
// heads down an open lane with the first ant hill in view ahead, and each
// mound painted on the floor is where its hidden hill lies, so a bomb that
// bursts on its middle blows the hill up.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/view/camera.h"
#include "framework/core/data_file.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/game/level_loop.h"
#include "framework/objects.h"
#include "framework/objects/player_status.h"
#include "gameplay/items/balsa_items.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_plane.h"
#include "support/level_fixture.h"
#include "toolbox/files.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_file_internal.h"

namespace {

constexpr float kTile = 240;
constexpr float kCell = kTile * 8;
constexpr float kTexel = kCell / SUPERTILE_TEXMAP_SIZE;
constexpr int kFramesPerSecond = 30;
constexpr int kAntHillItem = 51;

struct Spot {
    float x, z;
};

// A mound as the ground textures show it: its middle (the middle of its
// black entrance) and the point of its earth furthest from that.
struct Mound {
    Spot middle, rim;
};

// The level's mounds, found in its ground textures: texels of earth (far
// less blue for their red than the floor, its seams or the way), gathered
// round the entrances (the darkest of them) that lie a tile apart or more.
std::vector<Mound> PaintedMounds() {
    FSSpec spec;
    if (FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Terrain:Level9_Balsa.ter", &spec) != noErr)
        return {};
    int16_t refNum = -1;
    if (FSpOpenDF(&spec, fsRdPerm, &refNum) != noErr) return {};
    uint16_t* texels = DecodeSuperTileTextures(refNum);
    FSClose(refNum);
    struct Texel {
        float x, z;
        bool entrance;
    };
    std::vector<Texel> earth;
    for (int cz = 0; cz < gNumSuperTilesDeep; cz++)
        for (int cx = 0; cx < gNumSuperTilesWide; cx++) {
            const int t = gSuperTileTextureGrid[cz][cx];
            if (t < 0) continue;
            const uint16_t* cell = texels + size_t(t) * SUPERTILE_TEXMAP_SIZE * SUPERTILE_TEXMAP_SIZE;
            for (int v = 0; v < SUPERTILE_TEXMAP_SIZE; v++)
                for (int u = 0; u < SUPERTILE_TEXMAP_SIZE; u++) {
                    const uint16_t c = cell[v * SUPERTILE_TEXMAP_SIZE + u];
                    const int red = (c >> 10) & 31, blue = c & 31;
                    if (2 * blue >= red && red > 5) continue;
                    earth.push_back({float(cx) * kCell + (float(u) + 0.5f) * kTexel,
                                     float(cz) * kCell + (float(v) + 0.5f) * kTexel, red <= 5});
                }
        }
    SafeDisposePtr(texels);
    struct Cluster {
        double x = 0, z = 0;
        int n = 0;
    };
    std::vector<Cluster> entrances;
    for (const Texel& e : earth) {
        if (!e.entrance) continue;
        Cluster* into = nullptr;
        for (Cluster& k : entrances)
            if (std::hypot(k.x / k.n - e.x, k.z / k.n - e.z) < kTile) into = &k;
        if (!into) into = &entrances.emplace_back();
        into->x += e.x;
        into->z += e.z;
        into->n++;
    }
    std::vector<Mound> mounds;
    for (const Cluster& k : entrances) {
        Mound m{{float(k.x / k.n), float(k.z / k.n)}, {float(k.x / k.n), float(k.z / k.n)}};
        float furthest = 0;
        for (const Texel& e : earth) {
            const float d = std::hypot(e.x - m.middle.x, e.z - m.middle.z);
            if (d < 2 * kTile && d > furthest) {
                furthest = d;
                m.rim = {e.x, e.z};
            }
        }
        mounds.push_back(m);
    }
    return mounds;
}

// One level frame as the loop runs it, less the drawing.
void Frame() {
    UpdateFrameTiming();
    MoveObjects();
    UpdateCamera();
    UpdateActiveSuperTiles(gCameraLastFrom.x, gCameraLastFrom.z);
}

class BalsaLevel : public GeneratedLevelTest {
protected:
    void SetUp() override {
        GeneratedLevelTest::SetUp();
        RegisterGameplayRoutines();
        SetFixedFrameTime(1000000 / kFramesPerSecond);
        Start();
    }
    void TearDown() override {
        TearDownLevel();
        GeneratedLevelTest::TearDown();
    }
    // A new game's plane at the level's start.
    static void Start() {
        gPlayerStatus = {};
        InitPlayerInfo();
        StartLevel(LEVEL_NUM_BALSA);
    }
};

// Held still over a spot, the plane lets a bomb fall straight down on it;
// the hill it blew up, if any.
const ObjNode* BombStraightDown(const Spot& at) {
    ObjNode* plane = gPlayerPlane;
    UpdateActiveSuperTiles(at.x, at.z);
    const ObjNodeCall flight = plane->MoveCall;
    plane->MoveCall = nullptr;
    plane->Coord = plane->OldCoord = {at.x, gPlaneAltitude, at.z};
    gMoveCoord = plane->Coord;
    gMoveDelta = {0, 0, 0};
    DropPlaneBomb(plane);
    for (int frame = 0; frame < 2 * kFramesPerSecond && gNumPlaneBombs > 0; frame++) {
        UpdateFrameTiming();
        MoveObjects();
    }
    plane->MoveCall = flight;
    EXPECT_EQ(gNumPlaneBombs, 0) << "the bomb never landed";
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->MoveCall == MoveDestroyedAntHill && std::hypot(n->Coord.x - at.x, n->Coord.z - at.z) < 2 * kTile)
            return n;
    return nullptr;
}

// On the middle of every mound, and again (from a new start) on the edge of
// every mound's earth: each bomb blows up the hill under that mound, whose
// middle is the hill's to the texel, and the last finishes the level.
TEST_F(BalsaLevel, ABombBurstingOnEachPaintedMoundBlowsUpTheHillUnderIt) {
    const std::vector<Mound> mounds = PaintedMounds();
    ASSERT_GT(mounds.size(), 1u);
    ASSERT_EQ(int(mounds.size()), gQuestCounters.numAntHills);
    for (const bool onTheEdge : {false, true}) {
        if (onTheEdge) {
            TearDownLevel();
            Start();
        }
        for (const Mound& m : mounds) {
            const Spot at = onTheEdge ? m.rim : m.middle;
            SCOPED_TRACE(testing::Message() << "the mound at " << m.middle.x << ", " << m.middle.z << ", bombed at "
                                            << at.x << ", " << at.z);
            const int before = gQuestCounters.antHillsDestroyed;
            const ObjNode* hill = BombStraightDown(at);
            EXPECT_EQ(gQuestCounters.antHillsDestroyed, before + 1);
            ASSERT_NE(hill, nullptr);
            EXPECT_LE(std::hypot(hill->Coord.x - m.middle.x, hill->Coord.z - m.middle.z), kTexel);
        }
        EXPECT_TRUE(gLevelCompleted);
    }
}

// In flight a bomb keeps most of the plane's speed as it falls, and bursts
// some 600-750 on (the fall from the plane's height over the floor's hills):
// about one floor board (three tiles) past the shadow under the plane, as
// the README tells a player to lead it. Dropped from wherever the mound lies
// one board ahead along the plane's heading, from three headings, it blows
// up the hill under the mound (dropped right over the mound, it bursts well
// past it).
TEST_F(BalsaLevel, ABombDroppedInFlightOneBoardShortOfAMoundBurstsOnIt) {
    constexpr float kBoard = 3 * kTile;
    const std::vector<Mound> mounds = PaintedMounds();
    ASSERT_GT(mounds.size(), 1u);
    for (const float turn : {0.0f, 0.7f, -0.7f}) {
        TearDownLevel();
        Start();
        ObjNode* plane = gPlayerPlane;
        ASSERT_NE(plane, nullptr);
        plane->MoveCall = nullptr;  // held where it dropped the bomb, off the fences
        for (const Mound& m : mounds) {
            SCOPED_TRACE(testing::Message() << "the mound at " << m.middle.x << ", " << m.middle.z << ", turned "
                                            << turn);
            const float heading = turn;  // flying along (-sin, -cos) of it
            const float dx = -std::sin(heading), dz = -std::cos(heading);
            const Spot from = {m.middle.x - dx * kBoard, m.middle.z - dz * kBoard};
            UpdateActiveSuperTiles(m.middle.x, m.middle.z);
            plane->Coord = plane->OldCoord = {from.x, gPlaneAltitude, from.z};
            plane->Rot.y = heading;
            gMoveCoord = plane->Coord;
            gMoveDelta = {dx * 900, 0, dz * 900};
            const int before = gQuestCounters.antHillsDestroyed;
            DropPlaneBomb(plane);
            for (int frame = 0; frame < 2 * kFramesPerSecond && gNumPlaneBombs > 0; frame++) {
                UpdateFrameTiming();
                MoveObjects();
            }
            EXPECT_EQ(gNumPlaneBombs, 0) << "the bomb never landed";
            EXPECT_EQ(gQuestCounters.antHillsDestroyed, before + 1);
        }
    }
}

// Keys turn the plane at three radians a second: a stranger's first taps
// swing it up to some 45 degrees either way, and it flies on at 900 a second.
TEST_F(BalsaLevel, TheStartHeadsDownALaneOpenForTenSecondsOfFlightWithTheFirstHillInViewAhead) {
    const Point3D start = gPlayerPlane->Coord;
    ASSERT_EQ(gPlayerPlane->Rot.y, 0);  // toward -z
    // A second in, once the level has faded in, the nearest hill shows and
    // lies further ahead than a bomb carries as it falls (some 700) and a
    // second's flight, so there is time to aim at it.
    for (int frame = 0; frame < kFramesPerSecond; frame++) Frame();
    const Point3D at = gPlayerPlane->Coord;
    const TerrainItem* first = nullptr;
    for (int i = 0; i < gNumTerrainItems; i++) {
        const TerrainItem& item = gMasterItemList[i];
        if (item.type == kAntHillItem &&
            (!first || std::hypot(item.x - at.x, item.z - at.z) < std::hypot(first->x - at.x, first->z - at.z)))
            first = &item;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_LT(std::fabs(float(first->x) - start.x), kTile) << "the first hill is off the heading";
    EXPECT_GT(at.z - float(first->z), 700 + 900);
    OGL_CalcCameraMatrices();
    const float ground = GetTerrainHeightAt(float(first->x), float(first->z));
    const BoundingBox spot = {{float(first->x), ground, float(first->z)}, {float(first->x), ground, float(first->z)}, 0};
    EXPECT_TRUE(IsBBoxVisible(&spot, nullptr)) << "the first hill is out of view";

    for (const float heading : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f}) {
        SCOPED_TRACE(testing::Message() << "flying at heading " << heading);
        TearDownLevel();
        Start();
        gPlayerPlane->Rot.y = heading;
        for (int frame = 0; frame < 10 * kFramesPerSecond; frame++) {
            Frame();
            ASSERT_EQ(gPlayerStatus.health, 1.0f) << "the plane was hurt after " << float(frame) / kFramesPerSecond
                                                  << " s, at " << gPlayerPlane->Coord.x << ", "
                                                  << gPlayerPlane->Coord.z;
        }
        EXPECT_NEAR(std::hypot(gPlayerPlane->Coord.x - start.x, gPlayerPlane->Coord.z - start.z), 9000, 100);
    }
}

}  // namespace
