/*
 * Maps a format code to a newly made decoder that the caller owns. Code 0 gets the same decoder as
 * 'MAC3', both G.711 codes share one class, and other codes throw.
 */
#include <stdexcept>
#include <string>

#include "toolbox/fourcc.h"
#include "toolbox/sound/codecs.h"

namespace Kestrix::Sound {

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
            throw std::runtime_error("Unknown audio codec: " + FourCCString(code, '?'));
    }
}

}  // namespace Kestrix::Sound
