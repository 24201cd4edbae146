// The tunnel reader on a small writer-built file: what it fills, and the
// fatal alert for each kind of malformed file, with nothing left allocated.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/core/guarded_alloc.h"
#include "engine/render/tunnel_file.h"
#include "support/fatal_capture.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "writers/bytes.h"
#include "writers/tunnel.h"

namespace {

// Feeds LoadTunnel a tiny tunnel file and checks the global lists, objects and counts it fills.
// SmallTunnel describes two sections, each a wall and a water mesh made by Quad: one unit square
// starting at x, its last corner lifted to z 2, with normals on request. fw::TunnelFileBytes turns
// that into bytes, which the malformed cases damage, mostly at offsets worked out from
// SmallTunnel's sizes. Since the reader fills globals, DisposeTunnel has to come between two
// loads, and the pointer and object counts must then be back at their start.
fw::TunnelMesh Quad(float x, bool withNormals) {
    fw::TunnelMesh m;
    m.points = {{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 2}};
    if (withNormals) m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 0.5f}};
    m.triangles = {{0, 1, 2}, {0, 2, 3}};
    return m;
}

// The two sections lie 10 apart in x so that a swap would show; walls carry normals and water does
// not. The sizes chosen here are built into the offsets below, so change both together.
fw::TunnelFile SmallTunnel() {
    fw::TunnelFile f;
    f.skippedBlock = {1, 2, 3, 4, 5};
    f.skippedTable.resize(2);
    f.texture = {2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 9}};
    f.secondTexture = {3, 1, std::vector<uint8_t>(12, 7)};
    f.items = {{5, 2, 99, 1.5f, {0.1f, 0.2f, 0.3f}, {10, 20, 30}, {1, 2, 3, 4}},
               {7, 0, 0, 0.5f, {0, 0, 0}, {-1, -2, -3}, {0, 0, 0, 0}}};
    f.splinePoints = {{{0, 0, 0}, {0, 1, 0}}, {{0, 0, 100}, {0, 1, 0}}, {{5, -6, 200}, {1, 0, 0}}};
    f.sections = {{Quad(0, true), Quad(0, false)}, {Quad(10, true), Quad(10, false)}};
    return f;
}

// Offsets into SmallTunnel's bytes.
constexpr size_t kBlockLength = 88;
// 88 + the 4-byte length + 5 bytes of block + two 24-byte table entries = 145. The odd block
// length leaves what follows off a 4-byte boundary.
constexpr size_t kTexture = kBlockLength + 4 + 5 + 2 * 24;
constexpr size_t kSecondTexture = kTexture + 8 + 16;
constexpr size_t kItems = kSecondTexture + 8 + 12;
constexpr size_t kSplinePoints = kItems + 2 * 56;
constexpr size_t kFirstWall = kSplinePoints + 3 * 24;
// 28 bytes, two 4-byte counts, then a point, normal and uv for each of 4 vertices and two
// triangles of three indices: 188 in all.
constexpr size_t kWallMeshBytes = 28 + 8 + 4 * (12 + 12 + 8) + 2 * 12;

// Overwrites four bytes in place, high byte first as the file stores them; at + 3 must lie inside
// b.
void PutBE32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 24);
    b[at + 1] = uint8_t(v >> 16);
    b[at + 2] = uint8_t(v >> 8);
    b[at + 3] = uint8_t(v);
}

class TunnelFileTest : public GLTest {
protected:
    FSSpec Write(const std::vector<uint8_t>& bytes) {
        const std::string path = (folder_ / "Test.tun").string();
        EXPECT_TRUE(fw::WriteFile(path, bytes));
        return Kestrix::Files::HostPathToFSSpec(path);
    }
    void SetUp() override {
        GLTest::SetUp();
        Kestrix::Files::Init();
        // Counted after the base fixture is up, so its own allocations are not charged to the
        // tunnel.
        pointers_ = gNumPointers;
        objects_ = gNumMetaObjects;
    }
    void TearDown() override {
        // Disposed before the counts are compared and while the GL fixture is still up. A test may
        // have disposed the tunnel already, so the call has to accept an empty one.
        DisposeTunnel();
        EXPECT_EQ(gNumPointers, pointers_);
        EXPECT_EQ(gNumMetaObjects, objects_);
        GLTest::TearDown();
    }
    TempFolder folder_;
    int32_t pointers_ = 0, objects_ = 0;
};

}  // namespace

TEST_F(TunnelFileTest, ReadsCountsItemsSplinePointsAndMeshes) {
    FSSpec spec = Write(fw::TunnelFileBytes(SmallTunnel()));
    LoadTunnel(&spec);

    ASSERT_EQ(gNumTunnelSections, 2);
    ASSERT_EQ(gNumTunnelItems, 2);
    ASSERT_EQ(gNumTunnelSplinePoints, 3);
    ASSERT_NE(gTunnelTextureMaterial, nullptr);
    EXPECT_EQ(gTunnelTextureMaterial->objectData.width, 2u);
    EXPECT_EQ(gTunnelTextureMaterial->objectData.height, 2u);
    EXPECT_EQ(gTunnelTextureMaterial->objectData.texturePixels[0], nullptr);

    const TunnelItem& a = gTunnelItemList[0];
    EXPECT_EQ(a.type, 5);
    EXPECT_EQ(a.splineIndex, 2);
    EXPECT_EQ(a.spare, 99);
    EXPECT_FLOAT_EQ(a.scale, 1.5f);
    EXPECT_FLOAT_EQ(a.rotY, 0.2f);
    EXPECT_FLOAT_EQ(a.offsetZ, 30);
    EXPECT_EQ(a.parms[3], 4u);
    EXPECT_FLOAT_EQ(gTunnelItemList[1].offsetX, -1);
    EXPECT_FLOAT_EQ(gTunnelSplinePoints[2].point.x, 5);
    EXPECT_FLOAT_EQ(gTunnelSplinePoints[2].point.y, -6);
    EXPECT_FLOAT_EQ(gTunnelSplinePoints[2].vector.x, 1);

    for (int s = 0; s < 2; s++) {
        const MOVertexArrayData& wall = gTunnelSectionObjects[s]->objectData;
        EXPECT_EQ(wall.numMaterials, 1);
        EXPECT_EQ(wall.materials[0], gTunnelTextureMaterial);
        EXPECT_EQ(wall.numPoints, 4);
        EXPECT_EQ(wall.numTriangles, 2);
        ASSERT_NE(wall.normals, nullptr);
        EXPECT_FLOAT_EQ(wall.normals[3].x, 1);
        EXPECT_FLOAT_EQ(wall.points[1].x, s * 10 + 1.0f);
        EXPECT_FLOAT_EQ(wall.points[3].z, 2);
        EXPECT_FLOAT_EQ(wall.uvs[0][3].v, 0.5f);
        EXPECT_EQ(wall.triangles[1].vertexIndices[2], 3u);
        EXPECT_FLOAT_EQ(wall.bBox.min.x, s * 10.0f);
        EXPECT_FLOAT_EQ(wall.bBox.max.z, 2);
        EXPECT_EQ(wall.bBox.isEmpty, 0);

        // Water takes neither material nor normals, so it adds nothing to the reference count
        // checked below.
        const MOVertexArrayData& water = gTunnelWaterObjects[s]->objectData;
        EXPECT_EQ(water.numMaterials, -1);
        EXPECT_EQ(water.normals, nullptr);
        EXPECT_EQ(water.numPoints, 4);
        EXPECT_FLOAT_EQ(water.uvs[0][2].u, 1);
    }
    // Each wall holds the material, as does the tunnel.
    EXPECT_EQ(gTunnelTextureMaterial->objectHeader.refCount, 3);

    DisposeTunnel();
    EXPECT_EQ(gTunnelItemList, nullptr);
    EXPECT_EQ(gTunnelSplinePoints, nullptr);
    EXPECT_EQ(gTunnelSectionObjects[0], nullptr);
    EXPECT_EQ(gNumTunnelSections + gNumTunnelItems + gNumTunnelSplinePoints, 0);
}

TEST_F(TunnelFileTest, NoItemsAndEmptySkippedPartsStillRead) {
    fw::TunnelFile f = SmallTunnel();
    f.items.clear();
    f.skippedBlock.clear();
    f.skippedTable.clear();
    // The second texture may be 0 x 0, unlike the first, whose sides must be at least 1.
    f.secondTexture = {0, 0, {}};
    FSSpec spec = Write(fw::TunnelFileBytes(f));
    LoadTunnel(&spec);
    EXPECT_EQ(gNumTunnelItems, 0);
    EXPECT_EQ(gTunnelItemList, nullptr);
    ASSERT_EQ(gNumTunnelSplinePoints, 3);
    // The spline points lie behind all the emptied parts, so a right z shows that the reader
    // stepped over them correctly.
    EXPECT_FLOAT_EQ(gTunnelSplinePoints[1].point.z, 100);
    EXPECT_EQ(gNumTunnelSections, 2);
}

TEST_F(TunnelFileTest, MalformedFilesAreFatal) {
    struct Case {
        const char* what;
        void (*mangle)(std::vector<uint8_t>&);
        const char* condition;
    };
    // Bytes 8, 12, 16 and 20 of the header count table entries, spline points, sections and items.
    // Some values sit just past a limit: spline index 3 with points 0 to 2, vertex index 4 with 0
    // to 3. Others test the arithmetic: a second texture 0x40000000 wide and 1 high needs 2^32
    // bytes, which is 0 in 32 bits. A count of 3 sections over 2 passes the header checks and
    // fails when the reads run out.
    const Case cases[] = {
        {"short header", [](std::vector<uint8_t>& b) { b.resize(60); }, "size == sizeof(header)"},
        {"141 sections", [](std::vector<uint8_t>& b) { PutBE32(b, 16, 141); },
         "gNumTunnelSections <= MAX_TUNNEL_SECTIONS"},
        {"negative items", [](std::vector<uint8_t>& b) { PutBE32(b, 20, 0xFFFFFFFF); }, "header counts are not negative"},
        {"huge skipped block", [](std::vector<uint8_t>& b) { PutBE32(b, kBlockLength, 0xFFFFFFF0); },
         "skipped block fits the file"},
        {"huge skipped table", [](std::vector<uint8_t>& b) { PutBE32(b, 8, 0x7FFFFFFF); }, "skipped table fits the file"},
        {"zero-wide texture", [](std::vector<uint8_t>& b) { PutBE32(b, kTexture, 0); },
         "texture size is 1 to 4096 texels a side"},
        {"texture past the end", [](std::vector<uint8_t>& b) { PutBE32(b, kTexture, 4096); }, "texture fits the file"},
        {"negative second texture", [](std::vector<uint8_t>& b) { PutBE32(b, kSecondTexture + 4, 0x80000000); },
         "second texture size is not negative"},
        {"second texture past the end", [](std::vector<uint8_t>& b) { PutBE32(b, kSecondTexture, 0x40000000); },
         "second texture fits the file"},
        {"too many items", [](std::vector<uint8_t>& b) { PutBE32(b, 20, 0x10000000); }, "items fit the file"},
        {"too many spline points", [](std::vector<uint8_t>& b) { PutBE32(b, 12, 0x7FFFFFFF); },
         "spline points fit the file"},
        {"item off the line", [](std::vector<uint8_t>& b) { PutBE32(b, kItems + 4, 3); },
         "item spline index below the point count"},
        {"negative mesh count", [](std::vector<uint8_t>& b) { PutBE32(b, kFirstWall + 28 + 4, 0xFFFFFFFE); },
         "mesh counts are not negative"},
        {"mesh past the end", [](std::vector<uint8_t>& b) { b.resize(b.size() - 4); }, "mesh fits the file"},
        {"triangle off its points",
         [](std::vector<uint8_t>& b) { PutBE32(b, kFirstWall + kWallMeshBytes - 4, 4); },
         "triangle index below the point count"},
        {"header count over a short section list",
         [](std::vector<uint8_t>& b) { PutBE32(b, 16, 3); }, "!iErr"},
    };
    const std::vector<uint8_t> good = fw::TunnelFileBytes(SmallTunnel());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy, so the damage of one case does not carry into the next.
        std::vector<uint8_t> bytes = good;
        c.mangle(bytes);
        FSSpec spec = Write(bytes);
        EXPECT_FATAL_AROUND(LoadTunnel(&spec), "LoadTunnel:", std::string(": ") + c.condition);
        // Releases what the load had already put in the globals when it stopped; the counts below
        // then show any loss, and the next case starts empty.
        DisposeTunnel();
        EXPECT_EQ(gNumPointers, pointers_);
        EXPECT_EQ(gNumMetaObjects, objects_);
    }
}

TEST_F(TunnelFileTest, MissingFileAndSecondLoadAreFatal) {
    FSSpec missing = Kestrix::Files::HostPathToFSSpec(folder_ / "None.tun");
    EXPECT_FATAL_AROUND(LoadTunnel(&missing), "LoadTunnel:", ": !iErr");

    FSSpec spec = Write(fw::TunnelFileBytes(SmallTunnel()));
    LoadTunnel(&spec);
    // Loading over a live tunnel is refused; the first one stays for TearDown to dispose.
    EXPECT_FATAL_AROUND(LoadTunnel(&spec), "LoadTunnel:", ": !gTunnelItemList");
}
