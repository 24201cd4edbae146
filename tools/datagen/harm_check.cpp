/*
 * Measures, in tiles, how far each item and each point of an item's loop lies from the way and
 * from the starting spots, and ends the process at the first one that is too near.
 * CheckHarmClearance first tests the spots against the marked area, then feeds the ground items
 * and the loop points to CheckPoint, which hands a failure to Fail. Nothing is returned or
 * changed, so a caller that gets control back has a terrain that passed.
 */
#include "datagen/harm_check.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "datagen/start_clearance.h"

namespace datagen {

namespace {

// Rounding to map units moves a point by less than this, in tiles.
constexpr float kSlack = 0.1f;

[[noreturn]] void Fail(const TerrainSpec& spec, const char* what, int type, float x, float z, float gap,
                       const char* from, float need) {
    std::fprintf(stderr, "datagen: %s: %s of type %d at (%.1f, %.1f) lies %.1f tiles from %s, not %.1f\n", spec.path,
                 what, type, x, z, gap, from, need);
    std::exit(1);
}

void CheckPoint(const TerrainSpec& spec, const Way& way, const std::vector<ClearSpot>& spots, const char* what,
                int type, float x, float z, float offWay, float offSpots) {
    const float toWay = DistanceToWay(way, x, z);
    if (offWay > 0 && toWay < offWay - kSlack) Fail(spec, what, type, x, z, toWay, "the way", offWay);
    if (offSpots <= 0) return;
    for (const ClearSpot& s : spots) {
        const float gap = std::hypot(x - s.x, z - s.z);
        if (gap < offSpots - kSlack) Fail(spec, what, type, x, z, gap, "a start or checkpoint", offSpots);
    }
}

}  // namespace

void CheckHarmClearance(const TerrainSpec& spec, const fw::TerrainFile& file, const Way& way, int tileMapUnits) {
    const float unit = float(tileMapUnits);
    const std::vector<ClearSpot> spots = ClearSpots(file.items, unit);
    // Inside the marked area (the sidewalk's snake area) the snake comes for
    // the hero wherever he stands: no one starts there.
    const float depth = float(file.depth);
    // The depths are fractions of the map: 0.4 and 0.5 of 100 tiles bar z from 40 to 50, both ends
    // included. The last condition keeps an empty area, near equal to far, from catching a spot
    // exactly on its edge.
    for (const ClearSpot& s : spots)
        if (s.z >= depth * spec.area.nearDepth && s.z <= depth * spec.area.farDepth &&
            spec.area.farDepth > spec.area.nearDepth) {
            std::fprintf(stderr, "datagen: %s: a start or checkpoint at (%.1f, %.1f) lies in the marked area\n",
                         spec.path, s.x, s.z);
            std::exit(1);
        }
    for (const fw::TerItem& item : file.items) {
        const std::array<uint8_t, 4> parm = {item.parm[0], item.parm[1], item.parm[2], item.parm[3]};
        // Positions are divided by map units per tile, but ItemClearance by tileSize;
        // WayClearanceTiles is passed on undivided.
        CheckPoint(spec, way, spots, "an item", item.type, float(item.x) / unit, float(item.z) / unit,
                   WayClearanceTiles(item.type, parm, spec.tileSize), ItemClearance(item.type, parm) / spec.tileSize);
    }
    for (const fw::TerSpline& spline : file.splines)
        for (const fw::TerSplineItem& it : spline.items) {
            const std::array<uint8_t, 4> parm = {it.parm[0], it.parm[1], it.parm[2], it.parm[3]};
            const float offSpots = SplineItemClearance(it.type) / spec.tileSize;
            if (offSpots <= 0) continue;
            const float offWay = WayClearanceTiles(it.type, parm, spec.tileSize);
            // Points lie flat as x, z pairs, hence the step of two. Each is tested, since the item
            // travels the loop.
            for (size_t p = 0; p + 1 < spline.points.size(); p += 2)
                CheckPoint(spec, way, spots, "a loop carrying an item", it.type, spline.points[p] / unit,
                           spline.points[p + 1] / unit, offWay, offSpots);
        }
}

}  // namespace datagen
