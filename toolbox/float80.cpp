/*
 * Converts between double and the 10-byte extended form: a sign bit and 15-bit exponent in two
 * bytes, then a 64-bit mantissa with an explicit leading one, handled as two 32-bit halves.
 */
#include "toolbox/float80.h"

#include <cmath>
#include <cstdint>

namespace {

uint32_t BE32(const unsigned char* b) {
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

void PutBE32(unsigned char* b, uint32_t v) {
    b[0] = uint8_t(v >> 24);
    b[1] = uint8_t(v >> 16);
    b[2] = uint8_t(v >> 8);
    b[3] = uint8_t(v);
}

}  // namespace

double ConvertFromIeeeExtended(const unsigned char bytes[10]) {
    bool negative = (bytes[0] & 0x80) != 0;
    int exponent = ((bytes[0] & 0x7F) << 8) | bytes[1];
    uint32_t high = BE32(bytes + 2);
    uint32_t low = BE32(bytes + 6);
    double value;
    if (exponent == 0 && high == 0 && low == 0) {
        value = 0;
    } else if (exponent == 0x7FFF) {
        // NaN patterns share this exponent and come out as infinity too.
        value = HUGE_VAL;
    } else {
        // For 1.0 the exponent is 16383 and high is 0x80000000, so 2^31 * 2^(16383 - 16414) = 1.
        // The low half weighs 2^32 times less.
        value = std::ldexp(double(high), exponent - 16414) + std::ldexp(double(low), exponent - 16446);
    }
    return negative ? -value : value;
}

void ConvertToIeeeExtended(double value, unsigned char bytes[10]) {
    int sign = 0;
    if (value < 0) {
        sign = 0x8000;
        value = -value;
    }
    int exponent = 0;
    uint32_t high = 0, low = 0;
    if (value == 0) {
        sign = 0;
    } else {
        double fraction = std::frexp(value, &exponent);
        // frexp hands infinity and NaN back unchanged, and no comparison with NaN is true, hence
        // the negated test.
        if (exponent > 16384 || !(fraction < 1)) {
            exponent = 0x7FFF;  // infinity, NaN or too large
        } else {
            // frexp yields a fraction from 0.5 up to 1: 1.0 is 0.5 * 2^1, stored as exponent 1 +
            // 16382 = 16383.
            exponent += 16382;
            if (exponent < 0) {
                fraction = std::ldexp(fraction, exponent);
                exponent = 0;
            }
            fraction = std::ldexp(fraction, 32);
            double whole = std::floor(fraction);
            high = uint32_t(whole);
            fraction = std::ldexp(fraction - whole, 32);
            whole = std::floor(fraction);
            low = uint32_t(whole);
        }
    }
    exponent |= sign;
    bytes[0] = uint8_t(exponent >> 8);
    bytes[1] = uint8_t(exponent);
    PutBE32(bytes + 2, high);
    PutBE32(bytes + 6, low);
}
