#include "datagen/goal_marks.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

constexpr int kAntHillType = 51;
// A bomb blows up the hidden hill when it bursts within 150 of it (flat).
// The mound stays inside that reach, so that a bomb that bursts anywhere on
// it counts; the margin covers a bomb's last step before it lands.
constexpr float kBombReach = 150;                // world units
constexpr float kMoundRadius = 0.9f * kBombReach;  // world units

uint16_t Pack(float r, float g, float b) {
    auto c = [](float x) { return uint16_t(std::clamp(x, 0.0f, 1.0f) * 31.0f + 0.5f); };
    return uint16_t(0x8000 | c(r) << 10 | c(g) << 5 | c(b));
}

}  // namespace

std::vector<GoalMound> GoalMounds(const TerrainSpec& spec, float startX, float startZ) {
    std::vector<GoalMound> mounds;
    for (const PlacedItemSpec& item : spec.nearStart)
        if (item.type == kAntHillType)
            mounds.push_back({startX + item.dxTiles, startZ + item.dzTiles, kMoundRadius / spec.tileSize});
    return mounds;
}

uint16_t PaintMounds(const std::vector<GoalMound>& mounds, float tileX, float tileZ, uint16_t texel) {
    for (const GoalMound& m : mounds) {
        const float dx = tileX - m.x, dz = tileZ - m.z, d = std::hypot(dx, dz) / m.radius;
        if (d >= 1) continue;
        // Lit from the -x, -z side, as a dome of earth is: bright on that
        // flank, dark on the far one, a black entrance on its top and a dark
        // rim where it meets the ground.
        const float slope = d > 0.001f ? -(dx + dz) / (std::hypot(dx, dz) * 1.41421f) : 0;
        const float light = 0.75f + 0.45f * slope * d;
        if (d < 0.18f) return Pack(0.08f, 0.05f, 0.03f);
        if (d > 0.88f) return Pack(0.25f, 0.15f, 0.07f);
        return Pack(0.62f * light, 0.4f * light, 0.2f * light);
    }
    return texel;
}

}  // namespace datagen
