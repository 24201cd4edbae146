// The game's main loop over menus and levels.
#pragma once

// Interim until the engine and the screens exist: makes the GL context and
// runs timed frames that clear the window, until the window is closed.
[[noreturn]] void RunGame();
void DisposeInterimContext();
