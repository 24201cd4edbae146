/*
 * Supplies the sparkle call as an empty body, so callers link.
 */
#include "engine/sparkles_interim.h"

void DeleteSparkle(int16_t) {}
