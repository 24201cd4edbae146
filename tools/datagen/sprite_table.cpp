/*
 * Lists which sprite files WriteSprites makes and which function paints those whose picture is
 * named here. WriteSprites walks the series table in order, numbers each series from 0 up to its
 * count, and looks each folder and index up in the art table before it tries the scene sprites.
 * The folder name joins the two tables, so it must be spelt alike in both. Each table is built on
 * its first call and shared by reference after that.
 */
#include "datagen/bonus_sprites.h"
#include "datagen/sprite_painters.h"
#include "datagen/tables.h"

namespace datagen {

namespace {

// The HUD's panels are wide strips and its meter dots small; the help panel
// spans the foot of the screen under one line of text.
const std::vector<SpriteSize> kInfobarSizes = {
    {0, 256, 120}, {1, 64, 64}, {2, 32, 32}, {3, 32, 32}, {4, 32, 32}, {5, 32, 32}, {7, 512, 64},
};

// Overrides the square size in the art table, so sprites 2 to 7 come out 128 by 88; 0 and 1 are
// not listed and stay 256 and 128 square.
const std::vector<SpriteSize> kMainMenuSizes = {
    {2, 128, 88}, {3, 128, 88}, {4, 128, 88}, {5, 128, 88}, {6, 128, 88}, {7, 128, 88},
};

}  // namespace

// Every sprite series the game loads, with the number of files it reads.
const std::vector<SpriteSeriesSpec>& SpriteSeriesTable() {
    // Order and counts matter beyond the files made: WriteSprites keeps one running number across
    // all series and picks the colours of the SphereMap and Particle sprites by it. Particle
    // starts at 9 + 15 = 24, so one more Global sprite would shift every particle to the next
    // number. A sprite counted here that has no picture, no drawing rule and is no level map stops
    // the run with an error.
    static const std::vector<SpriteSeriesSpec> table = {
        {"SphereMap", 9},       {"Global", 15},         {"Particle", 27},      {"Infobar", 21, kInfobarSizes},
        {"Level1_Garden", 5},   {"Level2_Sidewalk", 2}, {"Level3_DogHair", 5}, {"Level4_Plumbing", 6},
        {"Level5_Playroom", 4}, {"Level6_Closet", 8},   {"Level7_Gutter", 1},  {"Level8_Garbage", 5},
        {"Level9_Balsa", 3},    {"Level10_Park", 10},   {"Corvane", 1},        {"MainMenu", 8, kMainMenuSizes},
        {"Title", 5},           {"Bonus", 15, BonusSpriteSizes()}, {"LoseScreen", 1}, {"WinScreen", 1},
    };
    return table;
}

// The menu, HUD, water, bonus and title pictures; the other sprites' pictures
// are in scene_sprite_table.cpp and level_maps.cpp.
const std::vector<SpriteArtSpec>& SpriteArtTable() {
    // The number after the index is the side of a square canvas, used only where the series gives
    // no size: Infobar 0 says 128 but is drawn 256 by 120, while Infobar 6 has no size listed and
    // stays 128 square. The search takes the first row that matches, so a second row for the same
    // folder and index would never be painted.
    static const std::vector<SpriteArtSpec> table = {
        {"MainMenu", 0, 256, PaintMenuCentre},       {"MainMenu", 1, 128, PaintMenuIdleHint},
        {"MainMenu", 2, 128, PaintMenuPlay},         {"MainMenu", 3, 128, PaintMenuSavedGames},
        {"MainMenu", 4, 128, PaintMenuSettings},     {"MainMenu", 5, 128, PaintMenuHighScores},
        {"MainMenu", 6, 128, PaintMenuCredits},      {"MainMenu", 7, 128, PaintMenuQuit},
        {"Infobar", 0, 128, PaintHudLeftPanel},      {"Infobar", 1, 64, PaintHudRightPanel},
        {"Infobar", 2, 64, PaintHealthDot},          {"Infobar", 3, 64, PaintGlideDot},
        {"Infobar", 4, 64, PaintLifeIcon},           {"Infobar", 5, 64, PaintMapArrow},
        {"Infobar", 6, 128, PaintTextPanel},         {"Infobar", 7, 256, PaintHelpPanel},
        {"Infobar", 8, 64, PaintMouseIcon},          {"Infobar", 9, 64, PaintCloverA1},
        {"Infobar", 10, 64, PaintCloverA2},          {"Infobar", 11, 64, PaintCloverA3},
        {"Infobar", 12, 64, PaintCloverA4},          {"Infobar", 13, 64, PaintCloverB1},
        {"Infobar", 14, 64, PaintCloverB2},          {"Infobar", 15, 64, PaintCloverB3},
        {"Infobar", 16, 64, PaintCloverB4},          {"Infobar", 18, 64, PaintKeyGold},
        {"Infobar", 19, 64, PaintKeySilver},         {"Infobar", 20, 64, PaintKeyRed},
        {"Global", 0, 64, PaintShadow},             {"Global", 1, 64, PaintPlaneShadow},
        {"Global", 6, 128, PaintWaterClear},         {"Global", 7, 128, PaintWaterMurky},
        {"Global", 8, 128, PaintWaterGlow},          {"Global", 12, 128, PaintFencePlanks},
        {"Global", 14, 64, PaintMenuCursor},         {"Bonus", 0, 256, PaintScoreTitle},
        {"Bonus", 1, 64, PaintBonusDigit0},          {"Bonus", 2, 64, PaintBonusDigit1},
        {"Bonus", 3, 64, PaintBonusDigit2},          {"Bonus", 4, 64, PaintBonusDigit3},
        {"Bonus", 5, 64, PaintBonusDigit4},          {"Bonus", 6, 64, PaintBonusDigit5},
        {"Bonus", 7, 64, PaintBonusDigit6},          {"Bonus", 8, 64, PaintBonusDigit7},
        {"Bonus", 9, 64, PaintBonusDigit8},          {"Bonus", 10, 64, PaintBonusDigit9},
        {"Bonus", 11, 128, PaintSaveYes},            {"Bonus", 12, 128, PaintSaveNo},
        {"Bonus", 13, 512, PaintHighScoresHeading},
        {"Corvane", 0, 256, PaintSplashLogo},        {"Title", 0, 256, PaintTitleLogo},
        {"Title", 1, 256, PaintTitleSecondLogo},     {"Title", 2, 64, PaintTitleFly},
        {"Title", 3, 256, PaintTitleBackdrop},       {"Title", 4, 128, PaintTitleSwatter},
        {"LoseScreen", 0, 256, PaintLoseScreen},     {"WinScreen", 0, 256, PaintWinScreen},
    };
    return table;
}

}  // namespace datagen
