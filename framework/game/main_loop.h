// The game's main loop over menus and runs of levels.
#pragma once

// Brings the managers up once, shows the splash and title screens, then loops
// forever over the main menu and runs of levels. The run ends through
// ShutdownAndQuit.
[[noreturn]] void RunGame();
// The managers RunGame brings up after the GL boot and before the global
// sprites, the gameplay tables among them.
void StartGameManagers();

// The levels from gCurrentLevel on, until the game is over (lose screen) or
// the last level is done (win screen), each followed by its screens; ends
// with the high scores.
void PlayRunOfLevels();
