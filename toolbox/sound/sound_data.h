// Sampled-sound data: the sound headers of 'snd ' resources, AIFF and AIFC
// files, and the layer's own sound handle ("ksKSTX", header at offset 2,
// then a SoundInfo record and the samples).
//
// Sound data is outside input. The calls that know the size of what they
// read (a handle, a file) check every count, offset and length against it;
// a bad sound throws with a short message instead of reading out of bounds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>

#include "toolbox/types.h"

constexpr OSErr badFormat = -206;

namespace Kestrix::Sound {

struct SoundInfo {
    int16_t nChannels;
    int32_t frames;  // sample frames; packets for compressed data
    int16_t bitDepth;
    uint8_t bigEndian;
    double sampleRate;
    uint8_t isCompressed;
    FourCharCode compressionType;
    const char* dataStart;
    int32_t compressedLength;    // bytes as stored
    int32_t decompressedLength;  // bytes as 16-bit (or stored) PCM
    uint8_t baseNote;
    int32_t loopStart;
    int32_t loopEnd;

    // A new cleared sound handle with room for compressedLength bytes of
    // samples and this record in it; copies the samples when dataStart is
    // set. The sample area's address goes to outSamples when given.
    Handle NewSoundHandle(char** outSamples = nullptr) const;
};
static_assert(sizeof(SoundInfo) == 64, "the sound handle stores the record as it lies in memory");

constexpr long kSoundHandleHeaderOffset = 2;
constexpr long kSoundHandleDataOffset = 6 + long(sizeof(SoundInfo));

// Describes the sound header at header, of which only available bytes may be
// read (the samples included); throws on a header that does not fit them.
void DescribeSoundHeader(const char* header, size_t available, SoundInfo* info);

void GetSoundInfoFromSndResource(Handle sndHandle, SoundInfo* info);
// Replaces *sndHandle by a layer sound handle of plain little-endian PCM.
bool DecompressSoundResource(Handle* sndHandle, long* headerOffset);
// A sound handle with the file's sound, or null when the file's name has no
// AIFF extension.
Handle LoadSoundFileAsSndHandle(int16_t refNum);
Handle LoadAIFF(std::istream& stream);
// Parses a whole AIFF/AIFC file held in memory; returns the offset of the
// sample data (0 without an SSND chunk). dataStart is left null.
int64_t ReadAIFF(std::span<const uint8_t> file, SoundInfo* info);

}  // namespace Kestrix::Sound

OSErr GetSoundHeaderOffset(Handle sndHandle, long* offset);
// For a header whose surroundings are unknown (the address a bufferCmd
// carries); the layer's own handles are the ones played this way.
void GetSoundInfo(const char* header, Kestrix::Sound::SoundInfo* info);
