// The hidden level-select menu the main menu opens for testing.
#pragma once
#include <cstdint>

// The chosen level 0-9, or a negative value when left without a choice.
int32_t DoLevelSelectMenu(void (*drawHook)());
