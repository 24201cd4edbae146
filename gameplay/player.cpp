/*
 * Defines the single player record, zeroed so its object pointers start null.
 */
#include "gameplay/player.h"

PlayerStatus gPlayerStatus = {};
