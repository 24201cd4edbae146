// Every model a level or screen of the generated data draws has a shape of
// its own: none is left as the generator's generic block (a body with a box
// 0.4 of its width and 0.2 of its width high sitting centred on its top).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/qv3d.h"
#include "framework/core/data_file.h"
#include "support/generated_data.h"
#include "support/gl_fixture.h"
#include "toolbox/files.h"

namespace {

class GeneratedModelShapes : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Kestrix::Files::Init();
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
        InitQV3DManager();
    }
    void TearDown() override {
        DisposeAllQV3DContainers();
        GLTest::TearDown();
    }

    void Import(const char* file) {
        FSSpec spec;
        const std::string path = std::string(":Models:") + file + ".qv3d";
        ASSERT_EQ(FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path.c_str(), &spec), noErr);
        ASSERT_EQ(ImportQV3D(&spec, MODELGROUP_LEVEL), 40);
    }
};

const MOGroupData& ModelGroup(int model) {
    return reinterpret_cast<const MOGroupObject*>(gQV3DGroupList[MODELGROUP_LEVEL][model])->objectData;
}

const MOVertexArrayData& Mesh(const MOGroupData& group, int g) {
    return reinterpret_cast<const MOVertexArrayObject*>(group.objects[g])->objectData;
}

BoundingBox MeshBox(const MOVertexArrayData& v) {
    BoundingBox b{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}, false};
    for (int i = 0; i < v.numPoints; i++) {
        const Point3D& p = v.points[i];
        b.min = {std::fmin(b.min.x, p.x), std::fmin(b.min.y, p.y), std::fmin(b.min.z, p.z)};
        b.max = {std::fmax(b.max.x, p.x), std::fmax(b.max.y, p.y), std::fmax(b.max.z, p.z)};
    }
    return b;
}

bool Near(float a, float b, float scale) { return std::fabs(a - b) <= 0.01f * scale; }

// The generic block: two geometries, the second a plain box (six quads) as
// wide and deep as 0.4 of the first's width, 0.2 of it high, centred on the
// y axis and resting on the first's top.
bool IsGenericBlock(int model) {
    const MOGroupData& group = ModelGroup(model);
    if (group.numObjectsInGroup != 2) return false;
    for (int g = 0; g < 2; g++)
        if (static_cast<const MetaObjectHeader*>(group.objects[g])->type != MO_TYPE_VERTEXARRAY) return false;
    const MOVertexArrayData& cap = Mesh(group, 1);
    if (cap.numPoints != 24 || cap.numTriangles != 12) return false;
    const BoundingBox body = MeshBox(Mesh(group, 0)), top = MeshBox(cap);
    const float size = body.max.x - body.min.x;
    return Near(top.max.x - top.min.x, 0.4f * size, size) && Near(top.max.z - top.min.z, 0.4f * size, size) &&
           Near(top.max.y - top.min.y, 0.2f * size, size) && Near(top.min.y, body.max.y, size) &&
           Near(top.min.x + top.max.x, 0, size) && Near(top.min.z + top.max.z, 0, size);
}

// What each level and screen draws from each file it loads (the skies,
// drawn from their own shells, aside).
struct DrawnModels {
    const char* file;
    std::vector<int> models;
};

std::vector<int> Range(int from, int to, std::vector<int> more = {}) {
    for (int i = from; i <= to; i++) more.push_back(i);
    return more;
}

const std::vector<DrawnModels>& Drawn() {
    static const std::vector<DrawnModels> drawn = {
        // Every level: the shield, glide wings and trail, rain, butterflies,
        // the POWs, acorn, the snail's shell, caps, spit, firecracker, grenade.
        {"Global", Range(0, 31)},
        {"Foliage", Range(0, 11)},
        // The garden and the dog-hair level.
        {"Level1_Garden", Range(1, 19, {23, 27, 28, 29})},
        {"Level2_Sidewalk", Range(5, 19, {22, 23, 25, 26, 27, 33, 34, 35, 36, 37})},
        {"Level4_Plumbing", Range(0, 4)},
        {"Level5_Playroom", Range(10, 32, Range(1, 8))},
        {"Level6_Closet", Range(0, 29)},
        {"Level7_Gutter", {0, 1, 5}},
        {"Level8_Garbage", Range(1, 19, {27})},
        {"Level9_Balsa", Range(0, 7)},
        {"Level10_Park", Range(1, 27)},
        {"LevelIntro", Range(1, 22)},
        {"Bonus", Range(0, 3)},
        {"WinScreen", {1}},
    };
    return drawn;
}

}  // namespace

TEST_F(GeneratedModelShapes, NoDrawnModelIsTheGenericBlock) {
    for (const DrawnModels& d : Drawn()) {
        SCOPED_TRACE(d.file);
        Import(d.file);
        if (HasFatalFailure()) return;
        for (int m : d.models) EXPECT_FALSE(IsGenericBlock(m)) << d.file << " model " << m << " is the generic block";
        DisposeQV3DContainer(MODELGROUP_LEVEL);
    }
}

// The check itself: the models no level draws are still the block, and an
// undrawn one of each file is found as such.
TEST_F(GeneratedModelShapes, TheGenericBlockIsRecognised) {
    for (const auto& [file, model] : std::vector<std::pair<const char*, int>>{
             {"Global", 35}, {"Level1_Garden", 33}, {"Level10_Park", 36}, {"Bonus", 20}}) {
        SCOPED_TRACE(file);
        Import(file);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(IsGenericBlock(model)) << file << " model " << model;
        DisposeQV3DContainer(MODELGROUP_LEVEL);
    }
}

// The way out of an open level shows from afar: at the game's scale of 2 it
// stands well over a thousand units tall.
TEST_F(GeneratedModelShapes, LevelExitsStandTall) {
    for (const char* file : {"Level1_Garden", "Level2_Sidewalk", "Level5_Playroom", "Level8_Garbage", "Level10_Park"}) {
        SCOPED_TRACE(file);
        Import(file);
        if (HasFatalFailure()) return;
        const BoundingBox& box = gQV3DModelBBoxList[MODELGROUP_LEVEL][27];
        EXPECT_GT(2 * (box.max.y - box.min.y), 1200);
        EXPECT_GT(2 * (box.max.x - box.min.x), 500);
        DisposeQV3DContainer(MODELGROUP_LEVEL);
    }
}
