/*
 * Spells out a four-character code from its highest byte down, one character per byte.
 */
#include "toolbox/fourcc.h"

#include <cstring>

std::string FourCCString(FourCharCode code, char replacement) {
    static const char kPunctuation[] = "!#$%&'()+,-.;=@[]^_{}`";
    std::string s(4, ' ');
    for (int i = 0; i < 4; i++) {
        const unsigned char c = uint8_t(code >> (24 - 8 * i));
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // strchr also finds the terminator, so a zero byte must be ruled out first.
        const bool punct = c != 0 && std::strchr(kPunctuation, c) != nullptr;
        s[i] = (alnum || punct) ? char(c) : replacement;
    }
    return s;
}
