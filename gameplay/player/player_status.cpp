/*
 * Defines the shared player record, zeroed until the init routines fill it.
 */
#include "gameplay/player/player.h"

PlayerStatus gPlayerStatus = {};
