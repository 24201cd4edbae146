// The marks a level's goal leaves on its ground, so that a player sees where
// the goal wants him: the balsa's ant hills, which stay hidden until bombed,
// painted as mounds of earth that the pilot sees from the plane; and the
// park's hearth of ash ringed with stones under the bee hive, where the
// kindling laid on the ground counts, and the plank walk on the step beside
// it that leads into the hive's entrance.
#pragma once
#include <cstdint>
#include <vector>

#include "datagen/tables.h"

namespace datagen {

enum class MarkLook { AntHill, Hearth, Planks };

// A mark's middle and its radius, in tiles; a strip along x (the planks)
// has a half-width, and its radius is then its half-length.
struct GoalMark {
    float x, z, radius;
    MarkLook look;
    float halfWidth = 0;
};

// The marks of the terrain whose player starts at (startX, startZ).
std::vector<GoalMark> GoalMarks(const TerrainSpec& spec, float startX, float startZ);

// A level's marked area (the sidewalk's snake band) across the map, in
// tiles of depth; empty (near not below far) where it has none.
struct GoalBand {
    float nearZ = 0, farZ = 0;
};
GoalBand GoalBandOf(const TerrainSpec& spec, float depthTiles);

// The ground texel at (tileX, tileZ) with the band painted over it: hazard
// stripes just outside both edges, where the hunt begins and ends, and the
// ground between them darker and rusty.
uint16_t PaintBand(const GoalBand& band, float tileX, float tileZ, uint16_t texel);

// The ground texel whose middle is at (tileX, tileZ) with any mark there
// painted over it (1-5-5-5 ARGB).
uint16_t PaintMarks(const std::vector<GoalMark>& marks, float tileX, float tileZ, uint16_t texel);

}  // namespace datagen
