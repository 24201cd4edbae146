// Model files from the independent writer imported into model groups, and a
// table of malformed files that must each end in a clear fatal alert with
// nothing left allocated.
#include <gtest/gtest.h>

#include "engine/render/qv3d.h"
#include "framework/core/guarded_alloc.h"
#include "support/fatal_condition.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "writers/bytes.h"
#include "writers/qv3d.h"

namespace {

const float kMin[3] = {-1, 0, -2};
const float kMax[3] = {1, 3, 2};
// The triangle reaches past the box in x (10 against 1), y (5 against 3) and z (-7 against -2), so
// a union of the two can be told from the box alone.
const float kA[3] = {0, 0, 0}, kB[3] = {10, 0, 0}, kC[3] = {0, 5, -7};

class QV3D : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrix::Files::Init();
        InitQV3DManager();
        // The counts are taken after both set-up calls, so whatever those allocate is not mistaken
        // for a leak.
        pointersBefore = gNumPointers;
        objectsBefore = gNumMetaObjects;
    }
    void TearDown() override {
        // Containers go before the counts are compared, so a test may end with its imported models
        // still loaded.
        DisposeAllQV3DContainers();
        EXPECT_EQ(gNumPointers, pointersBefore);
        EXPECT_EQ(gNumMetaObjects, objectsBefore);
    }
    FSSpec Write(const std::vector<uint8_t>& bytes) {
        // The serial number gives each file its own name, so one test can write several without
        // replacing an earlier one.
        auto path = folder / ("model" + std::to_string(serial++) + ".qv3d");
        // An ASSERT cannot be used here, because it returns without a value and this method
        // returns an FSSpec.
        EXPECT_TRUE(fw::WriteFile(path.string(), bytes));
        return Kestrix::Files::HostPathToFSSpec(path);
    }

    TempFolder folder;
    int serial = 0;
    int32_t pointersBefore = 0, objectsBefore = 0;
};

// The four top-level nodes are a group with the box, a group with the triangle and the box, a
// group inside a group, and a bare triangle. Tests refer to them by these positions, 0 to 3, so
// changing the order breaks them.
fw::Qv3dModel ThreeGroupsAndAGeometry() {
    fw::Qv3dModel m;
    m.materials.resize(2);
    // Halving red makes material 1 different from material 0, so a mix-up of the two shows.
    m.materials[1].rgba[0] = 0.5f;
    fw::Qv3dNode box = fw::Qv3dGeometryNode(fw::Qv3dBox(kMin, kMax, 0));
    fw::Qv3dNode tri = fw::Qv3dGeometryNode(fw::Qv3dTriangle(kA, kB, kC, 1));
    m.models.push_back(fw::Qv3dGroupNode({box}));
    m.models.push_back(fw::Qv3dGroupNode({tri, box}));
    m.models.push_back(fw::Qv3dGroupNode({fw::Qv3dGroupNode({tri})}));
    m.models.push_back(tri);
    return m;
}

}  // namespace

TEST_F(QV3D, TopLevelObjectsBecomeModelsInFileOrderWithBoxes) {
    FSSpec spec = Write(fw::EncodeQv3d(ThreeGroupsAndAGeometry()));
    EXPECT_EQ(ImportQV3D(&spec, MODELGROUP_LEVEL), 4);
    EXPECT_EQ(gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL], 4);
    QV3DContainer* c = gQV3DContainerList[MODELGROUP_LEVEL];
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->numMaterials, 2);
    EXPECT_EQ(c->materials[1]->objectData.diffuseColor.r, 0.5f);
    EXPECT_EQ(c->materials[0]->objectData.textureName[0], 0u);

    for (int i = 0; i < 3; i++)
        EXPECT_EQ(static_cast<MetaObjectHeader*>(gQV3DGroupList[1][i])->type, MO_TYPE_GROUP) << i;
    // A geometry at the top level is stored as it is, not wrapped in a group. Code that walks the
    // list must look at the header's type before casting, as the next line does.
    auto* last = static_cast<MOVertexArrayObject*>(gQV3DGroupList[1][3]);
    ASSERT_EQ(last->objectHeader.type, MO_TYPE_VERTEXARRAY);
    EXPECT_EQ(last->objectData.numPoints, 3);
    // The geometry points at the container's own material object, not a copy, so a change made
    // through one is seen through the other.
    EXPECT_EQ(last->objectData.materials[0], c->materials[1]);
    EXPECT_EQ(last->objectData.triangles[0].vertexIndices[2], 2u);
    EXPECT_EQ(last->objectData.points[2].z, -7);
    EXPECT_NE(last->objectData.normals, nullptr);
    EXPECT_NE(last->objectData.uvs[0], nullptr);
    EXPECT_EQ(last->objectData.bBox.max.x, 10);

    const BoundingBox& b0 = gQV3DModelBBoxList[1][0];
    EXPECT_EQ(b0.min.z, -2);
    EXPECT_EQ(b0.max.y, 3);
    const BoundingBox& b1 = gQV3DModelBBoxList[1][1];
    // This box is the union of both members: the triangle gives max x 10 and min z -7, beyond the
    // 1 and -2 of the box.
    EXPECT_EQ(b1.max.x, 10);
    EXPECT_EQ(b1.min.z, -7);

    auto* g1 = static_cast<MOGroupObject*>(gQV3DGroupList[1][1]);
    EXPECT_EQ(g1->objectData.numObjectsInGroup, 2);

    // Disposal must clear the container pointer, the model count and the list entries together, or
    // a later lookup would reach freed objects.
    DisposeQV3DContainer(MODELGROUP_LEVEL);
    EXPECT_EQ(gQV3DContainerList[MODELGROUP_LEVEL], nullptr);
    EXPECT_EQ(gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL], 0);
    EXPECT_EQ(gQV3DGroupList[MODELGROUP_LEVEL][0], nullptr);
}

TEST_F(QV3D, VertexColoursAndAGeometryWithoutPoints) {
    fw::Qv3dStream s;
    // A geometry of no points still counts as a model. Its box keeps the inverted start values,
    // min 1e8 and max -1e8, and is not marked empty, so callers cannot rely on that flag.
    s.material(0).geometry(0, 0, {0});
    uint8_t red[4] = {255, 0, 51, 255};
    fw::Qv3dGeometry tri = fw::Qv3dTriangle(kA, kB, kC, -1, red);
    s.geometry(3, 1, {}).points(tri.points).colors(tri.colors).triangles(tri.triangles).end();
    FSSpec spec = Write(s.bytes);
    // The checks below index into the imported models, so a wrong count has to stop the test here.
    ASSERT_EQ(ImportQV3D(&spec, 5), 2);

    const BoundingBox& empty = gQV3DModelBBoxList[5][0];
    EXPECT_EQ(empty.min.x, 1e8f);
    EXPECT_EQ(empty.max.x, -1e8f);
    EXPECT_EQ(empty.isEmpty, 0);

    auto* colored = static_cast<MOVertexArrayObject*>(gQV3DGroupList[5][1]);
    EXPECT_EQ(colored->objectData.numMaterials, 0);
    // The colours are kept in two forms, the bytes from the file and floats scaled by 1/255: 51 /
    // 255 = 0.2.
    EXPECT_EQ(colored->objectData.colorsByte[1].b, 51);
    EXPECT_FLOAT_EQ(colored->objectData.colorsFloat[1].b, 0.2f);
}

TEST_F(QV3D, NestingLimitAndUnbalancedGroups) {
    fw::Qv3dStream ok;
    // The groups are never closed, so this also shows that a file may end with groups open. Only
    // the outermost counts as a model, hence the result of 1.
    for (int i = 0; i < 49; i++) ok.groupStart();
    ok.end();
    FSSpec spec = Write(ok.bytes);
    EXPECT_EQ(ImportQV3D(&spec, 2), 1);

    fw::Qv3dStream tooDeep;
    // One start more than the deepest nesting accepted above.
    for (int i = 0; i < 50; i++) tooDeep.groupStart();
    tooDeep.end();
    spec = Write(tooDeep.bytes);
    EXPECT_FATAL_CONDITION(ImportQV3D(&spec, 3), "gQV3D_GroupStackIndex < (QV3D_GROUP_STACK_SIZE - 1)");

    fw::Qv3dStream unbalanced;
    // The first end matches the start; the second would leave the top level.
    unbalanced.groupStart().groupEnd().groupEnd().end();
    spec = Write(unbalanced.bytes);
    EXPECT_FATAL_CONDITION(ImportQV3D(&spec, 3), "gQV3D_GroupStackIndex >= 0");
    EXPECT_EQ(gQV3DContainerList[3], nullptr);
}

TEST_F(QV3D, SphereMapAndMaterialFlagSetters) {
    FSSpec spec = Write(fw::EncodeQv3d(ThreeGroupsAndAGeometry()));
    ImportQV3D(&spec, 0);
    // Geometry 0 of model 1 is the triangle, which uses material 1. The box beside it uses
    // material 0, which must stay without the flag.
    QV3D_SphereMapGeomteryMaterial(0, 1, 0, 2, 5);
    MOMaterialData& m1 = gQV3DContainerList[0]->materials[1]->objectData;
    EXPECT_TRUE(m1.flags & MO_MATERIAL_SPHEREMAP);
    EXPECT_EQ(m1.envMapMode, 2);
    EXPECT_EQ(m1.envMapNum, 5);
    EXPECT_FALSE(gQV3DContainerList[0]->materials[0]->objectData.flags & MO_MATERIAL_SPHEREMAP);

    // A geometry number of -1 means every member of the group, so the flag reaches material 0
    // through the box.
    QV3D_SetContainerMaterialFlags(0, 1, -1, MO_MATERIAL_CLAMPU);
    EXPECT_TRUE(gQV3DContainerList[0]->materials[0]->objectData.flags & MO_MATERIAL_CLAMPU);
    // Model 3 is a bare vertex array, and -1 applies the flag to that object itself.
    QV3D_SetContainerMaterialFlags(0, 3, -1, MO_MATERIAL_ALWAYSBLEND);
    EXPECT_TRUE(m1.flags & MO_MATERIAL_ALWAYSBLEND);

    // Model 1 has members 0 and 1, so 2 is the first number out of range.
    EXPECT_FATAL_CONDITION(QV3D_SphereMapGeomteryMaterial(0, 1, 2, 0, 0),
                           "geometryNum < groupObj->objectData.numObjectsInGroup");
    // Model 2 holds a group, not a vertex array.
    EXPECT_FATAL_CONDITION(QV3D_SphereMapGeomteryMaterial(0, 2, -1, 0, 0),
                           "mo->objectHeader.type == MO_TYPE_VERTEXARRAY");
}

TEST_F(QV3D, MalformedFilesAreFatalAndLeaveNothingBehind) {
    using S = fw::Qv3dStream;
    fw::Qv3dGeometry tri = fw::Qv3dTriangle(kA, kB, kC, 0);
    // 2 x 2 pixels of 4 bytes make 16, the size a correct texture of this kind has.
    std::vector<uint8_t> rgba2x2(16, 7);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* condition;  // empty: the whole text is in fatalText
        const char* fatalText;
    };
    std::vector<Case> cases = {
        {"bad magic",
         [] {
             S s;
             // A new stream already begins with its header, so changing one byte is enough to
             // spoil the magic.
             s.bytes[0] = 'X';
             return s.end().bytes;
         }(),
         "", "QV3D file has invalid header"},
        {"shorter than the header", std::vector<uint8_t>{'Q', 'V', '3', 'D', 0}, "!err", nullptr},
        {"no end tag", S().material(0).bytes, "err == noErr", nullptr},
        {"unknown tag", S().tag(13).end().bytes, "", "ParseQV3DFile: unrecognized tag 0x0000000d"},
        {"diffuse without material", S().diffuse(1, 1, 1, 1).end().bytes, "gQV3D_CurrentMaterialObj", nullptr},
        {"texture without material",
         S().textureMap(2, 2, fw::kQv3dGL_RGBA, fw::kQv3dGL_RGBA, rgba2x2).end().bytes, "gQV3D_CurrentMaterialObj",
         nullptr},
        {"buffer size not width x height x bytes",
         S().material(1).textureMap(2, 2, fw::kQv3dGL_RGBA, fw::kQv3dGL_RGBA, rgba2x2, 12).end().bytes,
         "size_t(bufferSize) == size_t(width) * height * bpp", nullptr},
        {"buffer beyond the file",
         [&] {
             S s;
             // The stated size agrees with 1024 x 1024 x 4, so the size check passes and the
             // failure has to come from reading past the end of the file.
             s.material(1).textureMap(1024, 1024, fw::kQv3dGL_RGBA, fw::kQv3dGL_RGBA, rgba2x2, 1024 * 1024 * 4);
             return s.bytes;
         }(),
         "err == noErr", nullptr},
        {"unknown pixel format", S().material(1).textureMap(2, 2, 0x1234, fw::kQv3dGL_RGBA, rgba2x2).end().bytes,
         "unsupported texture pixel format", nullptr},
        {"seven texture maps",
         [&] {
             S s;
             s.material(1);
             // Further texture maps on the same material are taken as its mipmaps, so the limit is
             // reached without a new material.
             for (int i = 0; i < 7; i++) s.textureMap(2, 2, fw::kQv3dGL_RGBA, fw::kQv3dGL_RGBA, rgba2x2);
             return s.end().bytes;
         }(),
         "mipmapNum < MO_MAX_MIPMAPS", nullptr},
        {"401 materials",
         [] {
             S s;
             for (int i = 0; i < 401; i++) s.material(0);
             return s.end().bytes;
         }(),
         "container->numMaterials < MAX_QV3D_MATERIALS", nullptr},
        {"geometry type 1", S().geometry(0, 0, {}, 1).end().bytes,
         "type == QV3D_GEOMETRYTYPE_VERTEXELEMENTS", nullptr},
        {"three layers", S().material(0).geometry(0, 0, {0, 0, 0}).end().bytes,
         "numMaterials <= MAX_MATERIAL_LAYERS", nullptr},
        {"layer material not read yet", S().material(0).geometry(0, 0, {1}).end().bytes,
         "layerMaterialNum[i] < uint32_t(gQV3D_CurrentContainer->numMaterials)", nullptr},
        {"points outside a geometry", S().points(tri.points).end().bytes, "points outside a geometry", nullptr},
        {"triangles outside a geometry", S().triangles({0, 1, 2}).end().bytes, "triangles outside a geometry",
         nullptr},
        {"box outside a geometry",
         [] {
             float b[6] = {};
             return S().boundingBox(b, 0).end().bytes;
         }(),
         "bounding box outside a geometry", nullptr},
        {"points twice", S().geometry(3, 0, {}).points(tri.points).points(tri.points).end().bytes, "!data->points",
         nullptr},
        {"triangle index past the points",
         S().geometry(3, 1, {}).points(tri.points).triangles({0, 1, 3}).end().bytes,
         "triangle index beyond the points", nullptr},
        {"point count far beyond the file", S().geometry(0x10000000, 0, {}).points({1, 2, 3}).end().bytes,
         "array larger than the rest of the file", nullptr},
        {"triangle count overflowing 32 bits", S().geometry(3, 0x7FFFFFFF, {}).triangles({0, 1, 2}).end().bytes,
         "array larger than the rest of the file", nullptr},
        {"41 members in one group",
         [] {
             S s;
             // No group is opened here, yet the group limit applies: top-level objects are
             // gathered in a group too, so a file can hold at most 40 models.
             for (int i = 0; i < 41; i++) s.geometry(0, 0, {});
             return s.end().bytes;
         }(),
         "gQV3D_CurrentGroup->objectData.numObjectsInGroup < MO_MAX_ITEMS_IN_GROUP", nullptr},
        {"truncated inside the points",
         [&] {
             S s;
             s.material(1).textureMap(2, 2, fw::kQv3dGL_RGBA, fw::kQv3dGL_RGBA, rgba2x2);
             s.groupStart().geometry(3, 1, {0}).points(tri.points);
             // Three points take 36 bytes and the cut leaves 32. By then a material, its texture,
             // an open group and a geometry have been read, so this case asks the most of the
             // clean-up after a failure.
             s.bytes.resize(s.bytes.size() - 4);
             return s.bytes;
         }(),
         "array larger than the rest of the file", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FSSpec spec = Write(c.bytes);
        // A row gives either the whole alert text or, with fatalText null, only the failed
        // condition, and the matching check is picked here.
        if (c.fatalText)
            EXPECT_FATAL(ImportQV3D(&spec, 7), c.fatalText);
        else
            EXPECT_FATAL_CONDITION(ImportQV3D(&spec, 7), c.condition);
        // Checking inside the loop ties a leak to the file that caused it, where TearDown could
        // only report the total. The next case also imports into slot 7, so that slot has to be
        // free again.
        EXPECT_EQ(gQV3DContainerList[7], nullptr);
        EXPECT_EQ(gNumPointers, pointersBefore);
        EXPECT_EQ(gNumMetaObjects, objectsBefore);
    }
}
