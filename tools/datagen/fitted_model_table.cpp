/*
 * Pairs model slots, each given by a file path and an index within that file, with the functions
 * that build their geometry. One function hands out the whole list, and a row's build pointer
 * takes a size vector and returns a Model. No builder runs while the list is made, since only
 * function addresses are stored, so fetching it costs no geometry work. The builders are declared
 * in fitted_models.h, which lets the compiler reject a misspelt name or a function with another
 * signature. The list is const and shared by its callers, so a row can only be added or changed in
 * the source.
 */
#include "datagen/fitted_models.h"

namespace datagen {

// Every model a level or screen draws that has no builder of its own in
// model_table.cpp.
const std::vector<FittedModelSpec>& FittedModelTable() {
    // Path and index together are the key, and no pair occurs twice; keep that when adding a row.
    // The index alone is not enough: 27 is BuildLevelExit under five paths but BuildClosetMap
    // under Level6_Closet. Nor is it the row's position, because numbers are skipped: the fourth
    // row holds index 10. One builder may serve several rows, as BuildLilyPad does for 16 to 19 in
    // the garden and BuildBoulder for two levels, so editing such a builder changes every slot
    // that names it. Rows with the same path stand together in rising index order, which makes a
    // duplicate easy to spot.
    static const std::vector<FittedModelSpec> table = {
        {":Models:Global.qv3d", 0, BuildShieldBubble},
        {":Models:Global.qv3d", 1, BuildTrailWingLeft},
        {":Models:Global.qv3d", 2, BuildTrailWingRight},
        {":Models:Global.qv3d", 10, BuildButterflyBody},
        {":Models:Global.qv3d", 11, BuildButterflyWingLeft},
        {":Models:Global.qv3d", 12, BuildButterflyWingRight},
        {":Models:Global.qv3d", 30, BuildFirecracker},

        {":Models:Foliage.qv3d", 0, BuildGrassTuft},
        {":Models:Foliage.qv3d", 1, BuildDandelion},
        {":Models:Foliage.qv3d", 2, BuildThistle},
        {":Models:Foliage.qv3d", 3, BuildRedFlower},
        {":Models:Foliage.qv3d", 4, BuildYellowFlower},
        {":Models:Foliage.qv3d", 5, BuildBlueFlower},
        {":Models:Foliage.qv3d", 6, BuildWhiteFlower},
        {":Models:Foliage.qv3d", 10, BuildMushroom},
        {":Models:Foliage.qv3d", 11, BuildCattail},

        {":Models:Level1_Garden.qv3d", 4, BuildEvilSeed},
        {":Models:Level1_Garden.qv3d", 8, BuildScarecrowBody},
        {":Models:Level1_Garden.qv3d", 9, BuildScarecrowHead},
        {":Models:Level1_Garden.qv3d", 10, BuildScarecrowHat},
        {":Models:Level1_Garden.qv3d", 11, BuildFlowerPot},
        {":Models:Level1_Garden.qv3d", 12, BuildBoulder},
        {":Models:Level1_Garden.qv3d", 13, BuildBrickPile},
        {":Models:Level1_Garden.qv3d", 14, BuildTreeStump},
        {":Models:Level1_Garden.qv3d", 15, BuildGlassPebble},
        {":Models:Level1_Garden.qv3d", 16, BuildLilyPad},
        {":Models:Level1_Garden.qv3d", 17, BuildLilyPad},
        {":Models:Level1_Garden.qv3d", 18, BuildLilyPad},
        {":Models:Level1_Garden.qv3d", 19, BuildLilyPad},
        {":Models:Level1_Garden.qv3d", 23, BuildFloatingTwig},
        {":Models:Level1_Garden.qv3d", 27, BuildLevelExit},
        {":Models:Level1_Garden.qv3d", 28, BuildRotatingBarBase},
        {":Models:Level1_Garden.qv3d", 29, BuildRotatingBar},

        {":Models:Level2_Sidewalk.qv3d", 8, BuildBigBrick},
        {":Models:Level2_Sidewalk.qv3d", 9, BuildSilverCoin},
        {":Models:Level2_Sidewalk.qv3d", 10, BuildCopperCoin},
        {":Models:Level2_Sidewalk.qv3d", 11, BuildMarbleScenery},
        {":Models:Level2_Sidewalk.qv3d", 12, BuildPebblePile},
        {":Models:Level2_Sidewalk.qv3d", 13, BuildGumBlob},
        {":Models:Level2_Sidewalk.qv3d", 22, BuildFloatingLeaf},
        {":Models:Level2_Sidewalk.qv3d", 25, BuildBerry},
        {":Models:Level2_Sidewalk.qv3d", 26, BuildSquishedBerry},
        {":Models:Level2_Sidewalk.qv3d", 27, BuildLevelExit},

        {":Models:Level4_Plumbing.qv3d", 0, BuildNail},
        {":Models:Level4_Plumbing.qv3d", 1, BuildSludgeBlob},
        {":Models:Level4_Plumbing.qv3d", 2, BuildHealthPickUp},
        {":Models:Level4_Plumbing.qv3d", 3, BuildNailRing},

        {":Models:Level5_Playroom.qv3d", 5, BuildToyDrum},
        {":Models:Level5_Playroom.qv3d", 6, BuildMarbleShine},
        {":Models:Level5_Playroom.qv3d", 7, BuildGameMarble},
        {":Models:Level5_Playroom.qv3d", 8, BuildBowlingPin},
        {":Models:Level5_Playroom.qv3d", 10, BuildTrafficCone},
        {":Models:Level5_Playroom.qv3d", 17, BuildBeachBall},
        {":Models:Level5_Playroom.qv3d", 24, BuildToyChest},
        {":Models:Level5_Playroom.qv3d", 25, BuildRingStacker},
        {":Models:Level5_Playroom.qv3d", 26, BuildJackInTheBox},
        {":Models:Level5_Playroom.qv3d", 27, BuildLevelExit},
        {":Models:Level5_Playroom.qv3d", 28, BuildToyHouse},
        {":Models:Level5_Playroom.qv3d", 29, BuildToyRocket},

        {":Models:Level6_Closet.qv3d", 7, BuildBouncePadBase},
        {":Models:Level6_Closet.qv3d", 8, BuildBouncePadTop},
        {":Models:Level6_Closet.qv3d", 9, BuildCushion},
        {":Models:Level6_Closet.qv3d", 10, BuildMothBall},
        {":Models:Level6_Closet.qv3d", 11, BuildVacuum},
        {":Models:Level6_Closet.qv3d", 12, BuildVacuumMouth},
        {":Models:Level6_Closet.qv3d", 13, BuildShoe},
        {":Models:Level6_Closet.qv3d", 14, BuildBoot},
        {":Models:Level6_Closet.qv3d", 15, BuildHatBox},
        {":Models:Level6_Closet.qv3d", 16, BuildFoldedSweater},
        {":Models:Level6_Closet.qv3d", 17, BuildTowelStack},
        {":Models:Level6_Closet.qv3d", 18, BuildBeltCoil},
        {":Models:Level6_Closet.qv3d", 20, BuildMine},
        {":Models:Level6_Closet.qv3d", 22, BuildChipRed},
        {":Models:Level6_Closet.qv3d", 23, BuildChipGreen},
        {":Models:Level6_Closet.qv3d", 24, BuildChipBlue},
        {":Models:Level6_Closet.qv3d", 27, BuildClosetMap},
        {":Models:Level6_Closet.qv3d", 28, BuildSweaterPile},
        {":Models:Level6_Closet.qv3d", 29, BuildSock},

        {":Models:Level7_Gutter.qv3d", 0, BuildPineConeObstacle},
        {":Models:Level7_Gutter.qv3d", 1, BuildGutterLeaf},

        {":Models:Level8_Garbage.qv3d", 19, BuildBananaPeel},
        {":Models:Level8_Garbage.qv3d", 27, BuildLevelExit},

        {":Models:Level10_Park.qv3d", 1, BuildAntSeed},
        {":Models:Level10_Park.qv3d", 2, BuildBreadCrumb},
        {":Models:Level10_Park.qv3d", 3, BuildSugarCube},
        {":Models:Level10_Park.qv3d", 4, BuildFloatingLilyFlower},
        {":Models:Level10_Park.qv3d", 10, BuildParkBench},
        {":Models:Level10_Park.qv3d", 11, BuildTrashBin},
        {":Models:Level10_Park.qv3d", 12, BuildPicnicBasket},
        {":Models:Level10_Park.qv3d", 17, BuildBoulder},
        {":Models:Level10_Park.qv3d", 27, BuildLevelExit},

        {":Models:Bonus.qv3d", 0, BuildCloverIcon},
        {":Models:Bonus.qv3d", 1, BuildGoldCloverIcon},
        {":Models:Bonus.qv3d", 2, BuildBlueCloverIcon},
        {":Models:Bonus.qv3d", 3, BuildBonusStage},
        {":Models:WinScreen.qv3d", 1, BuildWinLawn},
    };
    // The static local is filled on the first call and then lives until the program exits, so
    // later calls return the same vector without a copy, and a caller may keep a pointer to a row.
    // The language guards that first fill, so two threads arriving together still get one table.
    // The paths are string literals and need no owner, but they are plain char pointers: compare
    // their text, because == would compare addresses.
    return table;
}

}  // namespace datagen
