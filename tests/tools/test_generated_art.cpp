// The generated art read back through the engine under the test X server:
// the font atlas, every model file and the skeletons' meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/qv3d.h"
#include "framework/core/data_file.h"
#include "support/generated_data.h"
#include "support/gl_fixture.h"
#include "toolbox/files.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"

namespace {

class GeneratedArt : public GLTest {
protected:
    // The order matters: the GL fixture comes up first, and Files must be initialised before a
    // host path can be turned into an FSSpec.
    void SetUp() override {
        GLTest::SetUp();
        Kestrix::Files::Init();
        // The spec names the System folder, so its parID is the parent, the Data folder itself.
        // That is why paths such as ":Models:Title.qv3d" resolve against gDataFolderSpec in the
        // tests below.
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
        InitQV3DManager();
    }
    // Releases the art while the GL fixture is still up. It also runs after a failed assert, which
    // leaves a test before its own dispose call.
    void TearDown() override {
        DisposeAllAtlases();
        DisposeAllQV3DContainers();
        GLTest::TearDown();
    }
};

}  // namespace

TEST_F(GeneratedArt, FontHasTheLettersAndTheMenuSymbols) {
    // The name has no extension because it stands for two files, the image font.tga and the
    // metrics font.txt.
    LoadSpriteAtlas(1, ":Sprites:Font:font", ATLAS_FLAG_FONT);
    ASSERT_NE(gAtlases[1], nullptr);
    EXPECT_GT(gAtlases[1]->lineHeight, 20);
    // The casts give the list a single element type; a bare 'A' beside 0xE9u would not deduce.
    for (uint32_t cp : {uint32_t('A'), uint32_t('z'), uint32_t('0'), 0xE9u, 0xDFu, 0x178u, 0x21E7u, 0x2318u, 0x24B6u,
                        0x24B7u, 0x24CDu, 0x24CEu}) {
        const AtlasGlyph* g = GetAtlasGlyph(1, cp);
        ASSERT_NE(g, nullptr) << std::hex << cp;
        EXPECT_GT(g->width, 0) << std::hex << cp;
        EXPECT_GT(g->xAdvance, 0) << std::hex << cp;
        // V grows upwards here, so a glyph's top edge has the larger value.
        EXPECT_GT(g->topV, g->lowerV) << std::hex << cp;
    }
    TextMetrics m;
    ComputeMetrics(gAtlases[1], "Resume", 0, &m);
    // One quad a letter, and the width below asks for more than 10 units a letter on average.
    EXPECT_EQ(m.numQuads, 6);
    EXPECT_GT(m.maxWidth, 60);
}

TEST_F(GeneratedArt, EveryModelFileHoldsFortyModelsOfTwoGeometries) {
    for (const char* name : {"Global", "Foliage", "Level1_Garden", "Level2_Sidewalk", "Level4_Plumbing",
                             "Level5_Playroom", "Level6_Closet", "Level7_Gutter", "Level8_Garbage", "Level9_Balsa",
                             "Level10_Park", "Title", "MainMenu", "LevelIntro", "Bonus", "HighScores", "LoseScreen",
                             "WinScreen"}) {
        FSSpec spec;
        const std::string path = std::string(":Models:") + name + ".qv3d";
        ASSERT_EQ(FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path.c_str(), &spec), noErr);
        // Fatal on a mismatch, since the loop below indexes all forty models.
        ASSERT_EQ(ImportQV3D(&spec, MODELGROUP_LEVEL), 40) << name;
        for (int m = 0; m < 40; m++) {
            EXPECT_FALSE(gQV3DModelBBoxList[MODELGROUP_LEVEL][m].isEmpty) << name << " " << m;
            // Geometry 1 exists wherever the game sphere-maps one geometry alone.
            QV3D_SphereMapGeomteryMaterial(MODELGROUP_LEVEL, m, 1, 2, 0);
        }
        // Every file is imported into the same group, so it must be emptied before the next pass.
        DisposeQV3DContainer(MODELGROUP_LEVEL);
    }
}

// The skeleton's bone-relative points must match, one for one, the unique
// points the engine finds in its mesh (vertices within 0.001 merge).
TEST_F(GeneratedArt, SkeletonMeshesMatchTheirSkeletonFiles) {
    // Each pair is a skeleton and the mesh it is bound to. Grasshopper is therefore counted three
    // times, once against each Skip skeleton.
    const char* const types[][2] = {
        {"Skip_Explore", "Grasshopper"}, {"Skip_Tunnel", "Grasshopper"}, {"Skip_Title", "Grasshopper"},
        {"Snail", "Snail"},     {"Gnome", "Gnome"},       {"HouseFly", "HouseFly"},     {"EvilPlant", "EvilPlant"},
        {"Chipmunk", "Chipmunk"}, {"SnakeHead", "SnakeHead"}, {"BuddyBug", "BuddyBug"}, {"Checkpoint", "Checkpoint"},
        {"Flea", "Flea"},       {"Tick", "Tick"},         {"MouseTrap", "MouseTrap"},   {"Mouse", "Mouse"},
        {"Soldier", "Soldier"}, {"TobbleToy", "TobbleToy"}, {"BumbleBee", "BumbleBee"}, {"HoboBag", "HoboBag"},
        {"DragonFly", "DragonFly"}, {"Frog", "Frog"},     {"Moth", "Moth"},             {"ComputerBug", "ComputerBug"},
        {"Roach", "Roach"},     {"Ant", "Ant"},           {"Fish", "Fish"}};
    for (const auto& t : types) {
        SCOPED_TRACE(t[0]);
        FSSpec mesh, skel;
        const std::string meshPath = std::string(":Skeletons:") + t[1] + ".qv3d";
        const std::string skelPath = std::string(":Skeletons:") + t[0] + ".skeleton";
        ASSERT_EQ(FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, meshPath.c_str(), &mesh), noErr);
        ASSERT_EQ(ImportQV3D(&mesh, MODELGROUP_SKELETONS), 1);
        auto* model = static_cast<MOGroupObject*>(gQV3DGroupList[MODELGROUP_SKELETONS][0]);
        ASSERT_EQ(model->objectHeader.type, FourCC("grup"));
        // Two geometries, or one a colour of a body plan.
        ASSERT_GE(model->objectData.numObjectsInGroup, 2);
        // Gathered across all geometries of the model, so a point on the seam between two of them
        // counts once.
        std::vector<Point3D> unique;
        for (int g = 0; g < model->objectData.numObjectsInGroup; g++) {
            auto* va = static_cast<MOVertexArrayObject*>(model->objectData.objects[g]);
            ASSERT_EQ(va->objectHeader.type, FourCC("vary"));
            for (int i = 0; i < va->objectData.numPoints; i++) {
                const Point3D& p = va->objectData.points[i];
                // Compares with the points already kept, axis by axis, so the order of the
                // vertices matters. With x at 0, 0.0008 and 0.0016 and the rest equal, the second
                // merges into the first but the third is kept, being 0.0016 from the only point it
                // is compared with.
                bool found = false;
                for (const Point3D& q : unique)
                    found = found || (std::fabs(p.x - q.x) <= 0.001f && std::fabs(p.y - q.y) <= 0.001f &&
                                      std::fabs(p.z - q.z) <= 0.001f);
                if (!found) unique.push_back(p);
            }
        }
        // Comes after the scan because the vertex arrays belong to the container; unique holds
        // copies and outlives it.
        DisposeQV3DContainer(MODELGROUP_SKELETONS);

        ASSERT_EQ(FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, skelPath.c_str(), &skel), noErr);
        const int16_t res = FSpOpenResFile(&skel, fsRdPerm);
        ASSERT_GE(res, 0);
        // Makes this file the current one, where GetResource starts its search.
        UseResFile(res);
        Handle relP = GetResource(FourCC("RelP"), 1000);
        ASSERT_NE(relP, nullptr);
        // A point is three 4-byte floats, so 1200 bytes would be 100 points. The number of points
        // is compared, not their positions.
        EXPECT_EQ(size_t(GetHandleSize(relP)) / 12, unique.size());
        // The handle belongs to the open resource file, so it is released before the file closes.
        ReleaseResource(relP);
        CloseResFile(res);
    }
}

// A level's sky is drawn over much of the screen every frame: it carries its
// gradient on its points and no texture, and the gradient survives the
// reader (a sky without its colours would draw white).
TEST_F(GeneratedArt, LevelSkiesDrawUntexturedWithTheirGradientOnThePoints) {
    // The index is the sky's place in its model file: 0 in all of these but the gutter, where it
    // is 4.
    const struct {
        const char* file;
        int model;
    } skies[] = {{"Level1_Garden", 0}, {"Level2_Sidewalk", 0}, {"Level5_Playroom", 0},
                 {"Level7_Gutter", 4}, {"Level8_Garbage", 0},  {"Level10_Park", 0}};
    for (const auto& sky : skies) {
        SCOPED_TRACE(sky.file);
        FSSpec spec;
        const std::string path = std::string(":Models:") + sky.file + ".qv3d";
        ASSERT_EQ(FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path.c_str(), &spec), noErr);
        ASSERT_EQ(ImportQV3D(&spec, MODELGROUP_LEVEL), 40);
        // Read through the common header first; the cast to the full group type waits until the
        // type has been confirmed.
        const auto* header = static_cast<const MetaObjectHeader*>(gQV3DGroupList[MODELGROUP_LEVEL][sky.model]);
        ASSERT_EQ(header->type, MO_TYPE_GROUP);
        const MOGroupData& group = reinterpret_cast<const MOGroupObject*>(header)->objectData;
        ASSERT_GT(group.numObjectsInGroup, 0);
        for (int g = 0; g < group.numObjectsInGroup; g++) {
            const auto* mesh = static_cast<const MetaObjectHeader*>(group.objects[g]);
            ASSERT_EQ(mesh->type, MO_TYPE_VERTEXARRAY);
            const MOVertexArrayData& v = reinterpret_cast<const MOVertexArrayObject*>(mesh)->objectData;
            // Fatal, because the gradient check below reads these colours from geometry 0.
            ASSERT_NE(v.colorsByte, nullptr) << "geometry " << g;
            for (int m = 0; m < v.numMaterials; m++)
                EXPECT_FALSE(v.materials[m]->objectData.flags & MO_MATERIAL_TEXTURED) << "geometry " << g;
        }
        // The dome: haze at its lowest point, blue at its highest.
        const MOVertexArrayData& dome =
            reinterpret_cast<const MOVertexArrayObject*>(group.objects[0])->objectData;
        // Both start at point 0 and move only on a strict improvement, so among equal heights the
        // first point wins.
        int low = 0, high = 0;
        for (int i = 0; i < dome.numPoints; i++) {
            if (dome.points[i].y < dome.points[low].y) low = i;
            if (dome.points[i].y > dome.points[high].y) high = i;
        }
        const ColorRGBA8 haze = dome.colorsByte[low], zenith = dome.colorsByte[high];
        // The sum is an int and cannot wrap: a zenith red of 60 asks for a haze red of at least
        // 161, and for a zenith blue of at least 161 on the next line.
        EXPECT_GT(haze.r, zenith.r + 100);
        EXPECT_GT(zenith.b, zenith.r + 100);
        DisposeQV3DContainer(MODELGROUP_LEVEL);
    }
}
