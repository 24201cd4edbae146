/*
 * Marks a caller's channel variable as unused by storing -1.
 */
#include "framework/sound_interim.h"

void StopEffectChannel(int16_t* channel) {
    *channel = -1;
}
