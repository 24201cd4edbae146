// Every model a level or screen of the generated data draws has a shape of
// its own: none is left as the generator's generic block (a body with a box
// 0.4 of its width and 0.2 of its width high sitting centred on its top), none
// is one plain box, and no model file holds a checkered texture.
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/qv3d.h"
#include "framework/core/data_file.h"
#include "support/generated_data.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "writers/bytes.h"
#include "writers/qv3d.h"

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

    void Import(const char* file) { ImportPath((std::string(":Models:") + file + ".qv3d").c_str(), 40); }
    void ImportPath(const char* path, int models) {
        FSSpec spec;
        ASSERT_EQ(FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path, &spec), noErr);
        const int imported = ImportQV3D(&spec, MODELGROUP_LEVEL);
        if (models > 0) {
            ASSERT_EQ(imported, models);
        }
        ASSERT_GT(imported, 0);
    }
};

using Texels = std::vector<uint8_t>;  // RGBA, row after row

bool SameColour(const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 4; c++)
        if (std::abs(int(a[c]) - int(b[c])) > 8) return false;
    return true;
}

// A checker: for some cell size, every cell is one colour, and the cells
// alternate between two different colours like the squares of a board.
bool IsChecker(const Texels& t, int w, int h) {
    for (int cell = 1; cell * 2 <= w && cell * 2 <= h; cell *= 2) {
        const uint8_t* even = &t[0];
        const uint8_t* odd = &t[size_t(cell) * 4];
        if (SameColour(even, odd)) continue;
        bool board = true;
        for (int y = 0; y < h && board; y++)
            for (int x = 0; x < w && board; x++)
                board = SameColour(&t[(size_t(y) * size_t(w) + size_t(x)) * 4], (x / cell + y / cell) % 2 ? odd : even);
        if (board) return true;
    }
    return false;
}

// The texels of a material's uploaded texture, as the game drew them.
Texels UploadedTexels(const MOMaterialData& m, int& w, int& h) {
    glBindTexture(GL_TEXTURE_2D, m.textureName[0]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    Texels t(size_t(w) * size_t(h) * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.data());
    return t;
}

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

// One plain box: every point of every geometry is a corner of the model's
// bounding box, and every geometry has the one colour and no colour per point.
bool IsFlatBlock(int model) {
    const MOGroupData& group = ModelGroup(model);
    BoundingBox box = gQV3DModelBBoxList[MODELGROUP_LEVEL][model];
    const ColorRGBA* colour = nullptr;
    for (int g = 0; g < group.numObjectsInGroup; g++) {
        if (static_cast<const MetaObjectHeader*>(group.objects[g])->type != MO_TYPE_VERTEXARRAY) return false;
        const MOVertexArrayData& v = Mesh(group, g);
        if (v.colorsByte || v.colorsFloat || v.numMaterials < 1) return false;
        const ColorRGBA& c = v.materials[0]->objectData.diffuseColor;
        if (colour && (c.r != colour->r || c.g != colour->g || c.b != colour->b)) return false;
        colour = &c;
        const float size = std::fmax(box.max.x - box.min.x, std::fmax(box.max.y - box.min.y, box.max.z - box.min.z));
        for (int i = 0; i < v.numPoints; i++) {
            const Point3D& p = v.points[i];
            const bool corner = (Near(p.x, box.min.x, size) || Near(p.x, box.max.x, size)) &&
                                (Near(p.y, box.min.y, size) || Near(p.y, box.max.y, size)) &&
                                (Near(p.z, box.min.z, size) || Near(p.z, box.max.z, size));
            if (!corner) return false;
        }
    }
    return colour != nullptr;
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

TEST_F(GeneratedModelShapes, NoDrawnModelIsTheGenericBlockOrOnePlainBox) {
    for (const DrawnModels& d : Drawn()) {
        SCOPED_TRACE(d.file);
        Import(d.file);
        if (HasFatalFailure()) return;
        for (int m : d.models) {
            EXPECT_FALSE(IsGenericBlock(m)) << d.file << " model " << m << " is the generic block";
            EXPECT_FALSE(IsFlatBlock(m)) << d.file << " model " << m << " is one plain box";
        }
        DisposeQV3DContainer(MODELGROUP_LEVEL);
    }
}

// Every texture of every model file the generator writes, the skeletons'
// too, read back from what the game uploaded.
TEST_F(GeneratedModelShapes, NoModelFileHoldsACheckeredTexture) {
    const std::filesystem::path data(GeneratedDataFolder());
    int files = 0, textures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".qv3d") continue;
        std::string colonPath;
        for (const auto& part : std::filesystem::relative(entry.path(), data)) colonPath += ":" + part.string();
        SCOPED_TRACE(colonPath);
        ImportPath(colonPath.c_str(), 0);
        if (HasFatalFailure()) return;
        files++;
        const QV3DContainer* container = gQV3DContainerList[MODELGROUP_LEVEL];
        for (int i = 0; i < container->numMaterials; i++) {
            const MOMaterialData& m = container->materials[i]->objectData;
            if (!(m.flags & MO_MATERIAL_TEXTURED) || !m.textureName[0]) continue;
            int w = 0, h = 0;
            const Texels t = UploadedTexels(m, w, h);
            ASSERT_GT(w * h, 0);
            textures++;
            EXPECT_FALSE(IsChecker(t, w, h)) << colonPath << " material " << i << " is checkered";
        }
        DisposeQV3DContainer(MODELGROUP_LEVEL);
    }
    EXPECT_GT(files, 30);
    EXPECT_GT(textures, 50);
}

// The checks themselves, on a board, a stripe of two colours, grain and a
// plain box.
TEST_F(GeneratedModelShapes, CheckersAndPlainBoxesAreRecognised) {
    const auto board = [](int cell, uint8_t a, uint8_t b) {
        Texels t(16 * 16 * 4, 255);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                for (int c = 0; c < 3; c++) t[size_t(y * 16 + x) * 4 + size_t(c)] = (x / cell + y / cell) % 2 ? b : a;
        return t;
    };
    EXPECT_TRUE(IsChecker(board(4, 180, 255), 16, 16));
    EXPECT_TRUE(IsChecker(board(1, 0, 255), 16, 16));
    EXPECT_FALSE(IsChecker(board(4, 250, 255), 16, 16));  // one colour within rounding
    Texels grain = board(4, 180, 255);
    grain[5 * 4] = 200;
    EXPECT_FALSE(IsChecker(grain, 16, 16));

    // A box of one colour, alone and split over two geometries, and one with
    // a second colour on a face.
    const float lo[3] = {-5, 0, -3}, hi[3] = {5, 4, 3};
    fw::Qv3dModel boxes;
    boxes.materials.resize(2);
    boxes.materials[1].rgba[0] = 0.2f;
    const fw::Qv3dNode box = fw::Qv3dGeometryNode(fw::Qv3dBox(lo, hi, 0));
    boxes.models = {fw::Qv3dGroupNode({box}), fw::Qv3dGroupNode({box, box}),
                    fw::Qv3dGroupNode({box, fw::Qv3dGeometryNode(fw::Qv3dBox(lo, hi, 1))})};
    TempFolder folder;
    ASSERT_TRUE(fw::WriteFile((folder / "boxes.qv3d").string(), fw::EncodeQv3d(boxes)));
    FSSpec spec = Kestrix::Files::HostPathToFSSpec(folder / "boxes.qv3d");
    ASSERT_EQ(ImportQV3D(&spec, MODELGROUP_LEVEL), 3);
    EXPECT_TRUE(IsFlatBlock(0));
    EXPECT_TRUE(IsFlatBlock(1));
    EXPECT_FALSE(IsFlatBlock(2));
    DisposeQV3DContainer(MODELGROUP_LEVEL);

    Import("Level1_Garden");
    if (HasFatalFailure()) return;
    EXPECT_FALSE(IsFlatBlock(33)) << "the generic block has a second colour on its top";
    EXPECT_FALSE(IsFlatBlock(12)) << "the boulder";
    DisposeQV3DContainer(MODELGROUP_LEVEL);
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

// The scenery and carryables the levels stand at the terrain's height rest
// on it: the model's lowest point is at its origin, sunk a little at most,
// never floating over its shadow.
TEST_F(GeneratedModelShapes, GroundThingsRestOnTheGround) {
    const std::vector<DrawnModels> grounded = {
        {"Level1_Garden", {4, 11, 12, 13}},  // evil seed, flower pot, boulder, bricks
        {"Level2_Sidewalk", {8, 12, 13, 14, 25}},  // big brick, pebbles, gum, boulder, berry
        {"Level6_Closet", {13, 14, 15, 16, 17, 18, 20}},  // shoes, boxes, clothes, belt, mine
        {"Level10_Park", {10, 11, 12, 17}},  // bench, bin, basket, boulder
    };
    for (const DrawnModels& d : grounded) {
        SCOPED_TRACE(d.file);
        Import(d.file);
        if (HasFatalFailure()) return;
        for (int m : d.models) {
            const BoundingBox& box = gQV3DModelBBoxList[MODELGROUP_LEVEL][m];
            const float height = box.max.y - box.min.y;
            EXPECT_LE(box.min.y, 0.02f * height) << d.file << " model " << m << " floats";
            EXPECT_GE(box.min.y, -0.05f * height) << d.file << " model " << m << " sinks";
        }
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

// A key door turns a quarter about its origin when it opens: each one hangs
// on that edge and is a panel much wider than it is thick, so the turn takes
// it out of the place it stood across and a door seen face-on is then seen
// edge-on. A door centred on its origin, or as deep as it is wide, would look
// the same open as shut.
TEST_F(GeneratedModelShapes, KeyDoorsHangOnAnEdgeAndSwingClearOfWhereTheyStood) {
    const std::vector<DrawnModels> doors = {
        {"Level1_Garden", {5, 6, 7}},     {"Level2_Sidewalk", {5, 6, 7}}, {"Level5_Playroom", {30, 31, 32}},
        {"Level6_Closet", {19, 21}},      {"Level8_Garbage", {13, 14}},   {"Level10_Park", {14, 15, 16}},
    };
    for (const DrawnModels& d : doors) {
        SCOPED_TRACE(d.file);
        Import(d.file);
        if (HasFatalFailure()) return;
        for (int m : d.models) {
            const BoundingBox& box = gQV3DModelBBoxList[MODELGROUP_LEVEL][m];
            const float width = box.max.x - box.min.x, depth = box.max.z - box.min.z;
            EXPECT_LE(std::fabs(box.min.x), 0.05f * width) << d.file << " model " << m << " hangs off its hinge";
            EXPECT_GT(width, 3 * depth) << d.file << " model " << m << " is no panel";
            // Open, it spans what its depth spanned along x: past that, the
            // place it stood across is clear.
            EXPECT_LT(std::fmax(std::fabs(box.min.z), std::fabs(box.max.z)), 0.25f * width)
                << d.file << " model " << m << " stays in its doorway open";
        }
        DisposeQV3DContainer(MODELGROUP_LEVEL);
    }
}
