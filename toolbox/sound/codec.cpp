#include <stdexcept>
#include <string>

#include "toolbox/sound/codecs.h"

namespace Kestrix::Sound {

namespace {

// The code as four characters, with '?' for anything unprintable, so a
// hostile code cannot put control bytes into the message.
std::string PrintableCode(FourCharCode code) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = char((code >> shift) & 0xFF);
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  (c != 0 && std::string("!#$%&'()+,-.;=@[]^_{}`").find(c) != std::string::npos);
        s += ok ? c : '?';
    }
    return s;
}

}  // namespace

std::unique_ptr<Codec> GetCodec(FourCharCode code) {
    switch (code) {
        case 0:
        case FourCC("MAC3"):
            return std::make_unique<MACE>();
        case FourCC("ima4"):
            return std::make_unique<IMA4>();
        case FourCC("ulaw"):
        case FourCC("alaw"):
            return std::make_unique<xlaw>(code);
        default:
            throw std::runtime_error("Unknown audio codec: " + PrintableCode(code));
    }
}

}  // namespace Kestrix::Sound
