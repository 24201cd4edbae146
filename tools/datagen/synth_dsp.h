// Small building blocks of the sound synthesis: noise, filters, waves and the
// conversion to 16-bit samples. All deterministic.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "datagen/sound_synth.h"

namespace datagen::dsp {

constexpr double kTwoPi = 6.283185307179586;

// White noise in -1..1 and uniform numbers in 0..1 from a seed.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 0x6D2B79F5u) {}
    uint32_t Bits() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Unit() { return float(Bits() >> 8) / float(1 << 24); }
    float Next() { return 2.0f * Unit() - 1.0f; }
};

// One-pole low pass at `hz`; the difference from its input is the high pass.
struct LowPass {
    float y = 0, hz = -1, a = 0;
    float Run(float x, float cutoff) {
        if (cutoff != hz) {
            hz = cutoff;
            a = float(1.0 - std::exp(-kTwoPi * double(cutoff) / kSoundRate));
        }
        y += a * (x - y);
        return y;
    }
};

// A resonant band pass (constant peak gain) for formants and rings.
struct BandPass {
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    float Run(float x, float hz, float q) {
        const double w = kTwoPi * double(hz) / kSoundRate, alpha = std::sin(w) / (2.0 * double(q));
        const double a0 = 1.0 + alpha;
        const float b0 = float(alpha / a0), a1 = float(-2.0 * std::cos(w) / a0), a2 = float((1.0 - alpha) / a0);
        const float y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Waves of a phase counted in cycles.
inline float Sine(double phase) { return float(std::sin(kTwoPi * phase)); }
inline float Saw(double phase) { return float(2.0 * (phase - std::floor(phase)) - 1.0); }
inline float Pulse(double phase, double duty) { return phase - std::floor(phase) < duty ? 1.0f : -1.0f; }
inline float Triangle(double phase) { return float(4.0 * std::fabs(phase - std::floor(phase + 0.5)) - 1.0); }

// Scales the samples so the loudest reaches `peak` and rounds them.
inline std::vector<int16_t> ToPcm(const std::vector<float>& in, float peak) {
    float loudest = 1e-6f;
    for (float v : in) loudest = std::max(loudest, std::fabs(v));
    std::vector<int16_t> out(in.size());
    for (size_t i = 0; i < in.size(); i++) out[i] = int16_t(std::lround(std::clamp(in[i] * peak / loudest, -32767.0f, 32767.0f)));
    return out;
}

}  // namespace datagen::dsp
