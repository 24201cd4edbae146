// AIFF / AIFC files and classic 'snd ' resources, written from their byte
// layouts, plus the encoders that make compressed sample data for them
// (IMA4 packets, G.711 u-law and A-law); MACE packets come from mace.h.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

struct AiffMarker {
    uint16_t id = 0;
    uint32_t position = 0;
    std::string name;
};

struct AiffSound {
    bool aifc = false;
    int16_t channels = 1;
    uint32_t frames = 0;  // sample frames; packets for compressed data
    int16_t sampleSize = 16;
    double rate = 44100;
    std::string compression = "NONE";  // AIFC only: NONE twos sowt raw  ima4 MAC3 ulaw alaw
    std::string compressionName = "not compressed";
    std::vector<uint8_t> samples;  // the SSND data exactly as stored
    uint32_t fverTimestamp = 0xA2805140;

    std::vector<AiffMarker> markers;  // a MARK chunk when not empty
    bool inst = false;
    bool instBeforeMark = false;
    uint8_t baseNote = 60;
    uint16_t sustainPlayMode = 0;
    uint16_t sustainBegin = 0;
    uint16_t sustainEnd = 0;

    struct Chunk {
        std::string id;
        std::vector<uint8_t> body;
    };
    std::vector<Chunk> extraChunks;  // written between COMM and SSND
    bool ssnd = true;
};

std::vector<uint8_t> WriteAiff(const AiffSound& sound);

// The 80-bit IEEE extended form of a sample rate, big-endian.
void WriteIeeeExtended(double value, uint8_t out[10]);

std::vector<uint8_t> PcmBigEndian16(const std::vector<int16_t>& samples);
std::vector<uint8_t> PcmLittleEndian16(const std::vector<int16_t>& samples);
uint8_t EncodeULawSample(int16_t sample);
uint8_t EncodeALawSample(int16_t sample);
std::vector<uint8_t> EncodeULaw(const std::vector<int16_t>& samples);
std::vector<uint8_t> EncodeALaw(const std::vector<int16_t>& samples);
// Interleaved samples into 34-byte IMA4 packets, one per channel per 64
// frames; the last group is padded with silence. Returns the packets and
// sets packetsPerChannel.
std::vector<uint8_t> EncodeIMA4(const std::vector<int16_t>& interleaved, int channels, uint32_t* packetsPerChannel);

// A classic 'snd ' resource holding one sampled-sound header.
struct SndResource {
    int format = 1;  // 1 or 2
    uint16_t modifierCount = 1;
    uint16_t synthesizer = 5;
    uint32_t initOptions = 0x80;
    struct Command {
        uint16_t cmd;
        int16_t param1;
        uint32_t param2;
    };
    // When empty, one bufferCmd pointing at the header is written.
    std::vector<Command> commands;

    enum Encoding : uint8_t { kStandard = 0x00, kExtended = 0xFF, kCompressed = 0xFE };
    Encoding encoding = kStandard;
    uint32_t samplePtr = 0;
    uint32_t rate16_16 = 22050u << 16;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;
    uint8_t baseNote = 60;
    uint16_t channels = 1;
    // Standard header: the byte length; extended: frames; compressed: packets.
    uint32_t count = 0;
    uint16_t sampleSize = 8;
    std::string compression = "MAC3";  // compressed headers; "\0\0\0\0" is allowed
    std::vector<uint8_t> samples;
};

// Where the sound header starts in a resource with that many commands.
uint32_t SndHeaderOffset(int format, size_t commandCount);
std::vector<uint8_t> WriteSndResource(const SndResource& snd);

}  // namespace fw
