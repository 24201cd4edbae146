// 'snd ' resources and the layer's own sound handle: finding the header,
// making handles and decoding a sound ahead of time into plain PCM.
#include <cstring>
#include <memory>
#include <stdexcept>

#include "toolbox/core.h"
#include "toolbox/memory.h"
#include "toolbox/sound/byte_reader.h"
#include "toolbox/sound/codecs.h"
#include "toolbox/sound/sound_data.h"

namespace Kestrix::Sound {

namespace {

// Lets OwnedHandle dispose of a half-built sound when decoding throws.
struct HandleDisposer {
    void operator()(char** h) const { DisposeHandle(h); }
};
using OwnedHandle = std::unique_ptr<char*, HandleDisposer>;

// The span looks straight into the handle's block, so it must not be used after the handle is
// resized or disposed of.
std::span<const uint8_t> HandleBytes(Handle h) {
    if (!h || !*h) throw std::invalid_argument("snd: null handle");
    return {reinterpret_cast<const uint8_t*>(*h), size_t(GetHandleSize(h))};
}

// Writes a six-byte tag and then the raw bytes of SoundInfo. GetSoundHeaderOffset recognises such
// a handle by the leading "ks". The record goes in by memcpy because offset 6 need not suit its
// alignment.
void WriteSoundHandleHeader(Handle h, const SoundInfo& record) {
    std::memcpy(*h, "ksKSTX", 6);
    std::memcpy(*h + 6, &record, sizeof(SoundInfo));
}

}  // namespace

// Builds a handle holding the header and a copy of compressedLength bytes from dataStart; the
// caller owns it. outSamples may be null, and otherwise receives a pointer into the new block,
// which LoadAIFF uses to adjust samples in place.
Handle SoundInfo::NewSoundHandle(char** outSamples) const {
    if (compressedLength < 0) throw std::invalid_argument("snd: negative sound length");
    // Cleared only when no samples are copied in: the header is written whole.
    const int32_t size = int32_t(kSoundHandleDataOffset) + compressedLength;
    Handle h = dataStart ? NewHandle(size) : NewHandleClear(size);
    char* samples = *h + kSoundHandleDataOffset;
    SoundInfo record = *this;
    // The stored record points at the handle's own samples, so the source buffer may be freed
    // afterwards; this object itself is unchanged.
    record.dataStart = samples;
    WriteSoundHandleHeader(h, record);
    if (dataStart) std::memcpy(samples, dataStart, size_t(compressedLength));
    if (outSamples) *outSamples = samples;
    return h;
}

void GetSoundInfoFromSndResource(Handle sndHandle, SoundInfo* info) {
    long offset = 0;
    if (GetSoundHeaderOffset(sndHandle, &offset) != noErr) throw std::runtime_error("snd: no sound header");
    const std::span<const uint8_t> bytes = HandleBytes(sndHandle);
    // The length passed on is what remains from the header to the end: a header at 20 in a
    // 1000-byte handle leaves 980.
    DescribeSoundHeader(*sndHandle + offset, bytes.size() - size_t(offset), info);
}

// Replaces *sndHandle with an uncompressed copy and disposes of the original. A failure while
// decoding throws with the original still in place; the final check runs after the swap.
bool DecompressSoundResource(Handle* sndHandle, long* headerOffset) {
    SoundInfo info;
    GetSoundInfoFromSndResource(*sndHandle, &info);
    if (!info.dataStart) throw std::runtime_error("cannot decompress snd resource without dataStart");

    SoundInfo record = info;
    // The pointer describes the source sound, so it is not carried into the new header.
    record.dataStart = nullptr;
    record.isCompressed = 0;
    record.compressionType = 0;
    record.compressedLength = info.decompressedLength;
    // Not cleared: the header is written whole, and the codec (which refuses
    // an output of any other size) or the copy fills every sample.
    OwnedHandle fresh(NewHandle(int32_t(kSoundHandleDataOffset) + info.decompressedLength));
    char* samples = *fresh + kSoundHandleDataOffset;
    // The codec is given whole 16-bit samples, so an odd last byte would stay unset: with length 5
    // it writes bytes 0 to 3 and byte 4 is zeroed here. A plain copy simply overwrites it.
    if (info.decompressedLength % 2 != 0) samples[info.decompressedLength - 1] = 0;

    if (info.isCompressed) {
        auto codec = GetCodec(info.compressionType);
        codec->Decode(info.nChannels,
                      {reinterpret_cast<const uint8_t*>(info.dataStart), size_t(info.compressedLength)},
                      {reinterpret_cast<int16_t*>(samples), size_t(info.decompressedLength) / 2});
        // Decode writes host-order samples, so this little-endian label relies on a little-endian
        // host.
        record.compressionType = FourCC("sowt");
        record.bigEndian = 0;
        record.bitDepth = 16;
        // Packets per channel become sample frames: 100 'ima4' packets make 6400. The product is
        // 64-bit so that the range check sees the true value.
        const int64_t frames = int64_t(codec->SamplesPerPacket()) * int64_t(info.frames);
        if (frames < 0 || frames > INT32_MAX) throw std::runtime_error("snd: too many frames");
        record.frames = int32_t(frames);
    } else {
        if (info.decompressedLength != info.compressedLength) {
            throw std::runtime_error("decompressedLength != compressedLength???");
        }
        std::memcpy(samples, info.dataStart, size_t(info.compressedLength));
        const int bytesPerSample = info.bitDepth / 8;
        if (info.bigEndian && bytesPerSample >= 2) {
            // A length that is a multiple of the sample size keeps samples[i + 1] below inside the
            // buffer.
            if (info.decompressedLength % bytesPerSample != 0) {
                throw std::runtime_error("unexpected big-endian raw PCM decompressed length");
            }
            for (int32_t i = 0; i < info.decompressedLength; i += bytesPerSample) {
                std::swap(samples[i], samples[i + 1]);
            }
            record.bigEndian = 0;
        }
    }

    // The header goes in last because the branches above settle its format, depth and frame count.
    // The old handle is disposed of only now, once its samples have been read.
    WriteSoundHandleHeader(fresh.get(), record);
    DisposeHandle(*sndHandle);
    *sndHandle = fresh.release();
    *headerOffset = kSoundHandleHeaderOffset;

    long check = 0;
    if (GetSoundHeaderOffset(*sndHandle, &check) != noErr || check != kSoundHandleHeaderOffset) {
        throw std::runtime_error("Incorrect decompressed sound header offset");
    }
    return true;
}

}  // namespace Kestrix::Sound

// Finds the sound header and sets *offset only when returning noErr. A null handle, or one that
// ends inside the leading fields, throws rather than returning badFormat.
OSErr GetSoundHeaderOffset(Handle sndHandle, long* offset) {
    const std::span<const uint8_t> bytes = Kestrix::Sound::HandleBytes(sndHandle);
    Kestrix::Sound::ByteReader in(bytes);
    const int16_t format = int16_t(in.BE16());
    if (format == 1) {
        const uint16_t modifiers = in.BE16();
        const uint16_t synth = in.BE16();
        const uint32_t init = in.BE32();
        if (modifiers != 1) ReportTodo("GetSoundHeaderOffset", "only 1 modifier per 'snd ' is supported");
        if (synth != 5) ReportTodo("GetSoundHeaderOffset", "only sampledSynth 'snd ' is supported");
        if (init & 0x400) ReportTodo("GetSoundHeaderOffset", "MACE-6 not supported yet");
    } else if (format == 2) {
        in.Skip(2);  // reference count
    } else if (std::memcmp(bytes.data(), "ks", 2) == 0) {
        *offset = Kestrix::Sound::kSoundHandleHeaderOffset;
        // The layer's own handles keep their header at a fixed offset, so there is no command list
        // to search.
        return noErr;
    } else {
        return badFormat;
    }

    const int16_t count = int16_t(in.BE16());
    // A command takes 2 + 2 + 4 = 8 bytes, so three need 24. Checking the total first means the
    // loop cannot run off the end and throw.
    if (count < 0 || uint64_t(count) * 8 > in.Remaining()) return badFormat;
    for (int16_t i = 0; i < count; i++) {
        const uint16_t cmd = in.BE16();
        in.Skip(2);
        const uint32_t param2 = in.BE32();
        // The mask ignores the top bit, so 0x8051 matches 81 just as 0x0051 does. The first
        // matching command decides.
        if ((cmd & 0x7FFF) == 80 || (cmd & 0x7FFF) == 81) {
            // The header must start inside the resource.
            if (param2 >= bytes.size()) return badFormat;
            *offset = long(param2);
            return noErr;
        }
    }
    // No command in the list named a sound header.
    return badFormat;
}
