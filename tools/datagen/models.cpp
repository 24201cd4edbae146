#include <algorithm>
#include <cmath>
#include <cstring>

#include "datagen/datagen.h"
#include "datagen/fitted_models.h"
#include "datagen/tables.h"
#include "writers/qv3d.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

constexpr std::array<float, 3> kHorizon{0.85f, 0.9f, 0.95f}, kZenith{0.25f, 0.45f, 0.85f};

// The sky's colour at gradient position v, from the haze at the horizon
// (v = 0) to the zenith (v = 1).
std::array<uint8_t, 4> SkyColour(float v) {
    const float t = std::pow(v, 0.6f);
    std::array<uint8_t, 4> c{0, 0, 0, 255};
    for (size_t i = 0; i < 3; i++) c[i] = uint8_t((kHorizon[i] + (kZenith[i] - kHorizon[i]) * t) * 255 + 0.5f);
    return c;
}

// A dome of radius 100 seen from inside: latitude bands from `fromDeg` to
// `toDeg` of elevation. The gradient runs with the elevation, in the
// texture's v and in a colour on every point, for a sky drawn untextured.
Mesh SkyBands(float fromDeg, float toDeg, int bands, int sides) {
    Mesh m;
    for (int b = 0; b <= bands; b++)
        for (int s = 0; s <= sides; s++) {
            const float el = (fromDeg + (toDeg - fromDeg) * float(b) / float(bands)) * kPi / 180;
            const float az = 2 * kPi * float(s) / float(sides);
            const Vec3 p{100 * std::cos(el) * std::sin(az), 100 * std::sin(el), 100 * std::cos(el) * std::cos(az)};
            const float v = std::clamp(0.02f + 0.96f * (std::sin(el) + 0.1f) / 1.1f, 0.0f, 1.0f);
            m.points.push_back(p);
            m.normals.push_back({-p[0] / 100, -p[1] / 100, -p[2] / 100});
            m.uvs.push_back({float(s) / float(sides), v});
            m.vertexColours.push_back(SkyColour(v));
        }
    for (int b = 0; b < bands; b++)
        for (int s = 0; s < sides; s++) {
            const uint32_t a = uint32_t(b * (sides + 1) + s), up = a + uint32_t(sides + 1);
            m.triangles.push_back({a, up, a + 1});
            m.triangles.push_back({a + 1, up, up + 1});
        }
    return m;
}

// The sky gradient as a texture, for the skies the game textures itself.
Texture SkyGradient() {
    constexpr int kSize = 64;
    Texture t{kSize, std::vector<uint8_t>(size_t(kSize) * kSize * 4)};
    for (int y = 0; y < kSize; y++) {
        const std::array<uint8_t, 4> c = SkyColour(float(y) / float(kSize - 1));
        for (int x = 0; x < kSize; x++) std::copy(c.begin(), c.end(), &t.rgba[(size_t(y) * kSize + size_t(x)) * 4]);
    }
    return t;
}

// Model i: a box, a wedge or a cylinder standing on y = 0, with a smaller
// block on top in a second colour, so every model of a file looks different.
Model MakeModel(const ModelFileSpec& spec, int i, Rng& rng) {
    float size = rng.Range(spec.minSize, spec.maxSize);
    for (const auto& [model, fixed] : spec.fixedSizes)
        if (model == i) size = fixed;
    const float h = size * rng.Range(0.4f, 1.2f);
    Mesh body;
    switch (i % 3) {
        case 0: body = MakeBox({0, h / 2, 0}, {size, h, size * rng.Range(0.5f, 1.0f)}); break;
        case 1: body = MakeWedge({0, h / 2, 0}, {size, h, size}); break;
        default: body = MakeCylinder({0, h / 2, 0}, size / 2, h, 8 + i % 5); break;
    }
    body.colour = DistinctColour(int(spec.seed) * 40 + i);
    Mesh cap = MakeBox({0, h + size * 0.1f, 0}, {size * 0.4f, size * 0.2f, size * 0.4f});
    cap.colour = DistinctColour(int(spec.seed) * 40 + i + 7);
    return Model{{std::move(body), std::move(cap)}};
}

const ModelArtSpec* ArtFor(const char* path, int index) {
    for (const ModelArtSpec& art : ModelArtTable())
        if (art.index == index && std::strcmp(art.path, path) == 0) return &art;
    return nullptr;
}

const FittedModelSpec* FittedFor(const char* path, int index) {
    for (const FittedModelSpec& fitted : FittedModelTable())
        if (fitted.index == index && std::strcmp(fitted.path, path) == 0) return &fitted;
    return nullptr;
}

// The full sizes of a model standing on y = 0 round the y axis: x, height, z.
Vec3 Extent(const Model& model) {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const Mesh& m : model.geometries)
        for (const Vec3& p : m.points)
            for (size_t a = 0; a < 3; a++) {
                lo[a] = std::min(lo[a], p[a]);
                hi[a] = std::max(hi[a], p[a]);
            }
    return {hi[0] - lo[0], hi[1], hi[2] - lo[2]};
}

fw::Qv3dGeometry Geometry(const Mesh& m, uint32_t material) {
    fw::Qv3dGeometry g;
    g.layerMaterials = {material};
    for (const Vec3& p : m.points) g.points.insert(g.points.end(), p.begin(), p.end());
    for (const Vec3& n : m.normals) g.normals.insert(g.normals.end(), n.begin(), n.end());
    for (const auto& uv : m.uvs) g.uvs.insert(g.uvs.end(), uv.begin(), uv.end());
    for (const auto& c : m.vertexColours) g.colors.insert(g.colors.end(), c.begin(), c.end());
    for (const auto& t : m.triangles) g.triangles.insert(g.triangles.end(), t.begin(), t.end());
    return g;
}

}  // namespace

Vec3 ModelExtent(const char* path, int index) {
    for (const ModelFileSpec& spec : ModelFileTable()) {
        if (std::strcmp(spec.path, path) != 0) continue;
        // Every model but a sky draws one generic look, as WriteModels does.
        Rng rng(spec.seed);
        for (int i = 0; i < spec.numModels; i++) {
            if (std::find(spec.skyModels.begin(), spec.skyModels.end(), i) != spec.skyModels.end()) continue;
            Model model = MakeModel(spec, i, rng);
            if (i < index) continue;
            if (const ModelArtSpec* art = ArtFor(path, i)) return Extent(art->build());
            if (const FittedModelSpec* fitted = FittedFor(path, i)) return Extent(fitted->build(Extent(model)));
            return Extent(model);
        }
    }
    return {0, 0, 0};
}

// One material per geometry: its colour, and its texture when it has one.
void WriteModelFile(const std::string& root, const std::string& colonPath, const std::vector<Model>& models,
                    const std::vector<Texture>& textures) {
    fw::Qv3dModel file;
    for (const Model& model : models) {
        std::vector<fw::Qv3dNode> members;
        for (const Mesh& mesh : model.geometries) {
            fw::Qv3dMaterial mat;
            for (int c = 0; c < 4; c++) mat.rgba[c] = mesh.colour[size_t(c)];
            if (mesh.texture >= 0) {
                const Texture& t = textures.at(size_t(mesh.texture));
                mat.flags = fw::kQv3dTextured;
                // An opaque texture is stored without alpha, so the game draws it unblended.
                bool opaque = true;
                for (size_t a = 3; a < t.rgba.size(); a += 4) opaque = opaque && t.rgba[a] == 255;
                mat.maps.push_back({uint32_t(t.size), uint32_t(t.size), fw::kQv3dGL_RGBA,
                                    opaque ? fw::kQv3dGL_RGB : fw::kQv3dGL_RGBA, t.rgba});
            }
            members.push_back(fw::Qv3dGeometryNode(Geometry(mesh, uint32_t(file.materials.size()))));
            file.materials.push_back(std::move(mat));
        }
        file.models.push_back(fw::Qv3dGroupNode(members));
    }
    WriteDataFile(root, colonPath, fw::EncodeQv3d(file));
}

void WriteModels(const std::string& root) {
    for (const ModelFileSpec& spec : ModelFileTable()) {
        Rng rng(spec.seed);
        std::vector<Model> models;
        std::vector<Texture> textures;
        for (int i = 0; i < spec.numModels; i++) {
            const bool sky = std::find(spec.skyModels.begin(), spec.skyModels.end(), i) != spec.skyModels.end();
            const bool textured =
                std::find(spec.texturedModels.begin(), spec.texturedModels.end(), i) != spec.texturedModels.end();
            if (sky) {
                // The dome over the horizon, and under it a dim skirt, or on a
                // level only a narrow band of haze: there the view's clear
                // colour shows lower down, and the sky does not paint the half
                // of the screen the ground covers. Few bands, since every
                // triangle costs the software rasteriser even where the
                // terrain hides it.
                Mesh dome = SkyBands(-5, 90, 6, 16);
                Mesh skirt = spec.skyAboveGroundOnly ? SkyBands(-12, -5, 1, 16) : SkyBands(-90, -5, 2, 16);
                if (textured) {
                    // A sky the game textures keeps the gradient in its texture.
                    dome.texture = skirt.texture = int(textures.size());
                    textures.push_back(SkyGradient());
                    dome.vertexColours.clear();
                    skirt.vertexColours.clear();
                } else {
                    // Otherwise the points carry it: an untextured fill is far
                    // cheaper for the software rasteriser over half the screen.
                    dome.uvs.clear();
                    skirt.uvs.clear();
                }
                models.push_back(Model{{std::move(dome), std::move(skirt)}});
                continue;
            }
            Model model;
            if (const ModelArtSpec* art = ArtFor(spec.path, i)) {
                // The generic look's random numbers are still drawn, so the models after it keep theirs.
                MakeModel(spec, i, rng);
                model = art->build();
            } else if (const FittedModelSpec* fitted = FittedFor(spec.path, i)) {
                // Shaped in the block's place and size, so the game's boxes and placement stay as they were.
                model = fitted->build(Extent(MakeModel(spec, i, rng)));
            } else {
                model = MakeModel(spec, i, rng);
            }
            if (textured) {
                // Each geometry's colour goes into a grain texture of its own,
                // and its material keeps only the opacity: a sphere-mapped
                // geometry is drawn in its reflection's colour over the texture.
                const Surface surface = ModelSurface(spec.path, i);
                for (Mesh& m : model.geometries) {
                    m.texture = int(textures.size());
                    textures.push_back(MakeSurfaceTexture(surface, spec.seed * 40 + uint32_t(i), 32, m.colour));
                    m.colour = {1, 1, 1, m.colour[3]};
                }
            }
            models.push_back(std::move(model));
        }
        WriteModelFile(root, spec.path, models, textures);
    }
}

}  // namespace datagen
