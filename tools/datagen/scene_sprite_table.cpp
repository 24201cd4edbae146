#include "datagen/scene_sprites.h"

namespace datagen {

// Global 2 and 3 are the sprawled and the canister shadow types; 4 the
// streak the rain draws down the screen (drawn 7 to 14 wide, so tall and
// thin); 5 the ripple ring; 9 to 11 the eyes the blinks lay over; 13 the
// tall wall fence. The levels' sprites are their help and counter icons
// and their fence textures; their maps are drawn from their terrains
// (level_maps.cpp). The high-score title spans 500 of the screen above the
// first row at 120.
const std::vector<SceneSpriteArt>& SceneSpriteArtTable() {
    static const std::vector<SceneSpriteArt> table = {
        {"Global", 2, 64, 64, PaintSprawlShadow},      {"Global", 3, 64, 64, PaintCanisterShadow},
        {"Global", 4, 16, 64, PaintRainStreak},        {"Global", 5, 64, 64, PaintRippleRing},
        {"Global", 9, 64, 64, PaintHeroEyesShut},      {"Global", 10, 64, 64, PaintHeroEyesKnockedOut},
        {"Global", 11, 64, 64, PaintFlyEyesShut},      {"Global", 13, 64, 64, PaintBrickWall},
        {"Infobar", 17, 64, 64, PaintAcorn},

        {"Level1_Garden", 1, 64, 64, PaintTrappedMouse}, {"Level1_Garden", 2, 64, 64, PaintSnailShell},
        {"Level1_Garden", 3, 64, 64, PaintScarecrow},    {"Level1_Garden", 4, 64, 64, PaintGrassHedge},

        {"Level2_Sidewalk", 0, 64, 64, PaintSnakeSkin}, {"Level2_Sidewalk", 1, 64, 64, PaintBerryBush},

        {"Level3_DogHair", 0, 64, 64, PaintFlea},          {"Level3_DogHair", 1, 64, 64, PaintTick},
        {"Level3_DogHair", 2, 64, 64, PaintLongHairs},   {"Level3_DogHair", 3, 64, 64, PaintCurlyHairs},
        {"Level3_DogHair", 4, 64, 64, PaintFurTuft},

        {"Level4_Plumbing", 0, 64, 64, PaintPipeWater0}, {"Level4_Plumbing", 1, 64, 64, PaintPipeWater1},
        {"Level4_Plumbing", 2, 64, 64, PaintPipeWater2}, {"Level4_Plumbing", 3, 64, 64, PaintPipeWater3},
        {"Level4_Plumbing", 4, 64, 64, PaintPipeWater4}, {"Level4_Plumbing", 5, 64, 64, PaintPipeWater5},

        {"Level5_Playroom", 1, 64, 64, PaintMarble},       {"Level5_Playroom", 2, 64, 64, PaintToyBlocks},
        {"Level5_Playroom", 3, 64, 64, PaintCrayons},

        {"Level6_Closet", 1, 64, 64, PaintHangingClothes}, {"Level6_Closet", 2, 64, 64, PaintShoeRack},
        {"Level6_Closet", 3, 64, 64, PaintShelfBoards},    {"Level6_Closet", 4, 64, 64, PaintCardboard},
        {"Level6_Closet", 5, 64, 64, PaintRedClover},        {"Level6_Closet", 6, 64, 64, PaintComputerChip},
        {"Level6_Closet", 7, 64, 64, PaintMoth},

        {"Level7_Gutter", 0, 64, 64, PaintGutterWater},

        {"Level8_Garbage", 0, 64, 64, PaintChainLink}, {"Level8_Garbage", 1, 64, 64, PaintCorrugatedMetal},
        {"Level8_Garbage", 2, 64, 64, PaintFloodedMouse}, {"Level8_Garbage", 3, 64, 64, PaintSodaCan},
        {"Level8_Garbage", 4, 64, 64, PaintPaperGlider},

        {"Level9_Balsa", 0, 64, 64, PaintAntHill}, {"Level9_Balsa", 1, 64, 64, PaintBomb},
        {"Level9_Balsa", 2, 64, 64, PaintBlastedHill},

        {"Level10_Park", 0, 64, 64, PaintParkRailing}, {"Level10_Park", 2, 64, 64, PaintFish},
        {"Level10_Park", 3, 64, 64, PaintBreadCrumb},    {"Level10_Park", 4, 64, 64, PaintCheese},
        {"Level10_Park", 5, 64, 64, PaintCandy},         {"Level10_Park", 6, 64, 64, PaintKindling},
        {"Level10_Park", 7, 64, 64, PaintLilyPad},       {"Level10_Park", 8, 64, 64, PaintGlowBug},
        {"Level10_Park", 9, 64, 64, PaintBeeHive},

        {"Bonus", 14, 64, 64, PaintNameCursor},
    };
    return table;
}

}  // namespace datagen
