// The bonus tally between levels: the hero throws the level's clovers, the
// freed mice run by, each adds its points, and on every level but the last
// the player may save the game.
#pragma once

void DoBonusScreen();
