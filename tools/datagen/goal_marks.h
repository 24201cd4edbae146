// The marks a level's goal leaves on its ground: the balsa's ant hills, which
// stay hidden until bombed, painted as mounds of earth, so that the pilot
// sees from the plane where to bomb.
#pragma once
#include <cstdint>
#include <vector>

#include "datagen/tables.h"

namespace datagen {

// A mound's middle and its radius, in tiles.
struct GoalMound {
    float x, z, radius;
};

// The mounds of the terrain whose player starts at (startX, startZ).
std::vector<GoalMound> GoalMounds(const TerrainSpec& spec, float startX, float startZ);

// The ground texel whose middle is at (tileX, tileZ) with any mound there
// painted over it (1-5-5-5 ARGB).
uint16_t PaintMounds(const std::vector<GoalMound>& mounds, float tileX, float tileZ, uint16_t texel);

}  // namespace datagen
