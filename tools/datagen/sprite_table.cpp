#include "datagen/tables.h"

namespace datagen {

namespace {

// The HUD's panels are wide strips and its meter dots small; the help panel
// spans the foot of the screen under one line of text.
const std::vector<SpriteSize> kInfobarSizes = {
    {0, 256, 80}, {1, 64, 64}, {2, 32, 32}, {3, 32, 32}, {4, 32, 32}, {5, 32, 32}, {7, 512, 64},
};

}  // namespace

// Every sprite series the game loads, with the number of files it reads.
const std::vector<SpriteSeriesSpec>& SpriteSeriesTable() {
    static const std::vector<SpriteSeriesSpec> table = {
        {"SphereMap", 9},       {"Global", 15},         {"Particle", 27},      {"Infobar", 21, kInfobarSizes},
        {"Level1_Garden", 5},   {"Level2_Sidewalk", 2}, {"Level3_DogHair", 5}, {"Level4_Plumbing", 6},
        {"Level5_Playroom", 4}, {"Level6_Closet", 8},   {"Level7_Gutter", 1},  {"Level8_Garbage", 5},
        {"Level9_Balsa", 3},    {"Level10_Park", 10},   {"Corvane", 1},        {"MainMenu", 8},
        {"Title", 5},           {"Bonus", 15},          {"LoseScreen", 1},     {"WinScreen", 1},
    };
    return table;
}

}  // namespace datagen
