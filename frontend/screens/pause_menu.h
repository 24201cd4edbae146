// The pause screen over a running level, and the update hook that keeps a
// terrain level's supertiles built while a menu or fade holds the level still.
#pragma once

// Runs inside one frame of the level loop: freezes the level, offers resume,
// settings and quit, and returns. Quitting leaves gGameOver set and the
// screen faded out.
void DoPauseMenu();
// The level loops' pause check, once a frame: the pause need just pressed, or
// the window gone from the player (focus lost, hidden or minimised), so that
// nothing happens in a level while he is away.
bool IsPauseWanted();
// What draws a tunnel level under the menu; the tunnel levels install it.
extern void (*gPauseMenuTunnelDraw)();
// Builds the supertiles around the camera the level loop last used.
void UpdateTerrainDuringFade();
