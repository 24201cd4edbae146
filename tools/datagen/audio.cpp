#include <cmath>

#include "datagen/datagen.h"
#include "datagen/tables.h"
#include "writers/aiff.h"

namespace datagen {

namespace {

constexpr double kRate = 22050;

// A short tone: pitch and length from the effect number, a quick attack and
// an exponential fade, so neighbouring effects sound different.
std::vector<int16_t> EffectSamples(int effectNum) {
    const double freq = 220.0 * std::pow(2.0, double(effectNum % 24) / 12.0);
    const double seconds = 0.15 + 0.05 * double(effectNum % 6);
    const size_t n = size_t(seconds * kRate);
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; i++) {
        const double t = double(i) / kRate;
        const double env = std::min(1.0, t * 200.0) * std::exp(-t * 6.0 / seconds);
        const double wobble = 1.0 + 0.1 * std::sin(t * 30.0 * double(1 + effectNum % 3));
        out[i] = int16_t(9000.0 * env * std::sin(6.283185307 * freq * t * wobble));
    }
    return out;
}

// A few seconds of arpeggio that loops seamlessly, in stereo: the left and
// right voices play the chord's notes in different orders.
std::vector<int16_t> SongSamples(int songNum) {
    static const double kChords[][3] = {{0, 4, 7}, {0, 3, 7}, {0, 5, 9}, {0, 4, 9}};
    const double root = 130.81 * std::pow(2.0, double(songNum % 7) / 12.0);
    const double noteSeconds = 0.25;
    const int notes = 16;  // four seconds
    const size_t perNote = size_t(noteSeconds * kRate);
    std::vector<int16_t> out(perNote * size_t(notes) * 2);
    for (int k = 0; k < notes; k++) {
        const double* chord = kChords[(k / 4 + songNum) % 4];
        const double fl = root * std::pow(2.0, chord[k % 3] / 12.0);
        const double fr = root * 2.0 * std::pow(2.0, chord[(k + 1) % 3] / 12.0);
        for (size_t i = 0; i < perNote; i++) {
            const double t = double(i) / kRate;
            const double env = std::min(1.0, t * 100.0) * std::exp(-t * 5.0);
            const size_t at = (size_t(k) * perNote + i) * 2;
            out[at] = int16_t(7000.0 * env * std::sin(6.283185307 * fl * t));
            out[at + 1] = int16_t(5000.0 * env * std::sin(6.283185307 * fr * t));
        }
    }
    return out;
}

// MACE packets come from no encoder here: a fixed pseudo-random stream decodes
// to a soft hiss, which is enough to exercise the codec.
std::vector<uint8_t> MacePackets(size_t frames, int channels, uint32_t seed) {
    std::vector<uint8_t> packets(((frames + 5) / 6) * 2 * size_t(channels));
    Rng rng(seed);
    for (uint8_t& b : packets) b = uint8_t(rng.Next() >> 24);
    return packets;
}

fw::AiffSound Encode(const std::vector<int16_t>& pcm, int channels, SoundEncoding encoding, uint32_t seed) {
    fw::AiffSound s;
    s.channels = int16_t(channels);
    s.rate = kRate;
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
            s.frames = packets;
            break;
        }
        case SoundEncoding::AifcMace3:
            s.aifc = true;
            s.compression = "MAC3";
            s.compressionName = "MACE 3-to-1";
            s.sampleSize = 8;
            s.samples = MacePackets(frames, channels, seed);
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
        const int channels = spec.song ? 2 : 1;
        const std::vector<int16_t> pcm = spec.song ? SongSamples(int(i)) : EffectSamples(int(i));
        const fw::AiffSound sound = Encode(pcm, channels, EncodingForEffect(int(i)), uint32_t(i) + 1);
        WriteDataFile(root, std::string(":Audio:") + spec.bank + ":" + spec.name + ".aiff", fw::WriteAiff(sound));
    }
}

}  // namespace datagen
