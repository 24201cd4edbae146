/*
 * Feeds a Source with PCM held in memory, converted to 16-bit stereo. Callers either pass their
 * own bytes to Init, or take room from GetBuffer, fill it and then call Init. Process later calls
 * FillBuffer on the mixing thread, which reads from readIndex_, a frame index that runs ahead of
 * the playing position. The setup methods take the mixer lock because they replace data that
 * thread reads.
 */
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "toolbox/mixer/softmix.h"

namespace softmix {

WavStream::~WavStream() {
    // The audio thread must be done with this voice before its data goes.
    AbandonIfActive();
}

void WavStream::Init(int32_t rate, int bitDepth, int channels, bool bigEndian, std::span<const uint8_t> data) {
    // Checked before anything is touched, so a refused format leaves the voice as it was.
    if ((bitDepth != 8 && bitDepth != 16) || (channels != 1 && channels != 2)) {
        throw std::invalid_argument("softmix: unsupported sample format");
    }
    std::lock_guard<std::mutex> lock(mixer_->mutex);
    // Has to precede the assignments below, as it zeroes rate, length and gains.
    ResetState();
    ClearImplementation();

    rate_ = rate;
    // Only whole frames count: 10 bytes of 16-bit stereo make 2 frames, and the last 2 bytes are
    // ignored.
    const size_t frames = data.size() / size_t(bitDepth / 8) / size_t(channels);
    length_ = frames > size_t(INT32_MAX) ? INT32_MAX : int32_t(frames);
    gain_ = 1;
    pan_ = 0;
    RecalcGains();
    bitDepth_ = bitDepth;
    channels_ = channels;
    bigEndian_ = bigEndian;
    readIndex_ = 0;
    data_ = data.data();
    dataSize_ = data.size();
    SetStepFromRate(1.0);
}

std::span<uint8_t> WavStream::GetBuffer(int64_t size) {
    if (size < 0) throw std::length_error("softmix: negative buffer size");
    // The voice may be reading the old buffer: detach it under the lock.
    std::lock_guard<std::mutex> lock(mixer_->mutex);
    ResetState();
    ClearImplementation();
    buffer_.resize(size_t(size));
    return {buffer_.data(), buffer_.size()};
}

void WavStream::RewindImplementation() {
    readIndex_ = 0;
}

void WavStream::ClearImplementation() {
    bitDepth_ = 0;
    channels_ = 0;
    bigEndian_ = false;
    readIndex_ = 0;
    data_ = nullptr;
    dataSize_ = 0;
    // clear() keeps the vector's storage allocated; Init depends on that when its data points into
    // buffer_.
    buffer_.clear();
}

namespace {

template <int Bytes, bool BigEndian>
int16_t ReadSample(const uint8_t* src) {
    if constexpr (Bytes == 1) {
        // Unsigned 8-bit: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        return int16_t(src[0] * 256 - 32768);
    } else if constexpr (BigEndian) {
        return int16_t(uint16_t((src[0] << 8) | src[1]));
    } else {
        return int16_t(uint16_t(src[0] | (src[1] << 8)));
    }
}

// n frames into the stereo ring; mono goes to both sides. One loop per
// format, so none of them branches per sample.
template <int Bytes, int Channels, bool BigEndian>
void ConvertFrames(const uint8_t* __restrict src, int16_t* __restrict dest, int32_t n) {
    for (int32_t i = 0; i < n; i++) {
        const uint8_t* frame = src + size_t(i) * (Bytes * Channels);
        const int16_t left = ReadSample<Bytes, BigEndian>(frame);
        dest[2 * i] = left;
        dest[2 * i + 1] = Channels == 2 ? ReadSample<Bytes, BigEndian>(frame + Bytes) : left;
    }
}

void ConvertFrames(int bytesPerSample, int channels, bool bigEndian, const uint8_t* src, int16_t* dest, int32_t n) {
    // A single byte has no byte order, so bigEndian is ignored here.
    if (bytesPerSample == 1) {
        if (channels == 2) return ConvertFrames<1, 2, false>(src, dest, n);
        return ConvertFrames<1, 1, false>(src, dest, n);
    }
    if (bigEndian) {
        if (channels == 2) return ConvertFrames<2, 2, true>(src, dest, n);
        return ConvertFrames<2, 1, true>(src, dest, n);
    }
    if (channels == 2) return ConvertFrames<2, 2, false>(src, dest, n);
    return ConvertFrames<2, 1, false>(src, dest, n);
}

}  // namespace

void WavStream::FillBuffer(int16_t* dest, int samples) {
    int32_t wanted = samples / 2;
    const int bytesPerSample = bitDepth_ / 8;
    while (wanted > 0) {
        // Wraps whether or not the voice loops, since Process decides by end_ where to stop. With
        // length 100 and loop start 40, a fill of 128 frames copies 100, then 28 from frame 40.
        if (readIndex_ >= length_) {
            const int32_t loopStart = loopStart_.load(std::memory_order_relaxed);
            readIndex_ = (loopStart >= 0 && loopStart < length_) ? loopStart : 0;
        }
        const int32_t n = std::min(wanted, length_ - readIndex_);
        if (n <= 0 || !data_) {
            std::memset(dest, 0, size_t(wanted) * 2 * sizeof(int16_t));
            return;
        }
        const uint8_t* src = data_ + size_t(readIndex_) * size_t(bytesPerSample * channels_);
        ConvertFrames(bytesPerSample, channels_, bigEndian_, src, dest, n);
        dest += 2 * n;
        readIndex_ += n;
        wanted -= n;
    }
}

}  // namespace softmix
