// The placeholder data generator: each Write* routine fills one folder of the
// Data tree from its table (tables.h). Output is deterministic: identical
// bytes on every run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "datagen/shapes.h"

namespace datagen {

// Host path of a file below the Data folder; `colonPath` is ":Folder:File".
std::string DataPath(const std::string& root, const std::string& colonPath);

// Writes bytes or text below the Data folder; a failure ends the generator.
void WriteDataFile(const std::string& root, const std::string& colonPath, const std::vector<uint8_t>& bytes);
void WriteDataFile(const std::string& root, const std::string& colonPath, const std::string& text);
// Writes a resource fork as the AppleDouble side file of the colon path.
void WriteResourceFork(const std::string& root, const std::string& colonPath, const std::vector<uint8_t>& fork);

// A top-level model of a model file: a group of geometries.
struct Model {
    std::vector<Mesh> geometries;
};

// A square RGBA texture for textured geometry.
struct Texture {
    int size;
    std::vector<uint8_t> rgba;
};

// What a textured model's surface is made of.
enum class Surface { Plastic, Wood, Metal, Card, Cloth, Stone };

// A square, opaque texture of the surface's grain in shades of `tint` (its
// alpha unused); it wraps at its edges.
Texture MakeSurfaceTexture(Surface surface, uint32_t seed, int size, const std::array<float, 4>& tint);

// What model `index` of the model file `path` is made of (model_surfaces.cpp).
Surface ModelSurface(const char* path, int index);

// Writes a model file: one group per model, one material per geometry.
void WriteModelFile(const std::string& root, const std::string& colonPath, const std::vector<Model>& models,
                    const std::vector<Texture>& textures);

// The full sizes (x, height, z) of model `index` of the model file `path`
// as WriteModels builds it; zero when the file has no such model.
Vec3 ModelExtent(const char* path, int index);

void WriteSkeletons(const std::string& root);
void WriteModels(const std::string& root);
void WriteSprites(const std::string& root);
void WriteFont(const std::string& root);
void WriteAudio(const std::string& root);
void WriteTerrains(const std::string& root);
void WriteTunnels(const std::string& root);
void WriteSystem(const std::string& root);
// The desktop icon, `size` pixels square, as a PNG file outside the Data folder.
bool WriteIcon(const std::string& path, int size);

}  // namespace datagen
