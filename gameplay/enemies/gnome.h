// The gnome of the garden: a big, slow walker that punches the player aside.
// Weapons and fire pass over it; a kick only stuns it.
#pragma once
#include <cstdint>

struct ObjNode;
struct TerrainItem;
struct SplineItem;

enum { GNOME_ANIM_STAND = 0, GNOME_ANIM_WALK = 1, GNOME_ANIM_PUNCH = 2, GNOME_ANIM_STUNNED = 3 };

ObjNode* MakeGnome(float x, float z, int anim);
bool AddGnome(TerrainItem* item, float x, float z);
bool PrimeGnome(int32_t splineNum, SplineItem* item);
void MoveGnome(ObjNode* gnome);
void KickGnome(ObjNode* kicker, ObjNode* gnome);
void RegisterGnomeItems();
