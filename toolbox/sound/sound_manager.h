// The Sound Manager: sampled-sound channels driven by immediate commands.
// Each channel owns one voice of the software mixer.
#pragma once
#include <cstdint>

#include "toolbox/types.h"

namespace Kestrix::Sound {

// Opens the audio device and starts the mixer.
void Init();
// Destroys every channel, then closes the audio device.
void Shutdown();
void InitMidiFrequencyTable();
// Hz of a MIDI note; 440 outside 0-127.
double GetMidiNoteFrequency(int note);

}  // namespace Kestrix::Sound
