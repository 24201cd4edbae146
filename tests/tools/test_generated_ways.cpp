// The way a player follows in the generated levels that end at their exit
// or at a finish line before it: the straight run from the start to the
// exit crosses no pond and no fence, nothing but power-ups and key doors
// stands on it past the start's surroundings, every key door comes after
// its key, and where a finish line crosses it posts stand either side with
// the way open between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "datagen/terrain_ways.h"
#include "framework/core/data_file.h"
#include "framework/core/level_state.h"
#include "support/generated_terrain.h"
#include "world/fences.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_file_internal.h"
#include "world/water.h"

namespace {

constexpr float kTile = 150;
constexpr int kPOW = 35, kExit = 27, kStart = 0, kKeyDoor = 13, kSnail = 1;
constexpr int kFirstKeyPOW = 6;  // the POW kinds of the three keys follow it

struct WayCase {
    const char* name;
    int level;
    int finishPostType;  // -1: the exit is the finish
    int trailType;       // the plants along its edges; -1 none
    int lampType;        // the lamps before the finish posts; -1 none
};

const WayCase kWays[] = {
    {"Level1_Garden", 0, 17, 20, -1},
    {"Level2_SideWalk", 1, -1, 20, -1},
    {"Level5_Playroom", 4, 18, -1, -1},
    {"Level6_Closet", 5, 55, -1, 48},
};

class GeneratedWays : public GeneratedTerrainTest {
protected:
    static bool Read(const WayCase& c) {
        if (!ReadLevel(c.level, kTile, c.name)) return false;
        CalcTileSplitDiagonals();
        PrimeWaterPatches();
        return true;
    }
};

struct Segment {
    float x0, z0, x1, z1;
    // The flat distance from (x, z) to the segment.
    float Distance(float x, float z) const {
        const float dx = x1 - x0, dz = z1 - z0, len2 = dx * dx + dz * dz;
        const float t = len2 > 0 ? std::clamp(((x - x0) * dx + (z - z0) * dz) / len2, 0.0f, 1.0f) : 0;
        return std::hypot(x - (x0 + dx * t), z - (z0 + dz * t));
    }
};

const TerrainItem* FindItem(int type) {
    for (int i = 0; i < gNumTerrainItems; i++)
        if (gMasterItemList[i].type == type) return &gMasterItemList[i];
    return nullptr;
}

}  // namespace

TEST_F(GeneratedWays, TheWayFromTheStartToTheExitIsOpen) {
    for (const WayCase& c : kWays) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Read(c));
        const TerrainItem* start = FindItem(kStart);
        const TerrainItem* exit = FindItem(kExit);
        ASSERT_TRUE(start && exit);
        // Up to the exit's front face.
        const Segment way{float(start->x), float(start->z), float(exit->x), float(exit->z) - 2 * kTile};

        for (float t = 0; t <= 1; t += 0.005f) {
            const float x = way.x0 + (way.x1 - way.x0) * t, z = way.z0 + (way.z1 - way.z0) * t;
            ASSERT_FALSE(IsPointOverWater(x, z)) << "a pond at " << x << ", " << z;
        }
        for (int f = 0; f < gNumFences; f++)
            for (int n = 0; n + 1 < gFenceList[f].numNubs; n++) {
                const Point3D& a = gFenceList[f].nubList[n];
                const Point3D& b = gFenceList[f].nubList[n + 1];
                for (float t = 0; t <= 1; t += 0.125f) {
                    const float x = a.x + (b.x - a.x) * t, z = a.z + (b.z - a.z) * t;
                    EXPECT_GT(way.Distance(x, z), (datagen::kWayFenceClearance - 0.1f) * kTile)
                        << "fence " << f << " at " << x << ", " << z;
                }
            }
        // Past the start's own surroundings nothing but power-ups stands on it
        // or near enough for its bulk to reach it.
        for (int i = 0; i < gNumTerrainItems; i++) {
            const TerrainItem& item = gMasterItemList[i];
            // A key door may stand on the way once its key is given before it
            // (the test below).
            if (item.type == kPOW || item.type == kExit || item.type == kKeyDoor) continue;
            if (std::hypot(float(item.x - start->x), float(item.z - start->z)) < 12 * kTile) continue;
            const float d = way.Distance(float(item.x), float(item.z));
            // The markers of the way: the posts across the finish line and
            // the lamps before them, the plants lining its edges.
            if ((item.type == c.finishPostType || item.type == c.lampType) && gNumLineMarkers > 0 &&
                std::fabs(float(item.z) - gLineMarkerList[0].z1) < 3 * kTile)
                continue;
            // The plants stand clear of the camera trailing the hero on the
            // worn strip: half the strip and the camera's distance behind him.
            if (item.type == c.trailType && d > (1.4f + 350 / kTile) * kTile && d < 6 * kTile) continue;
            EXPECT_GT(d, 6.5f * kTile)
                << "item type " << item.type << " at " << item.x << ", " << item.z;
        }
        FreeWaterData();
        DisposeTerrainData();
    }
}

// Every key door is met after its key: a key of the kind it wants lies by the
// way out from the start, short of the door, or a snail there gives it (its
// reward is POW kind parm[2] + 6). The closet's key doors all want the first
// key; its door of parameter 0 is the silicon door, which wants chips.
TEST_F(GeneratedWays, EveryKeyDoorComesAfterItsKeyByTheWay) {
    const WayCase levels[] = {{"Level1_Garden", 0, -1, -1, -1},  {"Level2_SideWalk", 1, -1, -1, -1},
                              {"Level5_Playroom", 4, -1, -1, -1}, {"Level6_Closet", 5, -1, -1, -1},
                              {"Level8_Garbage", 7, -1, -1, -1},  {"Level10_Park", 9, -1, -1, -1}};
    for (const WayCase& c : levels) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Read(c));
        const TerrainItem* start = FindItem(kStart);
        ASSERT_TRUE(start);
        int doors = 0;
        for (int i = 0; i < gNumTerrainItems; i++) {
            const TerrainItem& door = gMasterItemList[i];
            if (door.type != kKeyDoor || (c.level == 5 && door.parm[1] == 0)) continue;
            doors++;
            const int key = kFirstKeyPOW + (c.level == 5 ? 0 : door.parm[1]);
            // Straight out from the start as far as the door lies ahead.
            const Segment way{float(start->x), float(start->z), float(start->x), float(door.z)};
            bool given = false;
            for (int k = 0; k < gNumTerrainItems; k++) {
                const TerrainItem& giver = gMasterItemList[k];
                const bool gives = (giver.type == kPOW && giver.parm[0] == key) ||
                                   (giver.type == kSnail && giver.parm[2] + kFirstKeyPOW == key);
                if (gives && giver.z < door.z && way.Distance(float(giver.x), float(giver.z)) < 4 * kTile)
                    given = true;
            }
            EXPECT_TRUE(given) << "the key door at " << door.x << ", " << door.z << " wants POW kind " << key
                               << ", which nothing by the way before it gives";
        }
        EXPECT_GT(doors, 0);
        FreeWaterData();
        DisposeTerrainData();
    }
}

TEST_F(GeneratedWays, PostsStandEitherSideOfTheWayAcrossTheFinishLine) {
    for (const WayCase& c : kWays) {
        if (c.finishPostType < 0) continue;
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Read(c));
        const TerrainItem* start = FindItem(kStart);
        ASSERT_TRUE(start);
        ASSERT_GE(gNumLineMarkers, 1);
        const LineMarker& line = gLineMarkerList[0];
        // The way meets the line straight ahead of the start.
        ASSERT_LT(std::min(line.x1, line.x2), float(start->x));
        ASSERT_GT(std::max(line.x1, line.x2), float(start->x));
        int left = 0, right = 0;
        for (int i = 0; i < gNumTerrainItems; i++) {
            const TerrainItem& item = gMasterItemList[i];
            if (item.type != c.finishPostType || std::fabs(float(item.z) - line.z1) > kTile) continue;
            const float out = float(item.x) - float(start->x);
            EXPECT_GT(std::fabs(out), 3 * kTile) << "a post in the way's gap";
            if (std::fabs(out) < 8 * kTile) (out < 0 ? left : right)++;
        }
        EXPECT_GE(left, 1);
        EXPECT_GE(right, 1);
        FreeWaterData();
        DisposeTerrainData();
    }
}
