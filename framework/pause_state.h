// Whether the game is paused: set by the pause menu, read by the object
// manager's move pass and the music setting.
#pragma once

extern bool gGamePaused;
