// TransformPoints3D and MatrixMultiply beside the same loops written with glm.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/render/math3d.h"

namespace {

// Two pairs of benchmarks run the same work through the engine's math and through glm: a batch of
// points through one matrix, then a batch of matrices times one matrix. Each pair builds its
// inputs from the same formulas and the same sample matrix before the timed loop, so only the
// arithmetic is compared.
constexpr int kPoints = 10000;

Matrix4x4 SampleMatrix() {
    Matrix4x4 r, t, m;
    SetMatrixRotateXYZ(&r, 0.3f, 1.2f, -0.7f);
    SetMatrixTranslate(&t, 10, -20, 30);
    // With row vectors the left factor acts first, so points are rotated and then moved by (10,
    // -20, 30).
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
        // Together with DoNotOptimize this makes the compiler treat the output as read, so the
        // stores can't be dropped as dead.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPoints);
}
BENCHMARK(Game);

void Glm(benchmark::State& state) {
    std::vector<glm::vec3> in(kPoints), out(kPoints);
    for (int i = 0; i < kPoints; i++) in[i] = {float(i), float(i % 13), float(-i)};
    Matrix4x4 sm = SampleMatrix();
    // The sixteen floats are taken in storage order without a transpose, which suits glm's column
    // vectors and puts the matrix on the left below.
    glm::mat4 m = glm::make_mat4(sm.value);
    for (auto _ : state) {
        // w = 1 lets the translation take part; the vec3 conversion then drops w.
        for (int i = 0; i < kPoints; i++) out[i] = glm::vec3(m * glm::vec4(in[i], 1.0f));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPoints);
}
BENCHMARK(Glm);

// Ours is row vectors on the left, so a * b here is b * a in glm.
constexpr int kMatrices = 1000;

void GameMultiply(benchmark::State& state) {
    std::vector<Matrix4x4> in(kMatrices), out(kMatrices);
    // The angles vary with i, so the inputs differ: i = 100 gives 0.1, 0.2 and -0.3 radians.
    for (int i = 0; i < kMatrices; i++) SetMatrixRotateXYZ(&in[i], 0.001f * i, 0.2f, -0.003f * i);
    Matrix4x4 m = SampleMatrix();
    for (auto _ : state) {
        for (int i = 0; i < kMatrices; i++) MatrixMultiply(&in[i], &m, &out[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kMatrices);
}
BENCHMARK(GameMultiply);

void GlmMultiply(benchmark::State& state) {
    std::vector<glm::mat4> in(kMatrices), out(kMatrices);
    for (int i = 0; i < kMatrices; i++) {
        Matrix4x4 r;
        SetMatrixRotateXYZ(&r, 0.001f * i, 0.2f, -0.003f * i);
        in[i] = glm::make_mat4(r.value);
    }
    Matrix4x4 sm = SampleMatrix();
    glm::mat4 m = glm::make_mat4(sm.value);
    for (auto _ : state) {
        for (int i = 0; i < kMatrices; i++) out[i] = m * in[i];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kMatrices);
}
BENCHMARK(GlmMultiply);

}  // namespace

BENCHMARK_MAIN();
