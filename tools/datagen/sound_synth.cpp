// The effects: one routine per shape of sound, picked by the effect's recipe.
#include <cmath>

#include "datagen/sound_synth.h"
#include "datagen/synth_dsp.h"
#include "datagen/tables.h"

namespace datagen {

namespace {

using namespace dsp;

// What a shape routine gets: the recipe with its defaults filled in, a noise
// source seeded by the effect, and the buffer to fill (already sized).
struct Voice {
    // The routines take these as final: zero no longer means a default here.
    float seconds, pitch, pitchTo;
    Noise noise;
    // Refers to the caller's vector, which must outlive the voice and keep its size while a
    // routine runs.
    std::vector<float>& out;

    double Time(size_t i) const { return double(i) / kSoundRate; }
    // Runs from 0 to just under 1. With an empty buffer the routines' loops do not run, so the
    // division is never reached.
    double Unit(size_t i) const { return double(i) / double(out.size()); }
};

// Rises quickly and fades at the end, so a sound starts and stops clean.
float Edges(const Voice& v, size_t i, double attack, double release) {
    // The smallest of the three wins, so a sound shorter than its attack and release together
    // never reaches full level. With an attack of 0.01, the sample at 0.005 seconds is scaled by
    // 0.5.
    const double t = v.Time(i), left = double(v.out.size() - i) / kSoundRate;
    return float(std::min({1.0, t / attack, left / release}));
}

// An exponential glide from pitch to pitchTo over the sound.
double GlideHz(const Voice& v, size_t i) { return v.pitch * std::pow(v.pitchTo / v.pitch, v.Unit(i)); }

// Reaches full level in 5 milliseconds, then decays in proportion to the length, so any duration
// ends at about 0.0025 of its peak.
void PlayTone(Voice& v) {
    for (size_t i = 0; i < v.out.size(); i++) {
        const double t = v.Time(i);
        const double env = std::min(1.0, t * 200.0) * std::exp(-t * 6.0 / v.seconds);
        v.out[i] = float(env) * Sine(v.pitch * t);
    }
}

void PlayGlide(Voice& v) {
    double phase = 0;
    for (size_t i = 0; i < v.out.size(); i++) {
        // A 2 per cent vibrato, nine times a second, rides on the glide.
        const double hz = GlideHz(v, i) * (1.0 + 0.02 * std::sin(kTwoPi * 9.0 * v.Time(i)));
        // With a moving frequency the phase has to be summed; multiplying the current frequency by
        // the time would bend the pitch wrongly.
        phase += hz / kSoundRate;
        v.out[i] = Edges(v, i, 0.006, v.seconds * 0.35) * (Sine(phase) + 0.3f * Sine(2 * phase));
    }
}

void PlayThud(Voice& v) {
    LowPass lp;
    double phase = 0;
    for (size_t i = 0; i < v.out.size(); i++) {
        const double t = v.Time(i);
        // Starts at 2.5 times the pitch and settles on it within about a tenth of a second, which
        // gives the blow its weight.
        phase += v.pitch * (1.0 + 1.5 * std::exp(-t * 30.0)) / kSoundRate;
        const float body = Sine(phase) * float(std::exp(-t * 5.0 / v.seconds));
        const float knock = lp.Run(v.noise.Next(), 900) * float(std::exp(-t * 90.0)) * 2.0f;
        v.out[i] = Edges(v, i, 0.002, 0.02) * (body + knock);
    }
}

// A wash of noise whose cutoff falls from 6500 to about 1300 Hz, with short rising drops on top.
// The recipe's pitch plays no part.
void PlaySplash(Voice& v) {
    LowPass lp;
    double dropPhase = 0, dropHz = 0, dropLeft = 0;
    for (size_t i = 0; i < v.out.size(); i++) {
        const double u = v.Unit(i);
        const float wash = lp.Run(v.noise.Next(), float(6000.0 * std::exp(-2.0 * u) + 500.0)) * float(std::exp(-3.0 * u));
        // While no drop is sounding, one starts on average 40 times a second. The random number is
        // drawn only then, so drops never overlap.
        if (dropLeft <= 0 && v.noise.Unit() < 40.0f / float(kSoundRate)) {
            dropHz = 1200.0 + 2000.0 * double(v.noise.Unit());
            dropLeft = 0.02;
        }
        float drop = 0;
        if (dropLeft > 0) {
            dropHz *= 1.0004;
            dropPhase += dropHz / kSoundRate;
            drop = 0.3f * Sine(dropPhase) * float(dropLeft / 0.02);
            dropLeft -= 1.0 / kSoundRate;
        }
        v.out[i] = Edges(v, i, 0.008, 0.05) * (wash + drop);
    }
}

void PlayHiss(Voice& v) {
    LowPass lp, rumble;
    for (size_t i = 0; i < v.out.size(); i++) {
        const float n = v.noise.Next();
        // The difference of two low passes on the same noise keeps the band between 300 Hz and the
        // pitch, which acts as a cutoff here and not as a tone.
        const float band = lp.Run(n, v.pitch) - rumble.Run(n, 300);
        const float sway = 0.85f + 0.15f * Sine(7.0 * v.Time(i));
        v.out[i] = Edges(v, i, 0.03, 0.06) * band * sway;
    }
}

void PlaySmack(Voice& v) {
    LowPass lp;
    for (size_t i = 0; i < v.out.size(); i++) {
        const double t = v.Time(i);
        const float n = v.noise.Next();
        // Taking the low part out of the noise leaves a bright crack, which dies away faster than
        // the tone under it.
        const float crack = (n - lp.Run(n, 800)) * float(std::exp(-t * 60.0));
        const float body = Sine(v.pitch * t) * float(std::exp(-t * 25.0));
        v.out[i] = Edges(v, i, 0.001, 0.02) * (1.4f * crack + body);
    }
}

void PlaySquish(Voice& v) {
    LowPass lp;
    double phase = 0;
    for (size_t i = 0; i < v.out.size(); i++) {
        const double t = v.Time(i), u = v.Unit(i);
        // The cutoff swings between 200 and 1200 Hz eleven times a second, and this movement makes
        // the noise sound wet.
        const float cutoff = float(700.0 + 500.0 * std::sin(kTwoPi * 11.0 * t));
        const float wet = lp.Run(v.noise.Next(), cutoff) * 2.5f;
        // Slides from twice the pitch down to the pitch itself by the end.
        phase += v.pitch * (2.0 - u) / kSoundRate;
        v.out[i] = Edges(v, i, 0.02, v.seconds * 0.4) * (wet + 0.4f * Sine(phase)) * float(1.0 - 0.6 * u);
    }
}

void PlayBuzz(Voice& v) {
    LowPass lp;
    double phase = 0;
    for (size_t i = 0; i < v.out.size(); i++) {
        const double t = v.Time(i);
        phase += v.pitch * (1.0 + 0.03 * std::sin(kTwoPi * 6.0 * t)) / kSoundRate;
        // Runs at a sixth of the tone's own phase, so it follows the vibrato: a 200 Hz buzz
        // flutters about 33 times a second, between 0.3 and full level.
        const float flutter = 0.65f + 0.35f * Sine(phase / 6.0);
        v.out[i] = Edges(v, i, 0.02, 0.04) * lp.Run(Saw(phase), 3500) * flutter;
    }
}

void PlayMotor(Voice& v) {
    LowPass lp;
    double phase = 0;
    for (size_t i = 0; i < v.out.size(); i++) {
        const double u = v.Unit(i);
        // Spins up from 90 per cent of the pitch to all of it over the first quarter of the sound.
        phase += v.pitch * (0.9 + 0.1 * std::min(1.0, u * 4.0)) / kSoundRate;
        // One beat for every four turns of the tone, so 100 Hz beats 25 times a second.
        const float blade = 0.6f + 0.4f * Sine(phase / 4.0);
        const float whine = lp.Run(Pulse(phase, 0.3) + 0.15f * v.noise.Next(), 2000);
        v.out[i] = Edges(v, i, 0.02, 0.04) * whine * blade;
    }
}

void PlayBoom(Voice& v) {
    LowPass lp, lp2;
    double phase = 0;
    for (size_t i = 0; i < v.out.size(); i++) {
        const double u = v.Unit(i);
        // The first filter closes from 1600 to about 175 Hz, so the blast grows duller as it
        // fades; the gain of 3 makes up for some of what the filters remove.
        const float blast = lp2.Run(lp.Run(v.noise.Next(), float(1500.0 * std::exp(-3.0 * u) + 100.0)), 2500) * 3.0f;
        // The tone beneath falls from twice the pitch to half of it.
        phase += v.pitch * (2.0 - 1.5 * u) / kSoundRate;
        v.out[i] = Edges(v, i, 0.003, 0.05) * (blast + 0.7f * Sine(phase)) * float(std::exp(-4.0 * u));
    }
}

// Quiet low noise with loud pops of 4 to 10 milliseconds, about 30 a second while none is
// sounding. Each pop gets its own random level, and the pitch is not used.
void PlayCrackle(Voice& v) {
    LowPass lp;
    double popLeft = 0;
    float popGain = 0;
    for (size_t i = 0; i < v.out.size(); i++) {
        if (popLeft <= 0 && v.noise.Unit() < 30.0f / float(kSoundRate)) {
            popLeft = 0.004 + 0.006 * double(v.noise.Unit());
            popGain = 0.4f + 0.6f * v.noise.Unit();
        }
        float s = 0.05f * lp.Run(v.noise.Next(), 1200);
        if (popLeft > 0) {
            s += popGain * v.noise.Next();
            popLeft -= 1.0 / kSoundRate;
        }
        v.out[i] = Edges(v, i, 0.002, 0.05) * s;
    }
}

void PlayChime(Voice& v) {
    // Frequency ratio and strength of each partial. The upper ratios are not whole numbers, which
    // makes the sound metallic, and higher partials also fade faster.
    static const double kPartials[3][2] = {{1.0, 1.0}, {2.76, 0.5}, {5.4, 0.25}};
    for (size_t i = 0; i < v.out.size(); i++) {
        const double t = v.Time(i);
        double s = 0;
        for (int k = 0; k < 3; k++) s += kPartials[k][1] * std::sin(kTwoPi * v.pitch * kPartials[k][0] * t) * std::exp(-t * (3.0 + 3.0 * k) / v.seconds);
        v.out[i] = Edges(v, i, 0.002, 0.02) * float(s);
    }
}

void PlayFanfare(Voice& v) {
    static const double kSteps[4] = {1.0, 1.25, 1.5, 2.0};
    // Four notes share five parts, so the last is held for two. In a half-second sound, 0.45
    // seconds falls in part 4, is capped to note 3 and is 0.15 into it.
    const double noteSeconds = v.seconds / 5.0;
    for (size_t i = 0; i < v.out.size(); i++) {
        const double t = v.Time(i);
        const int note = std::min(3, int(t / noteSeconds));
        const double local = t - note * noteSeconds;
        const double hz = v.pitch * kSteps[note];
        const double env = std::exp(-local * (note == 3 ? 4.0 : 10.0));
        v.out[i] = Edges(v, i, 0.003, 0.05) * float(env) * (Sine(hz * t) + 0.3f * Sine(3 * hz * t));
    }
}

// A train of single-sample clicks rings two narrow filters, at 700 and 1500 Hz. The pitch sets how
// often the clicks come, not the tone that is heard.
void PlayCreak(Voice& v) {
    BandPass low, high;
    double phase = 0, drift = 0;
    for (size_t i = 0; i < v.out.size(); i++) {
        // A slow random walk, kept within 0.4 either way. Even with the 0.3 swing added below, the
        // rate stays above zero and the phase only moves forwards.
        drift = std::clamp(drift + 0.002 * double(v.noise.Next()), -0.4, 0.4);
        const double before = phase;
        phase += v.pitch * (1.0 + drift + 0.3 * std::sin(kTwoPi * 1.3 * v.Time(i))) / kSoundRate;
        // A click falls on the sample where the phase passes a whole number.
        const float tick = std::floor(phase) != std::floor(before) ? 1.0f : 0.0f;
        const float s = low.Run(tick, 700, 6) + 0.6f * high.Run(tick, 1500, 8);
        v.out[i] = Edges(v, i, 0.05, 0.1) * s;
    }
}

void PlayShatter(Voice& v) {
    LowPass lp;
    struct Tinkle {
        double start, hz, length;
    };
    std::vector<Tinkle> tinkles;
    // The splinters are drawn before any sample is made. They start within the first 70 per cent,
    // last 0.03 to 0.08 seconds and ring between 2000 and 6000 Hz.
    for (int k = 0; k < 40; k++)
        tinkles.push_back({double(v.noise.Unit()) * v.seconds * 0.7, 2000.0 + 4000.0 * double(v.noise.Unit()),
                           0.03 + 0.05 * double(v.noise.Unit())});
    for (size_t i = 0; i < v.out.size(); i++) {
        const double t = v.Time(i);
        const float n = v.noise.Next();
        double s = (n - lp.Run(n, 2000)) * std::exp(-t * 40.0) * 1.5;
        for (const Tinkle& k : tinkles)
            if (t >= k.start && t < k.start + k.length) s += 0.3 * std::sin(kTwoPi * k.hz * (t - k.start)) * (1.0 - (t - k.start) / k.length);
        v.out[i] = Edges(v, i, 0.001, 0.03) * float(s);
    }
}

void PlaySnap(Voice& v) {
    for (size_t i = 0; i < v.out.size(); i++) {
        const double t = v.Time(i);
        const double ring = std::sin(kTwoPi * v.pitch * t) + 0.5 * std::sin(kTwoPi * v.pitch * 1.5 * t);
        // The noise is gone within a few milliseconds; the ring, a tone and its fifth, lasts
        // longer and carries the pitch.
        v.out[i] = Edges(v, i, 0.0005, 0.02) * float(v.noise.Next() * std::exp(-t * 300.0) * 2.0 + 0.5 * ring * std::exp(-t * 20.0));
    }
}

void PlayBoing(Voice& v) {
    double phase = 0;
    for (size_t i = 0; i < v.out.size(); i++) {
        const double t = v.Time(i);
        // The pitch wobbles 30 per cent either way twelve times a second and calms down as the
        // sound goes on, like a spring coming to rest.
        const double wobble = 1.0 + 0.3 * std::sin(kTwoPi * 12.0 * t) * std::exp(-3.0 * t);
        phase += v.pitch * (1.0 + 0.3 * v.Unit(i)) * wobble / kSoundRate;
        v.out[i] = Edges(v, i, 0.003, 0.05) * Sine(phase) * float(std::exp(-2.5 * v.Unit(i)));
    }
}

void PlayZap(Voice& v) {
    LowPass lp;
    double phase = 0;
    for (size_t i = 0; i < v.out.size(); i++) {
        phase += GlideHz(v, i) / kSoundRate;
        v.out[i] = Edges(v, i, 0.002, 0.03) * lp.Run(Pulse(phase, 0.5), 4000) * float(std::exp(-2.0 * v.Unit(i)));
    }
}

void PlayWhoosh(Voice& v) {
    BandPass band;
    for (size_t i = 0; i < v.out.size(); i++) {
        // Half a sine over the whole sound, squared below, rises from silence and returns to it,
        // so no Edges call is needed.
        const double swell = std::sin(kTwoPi * 0.5 * v.Unit(i));
        v.out[i] = band.Run(v.noise.Next(), float(GlideHz(v, i)), 1.5f) * float(swell * swell);
    }
}

// A line of speech: syllables of a buzzing voice through the formants of
// one vowel each, some opened by a consonant's hiss. High voices talk faster
// and with smaller formants.
void PlaySpeech(Voice& v) {
    // The first two formant frequencies of each vowel in hertz; the third is the same for all
    // vowels.
    static const float kVowels[5][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}};
    const bool small = v.pitch > 200;
    const float formantScale = small ? 1.25f : 1.0f;
    const double syllableSeconds = small ? 0.14 : 0.2;
    BandPass f1, f2, f3;
    LowPass hiss;
    double phase = 0, syllableStart = 0, syllableLength = 0;
    int vowel = 0;
    bool consonant = false;
    for (size_t i = 0; i < v.out.size(); i++) {
        const double t = v.Time(i);
        // Time 0 already passes this test, so the first syllable is chosen on the first sample.
        // The new start lies 0.02 to 0.08 seconds ahead, and until then the local time is negative
        // and the voice is silent.
        if (t >= syllableStart + syllableLength) {
            syllableStart = t + 0.02 + 0.06 * double(v.noise.Unit());
            syllableLength = syllableSeconds * (0.7 + 0.8 * double(v.noise.Unit()));
            vowel = int(v.noise.Bits() % 5);
            consonant = v.noise.Unit() < 0.6f;
        }
        const double local = t - syllableStart;
        float s = 0;
        if (local >= 0 && local < syllableLength) {
            // The melody of the line: a slow swing of 12 per cent over one and a half waves,
            // sinking by a tenth towards the end.
            const double contour = 1.0 + 0.12 * std::sin(kTwoPi * t / v.seconds * 1.5) - 0.1 * v.Unit(i);
            phase += v.pitch * contour / kSoundRate;
            const float source = Saw(phase);
            // Half a sine opens and closes the syllable, so the vowel can change between syllables
            // without a click.
            const float env = float(std::sin(3.14159265 * local / syllableLength));
            s = env * (f1.Run(source, kVowels[vowel][0] * formantScale, 6) + 0.7f * f2.Run(source, kVowels[vowel][1] * formantScale, 8) +
                       0.3f * f3.Run(source, 2500 * formantScale, 10));
            // The hiss covers the first 35 milliseconds and is added outside the envelope, which
            // is still nearly closed at that point.
            if (consonant && local < 0.035) {
                const float n = v.noise.Next();
                s += 0.5f * (n - hiss.Run(n, 3000));
            }
        }
        v.out[i] = Edges(v, i, 0.01, 0.05) * s;
    }
}

struct ShapeDefaults {
    void (*play)(Voice&);
    float seconds, pitch, pitchTo;
};

const ShapeDefaults& Defaults(SoundShape shape) {
    // Rows are picked by the enum's value, so they must stand in the order of SoundShape. A zero
    // marks a value that the row's routine does not read.
    static const ShapeDefaults kShapes[] = {
        {PlayTone, 0.3f, 440, 440},     {PlayGlide, 0.3f, 330, 1200},  {PlayGlide, 0.6f, 1500, 300},
        {PlayThud, 0.2f, 90, 90},       {PlaySplash, 0.5f, 0, 0},      {PlayHiss, 0.8f, 3000, 0},
        {PlaySmack, 0.2f, 160, 0},      {PlaySquish, 0.35f, 160, 0},   {PlayBuzz, 0.8f, 200, 0},
        {PlayMotor, 0.8f, 100, 0},      {PlayBoom, 0.9f, 90, 0},       {PlayCrackle, 0.8f, 0, 0},
        {PlayChime, 0.3f, 1320, 0},     {PlayFanfare, 0.5f, 660, 0},   {PlayCreak, 0.9f, 45, 0},
        {PlayShatter, 0.7f, 0, 0},      {PlaySnap, 0.25f, 1500, 0},    {PlayBoing, 0.5f, 200, 0},
        {PlayZap, 0.3f, 1800, 300},     {PlayWhoosh, 0.4f, 1000, 500}, {PlaySpeech, 1.8f, 150, 0},
    };
    // Catches a shape added without a row, or the reverse, but not two rows that have changed
    // places.
    static_assert(sizeof(kShapes) / sizeof(kShapes[0]) == size_t(SoundShape::Speech) + 1);
    return kShapes[size_t(shape)];
}

}  // namespace

std::vector<int16_t> SynthesiseEffect(int effectNum) {
    // The at() call throws for a number outside the table rather than reading past it.
    const SoundRecipe& recipe = SoundTable().at(size_t(effectNum)).recipe;
    const ShapeDefaults& d = Defaults(recipe.shape);
    // A recipe overrides a default only with a value above zero, so zero in a row means the
    // shape's own.
    float seconds = recipe.seconds > 0 ? recipe.seconds : d.seconds;
    float pitch = recipe.pitch > 0 ? recipe.pitch : d.pitch;
    if (recipe.shape == SoundShape::Tone && recipe.pitch <= 0) {
        // A row without a recipe still sounds unlike its neighbours.
        pitch = float(220.0 * std::pow(2.0, double(effectNum % 24) / 12.0));
        // Replaces the length even if the row gives one. Effect 12 sounds at 440 Hz for 0.15
        // seconds, effect 13 a semitone higher for 0.2.
        seconds = 0.15f + 0.05f * float(effectNum % 6);
    }
    std::vector<float> out(size_t(double(seconds) * kSoundRate));
    // The seed comes from the effect's number alone, so each run of the generator gives the same
    // samples for it.
    Voice v{seconds, pitch, recipe.pitchTo > 0 ? recipe.pitchTo : d.pitchTo, Noise(uint32_t(effectNum) + 1), out};
    d.play(v);
    return ToPcm(out, 24000);
}

}  // namespace datagen
