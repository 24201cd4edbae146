// The game's main loop over menus and levels.
#pragma once

// Interim until the screens and levels exist: boots OpenGL and the engine's
// managers, sets up one view and draws timed frames of it until the window
// is closed.
[[noreturn]] void RunGame();
