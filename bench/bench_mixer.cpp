// Cost of mixing: ns per output frame per voice, and how many times faster
// than real time the whole mix runs, for 1, 8 and 40 voices at the three
// kinds of step the game uses.
#include <benchmark/benchmark.h>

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
    for (auto _ : state) {
        mixer.Process(out.data(), int(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    for (auto& s : streams) s->RemoveFromMixer();

    using benchmark::Counter;
    state.counters["ns_per_frame_voice"] =
        Counter(double(kFrames) * voices * 1e-9, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["x_realtime"] = Counter(double(kFrames) / deviceRate, Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_MixerProcess)
    ->ArgNames({"voices", "mode"})
    ->ArgsProduct({{1, 8, 40}, {kUnitStep, kHalfStepInterpolated, kResample22050To48000}});

}  // namespace

BENCHMARK_MAIN();
