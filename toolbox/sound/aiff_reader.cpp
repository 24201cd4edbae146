// AIFF and AIFC files: the chunk walk that describes the sound, and loading
// a file into a layer sound handle.
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>

#include "toolbox/core.h"
#include "toolbox/files.h"
#include "toolbox/float80.h"
#include "toolbox/memory.h"
#include "toolbox/sound/byte_reader.h"
#include "toolbox/sound/codecs.h"
#include "toolbox/sound/sound_data.h"

namespace Kestrix::Sound {

namespace {

// Thrown inside ReadAIFF or its helpers, this leaves the caller's SoundInfo untouched, because
// *info is assigned only after the last check.
[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(what);
}

// Lengths are computed in 64 bits and narrowed here, so a value such as 0x80000000 is refused
// rather than turned into a negative int32_t.
int32_t CheckedLength(uint64_t bytes) {
    if (bytes > uint64_t(std::numeric_limits<int32_t>::max())) Fail("AIFF: sound too large");
    return int32_t(bytes);
}

// Fills the format fields from a COMM chunk. A plain AIFF carries no compression type, so the
// 'NONE' that ReadAIFF preset reaches the switch and selects uncompressed big-endian samples.
void ReadComm(ByteReader& in, bool aifc, SoundInfo& r) {
    r.nChannels = int16_t(in.BE16());
    r.frames = CheckedLength(in.BE32());
    r.bitDepth = int16_t(in.BE16());
    // ConvertFromIeeeExtended gets a bare pointer that the reader cannot bound, so the ten bytes
    // of the 80-bit rate are checked first.
    in.Need(10);
    r.sampleRate = ConvertFromIeeeExtended(in.Here());
    in.Skip(10);
    if (aifc) {
        r.compressionType = in.BE32();
        // The compression name is unused but must be consumed, since ReadAIFF rejects a chunk with
        // bytes left over.
        in.SkipPascalString();
    }
    switch (r.compressionType) {
        case FourCC("sowt"):
            r.isCompressed = 0;
            r.bigEndian = 0;
            break;
        case FourCC("twos"):
        case FourCC("NONE"):
        case FourCC("raw "):
            r.isCompressed = 0;
            r.bigEndian = 1;
            break;
        case FourCC("MAC3"):
        case FourCC("ima4"):
        case FourCC("alaw"):
        case FourCC("ulaw"):
            r.isCompressed = 1;
            r.bigEndian = 1;
            break;
        default:
            Fail("unknown AIFF-C compression type");
    }
}

// What the decoders and the mixer can take; anything else is refused here,
// before any size derived from it is used.
void CheckPlayable(const SoundInfo& r) {
    if (r.nChannels != 1 && r.nChannels != 2) Fail("AIFF: unsupported channel count");
    // The depth test applies to uncompressed sounds only; the decoded size of a compressed one
    // comes from its codec's packet figures.
    if (!r.isCompressed && r.bitDepth != 8 && r.bitDepth != 16) Fail("AIFF: unsupported sample size");
    // NaN compares false with both limits and would pass them, hence the separate isfinite test.
    if (!std::isfinite(r.sampleRate) || r.sampleRate < 1 || r.sampleRate > 1e9) Fail("AIFF: unsupported sample rate");
}

}  // namespace

// Returns the file offset of the first sample byte, or 0 when there is no SSND chunk; 0 cannot be
// a real position because the FORM header is there. Malformed or unsupported input throws.
int64_t ReadAIFF(std::span<const uint8_t> file, SoundInfo* info) {
    ByteReader in(file);
    if (in.BE32() != FourCC("FORM")) Fail("AIFF: invalid FORM");
    // The FORM size leaves out its own 8-byte header: a size of 46 ends the form at offset 54. The
    // sum is 64-bit so that a huge size cannot wrap.
    const uint64_t formEnd = 8 + uint64_t(in.BE32());
    const uint32_t formType = in.BE32();
    if (formType != FourCC("AIFF") && formType != FourCC("AIFC")) Fail("AIFF: not an AIFF or AIFC file");
    const bool aifc = formType == FourCC("AIFC");

    SoundInfo r{};
    r.compressionType = FourCC("NONE");
    r.baseNote = 60;
    std::map<uint16_t, uint32_t> markers;
    bool haveComm = false;
    bool sustainLoop = false;
    uint16_t loopBeginMarker = 0, loopEndMarker = 0;
    int64_t samplePosition = 0;

    // A FORM size that reaches past the end of the file makes a later read throw instead of ending
    // the loop quietly.
    while (in.Tell() < formEnd) {
        const uint32_t id = in.BE32();
        const uint32_t size = in.BE32();
        const size_t start = in.Tell();
        in.Need(size);
        ByteReader chunk({in.Here(), size});
        switch (id) {
            case FourCC("COMM"):
                ReadComm(chunk, aifc, r);
                haveComm = true;
                break;
            case FourCC("FVER"):
                if (chunk.BE32() != 0xA2805140) Fail("AIFF: unrecognized FVER");
                break;
            // The reads add up to 1 + 7 + 2 + 2 + 2 + 6 = 20 bytes, and any other chunk size
            // fails. Only the marker ids are kept here; they are looked up after the walk.
            case FourCC("INST"): {
                r.baseNote = chunk.U8();
                chunk.Skip(7);  // detune, note and velocity range, gain
                const uint16_t playMode = chunk.BE16();
                loopBeginMarker = chunk.BE16();
                loopEndMarker = chunk.BE16();
                chunk.Skip(6);  // release loop
                if (playMode > 1) Fail("unsupported AIFF INST playMode");
                sustainLoop = playMode == 1;
                break;
            }
            case FourCC("MARK"): {
                const uint16_t count = chunk.BE16();
                for (uint16_t i = 0; i < count; i++) {
                    const uint16_t markerId = chunk.BE16();
                    // A repeated marker id overwrites the earlier position.
                    markers[markerId] = chunk.BE32();
                    chunk.SkipPascalString();
                }
                break;
            }
            case FourCC("SSND"): {
                // COMM has to come first in the file; a sound whose samples precede their format
                // is refused.
                if (!haveComm) Fail("AIFF: reached SSND before COMM");
                const uint32_t offset = chunk.BE32();
                const uint32_t blockSize = chunk.BE32();
                if (offset != 0 || blockSize != 0) Fail("AIFF: unexpected offset/blockSize in SSND");
                // The samples follow the two 4-byte fields just read. With start 46 and size 1008
                // they begin at 54 and run for 1000 bytes. The subtraction below cannot wrap,
                // since both reads have already succeeded inside a chunk of that size.
                samplePosition = int64_t(start + 8);
                r.compressedLength = CheckedLength(size - 8);
                chunk.Skip(chunk.Remaining());
                break;
            }
            default:
                chunk.Skip(size);
                break;
        }
        // Each chunk is read inside its own bounds, so a short chunk fails
        // its reads; one with unread bytes left is malformed.
        if (chunk.Remaining() != 0) Fail("AIFF: incorrect end-of-chunk position");
        // The outer reader stayed at the chunk's start while the inner one advanced, so the whole
        // size is skipped here.
        in.Skip(size);
        // Chunks start at even offsets and the pad byte is not part of the size: data ending at 25
        // is followed by a chunk at 26. A pad missing at the very end of the file is accepted.
        if ((in.Tell() & 1) && in.Remaining() > 0) in.Skip(1);
    }

    if (!haveComm) Fail("AIFF: unsupported channel count");
    CheckPlayable(r);
    if (samplePosition != 0) {
        if (r.isCompressed) {
            auto codec = GetCodec(r.compressionType);
            // For a compressed sound, frames counts packets per channel. Stereo 'ima4' with 100
            // frames has 200 packets: 200 * 34 = 6800 stored bytes and 200 * 64 * 2 = 25600
            // decoded bytes.
            const uint64_t units = uint64_t(r.nChannels) * uint64_t(r.frames);
            const uint64_t stored = units * uint64_t(codec->BytesPerPacket());
            // The frame count decides the decoded size; the stored bytes must
            // hold that many packets (any tail beyond them is ignored).
            if (stored > uint64_t(r.compressedLength)) Fail("AIFF: SSND holds fewer packets than COMM says");
            // Trimming to whole packets matters later, because Decode throws unless its input and
            // output sizes agree.
            r.compressedLength = CheckedLength(stored);
            r.decompressedLength = CheckedLength(units * uint64_t(codec->SamplesPerPacket()) * 2);
        } else {
            r.decompressedLength = r.compressedLength;
        }
    }
    if (sustainLoop) {
        // Markers may come before or after the INST chunk that names them.
        const auto begin = markers.find(loopBeginMarker);
        const auto end = markers.find(loopEndMarker);
        if (begin == markers.end() || end == markers.end()) throw std::out_of_range("invalid map<K, T> key");
        // Marker positions are unsigned 32-bit values, so those above INT32_MAX are clamped to
        // keep the loop points from going negative.
        r.loopStart = int32_t(std::min<uint32_t>(begin->second, INT32_MAX));
        r.loopEnd = int32_t(std::min<uint32_t>(end->second, INT32_MAX));
    }
    *info = r;
    return samplePosition;
}

Handle LoadAIFF(std::istream& stream) {
    // Clears any end-of-file or failure state left by earlier use, which would make the reads
    // below fail.
    stream.clear();
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    if (size < 0) throw std::runtime_error("AIFF: cannot read the file");
    if (size > std::streamoff(std::numeric_limits<int32_t>::max())) Fail("AIFF: sound too large");
    stream.seekg(0, std::ios::beg);
    // Left uncleared: the read fills it or the load fails.
    const auto file = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size));
    stream.read(reinterpret_cast<char*>(file.get()), size);
    if (stream.gcount() != size) throw std::out_of_range("Read past end of stream!");

    SoundInfo info;
    const int64_t samplePosition = ReadAIFF({file.get(), static_cast<size_t>(size)}, &info);
    // This points into the local file buffer, so it is good only until return; NewSoundHandle
    // copies the samples out before then.
    if (samplePosition != 0) info.dataStart = reinterpret_cast<const char*>(file.get() + samplePosition);
    char* samples = nullptr;
    Handle h = info.NewSoundHandle(&samples);
    // The mixer's 8-bit form is unsigned; AIFF's is signed except for 'raw '.
    if (!info.isCompressed && info.bitDepth == 8 && info.compressionType != FourCC("raw ")) {
        // Flipping the top bit maps signed to unsigned: -128 becomes 0, 0 becomes 128 and 127
        // becomes 255. The change is made in the handle's own copy, one byte per sample.
        for (int32_t i = 0; i < info.compressedLength; i++) samples[i] = char(uint8_t(samples[i]) ^ 0x80);
    }
    return h;
}

// Picks files by extension alone, ignoring case, and returns null for others without touching
// their stream. A file with a matching extension but bad contents throws instead.
Handle LoadSoundFileAsSndHandle(int16_t refNum) {
    std::string name = Files::GetSpecFromRefNum(refNum).cName;
    const size_t slash = name.find_last_of(":/");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    // The last dot decides, so "song.v2.aif" gives ".AIF"; a name without a dot gives an empty
    // extension and is turned down.
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : UppercaseCopy(name.substr(dot));
    if (extension != ".AIFF" && extension != ".AIFC" && extension != ".AIF") return nullptr;
    return LoadAIFF(Files::GetStream(refNum));
}

}  // namespace Kestrix::Sound
