/*
 * Holds the two tables that decide what goes into each model file. WriteModels walks the first one
 * row by row, and for each model that is not a sky it looks in the second for a builder by exact
 * path and index. A model without a row there goes on to the fitted models, and failing that stays
 * a generic block. The path strings tie the tables together, so a path spelled differently in one
 * of them simply finds no match.
 */
#include "datagen/model_builders.h"
#include "datagen/tables.h"

namespace datagen {

// Every model file with its 40 top-level models: their size range, the models
// that carry a texture because the game sphere-maps or textures them, the
// sky domes, and the carryables' fixed sizes (the acorn; the closet's ball and chips).
const std::vector<ModelFileSpec>& ModelFileTable() {
    // After the path and the model count come the seed, the smallest and largest size, the
    // textured models, the skies and the fixed sizes. The seed starts the file's random numbers
    // and picks its colours from seed * 40 + i: model 39 of seed 1 takes 79 and model 0 of seed 2
    // takes 80, so body colours stay apart while seeds differ and counts stay within 40. A sky
    // draws no random numbers, so changing the sky list reshapes later blocks. A fixed size
    // replaces a number already drawn, so it does not.
    static const std::vector<ModelFileSpec> table = {
        {":Models:Global.qv3d", 40, 1, 40, 200, {13, 14, 25, 26, 27, 29, 31}, {}, {{25, 30}}},
        {":Models:Foliage.qv3d", 40, 2, 60, 300, {3, 4, 5, 6}, {}},
        {":Models:Level1_Garden.qv3d", 40, 3, 40, 200, {1, 2, 10, 15, 16, 17}, {0}},
        {":Models:Level2_Sidewalk.qv3d", 40, 4, 40, 200, {1, 9, 10, 11, 15, 22, 23, 24, 25, 32, 33, 34, 35, 36, 37}, {0}},
        {":Models:Level4_Plumbing.qv3d", 40, 5, 12, 30, {0}, {}},
        {":Models:Level5_Playroom.qv3d", 40, 6, 40, 200, {1, 2, 3, 4, 6, 8, 9, 11, 12, 17, 19, 24, 25, 26, 27, 28, 29}, {0}},
        {":Models:Level6_Closet.qv3d", 40, 7, 40, 200, {0, 11, 21, 22, 23, 24, 25}, {},
         {{10, 40}, {22, 40}, {23, 40}, {24, 40}}},
        {":Models:Level7_Gutter.qv3d", 40, 8, 12, 30, {}, {4}},
        {":Models:Level8_Garbage.qv3d", 40, 9, 40, 200, {1, 2, 3, 4, 5, 6, 7, 8}, {0}},
        {":Models:Level9_Balsa.qv3d", 40, 10, 40, 200, {}, {}},
        {":Models:Level10_Park.qv3d", 40, 11, 40, 200, {1, 2, 3, 9, 10, 18, 19, 20, 21, 22}, {0}},
        {":Models:Title.qv3d", 40, 12, 40, 200, {0}, {0}},
        {":Models:MainMenu.qv3d", 40, 13, 40, 200, {0}, {0}},
        {":Models:LevelIntro.qv3d", 40, 14, 40, 200, {0}, {0}},
        {":Models:Bonus.qv3d", 40, 15, 4, 20, {0}, {}},
        {":Models:HighScores.qv3d", 40, 16, 40, 200, {0}, {0}},
        {":Models:LoseScreen.qv3d", 40, 17, 40, 200, {0}, {0}},
        {":Models:WinScreen.qv3d", 40, 18, 20, 100, {0}, {0}},
    };
    // The table is built on the first call and lives until the program ends, so references to its
    // rows stay good.
    return table;
}

// The models drawn to a shape of their own.
const std::vector<ModelArtSpec>& ModelArtTable() {
    // The first row that matches path and index wins, so a second row for the same model would
    // have no effect, and row order matters for nothing else. Builders take no arguments and set
    // their own size, so the file's size range does not apply to them. One builder may serve
    // several models, as BuildSlotCarWheels does for 13 and 14. Texturing is still decided by the
    // file table: the grenade, model 31, is listed in both.
    static const std::vector<ModelArtSpec> table = {
        {":Models:Global.qv3d", 3, BuildGlideWings0},
        {":Models:Global.qv3d", 4, BuildGlideWings1},
        {":Models:Global.qv3d", 5, BuildGlideWings2},
        {":Models:Global.qv3d", 6, BuildGlideWings3},
        {":Models:Global.qv3d", 7, BuildGlideWings4},
        {":Models:Global.qv3d", 8, BuildGlideWings5},
        {":Models:Global.qv3d", 25, BuildAcorn},
        {":Models:Global.qv3d", 27, BuildFleaCap},
        {":Models:Global.qv3d", 28, BuildTickSpit},
        {":Models:Global.qv3d", 29, BuildRoachCap},
        {":Models:Global.qv3d", 31, BuildGrenade},
        {":Models:Level5_Playroom.qv3d", 15, BuildTobbleSpinner},
        {":Models:Level5_Playroom.qv3d", 16, BuildLaserBolt},
        {":Models:LevelIntro.qv3d", 1, BuildIntroDrop},
        {":Models:LevelIntro.qv3d", 2, BuildIntroLawn},
        {":Models:LevelIntro.qv3d", 3, BuildIntroBone},
        {":Models:LevelIntro.qv3d", 4, BuildIntroRug},
        {":Models:LevelIntro.qv3d", 5, BuildIntroPipe},
        {":Models:LevelIntro.qv3d", 6, BuildIntroSpout},
        {":Models:LevelIntro.qv3d", 7, BuildIntroPuff},
        {":Models:LevelIntro.qv3d", 8, BuildIntroFloor},
        {":Models:LevelIntro.qv3d", 9, BuildIntroRifle},
        {":Models:LevelIntro.qv3d", 10, BuildIntroPavement},
        {":Models:LevelIntro.qv3d", 11, BuildIntroPineCone},
        {":Models:LevelIntro.qv3d", 12, BuildIntroSplash},
        {":Models:LevelIntro.qv3d", 13, BuildIntroGutter},
        {":Models:LevelIntro.qv3d", 14, BuildIntroBillboard},
        {":Models:LevelIntro.qv3d", 15, BuildIntroTrash},
        {":Models:LevelIntro.qv3d", 16, BuildIntroDoorFrame},
        {":Models:LevelIntro.qv3d", 17, BuildIntroCloset},
        {":Models:LevelIntro.qv3d", 18, BuildIntroDoor},
        {":Models:LevelIntro.qv3d", 19, BuildIntroSign},
        {":Models:LevelIntro.qv3d", 20, BuildIntroPlane},
        {":Models:LevelIntro.qv3d", 21, BuildIntroPropeller},
        {":Models:LevelIntro.qv3d", 22, BuildIntroBanner},
        {":Models:Foliage.qv3d", 7, BuildRoundLeaf},
        {":Models:Foliage.qv3d", 8, BuildLongLeaf},
        {":Models:Foliage.qv3d", 9, BuildHeartLeaf},
        {":Models:Level2_Sidewalk.qv3d", 15, BuildRideCreature},
        {":Models:Level5_Playroom.qv3d", 18, BuildRideCreature},
        {":Models:Level10_Park.qv3d", 23, BuildKindlingTwigs},
        {":Models:Level10_Park.qv3d", 24, BuildKindlingLog},
        {":Models:Level10_Park.qv3d", 25, BuildBeeHive},
        {":Models:Level10_Park.qv3d", 26, BuildHiveDoor},
        {":Models:Level5_Playroom.qv3d", 11, BuildSlotCar0},
        {":Models:Level5_Playroom.qv3d", 12, BuildSlotCar1},
        {":Models:Level5_Playroom.qv3d", 13, BuildSlotCarWheels},
        {":Models:Level5_Playroom.qv3d", 14, BuildSlotCarWheels},
        {":Models:Level9_Balsa.qv3d", 0, BuildModelPlane},
        {":Models:Level9_Balsa.qv3d", 1, BuildPlanePropeller},
        {":Models:Level9_Balsa.qv3d", 2, BuildPlaneRearPropeller},
        {":Models:Level9_Balsa.qv3d", 3, BuildAntHill},
        {":Models:Level9_Balsa.qv3d", 4, BuildCloud},
        {":Models:Level9_Balsa.qv3d", 5, BuildBomb},
        {":Models:Level9_Balsa.qv3d", 6, BuildBlastRing},
        {":Models:Level9_Balsa.qv3d", 7, BuildBullet},
    };
    // ArtFor hands out pointers into this vector, which stay valid because it is const and static.
    return table;
}

}  // namespace datagen
