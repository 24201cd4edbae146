// The game's main loop over menus and runs of levels.
#pragma once

// Brings the managers up once, shows the splash and title screens, then loops
// forever over the main menu and runs of levels. The run ends through
// ShutdownAndQuit.
[[noreturn]] void RunGame();
