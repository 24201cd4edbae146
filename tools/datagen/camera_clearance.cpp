#include "datagen/camera_clearance.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "datagen/datagen.h"

namespace datagen {

namespace {

// The follow camera's distance behind the hero, world units.
constexpr float kCameraDistance = 350;
// Half the worn strip, tiles: the hero walks anywhere on it.
constexpr float kStripHalfWidth = 1.4f;

// Items taller than the camera rides that it does not rise over in time: the
// model the game shows for the type, on the terrains where it stands, at the
// scale the game gives it. Level-model rows hold only on their own terrain.
struct TallItem {
    int type;
    const char* terrain;  // null: every terrain
    const char* modelFile;
    int model;
    float scale;
};

const TallItem kTallItems[] = {
    {20, nullptr, ":Models:Foliage.qv3d", 10, 1},                    // the mushroom
    {79, ":Terrain:Level8_Garbage.ter", ":Models:Level8_Garbage.qv3d", 1, 2},  // the soda can
};

float HalfWidth(const TallItem& tall) {
    const Vec3 e = ModelExtent(tall.modelFile, tall.model);
    return 0.5f * std::fmax(e[0], e[2]) * tall.scale;
}

}  // namespace

float CameraClearanceTiles(const TerrainSpec& spec, int type) {
    for (const TallItem& tall : kTallItems) {
        if (tall.type != type || (tall.terrain && std::strcmp(tall.terrain, spec.path) != 0)) continue;
        return kStripHalfWidth + (kCameraDistance + HalfWidth(tall)) / spec.tileSize;
    }
    return 0;
}

void KeepTallItemsOffWay(const TerrainSpec& spec, const Way& way, float widthTiles, float depthTiles,
                         int tileMapUnits, std::vector<fw::TerItem>* items) {
    const float unit = float(tileMapUnits);
    for (fw::TerItem& item : *items) {
        const float clearance = CameraClearanceTiles(spec, item.type);
        if (clearance <= 0) continue;
        float x = float(item.x) / unit, z = float(item.z) / unit;
        PushOffWay(way, clearance, widthTiles, depthTiles, 2, &x, &z);
        item.x = uint32_t(std::lround(x * unit));
        item.z = uint32_t(std::lround(z * unit));
    }
}

void CheckCameraClearance(const TerrainSpec& spec, const Way& way, int tileMapUnits,
                          const std::vector<fw::TerItem>& items) {
    const float unit = float(tileMapUnits);
    for (const fw::TerItem& item : items) {
        const float clearance = CameraClearanceTiles(spec, item.type);
        if (clearance <= 0) continue;
        // A map unit of rounding either way.
        const float d = DistanceToWay(way, float(item.x) / unit, float(item.z) / unit);
        if (d + 1.5f / unit >= clearance) continue;
        std::fprintf(stderr, "datagen: %s: item type %d stands %.2f tiles from the way, in the camera's path (%.2f)\n",
                     spec.path, item.type, double(d), double(clearance));
        std::exit(1);
    }
}

}  // namespace datagen
