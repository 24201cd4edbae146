#include "datagen/tables.h"

namespace datagen {

// Every sprite series the game loads, with the number of files it reads.
const std::vector<SpriteSeriesSpec>& SpriteSeriesTable() {
    static const std::vector<SpriteSeriesSpec> table = {
        {"SphereMap", 9},       {"Global", 15},         {"Particle", 27},      {"Infobar", 21},
        {"Level1_Garden", 5},   {"Level2_Sidewalk", 2}, {"Level3_DogHair", 5}, {"Level4_Plumbing", 6},
        {"Level5_Playroom", 4}, {"Level6_Closet", 8},   {"Level7_Gutter", 1},  {"Level8_Garbage", 5},
        {"Level9_Balsa", 3},    {"Level10_Park", 10},   {"Corvane", 1},        {"MainMenu", 8},
        {"Title", 5},           {"Bonus", 15},          {"LoseScreen", 1},     {"WinScreen", 1},
    };
    return table;
}

}  // namespace datagen
