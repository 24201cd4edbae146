// The managers the game starts before a level, over the generated Data
// folder (skeletons, models, sprites and sounds), with the global sprites
// loaded; and their shut-down in the game's order.
#pragma once

void StartLevelManagers();
void StopLevelManagers();
