// Cost of mixing: ns per output frame per voice, and the share of the
// real-time budget the whole mix takes, for 1, 8 and 40 voices at the three
// kinds of step the game uses.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "toolbox/mixer/softmix.h"

namespace {

enum Mode { kUnitStep, kHalfStepInterpolated, kResample22050To48000 };

void BM_MixerProcess(benchmark::State& state) {
    const int voices = int(state.range(0));
    const Mode mode = Mode(state.range(1));
    const int deviceRate = mode == kResample22050To48000 ? 48000 : 44100;
    const int dataRate = mode == kUnitStep ? 44100 : 22050;

    softmix::Mixer mixer;
    mixer.SetSampleRate(deviceRate);
    mixer.SetMasterGain(0.5);
    std::vector<int16_t> pcm(44100);
    for (size_t i = 0; i < pcm.size(); i++) pcm[i] = int16_t(8000 * std::sin(double(i) * 0.01));
    std::vector<uint8_t> bytes(pcm.size() * 2);
    std::memcpy(bytes.data(), pcm.data(), bytes.size());

    std::vector<std::unique_ptr<softmix::WavStream>> streams;
    for (int v = 0; v < voices; v++) {
        auto s = std::make_unique<softmix::WavStream>(&mixer);
        s->Init(dataRate, 16, 1, false, bytes);
        s->SetLoop(true);
        s->SetInterpolation(mode != kUnitStep);
        s->SetPan(v % 2 ? 0.3 : -0.3);
        s->Play();
        streams.push_back(std::move(s));
    }

    constexpr int kFrames = 1024;  // one device buffer
    std::vector<int16_t> out(kFrames * 2);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer.Process(out.data(), int(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (auto& s : streams) s->RemoveFromMixer();

    // A device buffer of 1024 frames must be mixed within 1024 / rate seconds.
    const double frames = double(state.iterations()) * kFrames;
    state.counters["ns_per_frame_voice"] = seconds * 1e9 / (frames * voices);
    state.counters["budget_percent"] = 100 * seconds / (frames / deviceRate);
}

BENCHMARK(BM_MixerProcess)
    ->ArgNames({"voices", "mode"})
    ->ArgsProduct({{1, 8, 40}, {kUnitStep, kHalfStepInterpolated, kResample22050To48000}});

}  // namespace

BENCHMARK_MAIN();
