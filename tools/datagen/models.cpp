#include <algorithm>

#include "datagen/datagen.h"
#include "datagen/tables.h"
#include "writers/qv3d.h"

namespace datagen {

namespace {

// A big closed shell facing inward: the sky domes are drawn from inside.
Mesh SkyShell(const std::array<float, 4>& colour) {
    Mesh m = MakeBox({0, 0, 0}, {200, 200, 200});
    for (auto& t : m.triangles) std::swap(t[1], t[2]);
    for (auto& n : m.normals) n = {-n[0], -n[1], -n[2]};
    m.colour = colour;
    return m;
}

// Model i: a box, a wedge or a cylinder standing on y = 0, with a smaller
// block on top in a second colour, so every model of a file looks different.
Model MakeModel(const ModelFileSpec& spec, int i, Rng& rng, int texture) {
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
    body.texture = texture;
    Mesh cap = MakeBox({0, h + size * 0.1f, 0}, {size * 0.4f, size * 0.2f, size * 0.4f});
    cap.colour = DistinctColour(int(spec.seed) * 40 + i + 7);
    cap.texture = texture;
    return Model{{std::move(body), std::move(cap)}};
}

fw::Qv3dGeometry Geometry(const Mesh& m, uint32_t material) {
    fw::Qv3dGeometry g;
    g.layerMaterials = {material};
    for (const Vec3& p : m.points) g.points.insert(g.points.end(), p.begin(), p.end());
    for (const Vec3& n : m.normals) g.normals.insert(g.normals.end(), n.begin(), n.end());
    for (const auto& uv : m.uvs) g.uvs.insert(g.uvs.end(), uv.begin(), uv.end());
    for (const auto& t : m.triangles) g.triangles.insert(g.triangles.end(), t.begin(), t.end());
    return g;
}

}  // namespace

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
                mat.maps.push_back({uint32_t(t.size), uint32_t(t.size), fw::kQv3dGL_RGBA, fw::kQv3dGL_RGBA, t.rgba});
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
            int texture = -1;
            if (textured) {
                texture = int(textures.size());
                textures.push_back(MakeCheckerTexture(DistinctColour(int(spec.seed) * 40 + i + 3), 64, 8));
            }
            if (sky) {
                Mesh shell = SkyShell({0.45f, 0.65f, 0.95f, 1});
                shell.texture = texture;
                // A second, inner band keeps the two-geometry shape of every model.
                Mesh band = MakeBox({0, -90, 0}, {190, 10, 190});
                for (auto& t : band.triangles) std::swap(t[1], t[2]);
                band.colour = {0.3f, 0.5f, 0.3f, 1};
                models.push_back(Model{{std::move(shell), std::move(band)}});
            } else {
                models.push_back(MakeModel(spec, i, rng, texture));
            }
        }
        WriteModelFile(root, spec.path, models, textures);
    }
}

}  // namespace datagen
