// A bounded big-endian reader over bytes in memory, for the sound parsers:
// every read is checked against the end, so hostile sizes cannot walk out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace Kestrix::Sound {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Tell() const { return pos_; }
    size_t Size() const { return bytes_.size(); }
    size_t Remaining() const { return bytes_.size() - pos_; }
    const uint8_t* Here() const { return bytes_.data() + pos_; }

    void Need(uint64_t n) const {
        if (n > Remaining()) throw std::out_of_range("Read past end of stream!");
    }
    void Skip(uint64_t n) {
        Need(n);
        pos_ += size_t(n);
    }
    uint8_t U8() {
        Need(1);
        return bytes_[pos_++];
    }
    uint16_t BE16() {
        Need(2);
        const uint16_t v = uint16_t((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
        pos_ += 2;
        return v;
    }
    uint32_t BE32() {
        const uint32_t hi = BE16();
        return (hi << 16) | BE16();
    }
    // A length-prefixed string field, padded to an even size; only skipped.
    void SkipPascalString() {
        const uint8_t length = U8();
        Skip(length + ((length + 1) & 1));
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace Kestrix::Sound
