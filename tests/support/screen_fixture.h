// 2D screens without a window: an in-memory font atlas in the font slot, a
// global sprite group, the generated data folder's strings and main sound
// bank, and a fresh object manager.
#pragma once

// What every screen and menu test needs besides SDL itself; the end leaves
// SDL running.
void StartScreenTestWorld();
void EndScreenTestWorld();
