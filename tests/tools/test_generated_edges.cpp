// The edges of the generated levels as the player meets them, read back
// through the game's readers: the gutter is a trough whose rim is in view
// where the ride throws the rider out, while the pipe stays closed, and the
// balsa floor runs on past its fence as far as the plane's camera sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/sprites.h"
#include "engine/render/tunnel_file.h"
#include "framework/core/data_file.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "support/generated_data.h"
#include "support/generated_terrain.h"
#include "support/gl_fixture.h"
#include "toolbox/files.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"
#include "world/fences.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_file_internal.h"

namespace {

// The tunnel reader uploads the tube texture, so it needs a GL context.
class GeneratedEdges : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Kestrix::Files::Init();
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
    }
    void TearDown() override {
        DisposeTunnel();
        GLTest::TearDown();
    }
};

// How far each wall point of the tunnel stands above and beside the centre
// line, in the frame the file keeps at each line point (its vector is the
// frame's up): the highest point and the widest reach to either side.
struct Reach {
    float top = -1e9f, left = 0, right = 0;
};

Reach WallReach() {
    Reach r;
    for (int s = 0; s < gNumTunnelSections; s++) {
        const MOVertexArrayData& wall = gTunnelSectionObjects[s]->objectData;
        for (int p = 0; p < wall.numPoints; p++) {
            const auto& q = wall.points[p];
            int nearest = 0;
            float best = 1e30f;
            for (int i = 0; i < gNumTunnelSplinePoints; i++) {
                const Point3D& c = gTunnelSplinePoints[i].point;
                const float d = (q.x - c.x) * (q.x - c.x) + (q.y - c.y) * (q.y - c.y) + (q.z - c.z) * (q.z - c.z);
                if (d < best) best = d, nearest = i;
            }
            const Point3D& c = gTunnelSplinePoints[nearest].point;
            const Vector3D& up = gTunnelSplinePoints[nearest].vector;
            const float dx = q.x - c.x, dy = q.y - c.y, dz = q.z - c.z;
            const float above = dx * up.x + dy * up.y + dz * up.z;
            r.top = std::max(r.top, above);
            // Beside the line: the rest of the offset, across the ride.
            const float across = std::sqrt(std::max(0.0f, dx * dx + dy * dy + dz * dz - above * above));
            // Which side: the level part of the frame's side axis, forward x up.
            const int next = std::min(nearest + 1, gNumTunnelSplinePoints - 1), prev = next - 1;
            const Point3D& a = gTunnelSplinePoints[prev].point;
            const Point3D& b = gTunnelSplinePoints[next].point;
            const float fx = b.x - a.x, fz = b.z - a.z;
            float& side = dx * -fz + dz * fx < 0 ? r.left : r.right;  // forward x (0, 1, 0)
            side = std::max(side, across);
        }
    }
    return r;
}

}  // namespace

TEST_F(GeneratedEdges, TheGutterIsATroughOpenAboveItsRimAndThePipeIsClosed) {
    // The rider rides 23 from the line and is thrown out past 1.65 radians
    // from the bottom, a little above the line's height: the rim stands there.
    const float riderThrownAt = -23 * std::cos(1.65f);
    for (const char* path : {":Tunnels:Plumbing.tun", ":Tunnels:Gutter.tun"}) {
        SCOPED_TRACE(path);
        FSSpec spec;
        ASSERT_EQ(FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path, &spec), noErr);
        LoadTunnel(&spec);
        ASSERT_GT(gNumTunnelSections, 0);
        const Reach r = WallReach();
        if (std::string(path) == ":Tunnels:Gutter.tun") {
            EXPECT_GT(r.top, riderThrownAt) << "the rider leaves the gutter below its rim";
            EXPECT_LT(r.top, riderThrownAt + 6) << "the gutter is covered above the rider";
            // Walls on both sides, out past the rider, with a lip beyond.
            EXPECT_GT(r.left, 30);
            EXPECT_GT(r.right, 30);
        } else {
            EXPECT_GT(r.top, 25) << "the pipe is open at the top";
        }
        DisposeTunnel();
    }
}

TEST_F(GeneratedEdges, TheBalsaFloorRunsOnPastItsFenceFarFromThePlanesStart) {
    InitTerrainConstants();
    gCurrentLevel = LEVEL_NUM_BALSA;
    SetTerrainTileSize(240);
    ASSERT_TRUE(ReadGeneratedTerrain("Level9_Balsa"));
    CalcTileSplitDiagonals();
    gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL] = 15;
    gNumSpritesInGroupList[SPRITE_GROUP_SCENE] = 3;
    PrimeFenceGeometry();
    ASSERT_GT(gNumFences, 0);
    // The plane's camera, high behind it, sees some 3500 past the fence it
    // is held in by; the map runs on farther than that all round.
    float nearestEdge = 1e30f;
    for (int f = 0; f < gNumFences; f++)
        for (int n = 0; n < gFenceList[f].numNubs; n++) {
            const Point3D& p = gFenceList[f].nubList[n];
            nearestEdge = std::min({nearestEdge, p.x, p.z, gTerrainUnitWidth - p.x, gTerrainUnitDepth - p.z});
        }
    EXPECT_GT(nearestEdge, 3500);
    // The plane flies 900 a second from its start: a pilot who turns at
    // once still has some eight seconds before any fence.
    const TerrainItem* start = nullptr;
    for (int i = 0; i < gNumTerrainItems; i++)
        if (gMasterItemList[i].type == 0) start = &gMasterItemList[i];
    ASSERT_TRUE(start);
    for (int f = 0; f < gNumFences; f++)
        for (int n = 0; n < gFenceList[f].numNubs; n++) {
            const Point3D& p = gFenceList[f].nubList[n];
            EXPECT_GT(std::hypot(p.x - float(start->x), p.z - float(start->z)), 7000)
                << "fence " << f << " nub " << n << " at " << p.x << ", " << p.z;
        }
    gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL] = gNumSpritesInGroupList[SPRITE_GROUP_SCENE] = 0;
    DisposeTerrainData();
    gCurrentLevel = -1;
}

// The ground texel (1-5-5-5) under (x, z) of the terrain read last, whose
// textures `texels` holds, on tiles `tile` wide.
uint16_t GroundTexel(const uint16_t* texels, float tile, float x, float z) {
    const float cellSize = tile * 8;
    const int cx = int(x / cellSize), cz = int(z / cellSize);
    const int u = int((x - float(cx) * cellSize) / cellSize * SUPERTILE_TEXMAP_SIZE);
    const int v = int((z - float(cz) * cellSize) / cellSize * SUPERTILE_TEXMAP_SIZE);
    const int t = gSuperTileTextureGrid[cz][cx];
    return texels[size_t(t) * SUPERTILE_TEXMAP_SIZE * SUPERTILE_TEXMAP_SIZE + size_t(v) * SUPERTILE_TEXMAP_SIZE +
                  size_t(u)];
}

// That texel's red, green and blue, 0-31 each.
std::array<int, 3> GroundRgb(const uint16_t* texels, float tile, float x, float z) {
    const uint16_t t = GroundTexel(texels, tile, x, z);
    return {t >> 10 & 31, t >> 5 & 31, t & 31};
}

// Reads a generated terrain of tiles `tile` wide and its ground textures.
uint16_t* ReadGroundOf(const char* name, int level, float tile) {
    InitTerrainConstants();
    gCurrentLevel = level;
    SetTerrainTileSize(tile);
    FSSpec spec;
    if (!ReadGeneratedTerrain(name, &spec)) return nullptr;
    int16_t refNum = -1;
    if (FSpOpenDF(&spec, fsRdPerm, &refNum) != noErr) return nullptr;
    uint16_t* texels = DecodeSuperTileTextures(refNum);
    FSClose(refNum);
    return texels;
}

// The ant hills stay hidden until bombed: each shows as a mound of earth
// painted into the ground round it, darker and browner than the floor and
// the way, over most of a bomb's reach (150) and not past it, so that a bomb
// that bursts on the mound counts; the floor (its boards' dark seams aside)
// shows again just outside that reach.
TEST_F(GeneratedEdges, EachBalsaAntHillShowsAsAMoundOnTheGround) {
    constexpr float kTile = 240;
    uint16_t* texels = ReadGroundOf("Level9_Balsa", LEVEL_NUM_BALSA, kTile);
    ASSERT_NE(texels, nullptr);
    const auto blue = [&](float x, float z) { return GroundTexel(texels, kTile, x, z) & 31; };
    int hills = 0;
    for (int i = 0; i < gNumTerrainItems; i++) {
        const TerrainItem& hill = gMasterItemList[i];
        if (hill.type != 51) continue;
        hills++;
        const float x = float(hill.x), z = float(hill.z);
        for (float r : {0.0f, 60.0f, 120.0f})
            for (float a = 0; a < 6.28f; a += 0.785f)
                EXPECT_LE(blue(x + r * std::cos(a), z + r * std::sin(a)), 10)
                    << "no mound " << r << " from the ant hill at " << x << ", " << z;
        for (float r : {160.0f, 3 * kTile}) {
            int floor = 0;
            for (float a = 0; a < 6.28f; a += 0.785f) floor += blue(x + r * std::cos(a), z + r * std::sin(a)) > 10;
            EXPECT_GT(floor, 5) << "the ground " << r << " from the ant hill at " << x << ", " << z
                                << " is not the floor";
        }
    }
    EXPECT_EQ(hills, 5);
    SafeDisposePtr(texels);
    DisposeTerrainData();
    gCurrentLevel = -1;
}

// The sidewalk's snakes hunt a hero on foot between its line markers: the
// ground shows where, with black and yellow stripes just outside both of
// the band's edges, all the way across, and the band between them darker
// and redder than the pavement before it.
TEST_F(GeneratedEdges, TheSidewalksSnakeBandIsStripedAtItsEdges) {
    constexpr float kTile = 150;
    uint16_t* texels = ReadGroundOf("Level2_SideWalk", LEVEL_NUM_SIDEWALK, kTile);
    ASSERT_NE(texels, nullptr);
    ASSERT_GE(gNumLineMarkers, 6);
    // Markers 2 and 5 lie half a tile outside the band's near and far edges.
    const float nearOut = gLineMarkerList[2].z1, farOut = gLineMarkerList[5].z1;
    ASSERT_LT(nearOut, farOut);
    const float width = gLineMarkerList[2].x2 - gLineMarkerList[2].x1;
    const auto rgb = [&](float x, float z) { return GroundRgb(texels, kTile, x, z); };
    for (float z : {nearOut - 0.2f * kTile, farOut + 0.2f * kTile}) {
        int yellow = 0, black = 0;
        // 37 steps: no whole number of stripes apart.
        for (int i = 1; i < 37; i++) {
            const auto [r, g, b] = rgb(gLineMarkerList[2].x1 + width * float(i) / 37, z);
            yellow += r > 24 && g > 20 && b < 8;
            black += r < 5 && g < 5 && b < 5;
        }
        EXPECT_EQ(yellow + black, 36) << "the stripe at z " << z << " has gaps";
        EXPECT_GT(yellow, 10) << "no yellow in the stripe at z " << z;
        EXPECT_GT(black, 10) << "no black in the stripe at z " << z;
    }
    // Beside the way, before the band and inside it.
    const float x = gLineMarkerList[2].x1 + width * 0.3f;
    const auto before = rgb(x, nearOut - 3 * kTile), inside = rgb(x, nearOut + 5 * kTile);
    EXPECT_LT(inside[2], before[2]) << "the band is no darker than the pavement";
    EXPECT_GT(inside[0] - inside[2], before[0] - before[2]) << "the band is no redder than the pavement";
    SafeDisposePtr(texels);
    DisposeTerrainData();
    gCurrentLevel = -1;
}

// The shut hive claims the kindling on the ground within 300 of its foot:
// that ground is a grey hearth, ash inside a ring of stones, on the park's
// green grass, and the hearth stays inside the claim (the game's quick
// distance reads up to 1.07 times the true one), so that a piece laid
// anywhere on it counts. Past the claim the grass (or the way) shows again.
// The step beside the hive rises from a tile out on its -x side, so the
// hearth reaches furthest on the +x side, where the ground stays level.
TEST_F(GeneratedEdges, TheParkHiveHangsOverAHearthWhereKindlingCounts) {
    constexpr float kTile = 150, kClaim = 300;
    uint16_t* texels = ReadGroundOf("Level10_Park", LEVEL_NUM_PARK, kTile);
    ASSERT_NE(texels, nullptr);
    const auto grey = [&](float x, float z) {
        const uint16_t t = GroundTexel(texels, kTile, x, z);
        const int r = t >> 10 & 31, g = t >> 5 & 31, b = t & 31;
        return std::abs(r - g) <= 1 && std::abs(g - b) <= 1;
    };
    int hives = 0;
    for (int i = 0; i < gNumTerrainItems; i++) {
        const TerrainItem& hive = gMasterItemList[i];
        if (hive.type != 78) continue;
        hives++;
        const float x = float(hive.x), z = float(hive.z);
        for (float r : {0.0f, 45.0f, 90.0f})
            for (float a = 0; a < 6.28f; a += 0.785f)
                EXPECT_TRUE(grey(x + r * std::cos(a), z + r * std::sin(a)))
                    << "no hearth " << r << " from the hive at " << x << ", " << z;
        for (float r : {140.0f, 200.0f})
            EXPECT_TRUE(grey(x + r, z)) << "no hearth " << r << " from the hive at " << x << ", " << z << " on its +x side";
        EXPECT_FALSE(grey(x - 140, z)) << "the hearth reaches onto the step beside the hive at " << x << ", " << z;
        for (float r : {kClaim / 1.07f + 5, 3 * kTile})
            for (int k = 0; k < 8; k++) {
                const float a = 0.785f * float(k);
                EXPECT_FALSE(grey(x + r * std::cos(a), z + r * std::sin(a)))
                    << "the hearth reaches " << r << " from the hive at " << x << ", " << z << " at angle " << a
                    << ", past where the hive claims kindling";
            }
    }
    EXPECT_EQ(hives, 1);
    SafeDisposePtr(texels);
    DisposeTerrainData();
    gCurrentLevel = -1;
}

// The hive lets the hero in only within 50 of its entrance, 290 out of its
// middle over the step on its -x side: pressed against the hive, he is in
// only within about 40 of its middle line. Planks lead along that line from
// the hive's side across the step's top to its ramp, with their rails inside
// that reach, and the step's grass on either side of them.
TEST_F(GeneratedEdges, TheParkStepHasAPlankWalkIntoTheHivesEntrance) {
    constexpr float kTile = 150;
    uint16_t* texels = ReadGroundOf("Level10_Park", LEVEL_NUM_PARK, kTile);
    ASSERT_NE(texels, nullptr);
    const auto rgb = [&](float x, float z) { return GroundRgb(texels, kTile, x, z); };
    const auto wood = [&](float x, float z) {
        const auto [r, g, b] = rgb(x, z);
        return r > g && g > b;
    };
    int hives = 0;
    for (int i = 0; i < gNumTerrainItems; i++) {
        const TerrainItem& hive = gMasterItemList[i];
        if (hive.type != 78) continue;
        hives++;
        const float x = float(hive.x), z = float(hive.z);
        int pale = 0, steps = 0;
        // 23 steps: no whole number of boards apart.
        for (float out = 300; out <= 740; out += 440.0f / 23, steps++) {
            for (float dz : {-30.0f, 0.0f, 30.0f})
                EXPECT_TRUE(wood(x - out, z + dz)) << "no planks " << out << " out of the hive, " << dz << " aside";
            for (float dz : {-60.0f, 60.0f})
                EXPECT_FALSE(wood(x - out, z + dz)) << "the planks reach " << dz << " aside, " << out << " out";
            pale += rgb(x - out, z)[0] > 20;
        }
        EXPECT_GT(pale, steps / 2) << "the boards are not pale";
    }
    EXPECT_EQ(hives, 1);
    SafeDisposePtr(texels);
    DisposeTerrainData();
    gCurrentLevel = -1;
}
