// Importing a 100 000-triangle model file beside a plain read of its bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/metaobjects.h"
#include "engine/render/qv3d.h"
#include "toolbox/files.h"
#include "writers/qv3d.h"

namespace {

// A 250 x 200 grid of quads: 100 000 triangles over 50 451 points with
// normals and UVs, in one geometry.
std::string ModelFile() {
    std::string path = (std::filesystem::temp_directory_path() / "bench_qv3d_100k.qv3d").string();
    // An existing file is reused unchecked, so both benchmarks read the same bytes; after changing
    // the geometry below, delete the old file or change its name.
    if (std::filesystem::exists(path)) return path;
    const int cols = 250, rows = 200;
    fw::Qv3dGeometry g;
    g.layerMaterials = {0};
    for (int y = 0; y <= rows; y++)
        for (int x = 0; x <= cols; x++) {
            g.points.insert(g.points.end(), {float(x), float((x * y) % 7), float(y)});
            g.normals.insert(g.normals.end(), {0, 1, 0});
            g.uvs.insert(g.uvs.end(), {float(x) / cols, float(y) / rows});
        }
    for (int y = 0; y < rows; y++)
        for (int x = 0; x < cols; x++) {
            // A row holds cols + 1 = 251 points, so c lies directly one row after a. For x = 0, y
            // = 1 the corners are 251, 252, 502 and 503, and the two triangles share the edge b-c.
            uint32_t a = uint32_t(y * (cols + 1) + x), b = a + 1, c = a + cols + 1, d = c + 1;
            g.triangles.insert(g.triangles.end(), {a, c, b, b, c, d});
        }
    fw::Qv3dModel m;
    // The geometry's layerMaterials entry is index 0, so the model needs this one material.
    m.materials.resize(1);
    m.models.push_back(fw::Qv3dGeometryNode(g));
    fw::WriteQv3d(path, m);
    return path;
}

void Import(benchmark::State& state) {
    Kestrix::Files::Init();
    InitQV3DManager();
    FSSpec spec = Kestrix::Files::HostPathToFSSpec(ModelFile());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ImportQV3D(&spec, MODELGROUP_LEVEL));
        // Empties the group before the next pass imports into it again; the reported time
        // therefore includes freeing the model.
        DisposeQV3DContainer(MODELGROUP_LEVEL);
    }
}
BENCHMARK(Import)->Unit(benchmark::kMillisecond);

void PlainRead(benchmark::State& state) {
    Kestrix::Files::Init();
    FSSpec spec = Kestrix::Files::HostPathToFSSpec(ModelFile());
    for (auto _ : state) {
        int16_t refNum;
        FSpOpenDF(&spec, fsRdPerm, &refNum);
        int32_t size = 0;
        GetEOF(refNum, &size);
        // Allocated anew each pass, so the baseline pays for its buffer as well as for opening and
        // reading.
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        FSRead(refNum, &size, bytes.data());
        FSClose(refNum);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
