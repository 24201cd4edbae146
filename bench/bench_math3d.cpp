// TransformPoints3D beside the same loop written with glm.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/render/math3d.h"

namespace {

constexpr int kPoints = 10000;

Matrix4x4 SampleMatrix() {
    Matrix4x4 r, t, m;
    SetMatrixRotateXYZ(&r, 0.3f, 1.2f, -0.7f);
    SetMatrixTranslate(&t, 10, -20, 30);
    MatrixMultiply(&r, &t, &m);
    return m;
}

void Game(benchmark::State& state) {
    std::vector<Point3D> in(kPoints), out(kPoints);
    for (int i = 0; i < kPoints; i++) in[i] = {float(i), float(i % 13), float(-i)};
    Matrix4x4 m = SampleMatrix();
    for (auto _ : state) {
        TransformPoints3D(in.data(), &m, out.data(), kPoints);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPoints);
}
BENCHMARK(Game);

void Glm(benchmark::State& state) {
    std::vector<glm::vec3> in(kPoints), out(kPoints);
    for (int i = 0; i < kPoints; i++) in[i] = {float(i), float(i % 13), float(-i)};
    Matrix4x4 sm = SampleMatrix();
    glm::mat4 m = glm::make_mat4(sm.value);
    for (auto _ : state) {
        for (int i = 0; i < kPoints; i++) out[i] = glm::vec3(m * glm::vec4(in[i], 1.0f));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPoints);
}
BENCHMARK(Glm);

}  // namespace

BENCHMARK_MAIN();
