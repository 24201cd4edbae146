/*
 * Packs bytes by replacing repeats with references to earlier output. LzssCompress walks the input
 * once, looks for the longest earlier match through hash chains, and hands a match or a literal to
 * Emitter, which keeps the flag bits; LzssLiterals skips the search. Positions must enter the
 * chains in increasing order, because the search relies on meeting the newest first.
 */
#include "writers/lzss.h"

#include <algorithm>

namespace fw {

namespace {

constexpr int kWindow = 4096;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 18;
constexpr int kFirstRingPosition = kWindow - kMaxMatch;  // where the decoder starts writing
constexpr int kHashSize = 1 << 14;
constexpr int kMaxChain = 64;

class Emitter {
public:
    explicit Emitter(std::vector<uint8_t>& out) : out_(out) {}
    void literal(uint8_t c) {
        begin();
        out_[flagAt_] |= uint8_t(1u << bit_);
        out_.push_back(c);
        bit_++;
    }
    void match(int ringPos, int length) {
        begin();
        out_.push_back(uint8_t(ringPos & 0xFF));
        // Ring position 0xFEE with length 5 is stored as 0xEE, 0xF2.
        out_.push_back(uint8_t(((ringPos >> 4) & 0xF0) | (length - kMinMatch)));
        bit_++;
    }

private:
    void begin() {
        if (bit_ == 8) {
            // The flag byte is written before its eight items and filled in as they arrive. Its
            // index is kept because a pointer would dangle when the vector grows.
            flagAt_ = out_.size();
            out_.push_back(0);
            bit_ = 0;
        }
    }
    std::vector<uint8_t>& out_;
    size_t flagAt_ = 0;
    // Starts full so that the first item opens a flag byte; empty input gives empty output.
    int bit_ = 8;
};

int Hash3(const uint8_t* p) { return ((p[0] << 6) ^ (p[1] << 3) ^ p[2]) & (kHashSize - 1); }

}  // namespace

std::vector<uint8_t> LzssCompress(const std::vector<uint8_t>& input) {
    std::vector<uint8_t> out;
    Emitter emit(out);
    const int n = int(input.size());
    std::vector<int> head(kHashSize, -1);
    std::vector<int> prev(input.size(), -1);
    auto insert = [&](int pos) {
        if (pos + kMinMatch > n) return;
        const int h = Hash3(&input[pos]);
        prev[pos] = head[h];
        head[h] = pos;
    };

    int pos = 0;
    while (pos < n) {
        int bestLen = 0, bestPos = 0;
        if (pos + kMinMatch <= n) {
            const int limit = std::min(kMaxMatch, n - pos);
            int chain = 0;
            for (int cand = head[Hash3(&input[pos])]; cand >= 0 && chain < kMaxChain; cand = prev[cand], chain++) {
                // Older candidates are farther away still, so the rest of the chain is out of
                // reach too.
                if (pos - cand >= kWindow) break;
                // Comparing real bytes weeds out hash collisions. A match may run past pos into
                // its own output: in "aaaaa" one literal is followed by a match of length 4 at
                // distance 1.
                int len = 0;
                while (len < limit && input[cand + len] == input[pos + len]) len++;
                if (len > bestLen) {
                    bestLen = len;
                    bestPos = cand;
                    if (len == limit) break;
                }
            }
        }
        if (bestLen >= kMinMatch) {
            // Input byte i lands in the decoder's ring at (4078 + i) % 4096, so a match starting
            // at byte 20 is written as position 2.
            emit.match((kFirstRingPosition + bestPos) % kWindow, bestLen);
            // Positions inside the match are entered as well, so later matches can start there.
            for (int k = 0; k < bestLen; k++) insert(pos + k);
            pos += bestLen;
        } else {
            emit.literal(input[pos]);
            insert(pos);
            pos++;
        }
    }
    return out;
}

std::vector<uint8_t> LzssLiterals(const std::vector<uint8_t>& input) {
    std::vector<uint8_t> out;
    Emitter emit(out);
    for (uint8_t c : input) emit.literal(c);
    return out;
}

}  // namespace fw
