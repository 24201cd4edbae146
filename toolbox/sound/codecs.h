// Decoders for the compressed sample formats of sound resources and AIFC
// files. Each decodes a whole block of packets into 16-bit PCM in one call:
// the input is packet groups (one packet per channel, in channel order), the
// output is host-order samples with the channels interleaved.
#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "toolbox/types.h"

namespace Kestrix::Sound {

class Codec {
public:
    virtual ~Codec() = default;
    // Samples that one packet of one channel decodes to.
    virtual int SamplesPerPacket() const = 0;
    // Bytes of one packet of one channel.
    virtual int BytesPerPacket() const = 0;
    // The bit depth a compressed header reports for this format.
    virtual int AIFFBitDepth() const = 0;
    // The sizes must agree exactly; a mismatch throws.
    virtual void Decode(int channels, std::span<const uint8_t> input, std::span<int16_t> output) const = 0;
};

class MACE : public Codec {
public:
    int SamplesPerPacket() const override { return 6; }
    int BytesPerPacket() const override { return 2; }
    int AIFFBitDepth() const override { return 8; }
    void Decode(int channels, std::span<const uint8_t> input, std::span<int16_t> output) const override;
};

class IMA4 : public Codec {
public:
    int SamplesPerPacket() const override { return 64; }
    int BytesPerPacket() const override { return 34; }
    int AIFFBitDepth() const override { return 16; }
    void Decode(int channels, std::span<const uint8_t> input, std::span<int16_t> output) const override;
};

// G.711 u-law or A-law, chosen by code.
class xlaw : public Codec {
public:
    explicit xlaw(FourCharCode code);
    int SamplesPerPacket() const override { return 1; }
    int BytesPerPacket() const override { return 1; }
    int AIFFBitDepth() const override { return 8; }
    void Decode(int channels, std::span<const uint8_t> input, std::span<int16_t> output) const override;

private:
    const int16_t* table_;
};

// 0 or 'MAC3', 'ima4', 'ulaw', 'alaw'; any other code throws.
std::unique_ptr<Codec> GetCodec(FourCharCode code);

}  // namespace Kestrix::Sound
