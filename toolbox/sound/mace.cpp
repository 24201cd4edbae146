/*
 * Decodes MACE 3:1 packets into interleaved 16-bit samples. MACE::Decode takes a two-byte packet
 * per channel from each group and splits each byte into three codes, which DecodeCode turns into
 * samples. Each channel's step index and decayed level carry from code to code, so the order of
 * calls matters; both start at zero in every call to Decode.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "toolbox/sound/codecs.h"
#include "toolbox/sound/mace_tables.h"

namespace Kestrix::Sound {

namespace {

constexpr int16_t kIndex8[8] = {-13, 8, 76, 222, 222, 76, 8, -13};
constexpr int16_t kIndex4[4] = {-18, 140, 140, -18};

struct ChannelState {
    int16_t index = 0;
    int16_t level = 0;
};

// One 3-bit (stride 4) or 2-bit (stride 2) code.
int16_t DecodeCode(ChannelState& st, int code, int stride) {
    const int row = (st.index >> 4) & 0x7F;
    const int16_t* steps = stride == 4 ? MaceTables::kStep4[row] : MaceTables::kStep2[row];
    const int16_t* indexTable = stride == 4 ? kIndex8 : kIndex4;
    // The upper half of the codes mirrors the lower half with the bits inverted: with stride 4,
    // code 5 yields ~steps[2], which is -steps[2] - 1.
    int value = code < stride ? steps[code] : ~steps[2 * stride - 1 - code];
    // The index loses about 1/32 of itself at each code. From 320, code 3 with stride 4 gives 320
    // + 222 - 10 = 532, moving from row 20 to row 33.
    int index = st.index + indexTable[code] - (st.index >> 5);
    st.index = int16_t(std::max(index, 0));

    int current = std::clamp(value + st.level, -32767, 32767);
    // An eighth of the level leaks away before the next code: 800 is carried on as 700.
    st.level = int16_t(current - (current >> 3));
    // Only 8 bits of precision survive: the high byte, repeated below.
    const int high = (current >> 8) & 0xFF;
    return int16_t(uint16_t((high << 8) | high));
}

}  // namespace

void MACE::Decode(int channels, std::span<const uint8_t> input, std::span<int16_t> output) const {
    if (channels < 1) throw std::invalid_argument("unsupported channel count");
    if (input.size() % (2 * size_t(channels)) != 0) throw std::invalid_argument("odd input buffer size");
    if (output.size() != input.size() * 3) throw std::invalid_argument("incorrect output size");

    ChannelState states[2];
    std::unique_ptr<ChannelState[]> manyStates;
    ChannelState* state = states;
    if (channels > 2) {
        manyStates = std::make_unique<ChannelState[]>(size_t(channels));
        state = manyStates.get();
    }

    const size_t groups = input.size() / (2 * size_t(channels));
    const uint8_t* in = input.data();
    for (size_t g = 0; g < groups; g++) {
        int16_t* groupOut = output.data() + g * 6 * size_t(channels);
        for (int ch = 0; ch < channels; ch++) {
            int16_t* out = groupOut + ch;
            for (int k = 0; k < 2; k++) {
                // Codes are packed from the low bits up as 3, 2 and 3 bits: 0xD1 splits into 1, 2
                // and 6.
                const uint8_t b = *in++;
                out[(3 * k) * channels] = DecodeCode(state[ch], b & 7, 4);
                out[(3 * k + 1) * channels] = DecodeCode(state[ch], (b >> 3) & 3, 2);
                out[(3 * k + 2) * channels] = DecodeCode(state[ch], b >> 5, 4);
            }
        }
    }
}

}  // namespace Kestrix::Sound
