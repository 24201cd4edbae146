// TGA decoding of 1024 x 1024 images, raw and run-length encoded, 24 and 32
// bits, by the game's reader and by stb_image from the same files.
#include <benchmark/benchmark.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include <filesystem>
#include <string>

#include "engine/render/tga.h"
#include "framework/core/guarded_alloc.h"
#include "toolbox/files.h"
#include "writers/tga.h"

namespace {

// Horizontal bands of flat colour with a noisy stripe in each: runs for the
// run-length packets and literal stretches for the raw ones.
fw::TgaImage TestImage() {
    fw::TgaImage img;
    img.width = img.height = 1024;
    img.rgba.resize(size_t(1024) * 1024 * 4);
    uint32_t seed = 12345;
    for (int y = 0; y < 1024; y++)
        for (int x = 0; x < 1024; x++) {
            uint8_t* p = &img.rgba[(size_t(y) * 1024 + x) * 4];
            bool noisy = (x / 64) % 4 == 0;
            seed = seed * 1103515245u + 12345u;
            p[0] = noisy ? uint8_t(seed >> 24) : uint8_t(y / 8);
            p[1] = noisy ? uint8_t(seed >> 16) : uint8_t(x / 128 * 30);
            p[2] = uint8_t(y / 4);
            p[3] = 255;
        }
    return img;
}

std::string FileFor(int type, int bpp) {
    static const fw::TgaImage image = TestImage();
    std::string path =
        (std::filesystem::temp_directory_path() / ("bench_tga_" + std::to_string(type) + "_" + std::to_string(bpp) + ".tga"))
            .string();
    if (!std::filesystem::exists(path)) {
        fw::TgaOptions o;
        o.imageType = type;
        o.bpp = bpp;
        fw::WriteTga(path, image, o);
    }
    return path;
}

void Game(benchmark::State& state) {
    Kestrix::Files::Init();
    std::string path = FileFor(int(state.range(0)), int(state.range(1)));
    FSSpec spec = Kestrix::Files::HostPathToFSSpec(path);
    for (auto _ : state) {
        Ptr pixels = nullptr;
        if (ReadTGA(&spec, &pixels, nullptr, nullptr) != noErr) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(pixels);
        SafeDisposePtr(pixels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024 * 4);
}

void Stb(benchmark::State& state) {
    std::string path = FileFor(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        int w, h, n;
        stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!pixels) state.SkipWithError("stb failed");
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024 * 4);
}

// Arguments: image type (2 raw, 10 run-length), bits per pixel.
#define TGA_CASES ->Args({2, 24})->Args({2, 32})->Args({10, 24})->Args({10, 32})->Unit(benchmark::kMillisecond)
BENCHMARK(Game) TGA_CASES;
BENCHMARK(Stb) TGA_CASES;

}  // namespace

BENCHMARK_MAIN();
