// Describing a sound header: the layer's own record, or the standard,
// extended and compressed headers of classic 'snd ' data.
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "toolbox/core.h"
#include "toolbox/sound/byte_reader.h"
#include "toolbox/sound/codecs.h"
#include "toolbox/sound/sound_data.h"

namespace Kestrix::Sound {

namespace {

// Means that the caller cannot say how many bytes may be read. It is tested for explicitly and
// turns the size checks off, leaving only those on the header's own values.
constexpr size_t kUnknownSize = std::numeric_limits<size_t>::max();

[[noreturn]] void PastEnd() {
    throw std::out_of_range("Read past end of stream!");
}

// What the mixer and the decoders can take: 1-2 channels, 8/16-bit PCM,
// a finite positive rate, lengths that are not negative.
void CheckPlayable(const SoundInfo& info, const char* what) {
    const std::string prefix = std::string(what) + ": unsupported ";
    if (info.nChannels != 1 && info.nChannels != 2) throw std::runtime_error(prefix + "channel count");
    // Compressed sound is exempt, since the decoders write 16-bit samples whatever depth is
    // stated.
    if (!info.isCompressed && info.bitDepth != 8 && info.bitDepth != 16) {
        throw std::runtime_error(prefix + "sample size");
    }
    // The layer's own record holds a raw double, which may be NaN. NaN would pass both range
    // comparisons, so isfinite has to catch it.
    if (!std::isfinite(info.sampleRate) || info.sampleRate < 1 || info.sampleRate > 1e9) {
        throw std::runtime_error(prefix + "sample rate");
    }
    // Later code casts these lengths to unsigned types, where -1 would turn into a huge size.
    if (info.frames < 0 || info.compressedLength < 0 || info.decompressedLength < 0) {
        throw std::runtime_error(prefix + "sound length");
    }
}

// Builds the value bytewise, so neither alignment nor host byte order matters. There is no bounds
// check here; the caller must have secured at + 4 bytes.
uint32_t BE32At(const char* p, size_t at) {
    const auto* b = reinterpret_cast<const uint8_t*>(p) + at;
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

uint16_t BE16At(const char* p, size_t at) {
    const auto* b = reinterpret_cast<const uint8_t*>(p) + at;
    return uint16_t(b[0] << 8 | b[1]);
}

int32_t CheckedLength(uint64_t bytes) {
    if (bytes > uint64_t(std::numeric_limits<int32_t>::max())) throw std::runtime_error("snd: sound too large");
    return int32_t(bytes);
}

void DescribeOwnRecord(const char* header, size_t available, SoundInfo* info) {
    // The tag takes 4 bytes and the record 64, so 68 bytes must be there before the copy.
    if (available != kUnknownSize && available < 4 + sizeof(SoundInfo)) PastEnd();
    std::memcpy(info, header + 4, sizeof(SoundInfo));
    // The pointer copied with the record is stale; the samples lie right behind the record.
    info->dataStart = header + 4 + sizeof(SoundInfo);
    CheckPlayable(*info, "snd");
    // Cannot wrap: available is at least 68 here, and CheckPlayable has already refused a negative
    // length.
    if (available != kUnknownSize && uint64_t(info->compressedLength) > available - 4 - sizeof(SoundInfo)) PastEnd();
    if (info->isCompressed) {
        // The decoded size follows from the stored one; never trust it alone.
        auto codec = GetCodec(info->compressionType);
        // With packets of 1 byte and 1 sample, for example, 1000 stored bytes must come with a
        // decompressedLength of 2000. LoadSound sizes its output buffer from that field.
        const uint64_t packets = uint64_t(info->compressedLength) / uint64_t(codec->BytesPerPacket());
        if (uint64_t(info->decompressedLength) != packets * uint64_t(codec->SamplesPerPacket()) * 2) {
            throw std::runtime_error("snd: inconsistent sound lengths");
        }
    } else if (info->decompressedLength != info->compressedLength) {
        throw std::runtime_error("decompressedLength != compressedLength???");
    }
}

}  // namespace

void DescribeSoundHeader(const char* header, size_t available, SoundInfo* info) {
    // The tag sits where a classic header has its sample pointer, which is expected to be 0, so
    // the two kinds do not collide.
    if ((available == kUnknownSize || available >= 4) && std::memcmp(header, "KSTX", 4) == 0) {
        DescribeOwnRecord(header, available, info);
        return;
    }

    // 64 bytes is the largest header handled below, so the reader needs no wider view.
    const size_t window = available == kUnknownSize ? 64 : std::min<size_t>(available, 64);
    ByteReader in({reinterpret_cast<const uint8_t*>(header), window});
    const uint32_t samplePtr = in.BE32();
    const uint32_t lengthOrChannels = in.BE32();
    const uint32_t rate = in.BE32();
    const uint32_t loopStart = in.BE32();
    const uint32_t loopEnd = in.BE32();
    const uint8_t encoding = in.U8();
    const uint8_t baseNote = in.U8();
    if (samplePtr != 0) ReportTodo("GetSoundInfo", "expected 0 at the beginning of an snd");

    SoundInfo r{};
    // The rate is 16.16 fixed point: 0x56220000 gives 22050.
    r.sampleRate = rate / 65536.0;
    r.baseNote = baseNote;
    // Values above 0x7FFFFFFF turn negative here, and LoadSound then ignores the loop.
    r.loopStart = int32_t(loopStart);
    r.loopEnd = int32_t(loopEnd);

    uint64_t headerSize;
    switch (encoding) {
        case 0x00:
            headerSize = 22;
            r.compressionType = FourCC("raw ");
            r.bitDepth = 8;
            r.nChannels = 1;
            // At 8 bits and one channel, a frame is a byte, so one number serves for all three
            // lengths.
            r.frames = r.compressedLength = r.decompressedLength = CheckedLength(lengthOrChannels);
            break;
        case 0xFF:
            headerSize = 64;
            // 22 bytes are consumed by now. The remaining 42 are asked for before the unchecked
            // BE32At and BE16At calls.
            in.Need(64 - 22);
            r.frames = CheckedLength(BE32At(header, 22));
            r.bitDepth = int16_t(BE16At(header, 48));
            r.nChannels = int16_t(lengthOrChannels & 0xFFFF);
            r.compressionType = r.bitDepth == 8 ? FourCC("raw ") : FourCC("twos");
            r.bigEndian = 1;
            // Must precede the product: a negative depth or channel count would be cast to a huge
            // unsigned number. 1000 frames of 16-bit stereo give 4000 bytes.
            CheckPlayable(r, "snd");
            r.compressedLength = r.decompressedLength =
                CheckedLength(uint64_t(r.bitDepth) * uint64_t(r.nChannels) * uint64_t(r.frames) / 8);
            break;
        case 0xFE: {
            headerSize = 64;
            in.Need(64 - 22);
            const uint32_t packets = BE32At(header, 22);
            FourCharCode code = BE32At(header, 40);
            if (code == 0) code = FourCC("MAC3");
            auto codec = GetCodec(code);
            r.frames = CheckedLength(packets);
            r.compressionType = code;
            r.isCompressed = 1;
            r.nChannels = int16_t(lengthOrChannels & 0xFFFF);
            r.bitDepth = int16_t(codec->AIFFBitDepth());
            CheckPlayable(r, "snd");
            // A packet holds one channel. 100 stereo packets of 2 bytes and 6 samples make 200
            // units, 400 stored bytes and 2400 decoded ones.
            const uint64_t units = uint64_t(r.nChannels) * packets;
            r.compressedLength = CheckedLength(uint64_t(codec->BytesPerPacket()) * units);
            r.decompressedLength = CheckedLength(uint64_t(codec->SamplesPerPacket()) * units * 2);
            break;
        }
        default:
            ReportTodo("GetSoundInfo", "unsupported snd header encoding " + std::to_string(encoding));
            return;
    }
    CheckPlayable(r, "snd");
    // Testing headerSize first keeps the subtraction from wrapping.
    if (available != kUnknownSize && (headerSize > available || uint64_t(r.compressedLength) > available - headerSize)) {
        PastEnd();
    }
    r.dataStart = header + headerSize;
    *info = r;
}

}  // namespace Kestrix::Sound

void GetSoundInfo(const char* header, Kestrix::Sound::SoundInfo* info) {
    Kestrix::Sound::DescribeSoundHeader(header, Kestrix::Sound::kUnknownSize, info);
}
