// Loading a level's models, sprites, skeleton types and terrain (or tunnel)
// in their fixed order, with the sphere-mapped layers some materials get.
#pragma once

void LoadLevelArt();
void LoadTunnelLevelArt();
void LoadFoliage();

void LoadLevelArt_Sidewalk();
void LoadLevelArt_Playroom();
void LoadLevelArt_Closet();
void LoadLevelArt_Garbage();
void LoadLevelArt_Park();
