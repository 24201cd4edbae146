/*
 * Has an empty body, so calling it changes nothing.
 */
#include "engine/interim_links.h"

void Interim_LoadGlobalSpritesIfChanged() {}
