#include "writers/mace.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fw {

namespace {

// The codec's index tables; each byte carries a 3-bit, a 2-bit and a 3-bit code.
constexpr int kIndex3[8] = {-13, 8, 76, 222, 222, 76, 8, -13};
constexpr int kIndex2[4] = {-18, 140, 140, -18};

// The step rows, picked by index >> 4: the codec's first row, each row about
// 4.47% above the one before, clipped at 32767. The decoder's own rows are
// rounded differently by a percent or two, which the search absorbs: the
// index follows the codes exactly and the level forgets an eighth a sample.
struct StepRows {
    std::array<std::array<int, 4>, 128> three;
    std::array<std::array<int, 2>, 128> two;
};

const StepRows& Rows() {
    static const StepRows rows = [] {
        constexpr int first3[4] = {37, 116, 206, 330};
        constexpr int first2[2] = {64, 216};
        StepRows r;
        for (int row = 0; row < 128; row++) {
            const double grow = std::pow(1.0447, row);
            for (int c = 0; c < 4; c++) r.three[size_t(row)][size_t(c)] = int(std::min(32767.0, std::round(first3[c] * grow)));
            for (int c = 0; c < 2; c++) r.two[size_t(row)][size_t(c)] = int(std::min(32767.0, std::round(first2[c] * grow)));
        }
        return r;
    }();
    return rows;
}

struct Decoder {
    int index = 0;
    int level = 0;

    // Decodes one code, 3-bit when `wide`, and gives the sample it plays.
    int Step(int code, bool wide) {
        const int row = (index >> 4) & 0x7F;
        const int half = wide ? 4 : 2;
        const int* steps = wide ? Rows().three[size_t(row)].data() : Rows().two[size_t(row)].data();
        const int value = code < half ? steps[code] : ~steps[2 * half - 1 - code];
        index = int16_t(std::max(0, index + (wide ? kIndex3[code] : kIndex2[code]) - (index >> 5)));
        const int current = std::clamp(value + level, -32767, 32767);
        level = int16_t(current - (current >> 3));
        const int high = (current >> 8) & 0xFF;
        return int16_t(uint16_t(high << 8 | high));
    }
};

struct Path {
    Decoder state;
    int64_t error = 0;
    int codes[6] = {};
};

// The six codes of a packet in decode order: low 3 bits, middle 2, top 3 of
// the first byte, then the same of the second.
constexpr bool kWide[6] = {true, false, true, true, false, true};
constexpr int kBeam = 8;

// The best kBeam paths so far, best first; on equal error the earlier stays
// ahead, so the choice is the same on every run.
struct Beam {
    Path paths[kBeam];
    int count = 0;

    void Offer(const Path& p) {
        if (count == kBeam && p.error >= paths[kBeam - 1].error) return;
        int at = count < kBeam ? count++ : kBeam - 1;
        while (at > 0 && paths[at - 1].error > p.error) {
            paths[at] = paths[at - 1];
            at--;
        }
        paths[at] = p;
    }
};

// The packet whose decode from `state` follows `target` best, by a beam
// search over its codes; `state` moves on to the end of the chosen packet.
void EncodePacket(Decoder& state, const int target[6], uint8_t out[2]) {
    Beam beam, next;
    beam.Offer(Path{state, 0, {}});
    for (int pos = 0; pos < 6; pos++) {
        next.count = 0;
        const int codes = kWide[pos] ? 8 : 4;
        for (int k = 0; k < beam.count; k++) {
            for (int c = 0; c < codes; c++) {
                Path n = beam.paths[k];
                const int64_t diff = n.state.Step(c, kWide[pos]) - target[pos];
                n.error += diff * diff;
                n.codes[pos] = c;
                next.Offer(n);
            }
        }
        beam = next;
    }
    const Path& best = beam.paths[0];
    state = best.state;
    out[0] = uint8_t(best.codes[0] | best.codes[1] << 3 | best.codes[2] << 5);
    out[1] = uint8_t(best.codes[3] | best.codes[4] << 3 | best.codes[5] << 5);
}

}  // namespace

std::vector<uint8_t> EncodeMACE3(const std::vector<int16_t>& interleaved, int channels) {
    const size_t frames = interleaved.size() / size_t(channels);
    const size_t groups = (frames + 5) / 6;
    std::vector<uint8_t> out(groups * 2 * size_t(channels));
    std::vector<Decoder> states(static_cast<size_t>(channels));
    uint8_t* at = out.data();
    for (size_t g = 0; g < groups; g++) {
        for (int ch = 0; ch < channels; ch++) {
            int target[6];
            for (size_t j = 0; j < 6; j++) {
                const size_t frame = g * 6 + j;
                target[j] = frame < frames ? interleaved[frame * size_t(channels) + size_t(ch)] : 0;
            }
            EncodePacket(states[size_t(ch)], target, at);
            at += 2;
        }
    }
    return out;
}

}  // namespace fw
