/*
 * Serialises sound descriptions into AIFF, AIFC and 'snd ' bytes, and encodes 16-bit samples into
 * the forms they can carry. Chunk bodies are built in their own buffers, wrapped by Chunk and
 * appended in order by WriteAiff, which fills in the outer size last. The encoders are not called
 * by the writers: the caller encodes first, stores the result in samples and sets the matching
 * count, sample size and compression code. Those fields are written as given, so keeping them
 * consistent is the caller's job.
 */
#include "writers/aiff.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "writers/bytes.h"

namespace fw {

namespace {

void Chunk(Bytes& out, const char* id, const std::vector<uint8_t>& body) {
    // The size field leaves out the pad byte, while the next chunk still starts at an even offset:
    // a 5-byte body is recorded as 5 but takes 6.
    out.fourcc(id).be32(uint32_t(body.size())).raw(body);
    if (body.size() & 1) out.u8(0);
}

std::vector<uint8_t> CommChunk(const AiffSound& s) {
    Bytes b;
    b.be16(uint16_t(s.channels)).be32(s.frames).be16(uint16_t(s.sampleSize));
    uint8_t ext[10];
    WriteIeeeExtended(s.rate, ext);
    b.raw(ext, 10);
    if (s.aifc) {
        std::string code = s.compression;
        // Codes are exactly four bytes, so shorter ones get trailing spaces and longer ones are
        // cut.
        code.resize(4, ' ');
        b.raw(code.data(), 4);
        b.pstr(s.compressionName);
        // The length byte counts towards evenness: the 14 letters of "not compressed" make 15
        // bytes, so one pad byte follows.
        if ((s.compressionName.size() + 1) & 1) b.u8(0);
    }
    return b.data;
}

std::vector<uint8_t> MarkChunk(const AiffSound& s) {
    Bytes b;
    b.be16(uint16_t(s.markers.size()));
    for (const AiffMarker& m : s.markers) {
        b.be16(m.id).be32(m.position).pstr(m.name);
        // Padding each name keeps the next marker's id on an even offset; an empty name takes two
        // bytes.
        if ((m.name.size() + 1) & 1) b.u8(0);
    }
    return b.data;
}

std::vector<uint8_t> InstChunk(const AiffSound& s) {
    Bytes b;
    // Fixed values give no detune, the full note range 0 to 127, velocities 1 to 127 and no gain.
    // The sustain begin and end are marker ids, not frame positions, so they should match entries
    // in the MARK chunk. The release loop is left off.
    b.u8(s.baseNote).u8(0).u8(0).u8(127).u8(1).u8(127).be16(0);
    b.be16(s.sustainPlayMode).be16(s.sustainBegin).be16(s.sustainEnd);
    b.be16(0).be16(0).be16(0);
    return b.data;
}

}  // namespace

void WriteIeeeExtended(double value, uint8_t out[10]) {
    std::memset(out, 0, 10);
    int sign = 0;
    if (value < 0) {
        sign = 0x8000;
        value = -value;
    }
    // Zero has no leading one bit to normalise, so it must leave before the exponent is biased.
    if (value == 0) {
        out[0] = uint8_t(sign >> 8);
        return;
    }
    int exponent;
    double fraction = std::frexp(value, &exponent);  // value = fraction * 2^exponent, fraction in [0.5, 1)
    // Infinity and NaN both come out as the infinity pattern.
    if (std::isinf(value) || std::isnan(value) || exponent > 16384) {
        out[0] = uint8_t((sign | 0x7FFF) >> 8);
        out[1] = 0xFF;
        return;
    }
    // The format wants a significand in [1, 2) with bias 16383, but frexp gives [0.5, 1), hence
    // one less. 44100 has exponent 16, so 16398 or 0x400E, and the bytes start 40 0E AC 44.
    int biased = exponent + 16382;
    // The fraction is at least 0.5, so bit 63 is set, as this format stores its leading one
    // explicitly.
    const uint64_t mantissa = uint64_t(std::ldexp(fraction, 64));
    const int e = sign | biased;
    out[0] = uint8_t(e >> 8);
    out[1] = uint8_t(e);
    for (int i = 0; i < 8; i++) out[2 + i] = uint8_t(mantissa >> (56 - 8 * i));
}

std::vector<uint8_t> WriteAiff(const AiffSound& s) {
    Bytes out;
    // The zero holds the place of the FORM size until the chunks are in.
    out.fourcc("FORM").be32(0).fourcc(s.aifc ? "AIFC" : "AIFF");
    if (s.aifc) {
        Bytes fver;
        fver.be32(s.fverTimestamp);
        Chunk(out, "FVER", fver.data);
    }
    Chunk(out, "COMM", CommChunk(s));
    if (s.inst && s.instBeforeMark) Chunk(out, "INST", InstChunk(s));
    if (!s.markers.empty()) Chunk(out, "MARK", MarkChunk(s));
    if (s.inst && !s.instBeforeMark) Chunk(out, "INST", InstChunk(s));
    for (const AiffSound::Chunk& c : s.extraChunks) {
        std::string id = c.id;
        id.resize(4, ' ');
        Chunk(out, id.c_str(), c.body);
    }
    if (s.ssnd) {
        Bytes ssnd;
        // Offset and block size are zero, so the samples start right after these eight bytes.
        ssnd.be32(0).be32(0).raw(s.samples);
        Chunk(out, "SSND", ssnd.data);
    }
    // The size excludes the FORM id and the size field itself, eight bytes.
    out.putBE32(4, uint32_t(out.size() - 8));
    return out.data;
}

std::vector<uint8_t> PcmBigEndian16(const std::vector<int16_t>& samples) {
    Bytes b;
    for (int16_t s : samples) b.be16(uint16_t(s));
    return b.data;
}

std::vector<uint8_t> PcmLittleEndian16(const std::vector<int16_t>& samples) {
    Bytes b;
    for (int16_t s : samples) b.le16(uint16_t(s));
    return b.data;
}

uint8_t EncodeULawSample(int16_t sample) {
    // G.711: bias 0x84 and clip at 32635, then sign, 3-bit segment, 4-bit step, inverted.
    int v = sample;
    int sign = 0;
    if (v < 0) {
        v = -v;
        sign = 0x80;
    }
    // The bias guarantees a set bit between 7 and 14, which the loop below finds to pick the
    // segment. Sample 1000 becomes 1132, segment 3, step 1, and is stored as 0xCE.
    v = std::min(v, 32635) + 0x84;
    int segment = 7;
    for (int mask = 0x4000; (v & mask) == 0 && segment > 0; mask >>= 1) segment--;
    const int mantissa = (v >> (segment + 3)) & 0x0F;
    return uint8_t(~(sign | (segment << 4) | mantissa));
}

uint8_t EncodeALawSample(int16_t sample) {
    int v = sample;
    int sign = 0x80;
    if (v < 0) {
        // Subtracting one maps -1 to 0 and -32768 to 32767, so both signs cover the same range.
        v = -v - 1;
        sign = 0;
    }
    v >>= 3;  // 13-bit magnitude
    int code;
    if (v < 32) {
        code = v >> 1;
    } else {
        // Finds the shift that brings v into 16 to 31, whose low four bits are the step. Sample
        // 1000 gives v = 125, segment 2, step 15, and the byte 0xFA.
        int segment = 1;
        while (segment < 7 && (v >> segment) >= 32) segment++;
        const int mantissa = (v >> segment) & 0x0F;
        code = (segment << 4) | mantissa;
        if (v >= (1 << 12)) code = 0x7F;
    }
    return uint8_t((sign | code) ^ 0x55);
}

std::vector<uint8_t> EncodeULaw(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    for (int16_t s : samples) out.push_back(EncodeULawSample(s));
    return out;
}

std::vector<uint8_t> EncodeALaw(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    for (int16_t s : samples) out.push_back(EncodeALawSample(s));
    return out;
}

std::vector<uint8_t> EncodeIMA4(const std::vector<int16_t>& interleaved, int channels, uint32_t* packetsPerChannel) {
    static const int kSteps[89] = {
        7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
        31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
        130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
        544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
        2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
        9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    static const int kIndexAdjust[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

    const size_t frames = interleaved.size() / size_t(channels);
    const uint32_t packets = uint32_t((frames + 63) / 64);
    *packetsPerChannel = packets;
    // Predictor and step index carry over from packet to packet, separately for each channel.
    std::vector<int> predictor(size_t(channels), 0), index(size_t(channels), 0);
    Bytes out;
    for (uint32_t p = 0; p < packets; p++) {
        for (int ch = 0; ch < channels; ch++) {
            int& pred = predictor[size_t(ch)];
            int& idx = index[size_t(ch)];
            // The index is at most 88 and fits the low seven bits; the predictor supplies the
            // upper nine.
            out.be16(uint16_t((pred & 0xFF80) | idx));
            uint8_t nibbles[64];
            for (int j = 0; j < 64; j++) {
                const size_t frame = size_t(p) * 64 + size_t(j);
                const int sample = frame < frames ? interleaved[frame * size_t(channels) + size_t(ch)] : 0;
                int diff = sample - pred;
                int nibble = 0;
                if (diff < 0) {
                    nibble = 8;
                    diff = -diff;
                }
                int step = kSteps[idx];
                // Delta rebuilds the change a decoder will derive from the nibble. From pred 0 and
                // index 0, sample 10 sets bits 4 and 2, giving nibble 6, delta 10 and a new index
                // of 6.
                int delta = step >> 3;
                if (diff >= step) {
                    nibble |= 4;
                    diff -= step;
                    delta += step;
                }
                step >>= 1;
                if (diff >= step) {
                    nibble |= 2;
                    diff -= step;
                    delta += step;
                }
                step >>= 1;
                if (diff >= step) {
                    nibble |= 1;
                    delta += step;
                }
                // Predicting from the rebuilt value rather than the input keeps quantising errors
                // from piling up.
                pred = std::clamp(pred + ((nibble & 8) ? -delta : delta), -32768, 32767);
                idx = std::clamp(idx + kIndexAdjust[nibble & 7], 0, 88);
                nibbles[j] = uint8_t(nibble);
            }
            // The earlier sample goes in the low nibble.
            for (int j = 0; j < 64; j += 2) out.u8(uint32_t(nibbles[j] | (nibbles[j + 1] << 4)));
        }
    }
    return out.data;
}

uint32_t SndHeaderOffset(int format, size_t commandCount) {
    // The fixed part is 12 bytes in format 1, with its single modifier entry, and 6 otherwise;
    // each command adds 8.
    return uint32_t((format == 1 ? 12 : 6) + 8 * commandCount);
}

std::vector<uint8_t> WriteSndResource(const SndResource& snd) {
    std::vector<SndResource::Command> commands = snd.commands;
    // The count is 1 because the added command itself sits before the header: the offset is 20 in
    // format 1 and 14 otherwise.
    if (commands.empty()) commands.push_back({81, 0, SndHeaderOffset(snd.format, 1)});

    Bytes out;
    out.be16(uint16_t(snd.format));
    if (snd.format == 1) {
        out.be16(snd.modifierCount).be16(snd.synthesizer).be32(snd.initOptions);
    } else {
        out.be16(0);  // reference count
    }
    out.be16(uint16_t(commands.size()));
    for (const SndResource::Command& c : commands) out.be16(c.cmd).be16(uint16_t(c.param1)).be32(c.param2);

    out.be32(snd.samplePtr);
    // This slot means byte length in a standard header but channel count in the others, which
    // store count further on.
    out.be32(snd.encoding == SndResource::kStandard ? snd.count : snd.channels);
    out.be32(snd.rate16_16).be32(snd.loopStart).be32(snd.loopEnd);
    out.u8(snd.encoding).u8(snd.baseNote);
    if (snd.encoding == SndResource::kExtended) {
        uint8_t ext[10];
        WriteIeeeExtended(double(snd.rate16_16) / 65536.0, ext);
        // Both longer headers add 42 bytes to the common 22, so samples start 64 bytes in.
        out.be32(snd.count).raw(ext, 10).be32(0).be32(0).be32(0).be16(snd.sampleSize).zeros(14);
    } else if (snd.encoding == SndResource::kCompressed) {
        uint8_t ext[10];
        WriteIeeeExtended(double(snd.rate16_16) / 65536.0, ext);
        std::string code = snd.compression;
        code.resize(4, ' ');
        out.be32(snd.count).raw(ext, 10).be32(0).raw(code.data(), 4).zeros(20);
    }
    out.raw(snd.samples);
    return out.data;
}

}  // namespace fw
