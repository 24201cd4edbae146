// The software mixer: voices of PCM in memory, mixed in fixed point into the
// SDL audio device's 16-bit stereo stream.
//
// Threads: the main thread sets voices up and changes them; SDL's audio
// thread mixes. One mutex guards the playing list and each voice's data; the
// audio thread holds it for every piece of up to 512 samples. Single values
// the main thread writes while the audio thread reads them (gains, step,
// flags, state, master gain) are atomics.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

namespace softmix {

class Mixer;

// 12 fractional bits: 4096 is 1.0 for gains, steps and positions.
constexpr int kFracBits = 12;
constexpr int32_t kOne = 1 << kFracBits;
// A voice never advances more than this many source frames per output frame,
// so one ring refill always covers what the next frame reads.
constexpr int32_t kMaxStep = 128 * kOne;
constexpr int kRingFrames = 256;
constexpr int kFillFrames = 128;
constexpr int kPieceSamples = 512;

enum State : int32_t { kStopped = 0, kPlaying = 1, kPaused = 2 };

class Source {
public:
    explicit Source(Mixer* mixer = nullptr);
    virtual ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    void Play();
    void Pause();
    void Stop();
    void TogglePause();
    void Rewind();
    void SetGain(double gain);
    void SetPan(double pan);
    void SetPitch(double factor);
    void SetLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }
    void SetInterpolation(bool on) { interpolate_.store(on, std::memory_order_relaxed); }
    // Ignored unless 0 <= frame < length.
    void SetLoopStart(int32_t frame);
    // Called on the audio thread, with the mixer lock held, when the voice
    // stops at its end.
    void SetOnComplete(std::function<void()> fn);

    int32_t GetState() const { return state_.load(std::memory_order_relaxed); }
    double GetLength() const;    // seconds
    double GetPosition() const;  // seconds
    bool IsLooping() const { return loop_.load(std::memory_order_relaxed); }
    bool IsInterpolating() const { return interpolate_.load(std::memory_order_relaxed); }
    bool IsActive() const { return active_; }
    int32_t GetStep() const { return step_.load(std::memory_order_relaxed); }
    int32_t GetLeftGain() const { return gainL_.load(std::memory_order_relaxed); }
    int32_t GetRightGain() const { return gainR_.load(std::memory_order_relaxed); }
    int32_t GetLoopStart() const { return loopStart_.load(std::memory_order_relaxed); }
    int32_t GetLengthFrames() const { return length_; }
    int32_t GetRate() const { return rate_; }

    void Clear();
    void RemoveFromMixer();

    // Mixes c samples (c / 2 stereo frames) into the mix buffer. Called by
    // the mixer with its lock held.
    void Process(int32_t* mix, int c);

protected:
    virtual void RewindImplementation() = 0;
    virtual void ClearImplementation() = 0;
    virtual void FillBuffer(int16_t* dest, int samples) = 0;

    // Callers hold the lock.
    void ResetState();
    void RewindLocked();
    void RecalcGains();
    void SetStepFromRate(double factor);
    void AbandonIfActive();

    Mixer* mixer_;
    int16_t ring_[2 * kRingFrames] = {};
    int32_t rate_ = 0;
    int32_t length_ = 0;
    std::atomic<int32_t> loopStart_{0};
    int64_t end_ = 0;
    std::atomic<int32_t> state_{kStopped};
    int64_t position_ = 0;
    std::atomic<int32_t> gainL_{0};
    std::atomic<int32_t> gainR_{0};
    std::atomic<int32_t> step_{0};
    int64_t nextFill_ = 0;
    std::atomic<bool> loop_{false};
    std::atomic<bool> rewindPending_{true};
    bool active_ = false;  // on the playing list; changed only under the lock
    std::atomic<bool> interpolate_{false};
    double gain_ = 0;
    double pan_ = 0;
    std::function<void()> onComplete_;

    friend class Mixer;
};

// A voice over 8- or 16-bit, mono or stereo PCM in memory.
class WavStream : public Source {
public:
    explicit WavStream(Mixer* mixer = nullptr) : Source(mixer) {}
    ~WavStream() override;

    // Sets the voice up for new data (not owned; it may point into the
    // buffer from GetBuffer). Only 1-2 channels and 8/16 bits are accepted.
    void Init(int32_t rate, int bitDepth, int channels, bool bigEndian, std::span<const uint8_t> data);
    // Room for size bytes in the voice's own buffer, to fill and pass to Init.
    std::span<uint8_t> GetBuffer(int64_t size);

protected:
    void RewindImplementation() override;
    void ClearImplementation() override;
    void FillBuffer(int16_t* dest, int samples) override;

private:
    int32_t bitDepth_ = 0;
    int32_t channels_ = 0;
    bool bigEndian_ = false;
    int32_t readIndex_ = 0;
    const uint8_t* data_ = nullptr;
    size_t dataSize_ = 0;
    std::vector<uint8_t> buffer_;
};

class Mixer {
public:
    // Mixes n samples (n / 2 stereo frames) into out.
    void Process(int16_t* out, int n);
    void SetMasterGain(double gain);
    double GetMasterGain() const;
    int32_t GetMasterGainFixed() const { return masterGain_.load(std::memory_order_relaxed); }
    int32_t GetSampleRate() const { return sampleRate_; }
    void SetSampleRate(int32_t rate) { sampleRate_ = rate > 0 ? rate : 44100; }
    size_t PlayingCount();

    std::mutex mutex;

private:
    friend class Source;
    std::vector<Source*> playing_;
    int32_t mix_[kPieceSamples] = {};
    int32_t sampleRate_ = 44100;
    std::atomic<int32_t> masterGain_{2048};
};

extern Mixer gMixer;

// Opens the default output device (44100 Hz asked, 16-bit stereo, 1024-frame
// buffers) and starts mixing into it. Where no device can be opened, warns
// and carries on with SDL's dummy driver.
void InitSDL();
void ShutdownSDL();
bool IsDeviceOpen();
// For runs stepped by a fake clock: the device stops pulling sound, and
// sounds move on only by MixByHand, so they end after as many game frames
// however busy the machine is. Ends with ShutdownSDL.
void StartMixingByHand();
bool IsMixedByHand();
void MixByHand(int frames);
void AudioCallback(void* userdata, uint8_t* stream, int len);
void SetMasterGain(double gain);
double GetMasterGain();

}  // namespace softmix
