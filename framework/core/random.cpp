/*
 * Keeps one stream of pseudo-random numbers in three shared words; every draw advances it through
 * RandomLong, so the same seed and the same order of calls repeat the same results.
 */
#include "framework/core/random.h"

namespace {

uint32_t gW1 = 0, gW2 = 0, gW3 = 0;

}  // namespace

void SetRandomSeed(uint32_t seed) {
    gW1 = seed;
    gW2 = 0;
    gW3 = 0;
}

void ResetRandomSeed() {
    SetRandomSeed(0x2A80CE30u);
}

uint32_t RandomLong() {
    gW2 = ((gW3 >> 5) * 1568397607u) ^ gW2;
    gW1 = (gW1 + 1) * 3141592621u;
    gW3 = gW3 ^ (((gW2 >> 7) + gW1) * 0x91290C71u);
    return gW3;
}

float RandomFloat01() {
    uint32_t k = RandomLong() & 0xFFF;
    return k ? float(k) * 0.00024420026f : 0.0f;
}

float RandomFloatSigned() {
    uint32_t k = RandomLong() & 0xFFF;
    return k ? float(k) * 0.0004884005f - 1.0f : 0.0f;
}

uint16_t RandomIntInRange(uint16_t low, uint16_t high) {
    uint32_t span = uint32_t(high - low + 1);
    // Both ends are included: for 1 to 6 the span is 6, and the largest draw gives (6 * 65535) >>
    // 16 = 5, plus 1 is 6.
    return uint16_t(((span * (RandomLong() & 0xFFFF)) >> 16) + low);
}
