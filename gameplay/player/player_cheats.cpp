// The hidden cheat keys' gift (a test aid for the levels).
#include "gameplay/player/player.h"

void GivePlayerCheats(bool withMap) {
    gPlayerStatus.health = 1;
    gPlayerStatus.glidePower = 1;
    if (withMap) gPlayerStatus.hasMap = 1;
    if (gPlayerStatus.lives < 3) gPlayerStatus.lives = 3;
}
