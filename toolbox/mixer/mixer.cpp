/*
 * Sums the playing voices into a 32-bit buffer, applies the master gain and clips to 16 bits.
 * Source::Play adds voices to the list; Process drops those whose state is no longer kPlaying,
 * under the same lock. The lock is released between pieces, so the main thread can get in.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "toolbox/mixer/softmix.h"

namespace softmix {

Mixer gMixer;

void Mixer::Process(int16_t* out, int n) {
    while (n > 0) {
        const int c = std::min(n, kPieceSamples);
        std::memset(mix_, 0, sizeof(int32_t) * size_t(c));
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Completion callbacks run inside this loop, so they must not take the lock again or
            // change playing_.
            for (Source* voice : playing_) voice->Process(mix_, c);
            auto gone = std::remove_if(playing_.begin(), playing_.end(), [](Source* voice) {
                if (voice->GetState() == kPlaying) return false;
                voice->active_ = false;
                return true;
            });
            playing_.erase(gone, playing_.end());
        }
        // 64-bit product: a loud crowd of voices clips instead of wrapping.
        const int64_t master = masterGain_.load(std::memory_order_relaxed);
        for (int i = 0; i < c; i++) {
            // At a master gain of 2048 a sum of 100000 becomes 50000 and is stored as 32767.
            out[i] = int16_t(std::clamp<int64_t>((master * mix_[i]) >> kFracBits, -32768, 32767));
        }
        out += c;
        n -= c;
    }
}

void Mixer::SetMasterGain(double gain) {
    // Up to 256.0; beyond that every sample clips anyway.
    const double fixed = std::isnan(gain) ? 0 : std::clamp(gain, 0.0, 256.0) * kOne;
    masterGain_.store(int32_t(fixed), std::memory_order_relaxed);
}

double Mixer::GetMasterGain() const {
    return double(GetMasterGainFixed()) / kOne;
}

size_t Mixer::PlayingCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return playing_.size();
}

void SetMasterGain(double gain) {
    gMixer.SetMasterGain(gain);
}

double GetMasterGain() {
    return gMixer.GetMasterGain();
}

}  // namespace softmix
