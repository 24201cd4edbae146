// The one way out of the game. The game installs what a shut-down must do
// (save, free every manager) when it starts; alerts, input and menus only
// ask for the quit.
#pragma once

using ShutdownRoutine = void (*)();
void InstallShutdownRoutine(ShutdownRoutine routine);

// Runs the installed routine once, then leaves through ExitToShell.
[[noreturn]] void ShutdownAndQuit();
