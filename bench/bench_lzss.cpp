// Supertile texture decoding speed, with the Debian python3-lzss decoder's
// speed on the same streams as a reference figure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "framework/core/lzss.h"
#include "writers/lzss.h"

namespace {

// Synthetic 16-bit textures are packed once with fw::LzssCompress and shared by two benchmarks.
// The first unpacks them in process; the second writes the same packed bytes to a temporary
// folder, lets a python3 child decode them and publishes the rate it prints. Both rates count
// decoded bytes, not packed ones.
constexpr size_t kTextureBytes = 32768;
constexpr int kTextures = 64;

// Ground-like art: broad colour gradients with a little noise per texel.
std::vector<std::vector<uint8_t>> MakeLevelTextures() {
    std::mt19937 rng(5);
    std::vector<std::vector<uint8_t>> packed;
    for (int t = 0; t < kTextures; t++) {
        std::vector<uint8_t> texels(kTextureBytes);
        for (size_t i = 0; i < kTextureBytes; i += 2) {
            // i is a byte offset and a row is 128 two-byte texels, so i = 514 gives row 2, col 1.
            const unsigned row = unsigned(i / 256), col = unsigned((i / 2) % 128);
            const unsigned r = (row / 8 + t) & 31, g = (col / 8 + 2 * t) & 31, b = rng() % 3;
            // Five bits a channel under a set top bit, stored high byte first: r 1, g 2, b 1 gives
            // 0x8441, stored as 0x84, 0x41.
            const unsigned v = 0x8000 | r << 10 | g << 5 | b;
            texels[i] = uint8_t(v >> 8);
            texels[i + 1] = uint8_t(v);
        }
        packed.push_back(fw::LzssCompress(texels));
    }
    return packed;
}

const std::vector<std::vector<uint8_t>>& Textures() {
    static const auto textures = MakeLevelTextures();
    return textures;
}

void BM_LzssDecodeLevelTextures(benchmark::State& state) {
    std::vector<uint8_t> slot(kTextureBytes);
    for (auto _ : state) {
        for (const auto& t : Textures()) {
            benchmark::DoNotOptimize(LZSS_DecodeBuffer(t.data(), t.size(), slot.data(), slot.size()));
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kTextures * kTextureBytes);
}
BENCHMARK(BM_LzssDecodeLevelTextures);

// Times the python decoder once over the same 64 streams (best of 5 runs) and
// reports its output rate as a counter.
void BM_PythonLzssDecodeReference(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "bench_lzss_ref";
    fs::create_directories(dir);
    {
        // The inner block closes the stream, so its data is flushed before the child opens the
        // file.
        std::ofstream f(dir / "streams.bin", std::ios::binary);
        for (const auto& t : Textures()) {
            // Each stream follows its length, which the script reads as little-endian ('<I'); the
            // host's own byte order has to match.
            const uint32_t n = uint32_t(t.size());
            f.write(reinterpret_cast<const char*>(&n), 4);
            f.write(reinterpret_cast<const char*>(t.data()), std::streamsize(n));
        }
    }
    std::ofstream(dir / "ref.py") <<
        "import lzss,struct,sys,time\n"
        "d=open(sys.argv[1],'rb').read();s=[];i=0\n"
        "while i<len(d):\n"
        " n=struct.unpack('<I',d[i:i+4])[0];s.append(d[i+4:i+4+n]);i+=4+n\n"
        "best=1e9\n"
        "for _ in range(5):\n"
        " t=time.perf_counter();o=sum(len(lzss.decompress(x)) for x in s);best=min(best,time.perf_counter()-t)\n"
        "print(o/best/1e6)\n";
    const std::string cmd = "/usr/bin/python3 " + (dir / "ref.py").string() + " " + (dir / "streams.bin").string();
    double mbPerSecond = 0;
    for (auto _ : state) {
        FILE* p = popen(cmd.c_str(), "r");
        if (p) {
            // Output that doesn't start with a number leaves the counter at 0.
            if (std::fscanf(p, "%lf", &mbPerSecond) != 1) mbPerSecond = 0;
            pclose(p);
        }
    }
    state.counters["python3_lzss_MB_per_s"] = mbPerSecond;
    fs::remove_all(dir);
}
// One iteration is enough because the script repeats the decode itself; the benchmark's own time
// also includes starting the interpreter.
BENCHMARK(BM_PythonLzssDecodeReference)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
