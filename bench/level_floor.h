// The floor under a level frame's cost, drawn in the benchmark's window
// between the level's own frames: one full-screen quad textured like a
// terrain supertile with the game's per-pixel state (depth test, alpha test,
// fog, one light), and the frame's clear and swap alone.
#pragma once

#include <SDL_opengl.h>

// A supertile-sized (130 x 130) opaque texture.
GLuint MakeFloorTexture();

// Clear, the one quad, swap. Every GL state it sets is restored afterwards,
// so the level's next frame starts from exactly what its last one left.
void DrawFloorFrame(GLuint texture);

// Clear and swap, nothing drawn.
void DrawClearFrame();
