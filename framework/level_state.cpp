#include "framework/level_state.h"

int32_t gCurrentLevel = -1;
