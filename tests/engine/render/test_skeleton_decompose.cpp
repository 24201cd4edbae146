// A reference model split into unique points and normals: what merges, what
// stays apart, and the table limits.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "engine/render/metaobjects.h"
#include "engine/render/qv3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/core/guarded_alloc.h"
#include "support/fatal_capture.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "writers/qv3d.h"

namespace {

// Checks how DecomposeReferenceModel reduces a model to unique points and normals. Points builds
// loose-vertex meshes, and Run writes them to a file, makes a one-bone skeleton and has the
// decomposer fill it from that file. The tests then read the skeleton's tables, where a unique
// point lists references that name a source mesh, a vertex in it and a normal. Each Run replaces
// the skeleton of the one before, so results must be read in between.
constexpr int kType = SKELETON_TYPE_SNAIL;

// A geometry of loose points (no triangles), with the given normals or +y.
fw::Qv3dNode Points(const std::vector<std::array<float, 3>>& points,
                    const std::vector<std::array<float, 3>>& normals = {}) {
    fw::Qv3dGeometry g;
    g.layerMaterials = {0};
    for (size_t i = 0; i < points.size(); i++) {
        g.points.insert(g.points.end(), points[i].begin(), points[i].end());
        // A given normals list must be at least as long as points, as both are indexed by i.
        const std::array<float, 3> n = normals.empty() ? std::array<float, 3>{0, 1, 0} : normals[i];
        g.normals.insert(g.normals.end(), n.begin(), n.end());
    }
    return fw::Qv3dGeometryNode(g);
}

class Decompose : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrix::Files::Init();
        MO_InitMetaObjectList();
        InitQV3DManager();
        // Taken after the managers are up, so that what they allocate in starting is not counted
        // against the test.
        pointersBefore = gNumPointers;
    }
    void TearDown() override {
        if (skeleton) DisposeSkeletonDefinition(skeleton);
        DisposeAllQV3DContainers();
        EXPECT_EQ(gNumPointers, pointersBefore);
    }

    // Each call writes a file of its own name. A failed ASSERT_TRUE returns from Run alone,
    // leaving skeleton as it was.
    void Run(const std::vector<fw::Qv3dNode>& nodes) {
        fw::Qv3dModel model;
        model.materials.resize(1);
        model.models.push_back(fw::Qv3dGroupNode(nodes));
        const auto path = folder / ("model" + std::to_string(serial++) + ".qv3d");
        ASSERT_TRUE(fw::WriteQv3d(path.string(), model));
        const FSSpec spec = Kestrix::Files::HostPathToFSSpec(path);
        if (skeleton) DisposeSkeletonDefinition(skeleton);
        // Stored in the member before the decomposer runs, so that after a fatal alert the next
        // Run or TearDown can still dispose it.
        skeleton = static_cast<SkeletonDefinition*>(AllocPtrClear(sizeof(SkeletonDefinition)));
        skeleton->numBones = 1;
        skeleton->numAnims = 1;
        AllocSkeletonDefinitionMemory(skeleton);
        DecomposeReferenceModel(&spec, skeleton, kType);
    }

    TempFolder folder;
    int serial = 0;
    int32_t pointersBefore = 0;
    SkeletonDefinition* skeleton = nullptr;
};

}  // namespace

TEST_F(Decompose, NearPointsAndNormalsMergeAndFarOnesStayApart) {
    // Points 0 and 1 differ by 0.0005 on each axis and merge; points 2 and 3 differ by 0.002 and
    // do not, so four vertices leave three points.
    Run({Points({{0, 0, 0}, {0.0005f, 0.0005f, 0.0005f}, {1, 1, 1}, {1.002f, 1.002f, 1.002f}},
                {{0, 2, 0}, {0.01f, 1, 0}, {0, 0, 1}, {0, 0.00008f, 0.00005f}})});
    EXPECT_EQ(skeleton->numDecomposedTriMeshes, 1);
    ASSERT_EQ(skeleton->numDecomposedPoints, 3);
    const DecomposedPoint& first = skeleton->decomposedPointList[0];
    EXPECT_EQ(first.numRefs, 2);
    EXPECT_EQ(first.whichPoint[1], 1);
    // (0, 2, 0) and (0.01, 1, 0) normalise within 0.02; a near-zero normal
    // becomes zero and stands apart.
    ASSERT_EQ(skeleton->numDecomposedNormals, 3);
    EXPECT_EQ(first.whichNormal[0], 0);
    EXPECT_EQ(first.whichNormal[1], 0);
    // The kept normal is the first one scaled to length 1; the second has a y near 0.99995, which
    // would fail here.
    EXPECT_FLOAT_EQ(skeleton->decomposedNormalsList[0].y, 1);
    const Vector3D& zero = skeleton->decomposedNormalsList[skeleton->decomposedPointList[2].whichNormal[0]];
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_EQ(zero.z, 0);
}

TEST_F(Decompose, APointSharedByTwoMeshesKeepsAReferenceIntoEach) {
    // The second mesh sits inside a nested group, so the walk must go down into groups. (5, 0, 0)
    // is vertex 1 of mesh 0 and vertex 0 of mesh 1.
    Run({Points({{0, 0, 0}, {5, 0, 0}}), fw::Qv3dGroupNode({Points({{5, 0, 0}})})});
    EXPECT_EQ(skeleton->numDecomposedTriMeshes, 2);
    ASSERT_EQ(skeleton->numDecomposedPoints, 2);
    const DecomposedPoint& shared = skeleton->decomposedPointList[1];
    ASSERT_EQ(shared.numRefs, 2);
    EXPECT_EQ(shared.whichMesh[0], 0);
    EXPECT_EQ(shared.whichMesh[1], 1);
    EXPECT_EQ(shared.whichPoint[1], 0);
}

TEST_F(Decompose, TableLimitsAreFatal) {
    struct Case {
        const char* name;
        std::function<std::vector<fw::Qv3dNode>()> nodes;
        const char* text;
    };
    const Case cases[] = {
        {"eleven vertices at one place",
         [] { return std::vector<fw::Qv3dNode>{Points(std::vector<std::array<float, 3>>(11, {1, 2, 3}))}; },
         "DecomposeATriMesh: MAX_POINT_REFS exceeded!"},
        {"eleven meshes",
         [] { return std::vector<fw::Qv3dNode>(11, Points({{0, 0, 0}})); },
         "DecomposeATriMesh: gNumDecomposedTriMeshes > MAX_DECOMPOSED_TRIMESHES"},
        {"1201 points",
         [] {
             std::vector<std::array<float, 3>> p;
             for (int i = 0; i < 1201; i++) p.push_back({float(i), 0, 0});
             return std::vector<fw::Qv3dNode>{Points(p)};
         },
         "DecomposeATriMesh: MAX_DECOMPOSED_POINTS exceeded!"},
        {"1101 normals",
         [] {
             // Unit normals on a grid of x and y 0.05 apart, on both sides of z.
             std::vector<std::array<float, 3>> p, n;
             for (int side = 0; side < 2; side++)
                 for (int i = 0; i < 28; i++)
                     for (int j = 0; j < 28; j++) {
                         const float x = -0.65f + 0.05f * float(i), y = -0.65f + 0.05f * float(j);
                         // x and y run from -0.65 to 0.70, so x * x + y * y peaks at 0.98 and the
                         // root stays real.
                         const float z = std::sqrt(1 - x * x - y * y) * (side ? -1.0f : 1.0f);
                         p.push_back({float(p.size()), 0, 0});
                         n.push_back({x, y, z});
                     }
             // 2 x 28 x 28 gives 1568 normals; 1101 remain, on points few enough not to fill the
             // point table first.
             p.resize(1101);
             n.resize(1101);
             return std::vector<fw::Qv3dNode>{Points(p, n)};
         },
         "DecomposeATriMesh: MAX_DECOMPOSED_NORMALS exceeded!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FATAL(Run(c.nodes()), c.text);
    }
    // Exactly at the limits it still fits.
    std::vector<std::array<float, 3>> p;
    for (int i = 0; i < MAX_DECOMPOSED_POINTS; i++) p.push_back({float(i), 0, 0});
    // The second mesh adds MAX_POINT_REFS - 1 vertices at the origin; with point 0 of the first
    // they reach the limit without a new point.
    Run({Points(p), Points(std::vector<std::array<float, 3>>(MAX_POINT_REFS - 1, {0, 0, 0}))});
    EXPECT_EQ(skeleton->numDecomposedPoints, MAX_DECOMPOSED_POINTS);
    EXPECT_EQ(skeleton->decomposedPointList[0].numRefs, MAX_POINT_REFS);
}
