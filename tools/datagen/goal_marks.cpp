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

constexpr int kBeeHiveType = 78;
// The shut hive claims kindling on the ground within 300 of its foot, by the
// game's quick distance, which reads up to 1.07 times the true one. A piece
// whose middle lies anywhere on the hearth counts, with room for its slide.
constexpr float kClaimRange = 300;                       // world units
// The step beside the hive rises from a tile out on its -x side, so the
// hearth lies on the level ground toward +x, still all inside the claim.
constexpr float kHearthShift = 70;                                 // world units, toward +x
constexpr float kHearthRadius = 0.8f * kClaimRange - kHearthShift;  // world units

// The hive's entrance lies 290 out of its middle on its -x side, over the
// step's top, and lets the hero in within 50 of it: a hero pressed against
// the hive there is in only within about 40 of its middle line. Planks lead
// along that line from the step's edge at the hive to the top of its ramp.
constexpr float kPlanksFrom = 285, kPlanksTo = 750;  // world units out of the hive's middle
constexpr float kPlanksHalfWidth = 36;             // world units

uint16_t Pack(float r, float g, float b) {
    auto c = [](float x) { return uint16_t(std::clamp(x, 0.0f, 1.0f) * 31.0f + 0.5f); };
    return uint16_t(0x8000 | c(r) << 10 | c(g) << 5 | c(b));
}

// d is the distance from the middle over the radius, below 1.
uint16_t PaintMound(float dx, float dz, float d) {
    // Lit from the -x, -z side, as a dome of earth is: bright on that
    // flank, dark on the far one, a black entrance on its top and a dark
    // rim where it meets the ground.
    const float slope = d > 0.001f ? -(dx + dz) / (std::hypot(dx, dz) * 1.41421f) : 0;
    const float light = 0.75f + 0.45f * slope * d;
    if (d < 0.18f) return Pack(0.08f, 0.05f, 0.03f);
    if (d > 0.88f) return Pack(0.25f, 0.15f, 0.07f);
    return Pack(0.62f * light, 0.4f * light, 0.2f * light);
}

// Grey ash, sooty toward its middle, inside a ring of pale stones with dark
// gaps between them: a fire laid on grass, plain from far off.
uint16_t PaintHearth(float dx, float dz, float d) {
    if (d > 0.86f) {
        const float a = std::atan2(dz, dx);
        const bool stone = std::cos(a * 18) > -0.3f && d < 0.98f;
        return stone ? Pack(0.78f, 0.78f, 0.76f) : Pack(0.22f, 0.22f, 0.22f);
    }
    const float soot = 0.18f + 0.3f * d;
    const bool fleck = std::sin(dx * 91.0f) * std::sin(dz * 83.0f) > 0.7f;
    return fleck ? Pack(0.1f, 0.1f, 0.1f) : Pack(soot + 0.1f, soot + 0.1f, soot + 0.1f);
}

// Pale boards laid across the way in, with dark seams between them and dark
// rails along both edges; `along` is in tiles from the strip's middle, `v`
// across it from -1 to 1.
uint16_t PaintPlanks(float along, float v) {
    if (std::fabs(v) > 0.78f) return Pack(0.22f, 0.13f, 0.06f);
    const bool seam = std::fmod(along + 100.0f, 0.34f) < 0.07f;
    return seam ? Pack(0.3f, 0.19f, 0.09f) : Pack(0.86f, 0.66f, 0.38f);
}

}  // namespace

std::vector<GoalMark> GoalMarks(const TerrainSpec& spec, float startX, float startZ) {
    std::vector<GoalMark> marks;
    for (const PlacedItemSpec& item : spec.nearStart) {
        const float x = startX + item.dxTiles, z = startZ + item.dzTiles;
        if (item.type == kAntHillType) marks.push_back({x, z, kMoundRadius / spec.tileSize, MarkLook::AntHill});
        if (item.type == kBeeHiveType) {
            marks.push_back({x + kHearthShift / spec.tileSize, z, kHearthRadius / spec.tileSize, MarkLook::Hearth});
            marks.push_back({x - (kPlanksFrom + kPlanksTo) / 2 / spec.tileSize, z,
                             (kPlanksTo - kPlanksFrom) / 2 / spec.tileSize, MarkLook::Planks,
                             kPlanksHalfWidth / spec.tileSize});
        }
    }
    return marks;
}

GoalBand GoalBandOf(const TerrainSpec& spec, float depthTiles) {
    return {depthTiles * spec.area.nearDepth, depthTiles * spec.area.farDepth};
}

uint16_t PaintBand(const GoalBand& band, float tileX, float tileZ, uint16_t texel) {
    constexpr float kStripe = 1.2f;  // tiles, outside each edge
    if (band.farZ <= band.nearZ || tileZ < band.nearZ - kStripe || tileZ > band.farZ + kStripe) return texel;
    if (tileZ < band.nearZ || tileZ > band.farZ) {
        const bool yellow = std::fmod(tileX + tileZ + 1000.0f, 1.0f) < 0.5f;
        return yellow ? Pack(0.95f, 0.78f, 0.08f) : Pack(0.08f, 0.08f, 0.08f);
    }
    const auto channel = [&](int shift, float tint) { return float(texel >> shift & 31) / 31.0f * tint; };
    return Pack(channel(10, 0.8f), channel(5, 0.6f), channel(0, 0.52f));
}

uint16_t PaintMarks(const std::vector<GoalMark>& marks, float tileX, float tileZ, uint16_t texel) {
    for (const GoalMark& m : marks) {
        const float dx = tileX - m.x, dz = tileZ - m.z;
        if (m.look == MarkLook::Planks) {
            if (std::fabs(dx) < m.radius && std::fabs(dz) < m.halfWidth) return PaintPlanks(dx, dz / m.halfWidth);
            continue;
        }
        const float d = std::hypot(dx, dz) / m.radius;
        if (d >= 1) continue;
        return m.look == MarkLook::AntHill ? PaintMound(dx, dz, d) : PaintHearth(dx, dz, d);
    }
    return texel;
}

}  // namespace datagen
