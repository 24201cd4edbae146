/*
 * Decodes IMA ADPCM packets into interleaved 16-bit samples. IMA4::Decode checks the buffer sizes,
 * then takes one 34-byte packet per channel from each group, reconciles its header with that
 * channel's ChannelState and passes its 64 codes to DecodeNibble. Each code depends on the state
 * left by the one before, so codes must be decoded in order. The state carries across packets
 * within a call and starts from zero in the next.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "toolbox/sound/codecs.h"

namespace Kestrix::Sound {

namespace {

constexpr int kPacketBytes = 34;
constexpr int kPacketSamples = 64;

constexpr int16_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

constexpr int8_t kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct ChannelState {
    int32_t predictor = 0;
    int16_t index = 0;
};

// Adds a signed fraction of the current step to the predictor, then moves the step index. At index
// 0 the step is 7, so nibble 5 gives 0 + 7 + 1 = 8: the predictor rises by 8 and the index becomes
// 4.
int16_t DecodeNibble(ChannelState& st, int nibble) {
    int step = kStepTable[st.index];
    int diff = step >> 3;
    if (nibble & 4) diff += step;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 1) diff += step >> 2;
    st.predictor += (nibble & 8) ? -diff : diff;
    st.predictor = std::clamp<int32_t>(st.predictor, -32768, 32767);
    st.index = int16_t(std::clamp(st.index + kIndexTable[nibble], 0, 88));
    return int16_t(st.predictor);
}

}  // namespace

void IMA4::Decode(int channels, std::span<const uint8_t> input, std::span<int16_t> output) const {
    if (channels < 1) throw std::invalid_argument("unsupported channel count");
    if (input.size() % kPacketBytes != 0) throw std::invalid_argument("odd input buffer size");
    const size_t groups = input.size() / (size_t(channels) * kPacketBytes);
    if (output.size() != size_t(channels) * groups * kPacketSamples) {
        throw std::invalid_argument("incorrect output size");
    }

    ChannelState states[2];
    std::unique_ptr<ChannelState[]> manyStates;
    ChannelState* state = states;
    if (channels > 2) {
        manyStates = std::make_unique<ChannelState[]>(size_t(channels));
        state = manyStates.get();
    }

    const uint8_t* in = input.data();
    for (size_t g = 0; g < groups; g++) {
        int16_t* groupOut = output.data() + g * kPacketSamples * size_t(channels);
        for (int ch = 0; ch < channels; ch++, in += kPacketBytes) {
            ChannelState& st = state[ch];
            const uint16_t header = uint16_t((in[0] << 8) | in[1]);
            // The top nine bits hold the predictor and the low seven the index: 0x1234 gives
            // 0x1200 (4608) and 52.
            const int32_t headerPredictor = int16_t(header & 0xFF80);
            const int16_t headerIndex = int16_t(header & 0x7F);
            // The header lacks the predictor's low seven bits, so a running value that agrees with
            // it is more exact and is kept: 4650 at index 52 survives the header above. Otherwise
            // the header takes over.
            if (st.index != headerIndex || std::abs(st.predictor - headerPredictor) >= 128) {
                st.predictor = headerPredictor;
                st.index = headerIndex;
            }
            // Seven header bits can say up to 127, but the step table ends at 88.
            if (st.index > 88) throw std::invalid_argument("step_index[chan]>88!");

            int16_t* out = groupOut + ch;
            for (int b = 0; b < 32; b++) {
                const uint8_t byte = in[2 + b];
                // The low nibble is the earlier sample. In stereo, byte 1 fills out[4] and out[6],
                // leaving the slots between to the other channel.
                out[(2 * b) * channels] = DecodeNibble(st, byte & 0x0F);
                out[(2 * b + 1) * channels] = DecodeNibble(st, byte >> 4);
            }
        }
    }
}

}  // namespace Kestrix::Sound
