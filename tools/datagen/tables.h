// The declarative tables of the placeholder data set: one table per kind of
// file. Adding an item, an animation, a sprite or a sound is one line in the
// matching table (the .cpp files named after each table).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// ---- Skeletons (skeleton_table.cpp) ----

// How a placeholder animation ends: looping forever, or stopping after its
// last keyframe so that gameplay waiting for the end of the animation goes on.
enum class AnimEnd { Loop, Stop };

struct AnimSpec {
    AnimEnd end;
    std::vector<int> flags;  // SETFLAG events half-way through, for actions gameplay times by them
};

struct SkeletonSpec {
    const char* name;       // ":Skeletons:<name>.skeleton"
    const char* modelName;  // ":Skeletons:<modelName>.qv3d"
    int numJoints;
    std::vector<AnimSpec> anims;
};

const std::vector<SkeletonSpec>& SkeletonTable();

// ---- Models (model_table.cpp) ----

struct ModelFileSpec {
    const char* path;      // ":Models:<name>.qv3d"
    int numModels;         // top-level models in the file
    uint32_t seed;         // picks the shapes and colours
    std::vector<int> texturedModels;  // models that carry a texture (sphere-mapped or textured by a Part)
};

const std::vector<ModelFileSpec>& ModelFileTable();

// ---- Sprites (sprite_table.cpp) ----

struct SpriteSeriesSpec {
    const char* folder;  // ":Sprites:<folder>:%03d.tga"
    int count;
};

const std::vector<SpriteSeriesSpec>& SpriteSeriesTable();

// ---- Sounds (sound_table.cpp) ----

enum class SoundEncoding { Aiff16, AifcIma4, AifcMace3, AifcUlaw, AifcAlaw, AifcSowt };

struct SoundSpec {
    const char* bank;
    const char* name;
    bool song;
};

// The 160 effects in effect-number order.
const std::vector<SoundSpec>& SoundTable();
// Spreads the effects over the encodings so every codec is played.
SoundEncoding EncodingForEffect(int effectNum);

// ---- Terrains (terrain_table.cpp) ----

struct ItemSpec {
    int type;
    int x, z;         // map units relative to the player start, 16 to a tile
    uint8_t parm[4];
    uint16_t flags;
};

struct SplineItemSpec {
    int type;
    float placement;  // 0..1 along the spline
    uint8_t parm[4];
};

struct SplineSpec {
    int centreX, centreZ, radius;  // a closed circle in map units
    std::vector<SplineItemSpec> items;
};

struct FenceSpec {
    int type;
    std::vector<std::pair<int, int>> nubs;  // map units
};

struct WaterSpec {
    int type;
    float height;
    int x0, z0, x1, z1;  // a rectangle in map units
};

struct LineMarkerSpec {
    int infoBits;
    int x1, z1, x2, z2;
};

struct TerrainSpec {
    const char* path;          // ":Terrain:<name>.ter"
    int widthTiles, depthTiles;
    float tileSize;            // world units per tile, for heights of a plausible scale
    float hillHeight;
    uint32_t seed;
    int startX, startZ;        // player start, map units
    std::vector<ItemSpec> items;
    std::vector<SplineSpec> splines;
    std::vector<FenceSpec> fences;
    std::vector<WaterSpec> water;
    std::vector<LineMarkerSpec> lineMarkers;
};

const std::vector<TerrainSpec>& TerrainTable();

// ---- Tunnels (tunnel_table.cpp) ----

struct TunnelItemKind {
    int type;       // level model number
    float scale;
    int firstPoint, every;  // placed every `every` spline points from `firstPoint`
};

struct TunnelSpec {
    const char* path;  // ":Tunnels:<name>.tun"
    int numSplinePoints;
    int numSections;
    float radius;
    std::array<float, 4> colour;
    std::vector<TunnelItemKind> items;
    uint32_t seed;
};

const std::vector<TunnelSpec>& TunnelTable();

// ---- Strings (strings_table.cpp) ----

// English label of every string id 1..169, in id order.
const std::vector<std::string>& StringLabels();
// The column headers' languages, in column order.
const std::vector<std::string>& LanguageTags();

}  // namespace datagen
