// The songs: a melody, an arpeggio, a bass line and drums over a four-chord
// progression, all picked from the song's number, rendered into a loop whose
// note tails wrap round to its start.
#include <cmath>

#include "datagen/sound_synth.h"
#include "datagen/synth_dsp.h"

namespace datagen {

namespace {

using namespace dsp;

// Also the divisor that wraps song numbers, so the mood table must keep this many rows.
constexpr int kSongs = 14;
// A lower bound: the loop is rounded up from here to whole groups of four bars.
constexpr double kMinSeconds = 30;

struct Mood {
    bool minor;
    int tempo;  // beats a minute
    bool drums;
};

// Title, theme, the ten levels' songs, bonus, win and lose.
constexpr Mood kMoods[kSongs] = {
    {false, 112, true}, {false, 120, true}, {false, 116, true}, {false, 104, true}, {true, 100, true},
    {true, 92, true},   {false, 128, true}, {true, 108, true},  {true, 96, true},   {false, 124, true},
    {false, 110, true}, {false, 132, true}, {false, 140, true}, {true, 72, false},
};

// Semitones above the tonic for the seven degrees, counted from 0.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
// Each row is four bars, one chord a bar, given as the scale degree of its root. {0, 4, 5, 3} is
// the familiar I, V, vi, IV.
constexpr int kMajorChords[4][4] = {{0, 4, 5, 3}, {0, 3, 4, 0}, {0, 5, 3, 4}, {5, 3, 0, 4}};
constexpr int kMinorChords[4][4] = {{0, 5, 2, 6}, {0, 3, 4, 0}, {0, 6, 5, 6}, {0, 3, 6, 4}};

// The mix in progress. Both channels must be sized to Frames() before a note is played, because
// Add writes straight into them.
struct Song {
    const Mood& mood;
    int root;            // MIDI note of the bass's tonic
    size_t eighth;       // frames of an eighth note
    int bars;
    std::vector<float> left, right;

    // Eight eighths make a bar, so the music is in four beats throughout.
    size_t Frames() const { return size_t(bars) * 8 * eighth; }

    // Scale degree (any integer) to a MIDI note above `base`.
    int Note(int degree, int base) const {
        // The octave is rounded down, not towards zero, so negative degrees work. In major, degree
        // -1 gives octave -1 and scale step 11, one semitone below the base; degree 9 gives 12 + 4
        // = 16 above it.
        const int* scale = mood.minor ? kMinor : kMajor;
        const int octave = (degree >= 0 ? degree / 7 : (degree - 6) / 7);
        return base + 12 * octave + scale[degree - 7 * octave];
    }

    // Adds a sample at a loop position, wrapping past the end.
    void Add(size_t at, float l, float r) {
        // A note that runs past the last frame carries on at the first, so the tail is already
        // there when the loop comes round.
        at %= Frames();
        left[at] += l;
        right[at] += r;
    }
};

// Equal temperament from note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880.
double Hz(int midi) { return 440.0 * std::pow(2.0, double(midi - 69) / 12.0); }

enum class Instrument { Lead, Arp, Bass };

// Mixes one note into the loop, with its 0.08 second release added after the given length. A pan
// of -0.35 scales left by 1.35 and right by 0.65.
void PlayNote(Song& s, Instrument kind, size_t start, size_t length, int midi, float gain, float pan) {
    const double hz = Hz(midi);
    const size_t release = size_t(0.08 * kSoundRate);
    LowPass lp;
    for (size_t i = 0; i < length + release; i++) {
        const double t = double(i) / kSoundRate;
        // Full until the length is reached, then a straight fall to nothing; the 0.01 second rise
        // below softens the start in the same way.
        const double hold = i < length ? 1.0 : 1.0 - double(i - length) / double(release);
        double wave = 0, env = std::min(1.0, t / 0.01) * hold;
        switch (kind) {
            case Instrument::Lead:
                wave = lp.Run(Pulse(hz * t * (1.0 + 0.004 * Triangle(5.0 * t)), 0.25), 2500);
                env *= 0.7 + 0.3 * std::exp(-t * 6.0);
                break;
            case Instrument::Arp:
                wave = Triangle(hz * t);
                env *= std::exp(-t * 8.0);
                break;
            case Instrument::Bass:
                wave = Sine(hz * t) + 0.3 * Triangle(2.0 * hz * t);
                env *= 0.6 + 0.4 * std::exp(-t * 4.0);
                break;
        }
        const float v = float(wave * env) * gain;
        s.Add(start + i, v * (1.0f - pan), v * (1.0f + pan));
    }
}

enum class Drum { Kick, Snare, Hat };

// Takes a noise sample on each frame, even for a kick that makes no use of it, so every drum moves
// the shared source on by its own length.
void PlayDrum(Song& s, Drum kind, size_t start, float gain, Noise& noise) {
    const double seconds = kind == Drum::Kick ? 0.18 : kind == Drum::Snare ? 0.14 : 0.035;
    LowPass lp;
    double phase = 0;
    for (size_t i = 0; i < size_t(seconds * kSoundRate); i++) {
        const double t = double(i) / kSoundRate;
        const float n = noise.Next();
        float v = 0;
        switch (kind) {
            case Drum::Kick:
                // The pitch drops from 135 Hz towards 45. Phase is summed step by step because the
                // frequency changes all the time.
                phase += (45.0 + 90.0 * std::exp(-t * 35.0)) / kSoundRate;
                v = Sine(phase) * float(std::exp(-t * 18.0));
                break;
            case Drum::Snare:
                // Noise less its low-passed copy leaves the upper part, here with a 185 Hz tone
                // beneath it. The hat does the same with a higher cutoff.
                v = ((n - lp.Run(n, 1500)) * 0.8f + 0.4f * Sine(185.0 * t)) * float(std::exp(-t * 25.0));
                break;
            case Drum::Hat:
                v = (n - lp.Run(n, 6000)) * float(std::exp(-t * 90.0));
                break;
        }
        s.Add(start + i, v * gain * (kind == Drum::Hat ? 0.7f : 1.0f), v * gain * (kind == Drum::Hat ? 1.3f : 1.0f));
    }
}

// A four-bar melody over the chords: chord tones on the strong eighths,
// steps between them, some held notes and rests.
struct Phrase {
    // Slot and length count eighths within the 32 of a phrase; the degree goes through Song::Note.
    struct Note {
        int slot, length, degree;
    };
    std::vector<Note> notes;
};

// Builds the tune from left to right, each pitch chosen near the last. The order of the random
// draws is part of the result: adding or moving one changes the melody that a song number gives.
Phrase MakePhrase(const int chords[4], Noise& rng) {
    Phrase p;
    int degree = chords[0] + 2;
    for (int slot = 0; slot < 32;) {
        const int chord = chords[slot / 8];
        // A rest may fall anywhere but on the first eighth of a bar. The draw comes first in the
        // test, so it is used up there as well.
        if (rng.Unit() < 0.18f && slot % 8 != 0) {
            slot++;
            continue;
        }
        if (slot % 2 == 0) {
            const int tones[3] = {chord, chord + 2, chord + 4};
            // Looks for the chord tone closest to the last degree, over two octaves. From degree 5
            // on chord 0 the choice is among 0, 2, 4, 7, 9 and 11, and 4 wins at a distance of 1.
            int best = tones[0] + 7;
            for (int tone : tones)
                for (int octave : {0, 7})
                    if (std::abs(tone + octave - degree) < std::abs(best - degree)) best = tone + octave;
            degree = best;
        } else {
            degree += rng.Unit() < 0.5f ? 1 : -1;
        }
        degree = std::clamp(degree, 0, 11);
        // About three notes in ten last three eighths, and the rest split evenly between two and
        // one. The cut at slot 32 keeps a note inside its phrase.
        const int length = std::min(32 - slot, rng.Unit() < 0.3f ? 3 : rng.Unit() < 0.5f ? 2 : 1);
        p.notes.push_back({slot, length, degree});
        slot += length;
    }
    return p;
}

}  // namespace

// Everything is drawn from the song number, so the same number gives the same samples. Numbers
// past the table reuse a mood but are seeded differently.
std::vector<int16_t> SynthesiseSong(int songNum) {
    const Mood& mood = kMoods[songNum % kSongs];
    Noise rng(uint32_t(songNum) * 7919u + 17u);
    // Half a beat in whole frames: at tempo 120 it lasts a quarter of a second.
    const size_t eighth = size_t(kSoundRate * 30.0 / mood.tempo);
    int bars = int(std::ceil(kMinSeconds * kSoundRate / double(8 * eighth)));
    // Rounds up to whole sections. At tempo 120 a bar lasts two seconds, so 30 seconds need at
    // least 15 bars and become 16.
    bars = (bars + 3) / 4 * 4;
    Song s{mood, 40 + int(rng.Bits() % 8), eighth, bars, {}, {}};
    s.left.assign(s.Frames(), 0.0f);
    s.right.assign(s.Frames(), 0.0f);

    const auto& progressions = mood.minor ? kMinorChords : kMajorChords;
    // Adding 1 to 3 before wrapping makes b differ from a. With a = 3 and a draw of 2, b is 6 % 4
    // = 2.
    const int a = int(rng.Bits() % 4), b = (a + 1 + int(rng.Bits() % 3)) % 4;
    const Phrase phraseA = MakePhrase(progressions[a], rng), phraseB = MakePhrase(progressions[b], rng);
    const int bassStyle = int(rng.Bits() % 3);
    Noise drumNoise(uint32_t(songNum) + 101u);

    // Sections of four bars: A A B A, over and over.
    for (int section = 0; section < bars / 4; section++) {
        const bool isB = section % 4 == 2;
        const int* chords = isB ? progressions[b] : progressions[a];
        const Phrase& phrase = isB ? phraseB : phraseA;
        const size_t sectionStart = size_t(section) * 32 * eighth;
        // Lead notes are held a quarter of an eighth short of their slots, so repeated notes are
        // struck apart while the release fills the gap.
        for (const Phrase::Note& n : phrase.notes)
            PlayNote(s, Instrument::Lead, sectionStart + size_t(n.slot) * eighth, size_t(n.length) * eighth - eighth / 4,
                     s.Note(n.degree, s.root + 24), 0.22f, -0.35f);
        for (int bar = 0; bar < 4; bar++) {
            const size_t barStart = sectionStart + size_t(bar) * 8 * eighth;
            const int chord = chords[bar];
            for (int e = 0; e < 8; e++) {
                // Climbs and returns through the chord: root, third, fifth, third, twice a bar.
                const int tone = chord + 2 * ((e % 4 == 3) ? 1 : e % 4);
                PlayNote(s, Instrument::Arp, barStart + size_t(e) * eighth, eighth / 2, s.Note(tone, s.root + 12), 0.1f, 0.45f);
            }
            for (int beat = 0; beat < 4; beat++) {
                // Style 0 stays on the root, style 1 goes to the fifth on the second and fourth
                // beats, and style 2 leaps an octave on the last.
                int degree = chord;
                if (bassStyle == 1 && beat % 2 == 1) degree = chord + 4;
                if (bassStyle == 2 && beat == 3) degree = chord + 7;
                PlayNote(s, Instrument::Bass, barStart + size_t(beat) * 2 * eighth, 2 * eighth - eighth / 3, s.Note(degree, s.root),
                         0.3f, 0.0f);
            }
            // Skips just the drums, which must therefore stay last in the bar's loop.
            if (!mood.drums) continue;
            for (int e = 0; e < 8; e++) {
                const size_t at = barStart + size_t(e) * eighth;
                if (e == 0 || e == 4 || (isB && e == 5)) PlayDrum(s, Drum::Kick, at, 0.5f, drumNoise);
                if (e == 2 || e == 6) PlayDrum(s, Drum::Snare, at, 0.3f, drumNoise);
                PlayDrum(s, Drum::Hat, at, e % 2 ? 0.08f : 0.12f, drumNoise);
            }
        }
    }

    // Left and right samples alternate, left first.
    std::vector<float> mixed(s.Frames() * 2);
    for (size_t i = 0; i < s.Frames(); i++) {
        mixed[2 * i] = s.left[i];
        mixed[2 * i + 1] = s.right[i];
    }
    return ToPcm(mixed, 22000);
}

}  // namespace datagen
