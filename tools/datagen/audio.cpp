/*
 * Synthesises every entry of the sound table as 16-bit PCM, encodes it and writes it as an AIFF or
 * AIFC file in its bank's folder. An entry's index selects both its waveform and its encoding, so
 * the table's order matters.
 */
#include "datagen/datagen.h"
#include "datagen/sound_synth.h"
#include "datagen/tables.h"
#include "writers/aiff.h"
#include "writers/mace.h"

namespace datagen {

namespace {

fw::AiffSound Encode(const std::vector<int16_t>& pcm, int channels, SoundEncoding encoding) {
    fw::AiffSound s;
    s.channels = int16_t(channels);
    s.rate = kSoundRate;
    // A frame holds one sample per channel, so 2000 stereo samples make 1000 frames.
    const size_t frames = pcm.size() / size_t(channels);
    switch (encoding) {
        case SoundEncoding::Aiff16:
            s.frames = uint32_t(frames);
            s.samples = fw::PcmBigEndian16(pcm);
            break;
        case SoundEncoding::AifcSowt:
            s.aifc = true;
            s.compression = "sowt";
            s.compressionName = "little-endian";
            s.frames = uint32_t(frames);
            s.samples = fw::PcmLittleEndian16(pcm);
            break;
        case SoundEncoding::AifcIma4: {
            s.aifc = true;
            s.compression = "ima4";
            s.compressionName = "IMA 4:1";
            uint32_t packets = 0;
            s.samples = fw::EncodeIMA4(pcm, channels, &packets);
            // The encoder reports how many packets it made, and that count is stored instead of
            // the PCM frame count.
            s.frames = packets;
            break;
        }
        case SoundEncoding::AifcMace3:
            s.aifc = true;
            s.compression = "MAC3";
            s.compressionName = "MACE 3-to-1";
            s.sampleSize = 8;
            s.samples = fw::EncodeMACE3(pcm, channels);
            // Counts packets from the encoded size at 2 bytes per channel: 600 bytes of stereo
            // give 150.
            s.frames = uint32_t(s.samples.size() / (2 * size_t(channels)));
            break;
        case SoundEncoding::AifcUlaw:
            s.aifc = true;
            s.compression = "ulaw";
            s.compressionName = "muLaw 2:1";
            s.frames = uint32_t(frames);
            s.samples = fw::EncodeULaw(pcm);
            break;
        case SoundEncoding::AifcAlaw:
            s.aifc = true;
            s.compression = "alaw";
            s.compressionName = "aLaw 2:1";
            s.frames = uint32_t(frames);
            s.samples = fw::EncodeALaw(pcm);
            break;
    }
    return s;
}

}  // namespace

void WriteAudio(const std::string& root) {
    const auto& table = SoundTable();
    for (size_t i = 0; i < table.size(); i++) {
        const SoundSpec& spec = table[i];
        // Songs are stereo and effects mono; this must match what the synthesiser returns, since
        // Encode derives the frame count from it.
        const int channels = spec.song ? 2 : 1;
        const std::vector<int16_t> pcm = spec.song ? SynthesiseSong(int(i)) : SynthesiseEffect(int(i));
        const fw::AiffSound sound = Encode(pcm, channels, EncodingForEffect(int(i)));
        // Path parts are joined with colons, and the extension stays .aiff even for the compressed
        // AIFC encodings.
        WriteDataFile(root, std::string(":Audio:") + spec.bank + ":" + spec.name + ".aiff", fw::WriteAiff(sound));
    }
}

}  // namespace datagen
