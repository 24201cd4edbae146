#include "toolbox/sound/sound_manager.h"

#include <cmath>

#include "toolbox/mixer/softmix.h"

namespace Kestrix::Sound {

namespace {

double gMidiFrequencies[128];

}  // namespace

void Init() {
    softmix::InitSDL();
}

void Shutdown() {
    softmix::ShutdownSDL();
}

void InitMidiFrequencyTable() {
    for (int n = 0; n < 128; n++) gMidiFrequencies[n] = double(float(440.0 * std::pow(2.0, (n - 69) / 12.0)));
}

double GetMidiNoteFrequency(int note) {
    if (note < 0 || note > 127) return 440;
    return gMidiFrequencies[note];
}

}  // namespace Kestrix::Sound
