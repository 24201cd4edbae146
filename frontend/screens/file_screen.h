// The saved-game file screen: the eight slots as a text menu, to save the
// run into one or to load one.
#pragma once
#include <cstdint>

constexpr int32_t FILE_SCREEN_SAVE = 1;
constexpr int32_t FILE_SCREEN_LOAD = 0;

// Mode FILE_SCREEN_SAVE saves, anything else loads. True once a slot was
// saved or loaded; false when the user left without one. A save or load that
// fails is reported and the slots are offered again.
bool DoFileScreen(int32_t mode, void (*drawHook)());
