// Cost of mixing: ns per output frame per voice, and the share of the
// real-time budget the whole mix takes, for 1, 8 and 40 voices at the three
// kinds of step the game uses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <time.h>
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

// 60 s of 44.1 kHz stereo from 40 looping 16-bit mono voices at unit step,
// by the mixer and by a plain int32 loop over the same samples whose output
// is bit-identical; the counter is ms of this thread's CPU per second of
// audio.
constexpr int kVoices40 = 40;
constexpr int kRate = 44100;
constexpr int kSeconds = 60;

struct FortyVoices {
    std::vector<int16_t> pcm;
    std::vector<uint8_t> bytes;
    FortyVoices() : pcm(30011) {
        for (size_t i = 0; i < pcm.size(); i++) pcm[i] = int16_t(8000 * std::sin(double(i) * 0.01));
        bytes.resize(pcm.size() * 2);
        std::memcpy(bytes.data(), pcm.data(), bytes.size());
    }
    static double Pan(int v) { return (v % 5 - 2) * 0.2; }
};

// CPU time of this thread, so a loaded machine does not count against either.
double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void ReportPerAudioSecond(benchmark::State& state, double seconds) {
    state.counters["ms_cpu_per_audio_s"] = seconds * 1e3 / (double(state.iterations()) * kSeconds);
}

void BM_Mix40Voices60s(benchmark::State& state) {
    static FortyVoices data;
    softmix::Mixer mixer;
    mixer.SetSampleRate(kRate);
    mixer.SetMasterGain(0.5);
    std::vector<std::unique_ptr<softmix::WavStream>> streams;
    for (int v = 0; v < kVoices40; v++) {
        auto s = std::make_unique<softmix::WavStream>(&mixer);
        s->Init(kRate, 16, 1, false, data.bytes);
        s->SetLoop(true);
        s->SetGain(0.1);
        s->SetPan(FortyVoices::Pan(v));
        s->Play();
        streams.push_back(std::move(s));
    }
    std::vector<int16_t> out(1024 * 2);
    const double start = ThreadSeconds();
    uint64_t check = 0, firstPass = 0;
    for (auto _ : state) {
        for (int done = 0; done < kRate * kSeconds; done += 1024) {
            mixer.Process(out.data(), int(out.size()));
            check += uint16_t(out[7]);
        }
        if (firstPass == 0) firstPass = check;
        benchmark::DoNotOptimize(check);
    }
    // Equal in both when the outputs agree (the first pass, sampled once per buffer).
    state.counters["check"] = double(firstPass);
    ReportPerAudioSecond(state, ThreadSeconds() - start);
    for (auto& s : streams) s->RemoveFromMixer();
}
BENCHMARK(BM_Mix40Voices60s)->Unit(benchmark::kMillisecond);

void BM_PlainLoop40Voices60s(benchmark::State& state) {
    static FortyVoices data;
    softmix::Mixer probe;
    softmix::WavStream s(&probe);
    std::vector<int32_t> gl(kVoices40), gr(kVoices40);
    for (int v = 0; v < kVoices40; v++) {
        s.Init(kRate, 16, 1, false, data.bytes);
        s.SetGain(0.1);
        s.SetPan(FortyVoices::Pan(v));
        gl[size_t(v)] = s.GetLeftGain();
        gr[size_t(v)] = s.GetRightGain();
    }
    const int64_t master = 2048;
    const int32_t length = int32_t(data.pcm.size());
    std::vector<int16_t> out(1024 * 2);
    std::vector<int32_t> mix(1024 * 2);
    const double start = ThreadSeconds();
    uint64_t check = 0, firstPass = 0;
    for (auto _ : state) {
        int32_t pos = 0;
        for (int done = 0; done < kRate * kSeconds; done += 1024) {
            std::fill(mix.begin(), mix.end(), 0);
            for (int v = 0; v < kVoices40; v++) {
                const int32_t l = gl[size_t(v)], r = gr[size_t(v)];
                int32_t p = pos;
                for (int i = 0; i < 1024; i++) {
                    const int32_t x = data.pcm[size_t(p)];
                    mix[size_t(2 * i)] += (x * l) >> 12;
                    mix[size_t(2 * i + 1)] += (x * r) >> 12;
                    if (++p == length) p = 0;
                }
            }
            pos = (pos + 1024) % length;
            for (size_t i = 0; i < mix.size(); i++) {
                out[i] = int16_t(std::clamp<int64_t>((master * mix[i]) >> 12, -32768, 32767));
            }
            check += uint16_t(out[7]);
        }
        if (firstPass == 0) firstPass = check;
        benchmark::DoNotOptimize(check);
    }
    // Equal in both when the outputs agree (the first pass, sampled once per buffer).
    state.counters["check"] = double(firstPass);
    ReportPerAudioSecond(state, ThreadSeconds() - start);
}
BENCHMARK(BM_PlainLoop40Voices60s)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MixerProcess)
    ->ArgNames({"voices", "mode"})
    ->ArgsProduct({{1, 8, 40}, {kUnitStep, kHalfStepInterpolated, kResample22050To48000}});

}  // namespace

BENCHMARK_MAIN();
