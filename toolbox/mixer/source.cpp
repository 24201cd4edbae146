/*
 * Keeps each voice's playback state and resamples its sound into the mixer's 32-bit sums. Control
 * calls set state, gains and step; the mixer then calls Process, which pulls source frames through
 * FillBuffer into a 256-frame ring and reads them at a fixed-point step. position_, nextFill_ and
 * end_ count on from the last rewind and do not wrap at a loop; only ring indexes wrap. A subclass
 * has to set a length before Play has any effect.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "toolbox/mixer/softmix.h"

namespace softmix {

namespace {

// Largest magnitude of a voice gain (16.0): keeps every product and the
// 32-bit mix sums far from overflow.
constexpr double kMaxGain = 16.0 * kOne;

int32_t ClampStep(double step) {
    if (!(step >= 1)) return 1;  // also NaN
    if (step >= kMaxStep) return kMaxStep;
    return int32_t(step);
}

constexpr int64_t kFullGain = int64_t(kMaxGain);

// mix += ring x gain over n stereo frames of the ring that do not wrap.
template <typename Gain>
void MixRun(int32_t* __restrict mix, const int16_t* __restrict ring, int n, Gain gl, Gain gr) {
    // Gain sets the width of the product. int32_t is enough only while gains stay below 16.0:
    // 32768 x 65535 fits, 32768 x 65536 does not.
    for (int j = 0; j < n; j++) {
        mix[2 * j] += int32_t((ring[2 * j] * gl) >> kFracBits);
        mix[2 * j + 1] += int32_t((ring[2 * j + 1] * gr) >> kFracBits);
    }
}

int32_t FixedGain(double g) {
    // The negated comparison also lets NaN in, which becomes silence.
    if (!(g > -kMaxGain)) return std::isnan(g) ? 0 : int32_t(-kMaxGain);
    if (g >= kMaxGain) return int32_t(kMaxGain);
    return int32_t(g);  // truncates toward zero
}

}  // namespace

Source::Source(Mixer* mixer) : mixer_(mixer ? mixer : &gMixer) {}

// A subclass has to call AbandonIfActive in its own destructor: by this point its FillBuffer is
// gone, and the audio thread could still call it.
Source::~Source() {
    AbandonIfActive();
}

void Source::AbandonIfActive() {
    bool wasActive;
    {
        std::lock_guard<std::mutex> lock(mixer_->mutex);
        wasActive = active_;
    }
    // The lock is released first, because RemoveFromMixer takes the same non-recursive mutex.
    if (wasActive) {
        std::fputs("Source wasn't removed from mixer prior to destruction!\n", stderr);
        // Leaving it on the list would have the audio thread read a dead voice.
        RemoveFromMixer();
    }
}

void Source::Play() {
    if (length_ == 0) return;
    std::lock_guard<std::mutex> lock(mixer_->mutex);
    state_.store(kPlaying, std::memory_order_relaxed);
    // A paused voice stays on the list until the next mixing pass, so active_ keeps a quick Play
    // from adding it twice.
    if (!active_) {
        active_ = true;
        mixer_->playing_.push_back(this);
    }
}

// Under the lock: once these return, the audio thread is not inside this
// voice, so its sound may be freed at once.
void Source::Pause() {
    std::lock_guard<std::mutex> lock(mixer_->mutex);
    state_.store(kPaused, std::memory_order_relaxed);
}

void Source::Stop() {
    std::lock_guard<std::mutex> lock(mixer_->mutex);
    state_.store(kStopped, std::memory_order_relaxed);
    // Process does the rewind itself on its next pass over this voice, so a later Play starts from
    // the beginning.
    rewindPending_.store(true, std::memory_order_relaxed);
}

void Source::TogglePause() {
    switch (GetState()) {
        case kPaused: Play(); break;
        case kPlaying: Pause(); break;
        default: break;
    }
}

void Source::Rewind() {
    std::lock_guard<std::mutex> lock(mixer_->mutex);
    RewindLocked();
}

// Setting nextFill_ to 0 makes the ring count as empty, so Process refills it from the rewound
// data. end_ returns to the first end, since loops move it on.
void Source::RewindLocked() {
    RewindImplementation();
    position_ = 0;
    rewindPending_.store(false, std::memory_order_relaxed);
    nextFill_ = 0;
    end_ = length_;
}

void Source::SetGain(double gain) {
    gain_ = gain;
    RecalcGains();
}

void Source::SetPan(double pan) {
    pan_ = std::isnan(pan) ? 0 : std::clamp(pan, -1.0, 1.0);
    RecalcGains();
}

// Panning only lowers the far side: gain 1 with pan 0.5 gives 2048 left and 4096 right.
void Source::RecalcGains() {
    gainL_.store(FixedGain(gain_ * (pan_ <= 0 ? 1 : 1 - pan_) * kOne), std::memory_order_relaxed);
    gainR_.store(FixedGain(gain_ * (pan_ >= 0 ? 1 : 1 + pan_) * kOne), std::memory_order_relaxed);
}

void Source::SetPitch(double factor) {
    if (factor > 0) {
        SetStepFromRate(factor);
    } else {
        step_.store(4, std::memory_order_relaxed);
    }
}

// Source rate over output rate: 22050 Hz into 44100 Hz at factor 1 gives a step of 2048. The
// output rate is read now and not followed later, so a change takes effect at the next Init or
// SetPitch.
void Source::SetStepFromRate(double factor) {
    step_.store(ClampStep(double(rate_) / mixer_->GetSampleRate() * factor * kOne), std::memory_order_relaxed);
}

// Has to come after Init, which sets the length and puts the loop start back to 0.
void Source::SetLoopStart(int32_t frame) {
    if (frame >= 0 && frame < length_) loopStart_.store(frame, std::memory_order_relaxed);
}

void Source::SetOnComplete(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mixer_->mutex);
    onComplete_ = std::move(fn);
}

double Source::GetLength() const {
    return rate_ > 0 ? double(length_) / rate_ : 0;
}

double Source::GetPosition() const {
    if (rate_ <= 0 || length_ <= 0) return 0;
    std::lock_guard<std::mutex> lock(mixer_->mutex);
    // position_ keeps growing over loops; the remainder keeps the result below the length.
    return double((position_ >> kFracBits) % length_) / rate_;
}

void Source::Clear() {
    std::lock_guard<std::mutex> lock(mixer_->mutex);
    ResetState();
    ClearImplementation();
}

void Source::RemoveFromMixer() {
    std::lock_guard<std::mutex> lock(mixer_->mutex);
    auto& list = mixer_->playing_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    active_ = false;
}

// Does not touch the playing list. A voice still on it is dropped by the next mixing pass, because
// its state is now kStopped.
void Source::ResetState() {
    loop_.store(false, std::memory_order_relaxed);
    rewindPending_.store(true, std::memory_order_relaxed);
    rate_ = 0;
    length_ = 0;
    loopStart_.store(0, std::memory_order_relaxed);
    end_ = 0;
    state_.store(kStopped, std::memory_order_relaxed);
    position_ = 0;
    gainL_.store(0, std::memory_order_relaxed);
    gainR_.store(0, std::memory_order_relaxed);
    step_.store(0, std::memory_order_relaxed);
    nextFill_ = 0;
    interpolate_.store(false, std::memory_order_relaxed);
    gain_ = 0;
    pan_ = 0;
    onComplete_ = nullptr;
}

void Source::Process(int32_t* mix, int c) {
    if (rewindPending_.load(std::memory_order_relaxed)) RewindLocked();
    if (GetState() != kPlaying) return;

    const int32_t step = std::clamp(step_.load(std::memory_order_relaxed), 1, kMaxStep);
    const int64_t gl = gainL_.load(std::memory_order_relaxed);
    const int64_t gr = gainR_.load(std::memory_order_relaxed);
    const bool interpolate = interpolate_.load(std::memory_order_relaxed);
    // Below 16.0 either way a sample times a gain fits in 32 bits.
    const bool narrow = gl > -kFullGain && gl < kFullGain && gr > -kFullGain && gr < kFullGain;
    int64_t frames = c / 2;

    while (frames > 0) {
        const int64_t f = position_ >> kFracBits;
        // Keeps the frames just after f loaded. Each fill is half the ring and starts at index 0
        // or 128, so it never wraps. At f = 125 with nextFill_ at 128, the second half is loaded
        // while frames 0 to 127 stay.
        while (f + 3 >= nextFill_) {
            FillBuffer(&ring_[2 * (nextFill_ % kRingFrames)], 2 * kFillFrames);
            nextFill_ += kFillFrames;
        }
        if (f >= end_) {
            const int32_t loopStart = loopStart_.load(std::memory_order_relaxed);
            // With length 1000 and loop start 990 the span is 10; at f = 1025, end_ moves from
            // 1000 to 1030, past f in one go.
            const int64_t span = int64_t(length_) - loopStart;
            if (!loop_.load(std::memory_order_relaxed) || span <= 0 || loopStart < 0) {
                state_.store(kStopped, std::memory_order_relaxed);
                if (onComplete_) onComplete_();
                return;
            }
            // The stream wraps to the loop start at every end.
            end_ += ((f - end_) / span + 1) * span;
        }

        // Two frames are held back because a fractional position can carry the last read up to
        // limit, and interpolation looks one frame further.
        const int64_t limit = std::min(nextFill_ - 2, end_);
        // Output frames until the nearer bound: 126 source frames at step 8192 give 63. The
        // minimum of 1 keeps a large step from stalling the loop.
        const int64_t k = std::clamp<int64_t>(((limit - f) << kFracBits) / step, 1, frames);
        if (step == kOne) {
            // The ring in runs that do not wrap, each one plain loop.
            for (int64_t at = f, left = k; left > 0;) {
                // Starting at index 200 with 100 frames left, this mixes 56, then 44 from index 0.
                const int start = int(at & (kRingFrames - 1));
                const int run = int(std::min<int64_t>(left, kRingFrames - start));
                if (narrow) {
                    MixRun(mix, &ring_[2 * start], run, int32_t(gl), int32_t(gr));
                } else {
                    MixRun(mix, &ring_[2 * start], run, gl, gr);
                }
                mix += 2 * run;
                at += run;
                left -= run;
            }
            position_ += k << kFracBits;
        } else if (interpolate) {
            int64_t position = position_;
            for (int64_t j = 0; j < k; j++) {
                const int idx = int((position >> kFracBits) & (kRingFrames - 1)) * 2;
                const int nxt = (idx + 2) & (2 * kRingFrames - 1);
                const int32_t t = int32_t(position & (kOne - 1));
                // Linear blend: from 100 towards 200 at t = 1024 gives 125.
                const int32_t l = ring_[idx] + (((ring_[nxt] - ring_[idx]) * t) >> kFracBits);
                const int32_t r = ring_[idx + 1] + (((ring_[nxt + 1] - ring_[idx + 1]) * t) >> kFracBits);
                mix[0] += int32_t((l * gl) >> kFracBits);
                mix[1] += int32_t((r * gr) >> kFracBits);
                mix += 2;
                position += step;
            }
            position_ = position;
        } else {
            int64_t position = position_;
            for (int64_t j = 0; j < k; j++) {
                const int idx = int((position >> kFracBits) & (kRingFrames - 1)) * 2;
                mix[0] += int32_t((ring_[idx] * gl) >> kFracBits);
                mix[1] += int32_t((ring_[idx + 1] * gr) >> kFracBits);
                mix += 2;
                position += step;
            }
            position_ = position;
        }
        frames -= k;
    }
}

}  // namespace softmix
